/*
 * Samples a curve viewer's normalised values and draws them as a polyline or as bars, with float
 * points for anti-aliasing or rounded integer points otherwise. PlanSamples fixes the sample count
 * and spacing from the size, the sample rate and the X axis's visible positions, and each draw
 * path walks those samples from position 0 by the step. Setting and viewer changes redraw; zoom
 * and size changes only fire the extra-pixels event. HitTest recomputes the curve at the pointer
 * instead of keeping the drawn points.
 */
#include "Tavro/DataModel/GUIWidgets/CCurveGraphics.h"

#include "Tavro/Core/C2DFloatPoint.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Controls/ICurveViewer.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGraphSampling.h"
#include "Tavro/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

namespace Tavro::DataModel::GUIWidgets {

namespace {

using Core::C2DFloatPoint;
using Core::C2DPoint;

// Draws the finite runs of a point array: a run of two or more points as one polyline, a
// single point as a point. points[i] is part of a run when finite[i].
template <class TPoint>
void DrawRuns(Graphics::IDrawSurface& surface, const TPoint* points, const bool* finite, int count)
{
    int start = 0;
    // The loop runs one past the end so the last run is flushed at i == count; with finite T, T,
    // F, T, points 0 and 1 become a polyline at i = 2, start moves to 3, and point 3 is drawn
    // alone at i = 4.
    for (int i = 0; i <= count; ++i)
    {
        if (i < count && finite[i])
            continue;
        // A non-finite point ends the run before it and is skipped by moving start past it.
        const int length = i - start;
        if (length >= 2)
            surface.DrawPolyline(points + start, length);
        else if (length == 1)
            surface.DrawPoint(points[start]);
        start = i + 1;
    }
}

} // namespace

// What one Draw samples: count samples step pixels apart along the curve axis.
struct CCurveGraphics::CSampling
{
    int w = 0;
    int h = 0;
    // w1 and h1 are the last pixel index of each axis, the position a normalised 1 reaches.
    float w1 = 0;
    float h1 = 0;
    bool vertical = false;
    int count = 0;
    // Steps across and down; Step picks the one of the curve axis.
    float stepX = 0;
    float stepY = 0;

    float Step() const { return vertical ? stepY : stepX; }
    // The normalised curve position of a pixel position along the curve axis.
    float Normalized(float position) const { return position / (vertical ? h1 : w1); }
};

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer) : m_viewer(viewer)
{
    // Zoom and size changes share one command, which only fires the extra-pixels event and does
    // not redraw.
    m_viewer.GetZoomChangedEvent().AddListener(&m_zoomOrSizeCommand);
    GetSizeChangedEvent().AddListener(&m_zoomOrSizeCommand);
    m_viewer.GetChangedEvent().AddListener(&m_viewerChangedCommand);
}

CCurveGraphics::~CCurveGraphics()
{
    m_viewer.GetZoomChangedEvent().DetachListener(&m_zoomOrSizeCommand);
    GetSizeChangedEvent().DetachListener(&m_zoomOrSizeCommand);
    m_viewer.GetChangedEvent().DetachListener(&m_viewerChangedCommand);
}

void CCurveGraphics::SetColor(const Graphics::CRGBColor& color)
{
    Change(m_color, color);
}

void CCurveGraphics::SetPenStyle(int style)
{
    Change(m_penStyle, style);
}

void CCurveGraphics::SetGraphStyle(int style)
{
    Change(m_graphStyle, style);
}

void CCurveGraphics::SetSampleRate(float rate)
{
    // Ordered comparisons: a NaN is never a change, so it is never stored.
    if (!(rate < m_sampleRate || rate > m_sampleRate))
        return;
    m_sampleRate = rate;
    FireRedraw();
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    Change(m_antiAlias, antiAlias);
}

float CCurveGraphics::GetXExtraPixels() const
{
    // With zoom 2 on a 300-pixel width, the X axis reaches 300 pixels beyond it.
    return (m_viewer.GetXConfig().GetZoom() - 1.0f) * float(GetSize().cx);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (m_viewer.GetYConfig().GetZoom() - 1.0f) * float(GetSize().cy);
}

void CCurveGraphics::OnZoomOrSizeChanged()
{
    m_extraPixelsChanged.Notify();
}

void CCurveGraphics::OnViewerChanged()
{
    FireRedraw();
}

float CCurveGraphics::ValueAt(float position) const
{
    // Every sample, the closing point and the hit test read values here, always with false as the
    // viewer's first argument.
    return m_viewer.GetNormalizedValueAt(false, position);
}

