#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::Graphics {

// The one-pixel outline of the drawer's rectangle in one colour (white at first). Transparent,
// never hit. GUI thread only.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    C2DRectangleGraphics() = default;

    // A different colour is stored and the whole rectangle redrawn.
    void SetColor(const CRGBColor& color);

    // The clip is ignored; nothing when both extents are 0.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    CRGBColor m_color{255, 255, 255};
    int m_penStyle = 0;
};

} // namespace Tavro::Graphics
