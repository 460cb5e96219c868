/*
 * Draws a colour bar for a parameter by sampling the viewer configuration into a one-pixel strip
 * and stretching that strip over the widget. Each sample maps a normalised position to a value
 * through the configuration, rescales it to the parameter's minimum to maximum range and asks the
 * gradient for its colour. Configuration changes and colour setters ask for a redraw, orientation
 * only on a change. The strip is kept between draws and is replaced only when it is too short
 * along the current axis.
 */
#include "Tavro/DataModel/GUIWidgets/CColorScaleGraphics.h"

#include <algorithm>
#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/OpaquePixel.h"
#include "Tavro/DataModel/GUIWidgets/SampleCount.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::DataModel::GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config)
    : m_configChangedCommand(this, &CColorScaleGraphics::OnConfigChanged),
      m_config(config),
      m_strip(std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(0, 0), 32))
{
    // Detached again in the destructor, which also reaches the configuration, so it must outlive
    // the drawer.
    m_config.GetChangedEvent().AttachListener(&m_configChangedCommand);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    m_config.GetChangedEvent().DetachListener(&m_configChangedCommand);
}

void CColorScaleGraphics::SetLowColor(const Graphics::CRGBColor& color)
{
    m_gradient.SetLowColor(color);
    FireRedraw();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CRGBColor& color)
{
    m_gradient.SetHighColor(color);
    FireRedraw();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    FireRedraw();
}

void CColorScaleGraphics::OnConfigChanged()
{
    FireRedraw();
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const Core::C2DRectangle bounds(0, 0, size.cx, size.cy);
    surface.IntersectClip(bounds);

    const bool vertical = IsVertical();
    const int length = vertical ? size.cy : size.cx;
    const int n = BoundedSampleCount(m_config.GetVisiblePositionsCount(), length, 1.0f, kMaxColors);
    if (n < 1)
        return;

    // Sized to the larger of n and the length, so a later draw with fewer colours on the same bar
    // reuses the strip.
    const int needed = std::max(n, length);
    const Core::C2DSize stripSize = m_strip->GetSize();
    if ((vertical ? stripSize.cy : stripSize.cx) < needed)
        m_strip =
            std::make_unique<Graphics::CDIBBitmap>(vertical ? Core::C2DSize(1, needed) : Core::C2DSize(needed, 1), 32);
    auto* bits = static_cast<uint32_t*>(m_strip->GetBits());
    if (bits == nullptr)
        return;
    // Pixel i lies along the first row (horizontal) or down the first column (vertical).
    const int pitch = vertical ? m_strip->GetSize().cx : 1;

    const Objects::IConstParamInfo& info = m_config.GetParamInfo();
    const float minValue = info.GetMinValue();
    const float maxValue = info.GetMaxValue();
    const float step = n > 1 ? 1.0f / float(n - 1) : 0.0f;
    // Vertical pixel 0 is the top, which shows the high end, so t runs down from 1; with a single
    // colour step is 0 and t keeps its start value.
    float t = vertical ? 1.0f : 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float value = m_config.FromNormalized(t);
        // k is the value's share of the range: with minimum 0 and maximum 10, a value of 5 gives
        // 0.5; a range of zero width falls back to the offset from the minimum.
        const float k = maxValue == minValue ? value - minValue : (value - minValue) / (maxValue - minValue);
        unsigned char rgb[3];
        m_gradient.GetColorBytesAt(k, rgb);
        bits[size_t(i) * size_t(pitch)] = OpaquePixel(rgb);
        t = vertical ? t - step : t + step;
    }

    // Only the first n pixels are stretched over the bar, even when the strip is longer.
    const Core::C2DRectangle source = vertical ? Core::C2DRectangle(0, 0, 1, n) : Core::C2DRectangle(0, 0, n, 1);
    surface.StretchBitmap(*m_strip, source, bounds);
}

bool CColorScaleGraphics::HitTest(const Core::C2DPoint&)
{
    // Every point of the rectangle hits, and the bar is drawn opaque.
    return true;
}

bool CColorScaleGraphics::IsTransparent()
{
    return false;
}

} // namespace Tavro::DataModel::GUIWidgets
