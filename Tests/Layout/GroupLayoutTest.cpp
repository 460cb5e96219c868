// Where a group cell puts its children: one table of (orientation, margins, spacing, group
// size, content alignment, children) -> the group's size and every child's rectangle.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Layout/LayoutTestSupport.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/ELayoutType.h"

namespace Tavro::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;

// RowAddsMarginsWidthsAndSpacing traces the automatic size: the width is 2 + 10 + 5 + 20 + 2 = 39,
// and the height is the taller child's 6 plus two margins of 1, giving 8. The 4-high child is
// centred in the inner 6 at y = 1 + 1 = 2, and the second child starts at x 2 + 10 + 5 = 17.
const C2DSize kAuto(-1, -1);

struct CGroupCase
{
    // The name becomes the test's name through the generator at the end of the instantiation.
    const char* name;
    // A plain int, so a case can pass 7, which names no layout type; the group then sizes to its
    // margins, (2, 3), and leaves its child at (0, 0).
    int orientation;
    // In ColumnStacksDownwardsAndAlignsAcross (marginX 3, marginY 2, spacing 4) the height is 2 +
    // 5 + 4 + 6 + 4 + 3 + 2 = 26 and the width is the widest 20 + 2 × 3 = 26; the 20-wide child
    // fills the inner width at x 3, and the default child is centred at (26 - 6) / 2 = 10. A
    // hidden row child takes no room and no spacing: 2 + 10 + 5 + 30 + 2 = 49.
    int marginX, marginY, spacing;
    C2DSize fixedSize; // kAuto: automatic size
    // Content alignment 1 centres the block: (100 - 51) / 2 = 24.5 truncates to 24, and (100 -
    // 101) / 2 = -0.5 truncates toward zero to 0. Alignment 2 puts it at the far side, 100 - 5 -
    // 30 = 65.
    int contentH, contentV;
    // A row child with Y(7) keeps y 7, and the automatic height is the 20-high child plus both
    // margins, 24, not 7 + 4 + 2 = 13.
    C2DPoint position;
    // With centring, an X(50) child keeps x 50 and the child after it follows at 60; only the
    // first child is shifted, to 15.
    std::vector<CTestChild> children;
    // Empty groups: a row is two margins wide and 0 high, (4, 0); a column is 0 wide and two
    // margins high, (0, 6); a stack stays (0, 0) whatever its margins.
    C2DSize expectedSize;
    // Rectangles are absolute, as x, y, width, height. In a row fixed at 40 wide, three 10-wide
    // children leave 10, and thirds of 3.33 land as 13, 14 and 13 with the fraction carried, at x
    // 100, 113 and 127 and y 200 + (10 - 4) / 2 = 203. Negative space is shared too: 15 - 20 = -5
    // gives widths 7 and 8. In 10 with children of 2 and 30, each loses 11; the first stops at 0
    // and the second gets 19.
    std::vector<CPlaced> expected;
};

// gtest prints a failing parameter through PrintTo, so only the case name appears instead of the
// struct's bytes.
void PrintTo(const CGroupCase& c, std::ostream* out)
{
    *out << c.name;
}

class GroupLayout : public ::testing::TestWithParam<CGroupCase>
{
};

TEST_P(GroupLayout, PlacesEveryChild)
{
    const CGroupCase& c = GetParam();
    CGroupLayoutCell group(0, 0, c.marginX, c.marginY, c.spacing, c.orientation);
    Configure(group, c.fixedSize, c.contentH, c.contentV);
    std::vector<std::unique_ptr<CRecordingLeaf>> leaves;
    for (const CTestChild& child : c.children)
    {
        child.AddTo(group, leaves);
    }

    // Placed first, then activated, as a builder does: the layout then runs once more from
    // the children's natural sizes.
    group.SetPosition(c.position);
    group.SetActive(true);

    // StackNaturalSize expects (24, 16): the widest 20 + 2 × 2 and the tallest 10 + 2 × 3. The
    // hidden 80×80 child is still placed, centred at (24 - 80) / 2 = -28 and (16 - 80) / 2 = -32,
    // and the X(5).Y(1) child keeps its offset from the group's position, (5, 1) here and (105,
    // 201) at kAway.
    ExpectPlaced(group, c.expectedSize, leaves, c.expected);
}

using namespace Layout;

