#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/GUIWidgets/CGradientColors.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDIBBitmap.h"

#include <memory>

namespace Tavro::DataModel::Controls {
class ISurfaceViewer;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the surface colour map: the surface sampled on an nx x ny grid (x to the right,
// y upward), each sample's clamped normalised value coloured by a low-to-high gradient, the
// samples written opaque into a bitmap and stretched over the drawer. A continuous axis takes
// its pixel count times the sample rate, an axis with positions its visible positions count
// rounded; each count is bounded to min(count, 16 x the pixels of its axis, kMaxSamples) before
// any conversion or allocation (a sample rate that is not a number or not positive gives 0).
// The bitmap, max(nx, W) x max(ny, H), is re-created only when too small; a bitmap that could
// not be allocated draws nothing, and so does a count of 0. An axis with a single sample is
// sampled at its low end and that sample fills the drawer's length.
//
// A new surface value or configuration redraws the whole map; the colour and sample-rate
// setters redraw it at once when the value changes (anti-alias is stored only). The changed
// event fires on a size change and on a zoom change of the viewer (the extra pixels change).
//
// The viewer is not owned and outlives the drawer. GUI thread only.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kMaxSamples = 4096;

    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    void SetSampleRate(float rate);
    void SetAntiAlias(bool antiAlias);
    bool GetAntiAlias() const { return m_antiAlias; }

    Core::IEventProvider& GetChangedEvent() { return m_changedEvent; }
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;

    // The sample bitmap of the last draw.
    const Graphics::IBitmap& GetSampleBitmap() const { return *m_bitmap; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    void OnChanged();
    void OnViewerChanged();

    Controls::ISurfaceViewer& m_viewer;
    Core::CEventProvider m_changedEvent;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    std::unique_ptr<Graphics::CDIBBitmap> m_bitmap;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_changedCommand;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_redrawCommand;
    CGradientColors m_colors;
};

} // namespace Tavro::DataModel::GUIWidgets
