/*
 * Checks how the multi-bitmap linear bar drawer splits its length into margin before, track and
 * margin after, and paints each part from the selected or the normal catalogue. Most tests give
 * pictures to catalogue element 1, set orientation, margins, reverse and value, and call
 * UpdateSize. They then draw or hit test, and read one row or column back as 'S' and 'N' letters
 * through AlongBar. Table tests cover fills and hit points; plain tests cover overflow, missing
 * elements, redraws and sizing.
 */
#include "Tavro/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "GUIWidgets/ColorWidgetsTestSupport.h"
#include "GUIWidgets/GraphTestSupport.h"
#include "GUIWidgets/LinearWidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace LinearWidgetsTest;
using ColorWidgetsTest::CRedrawCounter;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using Tavro::Tests::CCanvas;
using Tavro::Tests::ESurfaceKind;

// ---- which picture covers which pixel ------------------------------------------------------

struct SFill
{
    const char* name;
    // Fraction of the track to fill, 0 to 1; the exact values 0 and 1 also decide the margins'
    // pictures in Expected.
    float value;
    // Pixels between the two margins, so the bar is this plus both margins long.
    int track;
    int filled; // F, the selected pixels of the track
};

// 0.999 on 100 pixels fills the whole track but is not 1, so the margin after stays normal;
// 0.5 on 5 pixels rounds 2.5 up.
const SFill kFills[] = {
    {"Empty", 0.0f, 100, 0},  {"Half", 0.5f, 100, 50},    {"AlmostFull", 0.999f, 100, 100},
    {"Full", 1.0f, 100, 100}, {"HalfOfFive", 0.5f, 5, 3}, {"Quarter", 0.25f, 100, 25},
};

// Margin widths in pixels: before sits at the value-0 end, after at the other end.
struct SMargins
{
    int before;
    int after;
};

using BarPartsParam = std::tuple<SFill, bool /*reverse*/, bool /*horizontal*/, SMargins, ESurfaceKind>;

// The bar's pixels from the value-0 end: 'S' selected picture, 'N' normal picture.
std::string Expected(const SFill& fill, bool reverse, const SMargins& margins)
{
    // Reversing swaps which picture stands for the filled part, so the filled pixels still start
    // at the value-0 end but show the normal picture.
    const char full = reverse ? 'N' : 'S';
    const char empty = reverse ? 'S' : 'N';
    std::string pixels;
    // Any value above 0 turns the margin before filled: Half with margins 3 and 5 gives 3 S, 50 S,
    // 50 N, then 5 N.
    pixels += std::string(size_t(margins.before), fill.value != 0.0f ? full : empty);
    pixels += std::string(size_t(fill.filled), full);
    pixels += std::string(size_t(fill.track - fill.filled), empty);
    pixels += std::string(size_t(margins.after), fill.value == 1.0f ? full : empty);
    return pixels;
}

class LinearDrawerParts : public ::testing::TestWithParam<BarPartsParam>
{
};

TEST_P(LinearDrawerParts, EachPartShowsItsPicture)
{
    const auto& [fill, reverse, horizontal, margins, kind] = GetParam();
    // The bar length is chosen so the track comes out as exactly fill.track; the ASSERT below
    // stops the case if UpdateSize splits the length otherwise.
    const int length = fill.track + margins.before + margins.after;
    // Four pixels across in either orientation, so AlongBar's row or column 1 lies inside the bar.
    const C2DSize size = horizontal ? C2DSize(length, 4) : C2DSize(4, length);
    CBarPictures pictures(size);
    CMultiBitmapLinearDrawer bar;
    pictures.Fill(bar, 1);
    // Element 1 is the one Fill gave pictures to; the missing-element test shows other indexes
    // draw nothing.
    bar.SetCurrentImage(1);
    bar.SetHorizontal(horizontal);
    bar.SetMarginBefore(margins.before);
    bar.SetMarginAfter(margins.after);
    bar.SetReverse(reverse);
    bar.SetValue(fill.value);
    bar.UpdateSize();
    ASSERT_EQ(fill.track, bar.GetTrackLength());

    CCanvas canvas(size.cx, size.cy, kind);
    bar.Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(Expected(fill, reverse, margins), AlongBar(canvas, horizontal, 1));
}

std::string PartsName(const ::testing::TestParamInfo<BarPartsParam>& info)
{
    const auto& [fill, reverse, horizontal, margins, kind] = info.param;
    return std::string(fill.name) + (reverse ? "_Reversed" : "") + (horizontal ? "_Horizontal" : "_Vertical") +
           "_Margins" + std::to_string(margins.before) + "x" + std::to_string(margins.after) +
           (kind == ESurfaceKind::kBitmap ? "_Bitmap" : "_CoreGraphics");
}

