// The image group box: its nine-piece layout, drawing, transparency and hit test.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "Support/GUI/FlatPicture.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageGroupBox.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace ColorWidgetsTest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageGroupBox;
using Tavro::DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Tavro::Graphics::CRGBColor;
using Tavro::Graphics::ISharedImage;
using Piece = CImageGroupBoxGraphics::EPiece;

// Corners 8 x 8, top and bottom edges 4 x 8, left and right edges 8 x 4, centre 4 x 4, each in
// a colour of its own (piece i in red 10 * (i + 1)).
struct CFramePictures
{
    // Corners keep the 8 by 8 starting size, so only edges and centre are resized. Going by the
    // layout table, the pieces run top-left, top-right, bottom-left, bottom-right, top, left,
    // right, bottom, centre, i.e. 0 to 8.
    CFramePictures()
    {
        for (int i = 0; i < 9; ++i)
        {
            C2DSize size(8, 8);
            if (i == Piece::eTop || i == Piece::eBottom)
                size = C2DSize(4, 8);
            else if (i == Piece::eLeft || i == Piece::eRight)
                size = C2DSize(8, 4);
            else if (i == Piece::eCenter)
                size = C2DSize(4, 4);
            pictures[size_t(i)] = Tavro::Test::FlatPicture(size, Color(i));
        }
    }
    // Packed writes Color in the 0xRRGGBB form of a drawn pixel. For example, piece 4 gives
    // 0x322832.
    static CRGBColor Color(int piece) { return CRGBColor(uint8_t(10 * (piece + 1)), 40, 50); }
    static unsigned Packed(int piece) { return unsigned(10 * (piece + 1)) << 16 | 40 << 8 | 50; }
    // Only the listed pieces get an image. The other pieces are left without one.
    void SetAll(CImageGroupBoxGraphics& box, std::vector<int> pieces) const
    {
        for (int i : pieces)
            box.SetImage(i, *pictures[size_t(i)], nullptr);
    }
    std::array<std::unique_ptr<ISharedImage>, 9> pictures;
};

const std::vector<int> kAllPieces = {0, 1, 2, 3, 4, 5, 6, 7, 8};

struct LayoutCase
{
    const char* name;
    C2DSize box;
    // One rectangle per piece index, as (x, y, width, height).
    std::array<std::tuple<int, int, int, int>, 9> rectangles;
};

class ImageGroupBoxLayout : public ::testing::TestWithParam<LayoutCase>
{
};

// At 100 by 60, the right corners start at 100 - 8 = 92 and the bottom ones at 60 - 8 = 52. The
// top and bottom edges are 100 - 16 = 84 wide, and the side edges 60 - 16 = 44 tall.
TEST_P(ImageGroupBoxLayout, PlacesCornersEdgesAndCentre)
{
    const LayoutCase& c = GetParam();
    CFramePictures pictures;
    CGUIImageGroupBox box;
    pictures.SetAll(box.GetImageGraphics(), kAllPieces);
    box.SetSize(c.box);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Tuple(box.GetImageGraphics().GetPieceRectangle(i)), c.rectangles[size_t(i)]) << "piece " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageGroupBoxLayout,
    ::testing::Values(LayoutCase{"Box100x60",
                                 C2DSize(100, 60),
                                 {{{0, 0, 8, 8},
                                   {92, 0, 8, 8},
                                   {0, 52, 8, 8},
                                   {92, 52, 8, 8},
                                   {8, 0, 84, 8},
                                   {0, 8, 8, 44},
                                   {92, 8, 8, 44},
                                   {8, 52, 84, 8},
                                   {8, 8, 84, 44}}}},
                      // Narrower than two corners: the edges and centre get width 0, the corners overlap.
                      LayoutCase{"Box12x60",
                                 C2DSize(12, 60),
                                 {{{0, 0, 8, 8},
                                   {4, 0, 8, 8},
                                   {0, 52, 8, 8},
                                   {4, 52, 8, 8},
                                   {8, 0, 0, 8},
                                   {0, 8, 8, 44},
                                   {4, 8, 8, 44},
                                   {8, 52, 0, 8},
                                   {8, 8, 0, 44}}}}),
    CCaseNameOf<LayoutCase>());

