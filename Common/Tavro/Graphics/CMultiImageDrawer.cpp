/*
 * Draws and hit-tests the catalog slot named by the current image, placed at the drawer's origin.
 * An index with no filled slot draws nothing, never hits and counts as transparent. Fitting takes
 * the drawer's size from GetLargestImageSize over the catalog.
 */
#include "Tavro/Graphics/CMultiImageDrawer.h"

#include "Tavro/Graphics/ImageDrawing.h"

namespace Tavro::Graphics {

void CMultiImageDrawer::SetCurrentImage(int index)
{
    if (index == m_currentImage)
        return;
    m_currentImage = index;
    FireRedraw();
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return GetLargestImageSize(m_catalog);
}

void CMultiImageDrawer::FitSizeToImages()
{
    SetSize(GetMaxImageSize());
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* clip)
{
    const Core::C2DRectangle area = GetRepaintArea(clip, GetSize());
    m_catalog.DrawImage(m_currentImage, surface, area, Core::C2DPoint(area.x, area.y));
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point)
{
    // The point is tested as given, since the picture sits at the drawer's origin.
    return m_catalog.HitTest(m_currentImage, point, Core::C2DPoint(0, 0), kImageHitThreshold);
}

bool CMultiImageDrawer::IsTransparent()
{
    return m_catalog.IsTransparent(m_currentImage);
}

} // namespace Tavro::Graphics
