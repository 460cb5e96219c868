#include "Tavro/DataModel/GUIWidgets/CGridGraphics.h"

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGraphSampling.h"
#include "Tavro/Graphics/IDrawSurface.h"

#include <cmath>
#include <functional>

namespace Tavro::DataModel::GUIWidgets {

namespace {

using Core::C2DPoint;

// One axis of the lattice: where a normalised position lies (columns from the left, rows
// from the bottom) and how its lines are drawn across the drawer.
struct CAxis
{
    int length;   // pixels along the axis
    double scale; // length - 1
    bool fromEnd; // rows: position 0 at the last row
    std::function<void(int)> line;

    int Coordinate(double position) const
    {
        const int r = CGraphSampling::Round(position * scale);
        return fromEnd ? length - 1 - r : r;
    }
};

// The first index k >= 1 worth visiting from d in direction sign: positions that lie more than
// two pixels behind the drawer (with their subdivisions, which lie further behind) are skipped.
int64_t FirstIndex(const CAxis& axis, double d, double step, int sign)
{
    if (axis.scale <= 0.0)
        return 1;
    const double margin = 2.0 / axis.scale;
    const double behind = sign > 0 ? -margin - d : d - (1.0 + margin);
    const double k = std::floor(behind / step) - 1.0;
    if (!(k > 1.0))
        return 1;
    return k < 1e15 ? int64_t(k) : int64_t(1e15);
}

} // namespace

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_xConfig(xConfig),
      m_yConfig(yConfig)
{
    m_xConfig.GetChangedEvent().AddListener(&m_configChangedCommand);
    m_yConfig.GetChangedEvent().AddListener(&m_configChangedCommand);
    GetSizeChangedEvent().AddListener(&m_zoomOrSizeCommand);
    m_xConfig.GetZoomChangedEvent().AddListener(&m_zoomOrSizeCommand);
    m_yConfig.GetZoomChangedEvent().AddListener(&m_zoomOrSizeCommand);
}

CGridGraphics::~CGridGraphics()
{
    m_xConfig.GetChangedEvent().DetachListener(&m_configChangedCommand);
    m_yConfig.GetChangedEvent().DetachListener(&m_configChangedCommand);
    GetSizeChangedEvent().DetachListener(&m_zoomOrSizeCommand);
    m_xConfig.GetZoomChangedEvent().DetachListener(&m_zoomOrSizeCommand);
    m_yConfig.GetZoomChangedEvent().DetachListener(&m_zoomOrSizeCommand);
}

void CGridGraphics::SetXGridVisible(bool visible)
{
    Change(m_xGridVisible, visible);
}

void CGridGraphics::SetYGridVisible(bool visible)
{
    Change(m_yGridVisible, visible);
}

void CGridGraphics::SetColor(const Graphics::CRGBColor& color)
{
    Change(m_color, color);
}

void CGridGraphics::SetPenStyle(int style)
{
    Change(m_penStyle, style);
}

void CGridGraphics::SetOriginColor(const Graphics::CRGBColor& color)
{
    Change(m_originColor, color);
}

void CGridGraphics::SetOriginPenStyle(int style)
{
    Change(m_originPenStyle, style);
}

void CGridGraphics::SetSubdivColor(const Graphics::CRGBColor& color)
{
    Change(m_subdivColor, color);
}

void CGridGraphics::SetSubdivPenStyle(int style)
{
    Change(m_subdivPenStyle, style);
}

void CGridGraphics::SetXSubdivCount(int count)
{
    Change(m_xSubdivCount, count);
}

void CGridGraphics::SetYSubdivCount(int count)
{
    Change(m_ySubdivCount, count);
}

float CGridGraphics::GetXExtraPixels() const
{
    return (m_xConfig.GetZoom() - 1.0f) * float(GetSize().cx);
}

float CGridGraphics::GetYExtraPixels() const
{
    return (m_yConfig.GetZoom() - 1.0f) * float(GetSize().cy);
}

void CGridGraphics::OnZoomOrSizeChanged()
{
    m_extraPixelsChanged.Notify();
}

void CGridGraphics::OnConfigChanged()
{
    FireRedraw();
}

void CGridGraphics::SetPen(Graphics::IDrawSurface& surface, const Graphics::CRGBColor& color, int style) const
{
    surface.SetPenColor(color);
    surface.SetPenStyle(style);
}

namespace {

// The visible positions of a configuration along an axis: one per pixel when continuous,
// bounded to 16 per pixel and 65536.
int LatticePositions(const Controls::IParamViewerConfig& config, int length)
{
    int count = Core::CIntSaturation::Truncate(config.GetVisiblePositionsCount());
    if (count == -1)
        count = length;
    return CGraphSampling::Bound(count, length);
}

// Calls offset(o) for the subdivision offsets o = R(j x cell / (subdivs + 1)), j = 1 ...
// subdivs. When they are closer than a pixel every offset between the first and the last is
// one of them, and each is given once.
void ForEachSubdivision(double cell, int subdivs, const std::function<void(int)>& offset)
{
    if (subdivs <= 0)
        return;
    const double increment = cell / (double(subdivs) + 1.0);
    if (increment < 1.0)
    {
        const int last = CGraphSampling::Round(double(subdivs) * increment);
        for (int o = CGraphSampling::Round(increment); o <= last; ++o)
            offset(o);
        return;
    }
    for (int j = 1; j <= subdivs; ++j)
        offset(CGraphSampling::Round(double(j) * increment));
}

} // namespace

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const int w = size.cx;
    const int h = size.cy;
    if (w < 1 || h < 1)
        return;
    surface.SaveState();
    surface.SetBackgroundTransparent(true);

