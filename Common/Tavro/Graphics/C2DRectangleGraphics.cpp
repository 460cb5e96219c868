/*
 * Outline drawer: a colour change fires the base's redraw event, and Draw strokes the rectangle's
 * border with the stored colour and pen style on a transparent background.
 */
#include "Tavro/Graphics/C2DRectangleGraphics.h"

#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::Graphics {

void C2DRectangleGraphics::SetColor(const CRGBColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    FireRedraw();
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    // Only a size of 0 by 0 is skipped here; a rectangle with one extent 0 is still passed on, and
    // CDrawSurface::DrawRectangle draws nothing for it.
    if (size.cx == 0 && size.cy == 0)
        return;
    surface.SetBackgroundTransparent(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    surface.DrawRectangle(Core::C2DRectangle(0, 0, size.cx, size.cy));
}

bool C2DRectangleGraphics::HitTest(const Core::C2DPoint&)
{
    return false;
}

bool C2DRectangleGraphics::IsTransparent()
{
    return true;
}

} // namespace Tavro::Graphics
