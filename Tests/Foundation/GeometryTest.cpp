// Integer geometry edge conventions and the random generator's range.
#include "Tavro/Core/Align.h"
#include "Tavro/Core/C2DFloatPoint.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CRandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <type_traits>

namespace Tavro::Core {

// Readable failure messages for the tables below.
static std::ostream& operator<<(std::ostream& out, const C2DRectangle& r)
{
    // Declared inside Tavro::Core so argument-dependent lookup finds it when the failure messages
    // below stream rectangles.
    return out << "(" << r.x << ", " << r.y << ", " << r.cx << ", " << r.cy << ")";
}

} // namespace Tavro::Core

using namespace Tavro::Core;

namespace {

// Field-by-field check used by every rectangle table, so zero and negative extents are compared
// exactly as stored.
bool SameRectangle(const C2DRectangle& a, const C2DRectangle& b)
{
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

TEST(Geometry, PointOperations)
{
    C2DPoint p(3, -4);
    // 3 + 10 and -4 + 20 give (13, 16); offsetting by (-3, 4) returns to (10, 20), and Negate
    // flips both signs.
    p += C2DPoint(10, 20);
    EXPECT_EQ(p, C2DPoint(13, 16));
    p.Offset(C2DSize(-3, 4));
    EXPECT_EQ(p, C2DPoint(10, 20));
    p.Negate();
    EXPECT_EQ(p, C2DPoint(-10, -20));
    p.Set(1, 2);
    EXPECT_TRUE(p == C2DPoint(1, 2));
    EXPECT_TRUE(p != C2DPoint(1, 3));
    EXPECT_TRUE(p != C2DPoint(0, 2));
    EXPECT_FALSE(p != C2DPoint(1, 2));

    EXPECT_FALSE(C2DSize(680, 540) != C2DSize(680, 540));
    EXPECT_TRUE(C2DSize(680, 540) != C2DSize(665, 540));
    EXPECT_TRUE(C2DSize(680, 540) != C2DSize(680, 510));

    // Arrays of float points are plain pairs of floats.
    static_assert(sizeof(C2DFloatPoint[2]) == 4 * sizeof(float));
    const C2DFloatPoint scale(1.5f, 0.25f);
    EXPECT_EQ(scale.x, 1.5f);
    EXPECT_EQ(scale.y, 0.25f);
}

TEST(Geometry, RectangleConstructors)
{
    EXPECT_TRUE(SameRectangle(C2DRectangle(C2DPoint(2, 3), C2DSize(4, 5)), C2DRectangle(2, 3, 4, 5)));
    // Both corners are inside.
    EXPECT_TRUE(SameRectangle(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)), C2DRectangle(2, 3, 1, 1)));
    // With inclusive corners the size is the difference plus one: (0, 0) to (9, 4) spans 10 by 5.
    EXPECT_TRUE(SameRectangle(C2DRectangle(C2DPoint(0, 0), C2DPoint(9, 4)), C2DRectangle(0, 0, 10, 5)));
}

TEST(Geometry, PointInRectangleIncludesOnlyTheLeftAndTopEdges)
{
    struct Case
    {
        C2DRectangle rectangle;
        C2DPoint point;
        bool inside;
    };
    // A point is inside when x <= px < x + cx and y <= py < y + cy; for (10, 20, 5, 4) that is
    // columns 10 to 14 and rows 20 to 23.
    const Case cases[] = {
        {{10, 20, 5, 4}, {10, 20}, true},  // top-left corner
        {{10, 20, 5, 4}, {14, 23}, true},  // last column and row
        {{10, 20, 5, 4}, {15, 20}, false}, // right edge x + cx
        {{10, 20, 5, 4}, {10, 24}, false}, // bottom edge y + cy
        {{10, 20, 5, 4}, {9, 21}, false},  // left of it
        {{10, 20, 5, 4}, {11, 19}, false}, // above it
        {{10, 20, 0, 4}, {10, 20}, false}, // width 0 holds no point
        {{10, 20, 5, 0}, {10, 20}, false}, // height 0 holds no point
        {{-5, -5, 3, 3}, {-3, -4}, true},  // negative coordinates
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.point.IsInRectangle(c.rectangle), c.inside)
            << c.rectangle << " point (" << c.point.x << ", " << c.point.y << ")";
}