    const CAxis xAxis{w, double(w - 1), false,
                      [&surface, h](int x) { surface.DrawLine(C2DPoint(x, 0), C2DPoint(x, h)); }};
    const CAxis yAxis{h, double(h - 1), true,
                      [&surface, w](int y) { surface.DrawLine(C2DPoint(0, y), C2DPoint(w, y)); }};

    // The main lines on both sides of the default, each with the subdivision lines of the
    // cell between it and its neighbour toward the origin drawn first; then the subdivisions
    // of the cell that reaches past the far edge.
    auto lattice = [&](const CAxis& axis, int positions, double d, int subdivs) {
        const double step = 1.0 / double(positions - 1);
        const double cell = step * axis.scale;
        for (int sign : {1, -1})
        {
            // Whether travelling this way increases the coordinate.
            const bool increasing = (sign > 0) != axis.fromEnd;
            auto inside = [&](int c) { return increasing ? c < axis.length : c >= 0; };
            const int towardOrigin = increasing ? -1 : 1;
            int64_t k = FirstIndex(axis, d, step, sign);
            auto coordinate = [&] { return axis.Coordinate(d + double(sign) * double(k) * step); };
            int c = coordinate();
            // The drawer holds positions lines; the start lies at most 2 pixels (at most 32
            // positions, 16 per pixel) and 2 steps behind it.
            for (int visited = 0; inside(c) && visited <= positions + 40; ++visited)
            {
                SetPen(surface, m_subdivColor, m_subdivPenStyle);
                ForEachSubdivision(cell, subdivs, [&](int o) { axis.line(c + towardOrigin * o); });
                SetPen(surface, m_color, m_penStyle);
                axis.line(c);
                ++k;
                c = coordinate();
            }
            SetPen(surface, m_subdivColor, m_subdivPenStyle);
            ForEachSubdivision(cell, subdivs, [&](int o) {
                const int at = c + towardOrigin * o;
                if (inside(at))
                    axis.line(at);
            });
        }
    };

    const int nx = LatticePositions(m_xConfig, w);
    const double dx = m_xConfig.GetNormalizedDefault(false);
    const bool xDefined = std::isfinite(dx);
    if (nx > 1 && m_xGridVisible && xDefined)
        lattice(xAxis, nx, dx, m_xSubdivCount);

    const int ny = LatticePositions(m_yConfig, h);
    const double dy = m_yConfig.GetNormalizedDefault(false);
    if (ny > 1 && m_yGridVisible && std::isfinite(dy))
    {
        SetPen(surface, m_originColor, m_originPenStyle);
        yAxis.line(yAxis.Coordinate(dy));
        lattice(yAxis, ny, dy, m_ySubdivCount);
    }

    if (nx > 0 && m_xGridVisible && xDefined)
    {
        SetPen(surface, m_originColor, m_originPenStyle);
        xAxis.line(CGraphSampling::Round(double(float(w - 1) * float(dx))));
    }
    surface.RestoreState();
}

} // namespace Tavro::DataModel::GUIWidgets
