/*
 * Solid-colour drawer: SetColor fires a redraw only on a real change. Draw fills the area
 * GetRepaintArea derives from the clip and the drawer's size, and every hit test returns the
 * answer fixed at construction.
 */
#include "Tavro/Graphics/CColorDrawer.h"

#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/Graphics/ImageDrawing.h"

namespace Tavro::Graphics {

CColorDrawer::CColorDrawer(const CRGBColor& color, bool hitResult) : m_color(color), m_hitResult(hitResult)
{
}

void CColorDrawer::SetColor(const CRGBColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    FireRedraw();
}

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* clip)
{
    surface.SetBrushColor(m_color);
    surface.FillRectangle(GetRepaintArea(clip, GetSize()));
}

bool CColorDrawer::HitTest(const Core::C2DPoint&)
{
    return m_hitResult;
}

bool CColorDrawer::IsTransparent()
{
    return false;
}

} // namespace Tavro::Graphics