TEST(Geometry, Normalize)
{
    struct Case
    {
        C2DRectangle input;
        C2DRectangle expected;
    };
    // A negative extent moves the origin by that amount and flips its sign: x 10 with width -4
    // becomes x 6 with width 4; zero extents stay.
    const Case cases[] = {
        {{10, 10, -4, 5}, {6, 10, 4, 5}}, {{10, 10, 4, -5}, {10, 5, 4, 5}}, {{10, 10, -4, -5}, {6, 5, 4, 5}},
        {{10, 10, 4, 5}, {10, 10, 4, 5}}, {{10, 10, 0, 0}, {10, 10, 0, 0}},
    };
    for (const Case& c : cases)
    {
        C2DRectangle r = c.input;
        r.Normalize();
        EXPECT_TRUE(SameRectangle(r, c.expected)) << c.input << " gave " << r;
    }
}

TEST(Geometry, IntersectionClampsExtentsAtZero)
{
    struct Case
    {
        C2DRectangle a;
        C2DRectangle b;
        C2DRectangle expected;
    };
    // The origin is the larger of the two origins and the extent is the smaller far edge minus
    // that origin, clamped at 0. For (0,0,2,2) and (5,5,1,1), far edge 2 minus origin 5 gives -3,
    // kept as 0. Each pair is tried in both orders.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, {5, 5, 0, 0}},     // disjoint: empty at the larger origin
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},   // contained
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}}, // touching edges share no column
        {{0, 0, 10, 10}, {3, 20, 2, 2}, {3, 20, 2, 0}}, // apart vertically only
        {{-10, -10, 5, 30}, {-20, 0, 100, 5}, {-10, 0, 5, 5}},
        {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const C2DRectangle ab = c.a.GetIntersection(c.b);
        const C2DRectangle ba = c.b.GetIntersection(c.a);
        EXPECT_TRUE(SameRectangle(ab, c.expected)) << c.a << " and " << c.b << " gave " << ab;
        EXPECT_TRUE(SameRectangle(ba, c.expected)) << c.b << " and " << c.a << " gave " << ba;
    }
}

TEST(Geometry, SubtractRemovesOnlyFullBands)
{
    struct Case
    {
        const char* what;
        C2DRectangle r;
        C2DRectangle other;
        C2DRectangle expected;
    };
    // Only a rectangle spanning the whole height or width cuts a band off; a corner or a strip
    // through the middle changes nothing. A cover over everything is cut as a top band: y moves to
    // its bottom 11 and the height becomes 10 - 11 = -1.
    const Case cases[] = {
        {"right band", {0, 0, 10, 10}, {5, -10, 100, 100}, {0, 0, 5, 10}},
        {"left band", {0, 0, 10, 10}, {-10, -10, 14, 100}, {4, 0, 6, 10}},
        {"bottom band", {0, 0, 10, 10}, {-10, 5, 100, 100}, {0, 0, 10, 5}},
        {"top band", {0, 0, 10, 10}, {-10, -10, 100, 13}, {0, 3, 10, 7}},
        {"corner only", {0, 0, 10, 10}, {5, 5, 100, 100}, {0, 0, 10, 10}},
        {"middle column", {0, 0, 10, 10}, {3, -10, 4, 100}, {0, 0, 10, 10}},
        {"middle row", {0, 0, 10, 10}, {-10, 3, 100, 4}, {0, 0, 10, 10}},
        {"disjoint at the right", {0, 0, 10, 10}, {20, -10, 5, 100}, {0, 0, 10, 10}},
        {"touching the right edge", {0, 0, 10, 10}, {10, -10, 5, 100}, {0, 0, 10, 10}},
        {"disjoint at the left", {0, 0, 10, 10}, {-20, -10, 5, 100}, {0, 0, 10, 10}},
        {"touching the left edge", {0, 0, 10, 10}, {-20, -10, 20, 100}, {0, 0, 10, 10}},
        {"touching the bottom edge", {0, 0, 10, 10}, {-10, 10, 100, 5}, {0, 0, 10, 10}},
        {"same left edge, right part", {0, 0, 10, 10}, {0, 0, 4, 10}, {4, 0, 6, 10}},
        {"same right edge", {0, 0, 10, 10}, {6, 0, 4, 10}, {0, 0, 6, 10}},
        {"covered entirely", {0, 0, 10, 10}, {-1, -1, 12, 12}, {0, 11, 10, -1}},
        {"covered exactly", {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 10, 10, 0}},
    };
    for (const Case& c : cases)
    {
        C2DRectangle r = c.r;
        r.Subtract(c.other);
        EXPECT_TRUE(SameRectangle(r, c.expected)) << c.what << ": " << c.r << " - " << c.other << " gave " << r;
    }
}

