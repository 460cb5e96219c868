#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/GUIWidgets/CDisplayGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::Controls {
class ICurveViewer;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the XY curves graph: one parametric curve from two curve viewers. For t from
// 0 to 1 in positions count - 1 steps, the horizontal position is the X viewer's normalised
// value at t and the vertical one the Y viewer's, unclamped: 0 at the left and bottom edges,
// 1 at the right and top edges. Drawn as dots or as one connected line, with anti-aliased
// float primitives or integer ones.
//
// The positions count is bounded to 16 per pixel of the longer side and 65536; points whose
// values are not finite are not drawn (a line is broken there).
//
// The viewers are not owned and must outlive the drawer. GUI thread only.
class CXYCurvesGraphics : public CDisplayGraphicsBase
{
public:
    enum EGraphStyle
    {
        eDots = 0,
        eCurve = 1,
    };

    CXYCurvesGraphics(Controls::ICurveViewer& x, Controls::ICurveViewer& y);
    ~CXYCurvesGraphics() override;

    // ---- settings; each redraws the whole drawer on a real change only

    void SetColor(const Graphics::CRGBColor& color);
    // Handed to the surface: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void SetPenStyle(int style);
    // eCurve draws a connected line, any other value dots.
    void SetGraphStyle(int style);
    void SetAntiAlias(bool antiAlias);
    // Sample points; below 2 nothing is drawn.
    void SetPositionsCount(int count);

    int GetGraphStyle() const { return m_graphStyle; }
    bool IsAntiAliased() const { return m_antiAlias; }
    int GetPositionsCount() const { return m_positionsCount; }

    // ---- zoom

    // (zoom - 1) x width of the X viewer's value axis, (zoom - 1) x height of the Y viewer's.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired after a zoom change of either viewer and after a size change.
    Core::IEventProvider& GetChangedEvent() const { return m_changed; }

    // ---- I2DGraphics

    // The clip is not used.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }

private:
    void OnChanged();
    void OnRedraw();

    Controls::ICurveViewer& m_x;
    Controls::ICurveViewer& m_y;
    Graphics::CRGBColor m_color{0, 0, 0};
    int m_penStyle = 0;
    int m_graphStyle = eDots;
    mutable Core::CEventProvider m_changed;
    bool m_antiAlias = false;
    int m_positionsCount = 1024;
    Core::TCommand<CXYCurvesGraphics> m_changedCommand{this, &CXYCurvesGraphics::OnChanged};
    Core::TCommand<CXYCurvesGraphics> m_redrawCommand{this, &CXYCurvesGraphics::OnRedraw};
};

} // namespace Tavro::DataModel::GUIWidgets