bool CCurveGraphics::PlanSamples(CSampling& sampling) const
{
    const Core::C2DSize size = GetSize();
    if (size.cx < 1 || size.cy < 1)
        return false;
    sampling.w = size.cx;
    sampling.h = size.cy;
    sampling.w1 = float(size.cx - 1);
    sampling.h1 = float(size.cy - 1);
    sampling.vertical = m_viewer.IsVertical();
    const int length = sampling.vertical ? size.cy : size.cx;

    // A zero rate gives step 0, and a negative or NaN rate a step that is not positive; the final
    // check rejects all of them.
    float step = m_sampleRate != 0.0f ? 1.0f / m_sampleRate : 0.0f;
    sampling.stepX = sampling.stepY = step;
    const int positions = Core::CIntSaturation::Truncate(m_viewer.GetXConfig().GetVisiblePositionsCount());
    // A truncated count of -1 takes the continuous branch; any other count is a number of discrete
    // positions.
    if (positions == -1)
    {
        // A 200-pixel length at rate 0.5 asks for 100 samples, 2 pixels apart.
        const int requested = CGraphSampling::Round(double(length) * double(m_sampleRate));
        sampling.count = CGraphSampling::Bound(requested, length);
        // A bounded count still spans the axis: its step widens to match.
        if (sampling.count < requested)
            sampling.stepX = sampling.stepY = float(length) / float(sampling.count);
    }
    else
    {
        if (positions <= 1)
            return false;
        sampling.count = CGraphSampling::Bound(positions, length);
        if (sampling.count <= 1)
            return false;
        // Discrete samples span from the first to the last pixel: a 101-pixel width with 5
        // positions gives stepX 25 and samples at 0, 25, 50, 75 and 100.
        sampling.stepX = sampling.w1 / float(sampling.count - 1);
        sampling.stepY = sampling.h1 / float(sampling.count - 1);
    }
    // A NaN step fails both step comparisons.
    return sampling.stepX > 0.0f && sampling.count > 1 && sampling.stepY > 0.0f;
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    CSampling sampling;
    if (!PlanSamples(sampling))
        return;
    // The pen is set once for the whole draw, before any of the four paths runs.
    surface.SetBackgroundTransparent(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    // A value v at pixel position p: (p, bottom - v) across, (v, p) down; integer points
    // rounded from the same figures.
    if (m_graphStyle == 0 && m_antiAlias)
        DrawSampledLine<C2DFloatPoint>(surface, sampling, [&s = sampling](float p, float v) {
            // On a horizontal graph 101 pixels high, v = 0.25 lands at y = 101 - 25 - 1 = 75, 25
            // rows above the bottom row.
            return s.vertical ? C2DFloatPoint(v * s.w1, p) : C2DFloatPoint(p, float(s.h) - v * s.h1 - 1.0f);
        });
    else if (m_graphStyle == 0)
        DrawSampledLine<C2DPoint>(surface, sampling, [&s = sampling](float p, float v) {
            // The position and the scaled value are rounded separately; the example above gives
            // the same y of 75.
            const int position = CGraphSampling::Round(double(p));
            return s.vertical ? C2DPoint(CGraphSampling::Round(double(v * s.w1)), position)
                              : C2DPoint(position, s.h - 1 - CGraphSampling::Round(double(v * s.h1)));
        });
    else if (m_antiAlias)
        DrawFloatBars(surface, sampling);
    else
        DrawIntegerBars(surface, sampling);
}

// place(p, v): the point of value v at pixel position p along the curve axis.
template <class TPoint, class TPlace>
void CCurveGraphics::DrawSampledLine(Graphics::IDrawSurface& surface, const CSampling& s, TPlace place) const
{
    const int count = s.count;
    // Allocation without exceptions: if either array cannot be had, nothing is drawn.
    std::unique_ptr<TPoint[]> points(new (std::nothrow) TPoint[size_t(count)]);
    std::unique_ptr<bool[]> finite(new (std::nothrow) bool[size_t(count)]);
    if (!points || !finite)
        return;
    const float step = s.Step();
    float p = 0.0f;
    for (int i = 0; i < count; ++i, p += step)
    {
        const float value = ValueAt(s.Normalized(p));
        finite[i] = std::isfinite(value);
        // Non-finite samples get a placeholder point that DrawRuns never draws.
        points[i] = finite[i] ? place(p, value) : TPoint(0, 0);
    }
    DrawRuns(surface, points.get(), finite.get(), count);

    // p has moved one step past the last sample, so this is the last sample's position.
    const float last = p - step;
    const float end = s.vertical ? s.h1 : s.w1;
    const float endValue = ValueAt(1.0f);
    // At rate 0.5 on a 100-pixel width, 50 samples end at 98, short of 99, so a segment joins the
    // last one to the curve's value at 1; it is skipped when either end is not finite.
    if (last < end && finite[count - 1] && std::isfinite(endValue))
        surface.DrawLine(points[count - 1], place(end, endValue));
}

void CCurveGraphics::DrawFloatBars(Graphics::IDrawSurface& surface, const CSampling& s) const
{
    const float d = m_viewer.GetYConfig().GetNormalizedDefault(false);
    // The baseline is the Y parameter's normalised default, placed like a value; without a finite
    // baseline no bar is drawn.
    const float base = s.vertical ? d * s.w1 : s.h1 - d * s.h1;
    if (!std::isfinite(base))
        return;
    const float step = s.Step();
    float p = 0.0f;
    for (int i = 0; i < s.count; ++i, p += step)
    {
        const float value = ValueAt(s.Normalized(p));
        if (!std::isfinite(value))
            continue;
        // Placed the same way as the anti-aliased line.
        const float end = s.vertical ? value * s.w1 : float(s.h) - value * s.h1 - 1.0f;
        const C2DFloatPoint tip = s.vertical ? C2DFloatPoint(end, p) : C2DFloatPoint(p, end);
        // A bar shorter than one pixel is drawn as its tip alone.
        if (std::fabs(end - base) >= 1.0f)
            surface.DrawLine(s.vertical ? C2DFloatPoint(base, p) : C2DFloatPoint(p, base), tip);
        else
            surface.DrawPoint(tip);
    }
}

void CCurveGraphics::DrawIntegerBars(Graphics::IDrawSurface& surface, const CSampling& s) const
{
    const float d = m_viewer.GetYConfig().GetNormalizedDefault(false);
    if (!std::isfinite(d))
        return;
    if (s.vertical)
    {
        const int baseX = CGraphSampling::Round(double(d * s.w1));
        float p = 0.0f;
        for (int i = 0; i < s.count; ++i, p += s.stepY)
        {
            // Integer bars read the curve at the rounded pixel, not at p, so each bar shows the
            // value of the row it is drawn on.
            const int yi = CGraphSampling::Round(double(p));
            const float value = ValueAt(float(yi) / s.h1);
            if (!std::isfinite(value))
                continue;
            const int xi = CGraphSampling::Round(double(value * s.w1));
            // A bar whose end rounds onto the baseline is a single point.
            if (xi == baseX)
                surface.DrawPoint(C2DPoint(baseX, yi));
            else
                surface.DrawLine(C2DPoint(baseX, yi), C2DPoint(xi, yi));
        }
        return;
    }
    // Across, the baseline is truncated, not rounded, and the samples run while p < w (at
    // most one more than counted, since the step may fall short of the last pixel).
    const int baseY = s.h - 1 - CGraphSampling::Truncate(double(d * s.h1));
    float p = 0.0f;
    for (int i = 0; i <= s.count && (i == 0 || p < float(s.w)); ++i, p += s.stepX)
    {
        const int xi = CGraphSampling::Round(double(p));
        // Read at the rounded column, as in the vertical case.
        const float value = ValueAt(float(xi) / s.w1);
        if (!std::isfinite(value))
            continue;
        const int yi = s.h - 1 - CGraphSampling::Round(double(value * s.h1));
        if (yi == baseY)
            surface.DrawPoint(C2DPoint(xi, baseY));
        else
            surface.DrawLine(C2DPoint(xi, baseY), C2DPoint(xi, yi));
    }
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize size = GetSize();
    const bool vertical = m_viewer.IsVertical();
    // Along the curve axis and across it, in the drawn orientation.
    const float along = float(vertical ? point.y : point.x);
    const int64_t across = vertical ? point.x : point.y;
    const float alongLength = float((vertical ? size.cy : size.cx) - 1);
    const float acrossLength = float((vertical ? size.cx : size.cy) - 1);
    const float value = ValueAt(along / alongLength);
    const float d = m_viewer.GetYConfig().GetNormalizedDefault(false);
    // Across the graph, a horizontal graph's values grow upward and a vertical one's rightward:
    // both measured here as growing with the coordinate.
    const float curve = vertical ? value * acrossLength : (1.0f - value) * acrossLength;
    const float baseline = vertical ? d * acrossLength : (1.0f - d) * acrossLength;
    // A non-finite curve value never hits.
    if (!std::isfinite(curve))
        return false;
    const int64_t c = CGraphSampling::Round(double(curve));
    // A line is hit on the four pixels c - 2 to c + 1: with c = 50, across 48 to 51.
    if (m_graphStyle == 0)
        return c - 2 <= across && across < c + 2;
    if (!std::isfinite(baseline))
        return false;
    const int64_t b = CGraphSampling::Round(double(baseline));
    // A horizontal bar is hit from c up to but not including b when the curve lies above the
    // baseline (c = 30, b = 80 hits 30 to 79), and from b to c inclusive otherwise.
    if (!vertical)
        return b > across ? across > c - 1 : across < c + 1;
    // Vertical bars mirror this: b + 1 to c when the curve lies right of the baseline, c to b
    // inclusive otherwise.
    return b < across ? across < c + 1 : across > c - 1;
}

} // namespace Tavro::DataModel::GUIWidgets
