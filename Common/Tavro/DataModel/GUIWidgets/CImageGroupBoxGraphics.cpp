/*
 * Lays out, draws and hit-tests a nine-piece picture frame from the box size and each piece's
 * picture size. SetSize stores the size and then runs Layout, which writes every piece's position
 * and size. Draw, HitTest and GetPieceRectangle only read those stored rectangles. IsTransparent
 * and HasGaps read the pictures' current sizes instead.
 */
#include "Tavro/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"

#include <algorithm>
#include <memory>

#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::DataModel::GUIWidgets {

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // Corners keep their default draw mode; only the edges and the centre repeat their picture to
    // fill a rectangle larger than it.
    for (int piece : {eTop, eBottom, eLeft, eRight, eCenter})
        m_pieces[size_t(piece)].SetDrawMode(Graphics::CImageGraphics::eRepeat);
}

void CImageGroupBoxGraphics::SetImage(int piece, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask)
{
    // An index outside 0 to 8 is dropped before it can index m_pieces, and no redraw is fired.
    if (!IsPiece(piece))
        return;
    m_pieces[size_t(piece)].SetImage(image, mouseMask);
    // Layout is not rerun here, so the new picture is drawn in the rectangle computed at the last
    // SetSize.
    FireRedraw();
}

void CImageGroupBoxGraphics::SetAlphaImage(int piece, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask,
                                           unsigned char alpha)
{
    if (!IsPiece(piece))
        return;
    m_pieces[size_t(piece)].SetAlphaImage(image, mouseMask, alpha);
    FireRedraw();
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPieceRectangle(int piece) const
{
    if (!IsPiece(piece))
        return Core::C2DRectangle(0, 0, 0, 0);
    return Core::C2DRectangle(m_positions[size_t(piece)], m_sizes[size_t(piece)]);
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size)
{
    // The base stores the size first because Layout reads it back through GetSize.
    C2DGraphicsBase::SetSize(size);
    Layout();
}

void CImageGroupBoxGraphics::Layout()
{
    const Core::C2DSize box = GetSize();
    const int W = box.cx;
    const int H = box.cy;
    // Every piece starts at its natural size; corners keep it, while the edges and the centre have
    // one or both dimensions overwritten below.
    std::array<Core::C2DSize, kPieceCount> natural;
    for (size_t i = 0; i < natural.size(); ++i)
    {
        natural[i] = m_pieces[i].GetImageSize();
        m_sizes[i] = natural[i];
        m_pieces[i].SetSize(natural[i]);
    }
    auto w = [&](int piece) { return natural[size_t(piece)].cx; };
    auto h = [&](int piece) { return natural[size_t(piece)].cy; };
    auto nonNegative = [](int value) { return std::max(0, value); };

    m_positions[eTopLeft] = Core::C2DPoint(0, 0);
    // Corners are pinned to the box corners by their own size, with no clamp. Example: a
    // 100-pixel-wide box with a 10-pixel top-right corner puts that corner at x = 90.
    m_positions[eTopRight] = Core::C2DPoint(W - w(eTopRight), 0);
    m_positions[eBottomLeft] = Core::C2DPoint(0, H - h(eBottomLeft));
    m_positions[eBottomRight] = Core::C2DPoint(W - w(eBottomRight), H - h(eBottomRight));
    m_positions[eTop] = Core::C2DPoint(w(eTopLeft), 0);
    // Example: W = 100 with corners 12 and 10 wide gives a top edge at x = 12 and 78 wide; corners
    // wider than the box give width 0 rather than a negative one.
    m_sizes[eTop].cx = nonNegative(W - w(eTopLeft) - w(eTopRight));
    m_positions[eLeft] = Core::C2DPoint(0, h(eTopLeft));
    m_sizes[eLeft].cy = nonNegative(H - h(eTopLeft) - h(eBottomLeft));
    // The right edge is aligned by its own width and starts below the top-right corner, not the
    // top-left one.
    m_positions[eRight] = Core::C2DPoint(W - w(eRight), h(eTopRight));
    m_sizes[eRight].cy = nonNegative(H - h(eTopRight) - h(eBottomRight));
    m_positions[eBottom] = Core::C2DPoint(w(eBottomLeft), H - h(eBottom));
    m_sizes[eBottom].cx = nonNegative(W - w(eBottomLeft) - w(eBottomRight));
    // The centre is bounded by the edge pictures' sizes, not the corners'.
    m_positions[eCenter] = Core::C2DPoint(w(eLeft), h(eTop));
    m_sizes[eCenter] = Core::C2DSize(nonNegative(W - w(eLeft) - w(eRight)), nonNegative(H - h(eTop) - h(eBottom)));
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    const Core::C2DSize box = GetSize();
    std::unique_ptr<Graphics::ISimple2DRegion> area(
        clip != nullptr ? clip->Clone() : new Graphics::CSimple2DRegion(Core::C2DRectangle(0, 0, box.cx, box.cy)));
    for (size_t i = 0; i < m_pieces.size(); ++i)
    {
        const Core::C2DPoint& position = m_positions[i];
        // The origin moves to the piece's corner and is moved back by the same amount even when
        // the piece is skipped, so the surface ends where it began.
        surface.MoveOrigin(position);
        std::unique_ptr<Graphics::ISimple2DRegion> pieceClip(area->Clone());
        // The clip is cut to the piece's rectangle in box coordinates, then shifted into the
        // piece's own coordinates to match the moved origin.
        pieceClip->Intersect(Core::C2DRectangle(position, m_sizes[i]));
        if (!pieceClip->IsEmpty())
        {
            pieceClip->Offset(Core::C2DPoint(-position.x, -position.y));
            m_pieces[i].Draw(surface, pieceClip.get());
        }
        surface.MoveOrigin(Core::C2DPoint(-position.x, -position.y));
    }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point)
{
    for (size_t i = 0; i < m_pieces.size(); ++i)
    {
        const Core::C2DPoint local(point.x - m_positions[i].x, point.y - m_positions[i].y);
        // A piece answers only inside its laid-out rectangle; the first piece in index order that
        // reports a hit wins.
        if (local.x < 0 || local.y < 0 || local.x >= m_sizes[i].cx || local.y >= m_sizes[i].cy)
            continue;
        if (m_pieces[i].HitTest(local))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent()
{
    // A piece without a picture has nothing to be transparent with; the gaps below count it.
    for (Graphics::CImageGraphics& piece : m_pieces)
    {
        const Core::C2DSize picture = piece.GetImageSize();
        if (picture.cx > 0 && picture.cy > 0 && piece.IsTransparent())
            return true;
    }
    return HasGaps();
}

bool CImageGroupBoxGraphics::HasGaps() const
{
    std::array<bool, kPieceCount> empty;
    int emptyCount = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i)
    {
        const Core::C2DSize picture = m_pieces[i].GetImageSize();
        empty[i] = picture.cx <= 0 || picture.cy <= 0;
        emptyCount += empty[i] ? 1 : 0;
    }
    // Both uniform cases end here: all nine empty is a gap, none empty is not.
    if (emptyCount == kPieceCount || emptyCount == 0)
        return emptyCount == kPieceCount;
    // This is the one mixed case counted as gap-free: only the centre has a picture.
    if (emptyCount == kPieceCount - 1 && !empty[eCenter])
        return false;
    // Some pieces are empty and others not: a row or a column of the frame mixes them.
    return true;
}

} // namespace Tavro::DataModel::GUIWidgets