// Six fills times reverse, orientation, two margin pairs and two surface kinds make 96 cases, each
// named by PartsName.
INSTANTIATE_TEST_SUITE_P(Table, LinearDrawerParts,
                         ::testing::Combine(::testing::ValuesIn(kFills), ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Values(SMargins{0, 0}, SMargins{3, 5}),
                                            ::testing::Values(ESurfaceKind::kBitmap, ESurfaceKind::kCoreGraphics)),
                         PartsName);

// Margins wider than the bar leave a negative track: only the margins are drawn, at their
// fixed places (the margin before from the value-0 end, the margin after from the other end).
TEST(LinearDrawer, MarginsWiderThanTheBarDrawOnlyTheMargins)
{
    CBarPictures pictures(C2DSize(10, 4));
    CMultiBitmapLinearDrawer bar;
    pictures.Fill(bar, 1);
    bar.SetCurrentImage(1);
    bar.SetHorizontal(true);
    bar.SetMarginBefore(7);
    bar.SetMarginAfter(6);
    bar.SetValue(0.5f);
    bar.UpdateSize();
    // Track 10 - 7 - 6 = -3.
    EXPECT_EQ(-3, bar.GetTrackLength());
    CCanvas canvas(10, 4);
    // On 10 columns the margin after covers columns 4..9, leaving only 0..3 of the margin before
    // with its selected picture.
    bar.Draw(canvas.Surface(), nullptr);
    EXPECT_EQ("SSSSNNNNNN", AlongBar(canvas, true, 1)) << "margin after (6 normal) over margin before (7 selected)";
}

TEST(LinearDrawer, HugeMarginsAndValuesDrawWithoutOverflow)
{
    CBarPictures pictures(C2DSize(10, 4));
    CMultiBitmapLinearDrawer bar;
    pictures.Fill(bar, 1);
    bar.SetCurrentImage(1);
    bar.UpdateSize();
    CCanvas canvas(10, 4);
    // Extreme margins, with the margin after at INT32_MAX, and out-of-range or NaN values are set
    // after UpdateSize; the loop checks no pixels, only that Draw and HitTest return for every
    // pair.
    for (int before : {INT32_MIN, -5, INT32_MAX})
        for (float value : {-1e30f, 2.0f, Tavro::Tests::kNaN})
        {
            bar.SetMarginBefore(before);
            bar.SetMarginAfter(INT32_MAX);
            bar.SetValue(value);
            bar.Draw(canvas.Surface(), nullptr);
            (void)bar.HitTest(C2DPoint(1, 1));
        }
}

// ---- hit test, transparency, redraws, size --------------------------------------------------

// The selected picture is 2 pixels thin across the bar, the normal one 4, so a hit at row or
// column 3 tells which catalogue was asked. Value 0.5 on 10 pixels: the boundary at 5.
struct SHit
{
    const char* name;
    bool horizontal;
    int x;
    int y;
    bool hit;
};

// Horizontal bars fill from x = 0, so x < 5 is the filled side and x = 5 already the empty one.
// Vertical bars fill from the bottom, so y >= 5 is filled, including row 5. Only the 2-pixel
// selected picture excludes column or row 3.
const SHit kHits[] = {
    {"Horizontal_FilledSide_InsideBoth", true, 2, 1, true},
    {"Horizontal_FilledSide_OutsideSelected", true, 2, 3, false},
    {"Horizontal_EmptySide", true, 7, 3, true},
    {"Horizontal_Boundary_IsEmptySide", true, 5, 3, true},
    {"Vertical_EmptySide", false, 3, 2, true},
    {"Vertical_FilledSide_OutsideSelected", false, 3, 7, false},
    {"Vertical_Boundary_IsFilledSide", false, 3, 5, false},
    {"Vertical_FilledSide_InsideBoth", false, 1, 7, true},
    {"OutsideTheBar", true, 12, 1, false},
};

class LinearDrawerHits : public ::testing::TestWithParam<SHit>
{
};

