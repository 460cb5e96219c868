// Shapes as sets of points: union, intersection, offset, emptiness and bounds, checked against
// a grid of cells that models the same set.
#include "Platform/HIShape/HIShape.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The steps that Build and the grid test apply to a shape.
enum class Op
{
    Union,
    Intersect,
    Offset
};

struct Step
{
    Op op;
    CGRect rect; // the offset in origin for Offset
};

// One table row: a starting rect, steps applied in order, and the bounds and emptiness expected
// afterwards; description names the generated test.
struct ShapeCase
{
    const char* description;
    CGRect start;
    std::vector<Step> steps;
    CGRect bounds;
    bool empty;
};

// Starts from start and applies each step in place, the shape being both operand and result;
// Offset moves by the step's origin, while Union and Intersect take a new shape of the step's
// rect, released after use. The caller releases the result.
HIMutableShapeRef Build(const ShapeCase& c)
{
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&c.start);
    for (const Step& s : c.steps)
    {
        if (s.op == Op::Offset)
        {
            HIShapeOffset(shape, s.rect.origin.x, s.rect.origin.y);
            continue;
        }
        HIShapeRef other = HIShapeCreateWithRect(&s.rect);
        if (s.op == Op::Union)
            HIShapeUnion(shape, other, shape);
        else
            HIShapeIntersect(shape, other, shape);
        CFRelease(other);
    }
    return shape;
}

class ShapeTable : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(ShapeTable, BoundsAndEmptiness)
{
    const ShapeCase& c = GetParam();
    HIMutableShapeRef shape = Build(c);
    CGRect bounds;
    // GetBounds returns its out pointer on success, and nullptr for a null shape as the null test
    // shows.
    ASSERT_EQ(&bounds, HIShapeGetBounds(shape, &bounds));
    EXPECT_TRUE(CGRectEqualToRect(c.bounds, bounds))
        << bounds.origin.x << "," << bounds.origin.y << "," << bounds.size.width << "," << bounds.size.height;
    EXPECT_EQ(c.empty, bool(HIShapeIsEmpty(shape)));
    CFRelease(shape);
}

// Worked cases: rects sharing only the edge x = 10 intersect to empty; a negative size is
// normalised, (10, 10, -4, -2) covering (6, 8, 4, 2); for the L shape the strip x 8 to 12 meets
// the first square for y 0 to 10 and the second for y 5 to 15, so bounds are (8, 0, 4, 15). The
// last argument names each test by its description, which gtest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeTable,
    ::testing::Values(ShapeCase{"emptyRect", CGRectMake(0, 0, 0, 0), {}, CGRectZero, true},
                      ShapeCase{"unionIntoEmpty",
                                CGRectMake(0, 0, 0, 0),
                                {{Op::Union, CGRectMake(10, 10, 5, 5)}},
                                CGRectMake(10, 10, 5, 5),
                                false},
                      ShapeCase{"boundsSpanAGap",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Union, CGRectMake(20, 0, 10, 10)}},
                                CGRectMake(0, 0, 30, 10),
                                false},
                      ShapeCase{"disjointIntersection",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Intersect, CGRectMake(20, 20, 5, 5)}},
                                CGRectZero,
                                true},
                      ShapeCase{"touchingIntersection",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Intersect, CGRectMake(10, 0, 5, 5)}},
                                CGRectZero,
                                true},
                      ShapeCase{"clippedBounds",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Intersect, CGRectMake(5, 5, 100, 100)}},
                                CGRectMake(5, 5, 5, 5),
                                false},
                      ShapeCase{"offset",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Offset, CGRectMake(3, -2, 0, 0)}},
                                CGRectMake(3, -2, 10, 10),
                                false},
                      ShapeCase{"negativeExtent", CGRectMake(10, 10, -4, -2), {}, CGRectMake(6, 8, 4, 2), false},
                      ShapeCase{"intersectAnLShape",
                                CGRectMake(0, 0, 10, 10),
                                {{Op::Union, CGRectMake(5, 5, 10, 10)}, {Op::Intersect, CGRectMake(8, 0, 4, 20)}},
                                CGRectMake(8, 0, 4, 15),
                                false}),
    [](const auto& info) { return std::string(info.param.description); });

// The same operations on a 20 x 20 grid of unit cells, cell by cell.
using Grid = std::array<std::array<bool, 20>, 20>;

