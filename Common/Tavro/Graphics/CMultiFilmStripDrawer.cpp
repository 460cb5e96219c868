/*
 * Picks one strip from the catalog by the current image and one frame within it by the current
 * frame. The frame becomes a pixel offset along the strip's axis, and Draw and HitTest both add it
 * to their coordinates. A frame's length is the strip's length divided by the frame count.
 */
#include "Tavro/Graphics/CMultiFilmStripDrawer.h"

#include "Tavro/Graphics/ImageDrawing.h"

#include <algorithm>
#include <cstdint>

namespace Tavro::Graphics {

void CMultiFilmStripDrawer::SetCurrentImage(int index)
{
    if (index == m_currentImage)
        return;
    // The comparison is made before the index changes. Switching to a slot with the same platform
    // picture needs no redraw.
    const bool same = m_catalog.IsSameImage(m_currentImage, index);
    m_currentImage = index;
    if (!same)
        FireRedraw();
}

void CMultiFilmStripDrawer::SetCurrentFrame(int frame)
{
    if (frame == m_currentFrame)
        return;
    m_currentFrame = frame;
    FireRedraw();
}

void CMultiFilmStripDrawer::FitSizeToImages()
{
    Core::C2DSize size = GetLargestImageSize(m_catalog);
    // A strip with fewer pixels along its axis than frames still gives frames one pixel long.
    int& length = m_orientation != 0 ? size.cy : size.cx;
    if (length > 0)
        length = std::max(length / FrameCount(), 1);
    SetSize(size);
}

Core::C2DPoint CMultiFilmStripDrawer::FrameOffset() const
{
    // For example, a vertical strip 300 pixels high with 4 frames puts frame 3 at 3 * 300 / 4 =
    // 225.
    const Core::C2DSize strip = m_catalog.GetImageSize(m_currentImage);
    // 64-bit products: a large strip times a large frame number stays exact.
    if (m_orientation != 0)
        return Core::C2DPoint(0, int32_t(int64_t(m_currentFrame) * strip.cy / FrameCount()));
    return Core::C2DPoint(int32_t(int64_t(m_currentFrame) * strip.cx / FrameCount()), 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* clip)
{
    const Core::C2DRectangle area = GetRepaintArea(clip, GetSize());
    const Core::C2DPoint offset = FrameOffset();
    // The repaint area is shifted into the current frame, and DrawImage clips it to the strip.
    m_catalog.DrawImage(m_currentImage, surface,
                        Core::C2DRectangle(area.x + offset.x, area.y + offset.y, area.cx, area.cy),
                        Core::C2DPoint(area.x, area.y));
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DPoint offset = FrameOffset();
    return m_catalog.HitTest(m_currentImage, Core::C2DPoint(point.x + offset.x, point.y + offset.y),
                             Core::C2DPoint(0, 0), kImageHitThreshold);
}

bool CMultiFilmStripDrawer::IsTransparent()
{
    return m_catalog.IsTransparent(m_currentImage);
}

} // namespace Tavro::Graphics