const C2DPoint kOrigin(0, 0);
// A position away from the origin shows which rectangles follow the group. In a 50-high row with
// marginY 10, across alignment 0 puts the child at 200 + 10, 1 centres it at 200 + (50 - 10) / 2 =
// 220 without margins, 2 puts it at 200 + 50 - 10 - 10 = 230, and 7 leaves y at 0, not 200; a
// hidden row child stays at (0, 0).
const C2DPoint kAway(100, 200);

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupLayout,
    ::testing::Values(
        CGroupCase{"RowAddsMarginsWidthsAndSpacing",
                   eLayoutRow,
                   2,
                   1,
                   5,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4), CTestChild(20, 6)},
                   C2DSize(39, 8),
                   {{2, 2, 10, 4}, {17, 1, 20, 6}}},
        CGroupCase{"EmptyRowIsTwoMarginsWide", eLayoutRow, 2, 3, 5, kAuto, 0, 0, kOrigin, {}, C2DSize(4, 0), {}},
        CGroupCase{"EmptyColumnIsTwoMarginsHigh", eLayoutColumn, 2, 3, 5, kAuto, 0, 0, kOrigin, {}, C2DSize(0, 6), {}},
        CGroupCase{"EmptyStackIsEmpty", eLayoutStack, 2, 3, 5, kAuto, 0, 0, kOrigin, {}, C2DSize(0, 0), {}},
        CGroupCase{"UnknownOrientationPlacesNothing",
                   7,
                   2,
                   3,
                   5,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4)},
                   C2DSize(2, 3),
                   {{0, 0, 10, 4}}},
        CGroupCase{"WeightsShareTenWithTheCarry",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(40, 10),
                   0,
                   0,
                   kAway,
                   {CTestChild(10, 4).Weight(1), CTestChild(10, 4).Weight(1), CTestChild(10, 4).Weight(1)},
                   C2DSize(40, 10),
                   {{100, 203, 13, 4}, {113, 203, 14, 4}, {127, 203, 13, 4}}},
        CGroupCase{"WeightsShareNegativeSpace",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(15, 10),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4).Weight(1), CTestChild(10, 4).Weight(1)},
                   C2DSize(15, 10),
                   {{0, 3, 7, 4}, {7, 3, 8, 4}}},
        CGroupCase{"NegativeShareNeverPushesAChildBelowZero",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(10, 10),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(2, 4).Weight(1), CTestChild(30, 4).Weight(1)},
                   C2DSize(10, 10),
                   {{0, 3, 0, 4}, {0, 3, 19, 4}}},
        CGroupCase{"RatioThenWeightAfterTheRecount",
                   eLayoutRow,
                   10,
                   0,
                   0,
                   C2DSize(100, 20),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 6).WidthRatio(0.5f), CTestChild(10, 6).Weight(1)},
                   C2DSize(100, 20),
                   {{10, 7, 40, 6}, {50, 7, 40, 6}}},
        CGroupCase{"RatioChildDoesNotCountInTheNaturalSize",
                   eLayoutRow,
                   10,
                   0,
                   0,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 6).WidthRatio(0.5f), CTestChild(10, 6).Weight(1)},
                   C2DSize(30, 6),
                   {{10, 0, 5, 6}, {15, 0, 5, 6}}},
        CGroupCase{"CentredBlockShiftTruncates",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(100, 10),
                   1,
                   0,
                   kOrigin,
                   {CTestChild(51, 4)},
                   C2DSize(100, 10),
                   {{24, 3, 51, 4}}},
        CGroupCase{"CentredOversizedBlockShiftTruncatesTowardZero",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(100, 10),
                   1,
                   0,
                   kOrigin,
                   {CTestChild(101, 4)},
                   C2DSize(100, 10),
                   {{0, 3, 101, 4}}},
        CGroupCase{"RightAlignedBlock",
                   eLayoutRow,
                   5,
                   0,
                   0,
                   C2DSize(100, 10),
                   2,
                   0,
                   kOrigin,
                   {CTestChild(30, 4)},
                   C2DSize(100, 10),
                   {{65, 3, 30, 4}}},
        CGroupCase{"RowChildAlignmentAcrossIgnoresMarginsWhenCentred",
                   eLayoutRow,
                   0,
                   10,
                   0,
                   C2DSize(60, 50),
                   0,
                   0,
                   kAway,
                   {CTestChild(10, 10).Align(1, 0), CTestChild(10, 10).Align(1, 1), CTestChild(10, 10).Align(1, 2),
                    CTestChild(10, 10).Align(1, 7)},
                   C2DSize(60, 50),
                   {{100, 210, 10, 10}, {110, 220, 10, 10}, {120, 230, 10, 10}, {130, 0, 10, 10}}},
        CGroupCase{"HiddenRowChildGoesToTheOriginAndTakesNoRoom",
                   eLayoutRow,
                   2,
                   0,
                   5,
                   kAuto,
                   0,
                   0,
                   kAway,
                   {CTestChild(10, 4), CTestChild(20, 4).Hidden(), CTestChild(30, 4)},
                   C2DSize(49, 4),
                   {{102, 200, 10, 4}, {0, 0, 20, 4}, {117, 200, 30, 4}}},
        CGroupCase{"OffsetStartsARunTheContentAlignmentDoesNotMove",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(100, 10),
                   1,
                   0,
                   kOrigin,
                   {CTestChild(10, 4), CTestChild(10, 4).X(50), CTestChild(10, 4)},
                   C2DSize(100, 10),
                   {{15, 3, 10, 4}, {50, 3, 10, 4}, {60, 3, 10, 4}}},
        CGroupCase{"YOffsetInARowCountsOneMargin",
                   eLayoutRow,
                   0,
                   2,
                   0,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4).Y(7), CTestChild(10, 20)},
                   C2DSize(20, 24),
                   {{0, 7, 10, 4}, {10, 2, 10, 20}}},
        CGroupCase{"ColumnStacksDownwardsAndAlignsAcross",
                   eLayoutColumn,
                   3,
                   2,
                   4,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 5).Align(0, 1), CTestChild(20, 6).Align(2, 1), CTestChild(6, 3)},
                   C2DSize(26, 26),
                   {{3, 2, 10, 5}, {3, 11, 20, 6}, {10, 21, 6, 3}}},
        CGroupCase{"ColumnSharesWeightsOnHeights",
                   eLayoutColumn,
                   0,
                   0,
                   0,
                   C2DSize(10, 30),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(4, 5).Weight(1), CTestChild(4, 5).Weight(2)},
                   C2DSize(10, 30),
                   {{3, 0, 4, 12}, {3, 12, 4, 18}}},
        CGroupCase{"HeightRatioIsAShareOfTheInnerHeight",
                   eLayoutColumn,
                   0,
                   10,
                   0,
                   C2DSize(50, 100),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(6, 4).HeightRatio(0.25f)},
                   C2DSize(50, 100),
                   {{22, 10, 6, 20}}},
        CGroupCase{"StackNaturalSize",
                   eLayoutStack,
                   2,
                   3,
                   0,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 10).Align(0, 0), CTestChild(20, 4).Align(2, 2), CTestChild(6, 6).X(5).Y(1),
                    CTestChild(80, 80).Hidden()},
                   C2DSize(24, 16),
                   {{2, 3, 10, 10}, {2, 9, 20, 4}, {5, 1, 6, 6}, {-28, -32, 80, 80}}},
        CGroupCase{"StackPlacesEachChildByItselfHiddenOnesToo",
                   eLayoutStack,
                   2,
                   3,
                   0,
                   C2DSize(40, 30),
                   1,
                   1,
                   kAway,
                   {CTestChild(10, 10).Align(0, 0), CTestChild(20, 4).Align(2, 2), CTestChild(6, 6).X(5).Y(1),
                    CTestChild(80, 80).Align(0, 0).Hidden()},
                   C2DSize(40, 30),
                   {{102, 203, 10, 10}, {118, 223, 20, 4}, {105, 201, 6, 6}, {102, 203, 80, 80}}},
        CGroupCase{"InfiniteRatioSaturates",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(100, 10),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4).WidthRatio(kInf), CTestChild(10, 4)},
                   C2DSize(100, 10),
                   {{0, 3, kIntMax, 4}, {kIntMax, 3, 10, 4}}},
        CGroupCase{"HugeWeightShareSaturates",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(20, 10),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4).Weight(1e-38f)},
                   C2DSize(20, 10),
                   {{0, 3, kIntMax, 4}}},
        CGroupCase{"NaNWeightSumSkipsTheWeights",
                   eLayoutRow,
                   0,
                   0,
                   0,
                   C2DSize(20, 10),
                   0,
                   0,
                   kOrigin,
                   {CTestChild(10, 4).Weight(kInf), CTestChild(5, 4).Weight(-kInf)},
                   C2DSize(20, 10),
                   {{0, 3, 10, 4}, {10, 3, 5, 4}}}),
    [](const ::testing::TestParamInfo<CGroupCase>& info) { return info.param.name; });

} // namespace
} // namespace Tavro::Tests