// Cell (x, y) is the unit square at (x, y), sampled at its centre: union sets it if the centre is
// in r, intersect clears it otherwise, including cells never painted. Each rect in the grid test
// has whole-number edges, so a cell is wholly inside or outside.
void Paint(Grid& grid, const CGRect& r, bool unite)
{
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool inside = CGRectContainsPoint(r, CGPointMake(x + 0.5, y + 0.5));
            grid[y][x] = unite ? grid[y][x] || inside : grid[y][x] && inside;
        }
}

TEST(HIShape, EveryPointFollowsTheSetOperations)
{
    const Step steps[] = {
        {Op::Union, CGRectMake(2, 2, 6, 6)},       {Op::Union, CGRectMake(5, 5, 8, 3)},
        {Op::Union, CGRectMake(4, 0, 2, 20)},      {Op::Intersect, CGRectMake(1, 1, 15, 15)},
        {Op::Union, CGRectMake(10, 10, 8, 8)},     {Op::Union, CGRectMake(0, 12, 20, 2)},
        {Op::Intersect, CGRectMake(3, 3, 16, 16)}, {Op::Union, CGRectMake(0, 0, 3, 3)},
    };
    // An empty shape, matching the all-false grid below.
    HIMutableShapeRef shape = HIShapeCreateMutable();
    Grid grid{};
    int step = 0;
    for (const Step& s : steps)
    {
        HIShapeRef other = HIShapeCreateWithRect(&s.rect);
        if (s.op == Op::Union)
            EXPECT_EQ(noErr, HIShapeUnion(shape, other, shape));
        else
            EXPECT_EQ(noErr, HIShapeIntersect(other, shape, shape));
        CFRelease(other);
        Paint(grid, s.rect, s.op == Op::Union);
        // Counted from 1 for the failure message.
        ++step;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                const CGPoint p = CGPointMake(x + 0.5, y + 0.5);
                // ASSERT ends the test at the first wrong cell instead of reporting up to 400
                // failures per step.
                ASSERT_EQ(grid[y][x], bool(HIShapeContainsPoint(shape, &p)))
                    << "after step " << step << " at " << x << "," << y;
            }
    }
    CFRelease(shape);
}

TEST(HIShape, CopyIsIndependent)
{
    const CGRect a = CGRectMake(0, 0, 10, 10);
    const CGRect b = CGRectMake(20, 0, 10, 10);
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&a);
    HIMutableShapeRef copy = HIShapeCreateMutableCopy(shape);
    HIShapeRef other = HIShapeCreateWithRect(&b);
    // Only the original grows; the copy must keep a's bounds, not (0, 0, 30, 10).
    HIShapeUnion(shape, other, shape);
    CGRect bounds;
    HIShapeGetBounds(copy, &bounds);
    EXPECT_TRUE(CGRectEqualToRect(a, bounds));
    CFRelease(other);
    CFRelease(copy);
    CFRelease(shape);
}

TEST(HIShape, NullShapesDoNothing)
{
    const CGRect a = CGRectMake(0, 0, 10, 10);
    HIMutableShapeRef shape = HIShapeCreateMutableWithRect(&a);
    CGRect bounds;
    // Null operands and a NaN offset give paramErr; the final bounds check shows these failed
    // calls left the shape's bounds as a.
    EXPECT_EQ(paramErr, HIShapeUnion(nullptr, shape, shape));
    EXPECT_EQ(paramErr, HIShapeIntersect(shape, nullptr, shape));
    EXPECT_EQ(paramErr, HIShapeOffset(nullptr, 1, 1));
    EXPECT_EQ(paramErr, HIShapeOffset(shape, NAN, 1));
    EXPECT_TRUE(HIShapeIsEmpty(nullptr));
    EXPECT_EQ(nullptr, HIShapeGetBounds(nullptr, &bounds));
    EXPECT_EQ(nullptr, HIShapeCreateMutableCopy(nullptr));
    // A null rect still gives a shape, empty, which must be released.
    HIShapeRef none = HIShapeCreateWithRect(nullptr);
    EXPECT_TRUE(HIShapeIsEmpty(none));
    CFRelease(none);
    HIShapeGetBounds(shape, &bounds);
    EXPECT_TRUE(CGRectEqualToRect(a, bounds));
    CFRelease(shape);
}

} // namespace
