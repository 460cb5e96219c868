#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/C2DRectangleGraphics.h"

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the XY zoom selector: transparent, hit everywhere, it draws only the rubber
// band, an outline (white until SetColor on the rectangle drawer) of the selection placed at the
// selection's corner; an empty selection draws nothing. The rectangle drawer's redraw requests
// are passed on as the selector drawer's own. Main thread; no lock.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();
    ~CGUIXYZoomSelectorGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() override { return true; }

    // Moves and sizes the band (negative extents become 0). When either changed, the old and
    // then the new rectangle are redrawn; else nothing happens.
    void SetRectangle(const Core::C2DRectangle& rectangle);
    // The band as it is now: its corner and the rectangle drawer's size.
    Core::C2DRectangle GetRectangle() const;

    Graphics::C2DRectangleGraphics& GetRectangleGraphics() { return m_Rectangle; }

private:
    void ForwardRedraw(const Core::C2DRectangle& rectangle);

    Graphics::C2DRectangleGraphics m_Rectangle;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_Forward;
    Core::C2DPoint m_Position{0, 0};
};

} // namespace Tavro::DataModel::GUIWidgets
