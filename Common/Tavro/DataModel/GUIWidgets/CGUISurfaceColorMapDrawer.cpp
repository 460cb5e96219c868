/*
 * Samples a surface viewer into a 32-bit bitmap, colours each sample with a low-to-high gradient
 * and stretches the result over the drawer. A size or zoom change forwards to the changed event,
 * and a viewer change redraws. Draw sizes the sample counts per axis, grows the bitmap only when
 * it is too small, fills it with y flipped, then stretches the used corner.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include <algorithm>
#include <cstdint>

#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/Controls/ISurfaceViewer.h"
#include "Tavro/DataModel/GUIWidgets/OpaquePixel.h"
#include "Tavro/DataModel/GUIWidgets/SampleCount.h"
#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_viewer(viewer),
      m_bitmap(std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(0, 0), 32)),
      m_changedCommand(this, &CGUISurfaceColorMapDrawer::OnChanged),
      m_redrawCommand(this, &CGUISurfaceColorMapDrawer::OnViewerChanged)
{
    // Size and zoom share one command, since either changes the reported extra pixels.
    GetSizeChangedEvent().AttachListener(&m_changedCommand);
    m_viewer.GetZoomChangedEvent().AttachListener(&m_changedCommand);
    m_viewer.GetChangedEvent().AttachListener(&m_redrawCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    m_viewer.GetChangedEvent().DetachListener(&m_redrawCommand);
    m_viewer.GetZoomChangedEvent().DetachListener(&m_changedCommand);
    GetSizeChangedEvent().DetachListener(&m_changedCommand);
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CRGBColor& color)
{
    if (m_colors.SetLowColor(color))
        FireRedraw();
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CRGBColor& color)
{
    if (m_colors.SetHighColor(color))
        FireRedraw();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
    if (rate == m_sampleRate)
        return;
    m_sampleRate = rate;
    FireRedraw();
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
    m_antiAlias = antiAlias;
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    // A zoom of 1.5 over 200 pixels gives 100 extra pixels; a zoom of 1 gives 0.
    return (m_viewer.GetXConfig().GetZoom() - 1.0f) * float(GetSize().cx);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_viewer.GetYConfig().GetZoom() - 1.0f) * float(GetSize().cy);
}

void CGUISurfaceColorMapDrawer::OnChanged()
{
    m_changedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::OnViewerChanged()
{
    FireRedraw();
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const int nx =
        BoundedSampleCount(m_viewer.GetXConfig().GetVisiblePositionsCount(), size.cx, m_sampleRate, kMaxSamples);
    const int ny =
        BoundedSampleCount(m_viewer.GetYConfig().GetVisiblePositionsCount(), size.cy, m_sampleRate, kMaxSamples);
    if (nx < 1 || ny < 1)
        return;

    // The bitmap covers both the samples and the drawer: 300 by 50 samples on a 200 x 100 drawer
    // needs a 300 x 100 bitmap.
    const Core::C2DSize needed(std::max(nx, size.cx), std::max(ny, size.cy));
    const Core::C2DSize held = m_bitmap->GetSize();
    if (held.cx < needed.cx || held.cy < needed.cy)
        m_bitmap = std::make_unique<Graphics::CDIBBitmap>(needed, 32);
    auto* bits = static_cast<uint32_t*>(m_bitmap->GetBits());
    if (bits == nullptr)
        return;
    // The stride is the held bitmap's width, which can be larger than needed after an earlier,
    // larger draw.
    const size_t rowPixels = size_t(m_bitmap->GetSize().cx);

    // With nx 5, x runs 0, 0.25, 0.5, 0.75 and about 1 by accumulation; a single sample stays at
    // 0.
    const float xStep = nx > 1 ? 1.0f / float(nx - 1) : 0.0f;
    const float yStep = ny > 1 ? 1.0f / float(ny - 1) : 0.0f;
    float x = 0.0f;
    for (int i = 0; i < nx; ++i)
    {
        float y = 0.0f;
        for (int j = 0; j < ny; ++j)
        {
            unsigned char rgb[3];
            m_colors.GetGradient().GetColorBytesAt(m_viewer.GetNormalizedValue(true, x, y), rgb);
            // Sample j 0 (y 0) goes to row ny - 1, the lowest used row, so y points upward.
            bits[size_t(ny - 1 - j) * rowPixels + size_t(i)] = OpaquePixel(rgb);
            y += yStep;
        }
        x += xStep;
    }
    // Only the nx by ny corner is stretched, so leftover pixels of a larger bitmap never show.
    surface.StretchBitmap(*m_bitmap, Core::C2DRectangle(0, 0, nx, ny), Core::C2DRectangle(0, 0, size.cx, size.cy));
}

bool CGUISurfaceColorMapDrawer::HitTest(const Core::C2DPoint&)
{
    return true;
}

bool CGUISurfaceColorMapDrawer::IsTransparent()
{
    return false;
}

} // namespace Tavro::DataModel::GUIWidgets
