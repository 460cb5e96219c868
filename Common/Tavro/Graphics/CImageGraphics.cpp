/*
 * Draws slot 0 of a one-slot catalog in the chosen mode. Normal draws the clipped repaint area
 * directly, and repeat lays tiles on a grid that starts at the drawer's origin. Stretch copies
 * from a 32-bit cache bitmap, which is rendered again only when a picture is set or the drawer's
 * size changes. m_cacheDirty links the setters to UpdateStretchCache. Hit tests follow the same
 * mode rules.
 */
#include "Tavro/Graphics/CImageGraphics.h"

#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/Graphics/ImageDrawing.h"

#include <algorithm>
#include <memory>

namespace Tavro::Graphics {

CImageGraphics::CImageGraphics() = default;

void CImageGraphics::SetImage(ISharedImage& image, ISharedBitmap* mouseMask)
{
    m_catalog.SetNormalImage(0, image, mouseMask);
    // Marks the stretch cache as stale, so the next stretch draw or hit test renders the new
    // picture.
    m_cacheDirty = true;
}

void CImageGraphics::SetAlphaImage(ISharedImage& image, ISharedBitmap* mouseMask, unsigned char opacity)
{
    m_catalog.SetAlphaImage(0, image, mouseMask, opacity);
    m_cacheDirty = true;
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_catalog.GetImageSize(0);
}

void CImageGraphics::FitSizeToImage()
{
    SetSize(GetImageSize());
}

void CImageGraphics::SetDrawMode(int mode)
{
    if (mode == m_drawMode)
        return;
    m_drawMode = mode;
    FireRedraw();
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* clip)
{
    const Core::C2DRectangle area = GetRepaintArea(clip, GetSize());
    if (m_drawMode == eRepeat)
    {
        DrawTiles(surface, area);
        return;
    }
    if (m_drawMode == eStretch)
    {
        UpdateStretchCache();
        // This check comes after the update, so an empty slot draws nothing whatever the cache
        // holds.
        if (!m_catalog.GetImage(0))
            return;
        const Core::C2DPoint at(area.x, area.y);
        // A slot that reports transparency is blended at full opacity, so its transparent pixels
        // show what lies beneath.
        if (m_catalog.IsTransparent(0) && m_catalog.GetImage(0))
            surface.DrawAlphaBitmap(m_stretchCache, at, at, Core::C2DSize(area.cx, area.cy), 255);
        else
            surface.DrawBitmap(m_stretchCache, at, at, Core::C2DSize(area.cx, area.cy));
        return;
    }
    m_catalog.DrawImage(0, surface, area, Core::C2DPoint(area.x, area.y));
}

void CImageGraphics::DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area)
{
    const Core::C2DSize picture = GetImageSize();
    if (picture.cx <= 0 || picture.cy <= 0)
        return;
    // The first row starts where the area falls on the tile grid. For example, with a picture 32
    // high and area.y 70, sourceY is 6 and the first row is min(26, area.cy) high; later rows are
    // 32 high.
    int sourceY = area.y % picture.cy;
    int y = area.y;
    int rowHeight = std::min(picture.cy - sourceY, area.cy);
    for (int leftHeight = area.cy; leftHeight > 0;)
    {
        int sourceX = area.x % picture.cx;
        int x = area.x;
        int tileWidth = std::min(picture.cx - sourceX, area.cx);
        for (int leftWidth = area.cx; leftWidth > 0;)
        {
            m_catalog.DrawImage(0, surface, Core::C2DRectangle(sourceX, sourceY, tileWidth, rowHeight),
                                Core::C2DPoint(x, y));
            x += tileWidth;
            leftWidth -= tileWidth;
            // Only the first tile of a row starts in the middle of the picture. Later tiles start
            // at its left edge and are cut to the width that is left.
            sourceX = 0;
            tileWidth = std::min(leftWidth, picture.cx);
        }
        y += rowHeight;
        leftHeight -= rowHeight;
        sourceY = 0;
        rowHeight = std::min(leftHeight, picture.cy);
    }
}

void CImageGraphics::UpdateStretchCache()
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize cached = m_stretchCache.GetSize();
    if (size.cx != cached.cx || size.cy != cached.cy)
    {
        m_stretchCache.SetSize(size);
        m_cacheDirty = true;
    }
    ISharedImage* image = m_catalog.GetImage(0);
    // Nothing is rendered when the cache is current, the slot is empty or the bitmap has no pixel
    // memory. In the last two cases the dirty flag stays set.
    if (!m_cacheDirty || !image || !m_stretchCache.GetBits())
        return;
    std::unique_ptr<IAdaptedDrawSurface> cache(m_stretchCache.NewDrawSurface());
    if (!cache)
        return;
    // The picture is drawn over what the cache holds: where it has transparent pixels, the
    // previous picture would show through.
    m_stretchCache.Clear();
    const Core::C2DSize picture = image->GetSize();
    cache->StretchImage(*image, Core::C2DRectangle(Core::C2DPoint(0, 0), picture),
                        Core::C2DRectangle(Core::C2DPoint(0, 0), size));
    m_cacheDirty = false;
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point)
{
    if (m_drawMode == eStretch)
    {
        UpdateStretchCache();
        // Stretch mode reports a hit for every point without consulting the mask.
        return true;
    }
    Core::C2DPoint local = point;
    if (m_drawMode == eRepeat)
    {
        const Core::C2DSize picture = GetImageSize();
        if (picture.cx <= 0 || picture.cy <= 0)
            return false;
        // Maps the point into the tile under it, matching how DrawTiles aligns tiles. For example,
        // x 70 in a 32-wide picture tests column 6.
        local = Core::C2DPoint(point.x % picture.cx, point.y % picture.cy);
    }
    return m_catalog.HitTest(0, local, Core::C2DPoint(0, 0), kImageHitThreshold);
}

bool CImageGraphics::IsTransparent()
{
    return m_catalog.IsTransparent(0);
}

} // namespace Tavro::Graphics