TEST(ImageGroupBoxTest, DrawsEachPieceInItsRectangleLaterOnesOnTop)
{
    CFramePictures pictures;
    CGUIImageGroupBox box;
    pictures.SetAll(box.GetImageGraphics(), kAllPieces);
    box.SetSize(C2DSize(100, 60));
    CDrawnPicture picture(box.GetImageGraphics(), 100, 60);
    // The probe at 91,51 is the last pixel of the centre rectangle, which spans 8..91 by 8..51.
    const std::pair<C2DPoint, int> probes[] = {
        {C2DPoint(0, 0), Piece::eTopLeft},     {C2DPoint(99, 0), Piece::eTopRight},
        {C2DPoint(0, 59), Piece::eBottomLeft}, {C2DPoint(99, 59), Piece::eBottomRight},
        {C2DPoint(50, 3), Piece::eTop},        {C2DPoint(3, 30), Piece::eLeft},
        {C2DPoint(96, 30), Piece::eRight},     {C2DPoint(50, 56), Piece::eBottom},
        {C2DPoint(50, 30), Piece::eCenter},    {C2DPoint(91, 51), Piece::eCenter},
    };
    for (const auto& [point, piece] : probes)
        EXPECT_EQ(picture.Pixel(point.x, point.y), CFramePictures::Packed(piece))
            << "(" << point.x << ", " << point.y << ")";

    box.SetSize(C2DSize(12, 60));
    CDrawnPicture narrow(box.GetImageGraphics(), 12, 60);
    EXPECT_EQ(narrow.Pixel(2, 2), CFramePictures::Packed(Piece::eTopLeft));
    // Column 5 lies where the two top corners overlap. The top-right corner, drawn later, wins.
    EXPECT_EQ(narrow.Pixel(5, 2), CFramePictures::Packed(Piece::eTopRight)) << "the top-right corner covers the other";
}

TEST(ImageGroupBoxTest, ACentreAloneTilesTheWholeBox)
{
    CFramePictures pictures;
    CGUIImageGroupBox box;
    pictures.SetAll(box.GetImageGraphics(), {Piece::eCenter});
    box.SetSize(C2DSize(30, 20));
    // With no corners or edges, the centre rectangle takes the whole box. Its 4 by 4 picture is
    // tiled from corner to corner.
    EXPECT_EQ(Tuple(box.GetImageGraphics().GetPieceRectangle(Piece::eCenter)), std::make_tuple(0, 0, 30, 20));
    CDrawnPicture picture(box.GetImageGraphics(), 30, 20);
    EXPECT_EQ(picture.Pixel(0, 0), CFramePictures::Packed(Piece::eCenter));
    EXPECT_EQ(picture.Pixel(29, 19), CFramePictures::Packed(Piece::eCenter));
}

struct TransparencyCase
{
    const char* name;
    std::vector<int> pieces;
    // Only a set of pieces that covers the box leaves it opaque. A centre alone already fills the
    // box, while missing the bottom edge or the centre leaves a gap.
    bool transparent;
};

class ImageGroupBoxTransparency : public ::testing::TestWithParam<TransparencyCase>
{
};

TEST_P(ImageGroupBoxTransparency, IsOpaqueOnlyWithoutGaps)
{
    const TransparencyCase& c = GetParam();
    CFramePictures pictures;
    CGUIImageGroupBox box;
    pictures.SetAll(box.GetImageGraphics(), c.pieces);
    box.SetSize(C2DSize(100, 60));
    EXPECT_EQ(box.GetImageGraphics().IsTransparent(), c.transparent);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageGroupBoxTransparency,
                         ::testing::Values(TransparencyCase{"NoImage", {}, true},
                                           TransparencyCase{"AllNine", kAllPieces, false},
                                           TransparencyCase{"CentreOnly", {Piece::eCenter}, false},
                                           TransparencyCase{"AllButOneEdge", {0, 1, 2, 3, 4, 5, 6, 8}, true},
                                           TransparencyCase{"CornersOnly", {0, 1, 2, 3}, true}),
                         CCaseNameOf<TransparencyCase>());

