#pragma once

#include <array>

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CImageGraphics.h"

namespace Tavro::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics

namespace Tavro::DataModel::GUIWidgets {

// A nine-piece picture frame: four corners drawn once at their natural size, four edges tiled
// between them and a centre tiled over the inside, laid out again at every SetSize (images set
// later show at their size only after the next SetSize). Pieces, by index: 0 top-left, 1
// top-right, 2 bottom-left, 3 bottom-right, 4 top, 5 left, 6 right, 7 bottom, 8 centre; they
// draw and are hit-tested in that order, later pieces over earlier ones.
//
// A hit test asks each piece with the point moved into the piece's own rectangle and only when
// the point lies inside that rectangle, so a tiled edge answers only along its own side. A
// piece index outside 0 to 8 is ignored. GUI thread only.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kPieceCount = 9;
    enum EPiece
    {
        eTopLeft = 0,
        eTopRight,
        eBottomLeft,
        eBottomRight,
        eTop,
        eLeft,
        eRight,
        eBottom,
        eCenter
    };

    CImageGroupBoxGraphics();

    // The piece's picture and mouse mask, then a redraw of the whole box.
    void SetImage(int piece, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask);
    void SetAlphaImage(int piece, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask,
                       unsigned char alpha);

    // The piece's rectangle after the last SetSize ((0, 0, 0, 0) outside 0 to 8).
    Core::C2DRectangle GetPieceRectangle(int piece) const;

    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    static bool IsPiece(int piece) { return piece >= 0 && piece < kPieceCount; }
    void Layout();
    bool HasGaps() const;

    std::array<Graphics::CImageGraphics, kPieceCount> m_pieces;
    std::array<Core::C2DPoint, kPieceCount> m_positions{};
    std::array<Core::C2DSize, kPieceCount> m_sizes{};
};

} // namespace Tavro::DataModel::GUIWidgets
