#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::Graphics {

// Fills with one colour: the clip's bounds when a clip is given (even beyond the drawer's own
// size: the caller's clip decides), else the drawer's rectangle. Opaque. Every hit test answers
// the hit result given at construction. GUI thread only.
class CColorDrawer : public C2DGraphicsBase
{
public:
    CColorDrawer(const CRGBColor& color, bool hitResult);

    // A different colour is stored and the whole rectangle redrawn.
    void SetColor(const CRGBColor& color);

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    CRGBColor m_color;
    bool m_hitResult;
};

} // namespace Tavro::Graphics