TEST(Geometry, AlignmentValuesAreStable)
{
    // The numeric values are pinned here, horizontal and vertical both counting 0, 1, 2 from left
    // or top.
    EXPECT_EQ(static_cast<int>(Align::eHAlignLeft), 0);
    EXPECT_EQ(static_cast<int>(Align::eHAlignCenter), 1);
    EXPECT_EQ(static_cast<int>(Align::eHAlignRight), 2);
    EXPECT_EQ(static_cast<int>(Align::eVAlignTop), 0);
    EXPECT_EQ(static_cast<int>(Align::eVAlignCenter), 1);
    EXPECT_EQ(static_cast<int>(Align::eVAlignBottom), 2);
}

TEST(RandomGenerator, DrawsStayWithinTheRange)
{
    CRandomGenerator generator;
    struct Range
    {
        float min;
        float max;
    };
    // The last range is given reversed; low and high sort the bounds so the checks hold either
    // way.
    const Range ranges[] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {20.0f, 20000.0f}, {5.0f, -5.0f}};
    for (const Range& range : ranges)
    {
        const float low = range.min < range.max ? range.min : range.max;
        const float high = range.min < range.max ? range.max : range.min;
        float smallest = high;
        float largest = low;
        // ASSERT stops a range at the first out-of-bounds draw instead of reporting thousands of
        // failures.
        for (int i = 0; i < 20000; ++i)
        {
            const float value = generator.GetFloat(range.min, range.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = value < smallest ? value : smallest;
            largest = value > largest ? value : largest;
        }
        // The draws spread over the range rather than sticking to one end.
        EXPECT_LT(smallest, low + (high - low) * 0.01f);
        // For 20 to 20000 the margin is 1% of 19980, about 199.8, so some draw must fall below
        // 219.8 and another above 19800.2.
        EXPECT_GT(largest, high - (high - low) * 0.01f);
    }
    // Equal bounds return that bound exactly, with no rounding from the scale.
    EXPECT_EQ(generator.GetFloat(3.5f, 3.5f), 3.5f);
    EXPECT_EQ(generator.GetFloat(-0.25f, -0.25f), -0.25f);
}

TEST(RandomGenerator, ScalesTheLibraryDrawInSinglePrecision)
{
    CRandomGenerator generator;
    // Seeding 1234, taking two draws and reseeding replays the same sequence for GetFloat, which
    // must use one rand() per call scaled by (max - min) / 2^31 in float arithmetic.
    std::srand(1234);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(1234);
    const float scale = (10.0f - 2.0f) * (1.0f / 2147483648.0f);
    EXPECT_EQ(generator.GetFloat(2.0f, 10.0f), 2.0f + static_cast<float>(first) * scale);
    EXPECT_EQ(generator.GetFloat(2.0f, 10.0f), 2.0f + static_cast<float>(second) * scale);
}

TEST(RandomGenerator, SeedingChangesTheSequence)
{
    // Reseeding replaces any earlier fixed seed (the clock is stirred through rand()).
    std::srand(1);
    const int fixedFirst = std::rand();
    bool differs = false;
    CRandomGenerator generator;
    // Up to five attempts leave room for a reseed whose first draw happens to equal the fixed one.
    for (int attempt = 0; attempt < 5 && !differs; ++attempt)
    {
        std::srand(1);
        generator.Seed();
        differs = std::rand() != fixedFirst;
    }
    EXPECT_TRUE(differs);
}

} // namespace
