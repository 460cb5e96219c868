/*
 * Holds the picture and mask shares it was given and deletes both when destroyed. Draw requests
 * are clipped to the picture's bounds and then handed to the subclass's DrawPart.
 */
#include "Tavro/Graphics/CImageElement.h"

#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"

namespace Tavro::Graphics {

CImageElement::CImageElement(ISharedImage* image, ISharedBitmap* mouseMask) : m_image(image), m_mouseMask(mouseMask)
{
}

CImageElement::~CImageElement()
{
    delete m_image;
    delete m_mouseMask;
}

void CImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& at)
{
    DrawPart(surface, Core::C2DPoint(0, 0), at, m_image->GetSize());
}

void CImageElement::Draw(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& at)
{
    const Core::C2DRectangle part =
        source.GetIntersection(Core::C2DRectangle(Core::C2DPoint(0, 0), m_image->GetSize()));
    // When the source lies wholly outside the picture, no part is left and DrawPart is not called.
    if (part.cx <= 0 || part.cy <= 0)
        return;
    DrawPart(surface, Core::C2DPoint(part.x, part.y), at, Core::C2DSize(part.cx, part.cy));
}

} // namespace Tavro::Graphics