TEST_P(LinearDrawerHits, TheValuesSideChoosesThePicture)
{
    const SHit& row = GetParam();
    const C2DSize normal = row.horizontal ? C2DSize(10, 4) : C2DSize(4, 10);
    const C2DSize selected = row.horizontal ? C2DSize(10, 2) : C2DSize(2, 10);
    auto normalPicture = Tavro::Test::FlatPicture(normal, kNormalColor);
    auto selectedPicture = Tavro::Test::FlatPicture(selected, kSelectedColor);
    CMultiBitmapLinearDrawer bar;
    // Two elements so that index 1 exists; element 0 of both catalogues stays without a picture.
    bar.GetNormalImages().SetCount(2);
    bar.GetSelectedImages().SetCount(2);
    bar.GetNormalImages().SetNormalImage(1, *normalPicture, nullptr);
    bar.GetSelectedImages().SetNormalImage(1, *selectedPicture, nullptr);
    bar.SetCurrentImage(1);
    bar.SetHorizontal(row.horizontal);
    bar.SetValue(0.5f);
    bar.SetMarginBefore(3); // margins and reverse play no part
    bar.SetReverse(true);
    bar.UpdateSize();
    EXPECT_EQ(row.hit, bar.HitTest(C2DPoint(row.x, row.y)));
}

INSTANTIATE_TEST_SUITE_P(Table, LinearDrawerHits, ::testing::ValuesIn(kHits), Tavro::Tests::CCaseName());

TEST(LinearDrawer, AMissingElementDrawsNothingIsTransparentAndIsNeverHit)
{
    CBarPictures pictures(C2DSize(10, 4));
    CMultiBitmapLinearDrawer bar;
    pictures.Fill(bar, 1);
    bar.SetHorizontal(true);
    bar.SetValue(0.5f);
    bar.UpdateSize();
    bar.SetCurrentImage(1);
    EXPECT_FALSE(bar.IsTransparent());
    // Indexes without pictures: 0 just below the filled element, 2 just above, 7 far past it and
    // -1 below zero; each must be transparent, never hit and leave no ink.
    for (int index : {0, 2, 7, -1})
    {
        bar.SetCurrentImage(index);
        EXPECT_TRUE(bar.IsTransparent()) << index;
        EXPECT_FALSE(bar.HitTest(C2DPoint(2, 1))) << index;
        CCanvas canvas(10, 4);
        bar.Draw(canvas.Surface(), nullptr);
        EXPECT_EQ(0, canvas.InkCount()) << index;
    }
}

TEST(LinearDrawer, OnlyARealChangeOfASettingRedrawsTheWholeBar)
{
    CBarPictures pictures(C2DSize(10, 4));
    CMultiBitmapLinearDrawer bar;
    pictures.Fill(bar, 1);
    bar.UpdateSize();
    CRedrawCounter redraws(bar);
    // Each setter first gets the value its field already holds, so none of these calls may count
    // as a redraw.
    bar.SetValue(0.0f);
    bar.SetCurrentImage(0);
    bar.SetReverse(false);
    bar.SetHorizontal(false);
    bar.SetMarginBefore(0);
    bar.SetMarginAfter(0);
    EXPECT_EQ(0, redraws.count) << "every field already held that value";
    // Now every setter changes its field, so each of the six asks for one redraw of the whole bar
    // rectangle.
    bar.SetValue(0.25f);
    bar.SetCurrentImage(1);
    bar.SetReverse(true);
    bar.SetHorizontal(true);
    bar.SetMarginBefore(2);
    bar.SetMarginAfter(3);
    EXPECT_EQ(6, redraws.count);
    EXPECT_EQ("0,0 10x4", GUITest::Text(redraws.last));
    EXPECT_EQ("10x4", GUITest::Text(bar.GetSize())) << "margins and orientation leave the size";
}

TEST(LinearDrawer, UpdateSizeTakesTheLargestExtentsOfBothCatalogues)
{
    auto wide = Tavro::Test::FlatPicture(C2DSize(30, 2));
    auto tall = Tavro::Test::FlatPicture(C2DSize(4, 12));
    CMultiBitmapLinearDrawer bar;
    bar.UpdateSize();
    EXPECT_EQ("0x0", GUITest::Text(bar.GetSize())) << "no elements";
    bar.GetNormalImages().SetCount(4);
    bar.GetSelectedImages().SetCount(4);
    // Normal index 3 and selected index 0: width and height are maximised separately over any
    // index of either catalogue, 30 from one picture and 12 from the other.
    bar.GetNormalImages().SetNormalImage(3, *wide, nullptr);
    bar.GetSelectedImages().SetNormalImage(0, *tall, nullptr);
    bar.UpdateSize();
    EXPECT_EQ("30x12", GUITest::Text(bar.GetSize()));
}

} // namespace
