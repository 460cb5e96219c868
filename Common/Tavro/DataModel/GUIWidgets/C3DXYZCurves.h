#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/GUI/OpenGL/C3DObjectBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::GUIWidgets {

// Two curves drawn against each other in a 3-D view: at each of N steps of their common input,
// x is the first curve's normalised value, y the second's and z the input, joined by N - 1
// line segments; a ribbon of quadrilaterals at half the object's opacity joins the curve to the
// axis through the curves' default values. N is the positions count (1024 at first), drawn with
// at most kMaxPositions points; below 2 nothing is drawn. A value that is not finite is drawn
// at 0 (NaN, -infinity) or 1 (+infinity). Redraws (only while visible) when a curve viewer
// reports a change and when the colour or the count changes. The curves are not owned. GUI
// thread.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
    static constexpr int kMaxPositions = 16384;

    C3DXYZCurves(Controls::IConstCurveObject& x, Controls::IConstCurveObject& y);
    ~C3DXYZCurves() override;

    void SetColor(const Graphics::CRGBColor& color);
    // Stored as given (the model publishes 0 to 2^31); the drawing bounds it.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_positionsCount; }

    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }

protected:
    void DrawContent() override;

private:
    Core::TCommand<C3DXYZCurves> m_redrawCommand;
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    Graphics::CRGBColor m_color{0, 0, 0};
    int m_positionsCount = 1024;
};

} // namespace Tavro::DataModel::GUIWidgets
