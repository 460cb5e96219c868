/*
 * Draws the requested rectangle of the element's picture straight onto the surface, without
 * applying any opacity of its own.
 */
#include "Tavro/Graphics/CNormalImageElement.h"

#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

namespace Tavro::Graphics {

void CNormalImageElement::DrawPart(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& at,
                                   const Core::C2DSize& size)
{
    surface.DrawImage(GetImage(), from, at, size);
}

} // namespace Tavro::Graphics
