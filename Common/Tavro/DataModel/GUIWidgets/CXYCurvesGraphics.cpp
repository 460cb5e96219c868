/*
 * Draws one parametric curve by sampling two curve viewers at the same t: the X viewer gives the
 * horizontal position and the Y viewer the vertical one. Zoom changes of either viewer and size
 * changes fire the changed event, while value changes of either viewer request a redraw. Draw
 * samples into temporary buffers, marks the gaps left by non-finite samples and hands the kept
 * points to the surface as dots or polylines.
 */
#include "Tavro/DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include "Tavro/Core/C2DFloatPoint.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/DataModel/Controls/ICurveViewer.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGraphSampling.h"
#include "Tavro/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace Tavro::DataModel::GUIWidgets {

namespace {

// Draws the points kept in points[0 .. count): as dots, or as the polylines of the runs
// between the breaks (a break before index i when breaks[i]).
template <class TPoint>
void DrawKept(Graphics::IDrawSurface& surface, bool curve, const TPoint* points, const bool* breaks, int count)
{
    if (!curve)
    {
        if (count > 0)
            surface.DrawPoints(points, count);
        return;
    }
    int start = 0;
    // i runs one past the last point so the final run is flushed. E.g. with count 5 and breaks[3]
    // set, points 0..2 form one polyline and 3..4 another.
    for (int i = 1; i <= count; ++i)
    {
        if (i < count && !breaks[i])
            continue;
        if (i - start >= 2)
            surface.DrawPolyline(points + start, i - start);
        else if (i - start == 1)
            surface.DrawPoint(points[start]);
        start = i;
    }
}

} // namespace

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& x, Controls::ICurveViewer& y) : m_x(x), m_y(y)
{
    m_x.GetZoomChangedEvent().AddListener(&m_changedCommand);
    m_y.GetZoomChangedEvent().AddListener(&m_changedCommand);
    GetSizeChangedEvent().AddListener(&m_changedCommand);
    m_x.GetChangedEvent().AddListener(&m_redrawCommand);
    m_y.GetChangedEvent().AddListener(&m_redrawCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    m_x.GetZoomChangedEvent().DetachListener(&m_changedCommand);
    m_y.GetZoomChangedEvent().DetachListener(&m_changedCommand);
    GetSizeChangedEvent().DetachListener(&m_changedCommand);
    m_x.GetChangedEvent().DetachListener(&m_redrawCommand);
    m_y.GetChangedEvent().DetachListener(&m_redrawCommand);
}

void CXYCurvesGraphics::SetColor(const Graphics::CRGBColor& color)
{
    Change(m_color, color);
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
    Change(m_penStyle, style);
}

void CXYCurvesGraphics::SetGraphStyle(int style)
{
    Change(m_graphStyle, style);
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    Change(m_antiAlias, antiAlias);
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    Change(m_positionsCount, count);
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // The X viewer's value axis is its Y config, since its values drive the horizontal position.
    // E.g. zoom 2 on width 200 gives 200 extra pixels.
    return (m_x.GetYConfig().GetZoom() - 1.0f) * float(GetSize().cx);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_y.GetYConfig().GetZoom() - 1.0f) * float(GetSize().cy);
}

void CXYCurvesGraphics::OnChanged()
{
    m_changed.Notify();
}

void CXYCurvesGraphics::OnRedraw()
{
    FireRedraw();
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    // With fewer than two samples, step would divide by zero and no line could form, so nothing is
    // drawn.
    const int count = CGraphSampling::Bound(m_positionsCount, std::max(size.cx, size.cy));
    if (count <= 1)
        return;
    std::unique_ptr<Core::C2DFloatPoint[]> floatPoints;
    std::unique_ptr<Core::C2DPoint[]> points;
    // Only the buffer for the current mode is allocated; nothrow allocation makes a failed request
    // skip this frame instead of throwing.
    if (m_antiAlias)
        floatPoints.reset(new (std::nothrow) Core::C2DFloatPoint[size_t(count)]);
    else
        points.reset(new (std::nothrow) Core::C2DPoint[size_t(count)]);
    std::unique_ptr<bool[]> breaks(new (std::nothrow) bool[size_t(count)]);
    if ((!floatPoints && !points) || !breaks)
        return;

    // Colour, style and transparency are set between save and restore, so the caller's surface
    // settings are untouched after drawing.
    surface.SaveState();
    surface.SetBackgroundTransparent(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    // Normalised 0..1 maps to pixels 0..size-1; e.g. width 101 puts xn 0.5 at x 50.
    const float w1 = float(size.cx - 1);
    const float h1 = float(size.cy - 1);
    const float step = 1.0f / float(count - 1);
    int kept = 0;
    bool broken = false;
    float t = 0.0f;
    // t is accumulated by adding step, so the last sample may land slightly off 1.
    for (int i = 0; i < count; ++i, t += step)
    {
        const float xn = m_x.GetNormalizedValueAt(false, t);
        const float yn = m_y.GetNormalizedValueAt(false, t);
        if (!std::isfinite(xn) || !std::isfinite(yn))
        {
            broken = true;
            continue;
        }
        // A kept point after one or more skipped samples starts a new run; the flag is cleared
        // once it has been used.
        breaks[kept] = broken;
        broken = false;
        if (m_antiAlias)
            floatPoints[kept] = Core::C2DFloatPoint(xn * w1, float(size.cy) - yn * h1 - 1.0f);
        else
            points[kept] = Core::C2DPoint(CGraphSampling::Round(double(xn * w1)),
                                          size.cy - 1 - CGraphSampling::Round(double(yn * h1)));
        ++kept;
    }
    const bool curve = m_graphStyle == eCurve;
    if (m_antiAlias)
        DrawKept(surface, curve, floatPoints.get(), breaks.get(), kept);
    else
        DrawKept(surface, curve, points.get(), breaks.get(), kept);
    surface.RestoreState();
}

} // namespace Tavro::DataModel::GUIWidgets
