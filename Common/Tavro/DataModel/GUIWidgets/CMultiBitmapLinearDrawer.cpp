/*
 * Draws a meter bar by cutting it into up to four parts: margin before, filled track, rest of the
 * track and margin after. Each part is copied from either the normal or the selected picture at
 * the same place. Every setter stores its field and requests a full redraw only on a change. Draw
 * reads all the fields at paint time, so the setters may be called in any order. HitTest and
 * IsTransparent look at the current element of the two catalogues.
 */
#include "Tavro/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Graphics/ImageDrawing.h"

#include <algorithm>
#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

using Core::CIntSaturation;

void CMultiBitmapLinearDrawer::SetValue(float value)
{
    // An exact float comparison: any change, however small, redraws.
    if (value == m_value)
        return;
    m_value = value;
    FireRedraw();
}

void CMultiBitmapLinearDrawer::SetCurrentImage(int index)
{
    if (index == m_currentImage)
        return;
    m_currentImage = index;
    FireRedraw();
}

void CMultiBitmapLinearDrawer::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    FireRedraw();
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    FireRedraw();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int pixels)
{
    if (pixels == m_marginBefore)
        return;
    m_marginBefore = pixels;
    FireRedraw();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int pixels)
{
    if (pixels == m_marginAfter)
        return;
    m_marginAfter = pixels;
    FireRedraw();
}

int CMultiBitmapLinearDrawer::GetTrackLength() const
{
    const Core::C2DSize size = GetSize();
    // Example: width 100 with margins 10 and 15 gives a track of 75 pixels.
    const int64_t extent = m_horizontal ? size.cx : size.cy;
    // 64-bit: margins straight from a skin may be anywhere in the int range.
    return CIntSaturation::Clamp(extent - m_marginBefore - m_marginAfter);
}

int CMultiBitmapLinearDrawer::ScaleLength(int length, float value)
{
    // Example: length 75 and value 0.5 give 37.5, plus 0.5 is 38.0, truncated to 38. A negative
    // product is also truncated toward zero after adding the half.
    const float scaled = static_cast<float>(length) * value;
    return CIntSaturation::Truncate(static_cast<double>(scaled) + 0.5);
}

void CMultiBitmapLinearDrawer::UpdateSize()
{
    // Both catalogues share one size, so a smaller picture in either one leaves transparent space
    // rather than shrinking the drawer.
    const Core::C2DSize normal = Graphics::GetLargestImageSize(m_normalImages);
    const Core::C2DSize selected = Graphics::GetLargestImageSize(m_selectedImages);
    SetSize(Core::C2DSize(std::max(normal.cx, selected.cx), std::max(normal.cy, selected.cy)));
}

void CMultiBitmapLinearDrawer::DrawPart(Graphics::IDrawSurface& surface, bool selected, int64_t x, int64_t y,
                                        int64_t width, int64_t height)
{
    // Every part lies inside the drawer for sane settings; margins straight from a skin may
    // reach past it (or past the int range), so the part is cut to the drawer first.
    const Core::C2DSize size = GetSize();
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    // Example: x = -5 and width 20 cut to left 0 and right 15. The int64 sums cannot overflow for
    // int inputs.
    const int64_t right = std::min<int64_t>(x + width, size.cx);
    const int64_t bottom = std::min<int64_t>(y + height, size.cy);
    if (width <= 0 || height <= 0 || right <= left || bottom <= top)
        return;
    // Reverse swaps the two pictures in every part.
    Graphics::CImageCatalog& catalog = selected != m_reverse ? m_selectedImages : m_normalImages;
    // The same rectangle is taken from the picture and drawn at the same spot, because both
    // pictures are laid at the drawer's origin.
    const Core::C2DRectangle part(int(left), int(top), int(right - left), int(bottom - top));
    catalog.DrawImage(m_currentImage, surface, part, Core::C2DPoint(part.x, part.y));
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const int64_t length = GetTrackLength();
    // A value outside 0..1 never reaches past the track.
    const int64_t filled = std::clamp<int64_t>(ScaleLength(int(length), m_value), 0, std::max<int64_t>(length, 0));
    // With a negative track, rest is negative too, and DrawPart drops both track parts.
    const int64_t rest = length - filled;
    const bool empty = m_value == 0.0f;
    const bool full = m_value == 1.0f;
    if (m_horizontal)
    {
        const int64_t trackStart = m_marginBefore;
        // The margin before is selected for any value other than exactly 0, even a tiny one that
        // fills no track pixel.
        DrawPart(surface, !empty, 0, 0, m_marginBefore, size.cy);
        DrawPart(surface, true, trackStart, 0, filled, size.cy);
        DrawPart(surface, false, trackStart + filled, 0, rest, size.cy);
        DrawPart(surface, full, int64_t(size.cx) - m_marginAfter, 0, m_marginAfter, size.cy);
    }
    else
    {
        // Vertical bars grow upward. Example: height 100, margins 10 before and 15 after, value
        // 0.4 give L = 75 and F = 30. The margin after spans rows 0 to 15, the rest 15 to 60, the
        // filled part 60 to 90 and the margin before 90 to 100.
        const int64_t trackStart = m_marginAfter;
        DrawPart(surface, full, 0, 0, size.cx, m_marginAfter);
        DrawPart(surface, false, 0, trackStart, size.cx, rest);
        DrawPart(surface, true, 0, trackStart + rest, size.cx, filled);
        DrawPart(surface, !empty, 0, int64_t(size.cy) - m_marginBefore, size.cx, m_marginBefore);
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize image = m_normalImages.GetImageSize(m_currentImage);
    bool selected = false;
    if (m_horizontal)
        selected = point.x < ScaleLength(image.cx, m_value);
    else
        selected = point.y >= int64_t(image.cy) - ScaleLength(image.cy, m_value);
    const Graphics::CImageCatalog& catalog = selected ? m_selectedImages : m_normalImages;
    return catalog.HitTest(m_currentImage, point, Core::C2DPoint(0, 0), Graphics::kImageHitThreshold);
}

bool CMultiBitmapLinearDrawer::IsTransparent()
{
    // Either catalogue may show through at some value, so the drawer counts as transparent when
    // either element is.
    return m_normalImages.IsTransparent(m_currentImage) || m_selectedImages.IsTransparent(m_currentImage);
}

} // namespace Tavro::DataModel::GUIWidgets
