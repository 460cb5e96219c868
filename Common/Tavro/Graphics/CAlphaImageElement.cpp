/*
 * Draws the requested part of the element's picture through the surface's alpha image drawing, at
 * the opacity fixed at construction.
 */
#include "Tavro/Graphics/CAlphaImageElement.h"

#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

namespace Tavro::Graphics {

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& at,
                                  const Core::C2DSize& size)
{
    surface.DrawAlphaImage(GetImage(), from, at, size, m_opacity);
}

} // namespace Tavro::Graphics
