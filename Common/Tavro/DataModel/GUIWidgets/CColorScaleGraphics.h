#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CHSVColorGradient.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDIBBitmap.h"

#include <memory>

namespace Tavro::DataModel::Controls {
class IParamViewerConfig;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the colour scale: the colour of each parameter value along the bar, placed by a
// viewer configuration (zoom, offset, reverse, log scale, positions) and coloured by a
// gradient over the parameter's minimum to maximum. Horizontal (orientation 0) runs low to high
// from the left; vertical (1) has the low end at the bottom.
//
// Each draw fills a strip one pixel thick with n colours, n the bar's length in pixels or,
// with positions, the visible positions count rounded, then stretches the strip over the bar.
// n is bounded to min(n, 16 x the length, kMaxColors) before anything is allocated; the strip
// only grows, and a strip the bitmap refused to allocate draws nothing. A single colour
// position fills the bar with the colour of the low end of a horizontal scale (the top of a
// vertical one); an empty bar draws nothing.
//
// Draw intersects the surface's clip with the bar and leaves it so: the widget tree restores
// the clip after the widget's subtree. The configuration is not owned and outlives the drawer.
// GUI thread only.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kMaxColors = 65536;

    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    // Redraw the whole bar every time, also with the colour already set.
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    // 0 horizontal, 1 vertical (any other value draws horizontal); redraws only on a change.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }

    // The strip of the last draw (its first row or column holds the colours).
    const Graphics::IBitmap& GetStrip() const { return *m_strip; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    void OnConfigChanged();
    bool IsVertical() const { return m_orientation == 1; }

    Core::TCommand<CColorScaleGraphics> m_configChangedCommand;
    int m_orientation = 0;
    Controls::IParamViewerConfig& m_config;
    Controls::CHSVColorGradient m_gradient;
    std::unique_ptr<Graphics::CDIBBitmap> m_strip;
};

} // namespace Tavro::DataModel::GUIWidgets
