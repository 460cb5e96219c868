// The empty drawer of the invisible widgets: its hit box and its silence.

#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"

#include "Tavro/Core/TIArgCommand.h"

#include <gtest/gtest.h>

namespace {

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::Graphics::C2DEmptyGraphics;

// One hit-test row: the drawer's hit-testable flag, the size it is given, the probed point and the
// expected answer.
struct HitCase
{
    // Becomes the test's suffix through the name generator below, so it must be unique and contain
    // only characters a test name allows.
    const char* name;
    bool hitTestable;
    C2DSize size;
    C2DPoint point;
    bool hit;
};

class EmptyGraphicsHitTest : public ::testing::TestWithParam<HitCase>
{
};

// The drawer covers the half-open box from 0 to width by 0 to height. With size 10x5, (9,4) is
// inside, while (10,0), (0,5), (-1,0) and (0,-1) are not. A 0x0 size contains no point at all.
TEST_P(EmptyGraphicsHitTest, TakesExactlyThePointsInsideItsSize)
{
    const HitCase& c = GetParam();
    // The first argument is the transparency flag, as the second test shows; it plays no part in
    // hit testing here.
    C2DEmptyGraphics graphics(true, c.hitTestable);
    graphics.SetSize(c.size);
    EXPECT_EQ(graphics.HitTest(c.point), c.hit);
}

// The last two rows probe (0,0) and (5,2), both inside the 10x5 box, so the false results come
// from the flag alone and not from the geometry.
INSTANTIATE_TEST_SUITE_P(Table, EmptyGraphicsHitTest,
                         ::testing::Values(HitCase{"Origin", true, C2DSize(10, 5), C2DPoint(0, 0), true},
                                           HitCase{"LastPixel", true, C2DSize(10, 5), C2DPoint(9, 4), true},
                                           HitCase{"RightEdge", true, C2DSize(10, 5), C2DPoint(10, 0), false},
                                           HitCase{"BottomEdge", true, C2DSize(10, 5), C2DPoint(0, 5), false},
                                           HitCase{"LeftOfOrigin", true, C2DSize(10, 5), C2DPoint(-1, 0), false},
                                           HitCase{"AboveOrigin", true, C2DSize(10, 5), C2DPoint(0, -1), false},
                                           HitCase{"EmptySize", true, C2DSize(0, 0), C2DPoint(0, 0), false},
                                           HitCase{"NotHitTestable", false, C2DSize(10, 5), C2DPoint(0, 0), false},
                                           HitCase{"NotHitTestableInside", false, C2DSize(10, 5), C2DPoint(5, 2),
                                                   false}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(EmptyGraphicsTest, KeepsItsFlagsAndNeverRedraws)
{
    // The two drawers take opposite flag pairs, so each flag is shown to be stored separately and
    // not copied from the other.
    C2DEmptyGraphics opaque(false, true);
    C2DEmptyGraphics transparent(true, false);
    EXPECT_FALSE(opaque.IsTransparent());
    EXPECT_TRUE(transparent.IsTransparent());

    int redraws = 0;
    // A listener that only counts how many times the redraw event fires.
    struct Counter : Tavro::Core::TIArgCommand<const Tavro::Core::C2DRectangle&>
    {
        int* count;
        explicit Counter(int* c) : count(c) {}
        void Execute(const Tavro::Core::C2DRectangle&) override { ++*count; }
    } counter(&redraws);
    // The listener is attached before both resizes, so any redraw from a size change would be
    // counted.
    opaque.GetRedrawEvent().AddListener(&counter);
    opaque.SetSize(C2DSize(10, 5));
    // A second, different size rules out a redraw that fires only when the size actually changes.
    opaque.SetSize(C2DSize(20, 5));
    // Counter is declared after opaque, so it is destroyed first; detaching here keeps the event
    // from holding its address after that.
    opaque.GetRedrawEvent().DetachListener(&counter);
    EXPECT_EQ(redraws, 0);
}

} // namespace