TEST(ImageGroupBoxTest, SizingAndImagesFollowTheirRules)
{
    CFramePictures pictures;
    CGUIImageGroupBox box;
    auto& graphics = box.GetImageGraphics();
    box.SetSize(C2DSize(100, 60));
    Tavro::Tests::CRecordingListener sized;
    graphics.GetSizeChangedEvent().AddListener(&sized);
    // Keeps the number of redraws and the last rectangle asked for.
    CRedrawCounter redraws(graphics);

    graphics.SetImage(Piece::eTopLeft, *pictures.pictures[0], nullptr);
    EXPECT_EQ(redraws.count, 1);
    EXPECT_EQ(Tuple(redraws.last), std::make_tuple(0, 0, 100, 60)) << "the redraw covers the whole box";
    EXPECT_EQ(Tuple(graphics.GetPieceRectangle(Piece::eTopLeft)), std::make_tuple(0, 0, 0, 0))
        << "the new image is laid out only at the next SetSize";
    // The box is already 100 by 60, so no size event fires, yet the top-left corner now gets its 8
    // by 8 place.
    graphics.SetSize(C2DSize(100, 60));
    EXPECT_EQ(sized.GetCount(), 0) << "the same size fires nothing";
    EXPECT_EQ(Tuple(graphics.GetPieceRectangle(Piece::eTopLeft)), std::make_tuple(0, 0, 8, 8)) << "but lays out again";

    // Indices 9 and -1 lie outside 0..8. The redraw count staying at 1 shows that neither call
    // changed anything.
    graphics.SetImage(9, *pictures.pictures[0], nullptr);
    graphics.SetAlphaImage(-1, *pictures.pictures[0], nullptr, 128);
    EXPECT_EQ(redraws.count, 1) << "a piece index outside 0 to 8 is ignored";

    // A negative width is clamped to 0. The corner keeps its 8 by 8 rectangle, wider than the box.
    graphics.SetSize(C2DSize(-5, 20));
    EXPECT_EQ(Pair(graphics.GetSize()), std::make_pair(0, 20));
    EXPECT_EQ(Tuple(graphics.GetPieceRectangle(Piece::eTopLeft)), std::make_tuple(0, 0, 8, 8));
    {
        // Drawn into a picture narrower than the corner and thrown away. Only the draw has to
        // complete.
        CDrawnPicture picture(graphics, 1, 20);
    }
    // Detached before the stack listener goes out of scope.
    graphics.GetSizeChangedEvent().DetachListener(&sized);
}

TEST(ImageGroupBoxTest, IsNotMouseSensitiveAtFirst)
{
    CGUIImageGroupBox box;
    EXPECT_FALSE(box.IsMouseSensitive());
}

// The hit test asks each piece with the point moved into the piece's own rectangle and only
// inside it.
struct HitCase
{
    const char* name;
    // Pieces that get an image, with the point tested and the expected answer.
    std::vector<int> pieces;
    C2DPoint point;
    bool hit;
};

class ImageGroupBoxHits : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(ImageGroupBoxHits, TakesThePointsOfItsPictures)
{
    const HitCase& c = GetParam();
    CFramePictures pictures;
    CGUIImageGroupBox box;
    pictures.SetAll(box.GetImageGraphics(), c.pieces);
    box.SetSize(C2DSize(100, 60));
    EXPECT_EQ(box.GetImageGraphics().HitTest(c.point), c.hit);
}

// The eight frame pieces without the centre answer at 50,4 in the top edge (8..91 by 0..7) but not
// at 50,30 in the hole. Point 100,30 is one column past the box's last column, 99.
INSTANTIATE_TEST_SUITE_P(Table, ImageGroupBoxHits,
                         ::testing::Values(HitCase{"Corner", kAllPieces, C2DPoint(2, 2), true},
                                           HitCase{"FarCorner", kAllPieces, C2DPoint(99, 59), true},
                                           HitCase{"Centre", kAllPieces, C2DPoint(50, 30), true},
                                           HitCase{"RightOfTheBox", kAllPieces, C2DPoint(100, 30), false},
                                           HitCase{"AboveTheBox", kAllPieces, C2DPoint(50, -1), false},
                                           HitCase{"HoleOfAFrame", {0, 1, 2, 3, 4, 5, 6, 7}, C2DPoint(50, 30), false},
                                           HitCase{"EdgeOfAFrame", {0, 1, 2, 3, 4, 5, 6, 7}, C2DPoint(50, 4), true},
                                           // The top edge alone answers only along the top.
                                           HitCase{"BelowTheTopEdge", {Piece::eTop}, C2DPoint(50, 30), false},
                                           HitCase{"NoImage", {}, C2DPoint(50, 30), false}),
                         CCaseNameOf<HitCase>());

} // namespace
