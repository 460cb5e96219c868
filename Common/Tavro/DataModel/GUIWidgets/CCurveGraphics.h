#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/GUIWidgets/CDisplayGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::Core {
class C2DPoint;
}

namespace Tavro::DataModel::Controls {
class ICurveViewer;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the curve graph: samples one curve through its viewer and draws it as a line
// or as bars, along the width (horizontal) or the height (vertical, the viewer's orientation),
// with anti-aliased float primitives or integer ones.
//
// Samples: with a continuous X axis, round(length x sample rate) samples one 1 / sample rate
// apart from the start edge (length the width, or the height when vertical), then for a line
// a closing segment to the curve's value at the end edge when the last sample falls short of
// it; with a discrete X axis of n visible positions, n samples spanning the whole length. The
// count is bounded to 16 per pixel of length and 65536 in all (the step widened to match);
// a sample rate that is not a number, 0 or negative draws nothing on a continuous axis.
// Curve values that are not finite are not drawn: a line is broken there.
//
// Bars grow from the baseline, the Y parameter's default value; a bar whose end lies on the
// baseline is a single point.
//
// HitTest follows the drawn geometry: a line is hit within 2 pixels above or below the curve
// (left or right of it when vertical), a bar between its baseline and the curve's end.
//
// The viewer is not owned and must outlive the drawer. GUI thread only.
class CCurveGraphics : public CDisplayGraphicsBase
{
public:
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    ~CCurveGraphics() override;

    // ---- settings; each redraws the whole drawer on a real change only

    void SetColor(const Graphics::CRGBColor& color);
    // Handed to the surface: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void SetPenStyle(int style);
    // 0 a line, any other value bars.
    void SetGraphStyle(int style);
    // Samples per pixel of a continuous X axis; a NaN is never a change.
    void SetSampleRate(float rate);
    void SetAntiAlias(bool antiAlias);

    Graphics::CRGBColor GetColor() const { return m_color; }
    int GetPenStyle() const { return m_penStyle; }
    int GetGraphStyle() const { return m_graphStyle; }
    float GetSampleRate() const { return m_sampleRate; }
    bool IsAntiAliased() const { return m_antiAlias; }

    // ---- zoom

    // How far the zoomed X (Y) axis reaches beyond the width (height): (zoom - 1) x width.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired after a zoom change of either axis and after a size change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChanged; }

    // ---- I2DGraphics

    // The clip is not used.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;

private:
    struct CSampling;

    bool PlanSamples(CSampling& sampling) const;
    template <class TPoint, class TPlace>
    void DrawSampledLine(Graphics::IDrawSurface& surface, const CSampling& sampling, TPlace place) const;
    void DrawFloatBars(Graphics::IDrawSurface& surface, const CSampling& sampling) const;
    void DrawIntegerBars(Graphics::IDrawSurface& surface, const CSampling& sampling) const;
    float ValueAt(float position) const;
    void OnZoomOrSizeChanged();
    void OnViewerChanged();

    Controls::ICurveViewer& m_viewer;
    Graphics::CRGBColor m_color{0, 0, 0};
    int m_penStyle = 0;
    int m_graphStyle = 0;
    mutable Core::CEventProvider m_extraPixelsChanged;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Core::TCommand<CCurveGraphics> m_zoomOrSizeCommand{this, &CCurveGraphics::OnZoomOrSizeChanged};
    Core::TCommand<CCurveGraphics> m_viewerChangedCommand{this, &CCurveGraphics::OnViewerChanged};
};

} // namespace Tavro::DataModel::GUIWidgets
