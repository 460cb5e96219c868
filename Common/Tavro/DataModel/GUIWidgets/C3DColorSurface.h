#pragma once

#include <vector>

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CSurfaceViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGradientColors.h"
#include "Tavro/GUI/OpenGL/C3DObjectBase.h"

namespace Tavro::DataModel::GUIWidgets {

// How a 3-D colour surface draws its mesh: vertices only, edges, or filled quadrilaterals (any
// other value draws filled).
enum E3DDrawStyle
{
    e3DPoints = 0,
    e3DWireframe = 1,
    e3DSolid = 2
};

// A surface z = f(x, y) drawn in a 3-D view as a mesh of quadrilaterals in normalised
// coordinates, each vertex at the unclamped normalised value and coloured through a low-to-high
// gradient of the value clamped to [0, 1], with the object's opacity as alpha. A continuous
// axis gets 128 points, an axis with positions one point per position, at most kMaxAxisPoints;
// an axis of fewer than two points draws nothing (no GL call). A value that is not finite is
// drawn at 0 (NaN, -infinity) or 1 (+infinity) in the matching end colour.
//
// Redraws (only while visible) when the surface viewer reports a change and when the draw
// style or a colour changes. The surface is not owned. The view's GL thread, which is the GUI
// thread.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
    static constexpr int kMaxAxisPoints = 512;

    explicit C3DColorSurface(Controls::IConstSurfaceObject& surface);
    ~C3DColorSurface() override;

    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_drawStyle; }
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);

    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

protected:
    void DrawContent() override;

private:
    struct Sample
    {
        float value;
        float rgb[3];
    };
    Sample SampleAt(float x, float y) const;
    void EmitVertex(float x, float y, const Sample& sample) const;

    Core::TCommand<C3DColorSurface> m_redrawCommand;
    Controls::CSurfaceViewer m_viewer;
    int m_drawStyle = e3DSolid;
    CGradientColors m_colors;
    std::vector<Sample> m_row; // the previous column's samples
};

} // namespace Tavro::DataModel::GUIWidgets
