// Repaint regions: set semantics of union and intersection, bounds, offset and independent
// clones.
#include "Tavro/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;

namespace {

// Comparing field by field means a failure names which of x, y, cx or cy differs, tagged with the
// case name.
void ExpectRectangle(const C2DRectangle& expected, const C2DRectangle& actual, const char* what)
{
    EXPECT_EQ(expected.x, actual.x) << what;
    EXPECT_EQ(expected.y, actual.y) << what;
    EXPECT_EQ(expected.cx, actual.cx) << what;
    EXPECT_EQ(expected.cy, actual.cy) << what;
}

// Each case builds a region from start, applies change, then checks emptiness and bounds. An empty
// region reports all-zero bounds even when its start rectangle sat at (5, 5).
TEST(SimpleRegion, UnionsIntersectionsAndOffsetsGiveTheseBounds)
{
    struct Case
    {
        const char* name;
        C2DRectangle start;
        // A captureless lambda converts to this plain function pointer, which lets each case hold
        // its change inline in the table.
        void (*change)(CSimple2DRegion&);
        bool empty;
        C2DRectangle bounds;
    } cases[] = {
        {"empty start", {0, 0, 0, 0}, [](CSimple2DRegion&) {}, true, {0, 0, 0, 0}},
        {"negative extents are empty", {5, 5, -3, 4}, [](CSimple2DRegion&) {}, true, {0, 0, 0, 0}},
        {"union into empty",
         {0, 0, 0, 0},
         [](CSimple2DRegion& r) {
             r.Union({10, 10, 5, 5});
         },
         false,
         {10, 10, 5, 5}},
        {"union with a gap",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             // The bounds span x 0..30 although x 10..20 is not in the region; "intersect keeps
             // the gap out" depends on that gap.
             r.Union({20, 0, 10, 10});
         },
         false,
         {0, 0, 30, 10}},
        {"intersect apart",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             r.Intersect({20, 20, 5, 5});
         },
         true,
         {0, 0, 0, 0}},
        {"intersect overlapping",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             // In x, 0..10 meets 5..15 at 5..10; in y, 0..10 meets -5..5 at 0..5. That gives {5,
             // 0, 5, 5}.
             r.Intersect({5, -5, 10, 10});
         },
         false,
         {5, 0, 5, 5}},
        {"intersect keeps the gap out",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             r.Union({20, 0, 10, 10});
             // The rectangle x 12..17 lies inside the bounding box but within the gap between the
             // two squares. The result is empty because the intersection is taken with the
             // rectangles, not with their bounds.
             r.Intersect({12, 0, 5, 5});
         },
         true,
         {0, 0, 0, 0}},
        {"offset", {0, 0, 10, 10}, [](CSimple2DRegion& r) { r.Offset(C2DPoint(3, -2)); }, false, {3, -2, 10, 10}},
    };
    for (const Case& c : cases)
    {
        CSimple2DRegion region(c.start);
        c.change(region);
        EXPECT_EQ(c.empty, region.IsEmpty()) << c.name;
        ExpectRectangle(c.bounds, region.GetBounds(), c.name);
    }
}

TEST(SimpleRegion, IntersectionBoundsLeaveTheRegionAsItIs)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    // GetIntersectionBounds is a query: {5, 5, 100, 100} clipped to 0..10 gives {5, 5, 5, 5}, and
    // the next check shows the region itself is not cut down.
    ExpectRectangle({5, 5, 5, 5}, region.GetIntersectionBounds({5, 5, 100, 100}), "intersection");
    ExpectRectangle({0, 0, 0, 0}, region.GetIntersectionBounds({50, 50, 5, 5}), "apart");
    ExpectRectangle({0, 0, 10, 10}, region.GetBounds(), "region unchanged");
}

TEST(SimpleRegion, AClonePartsWayWithItsOriginal)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    // Clone returns a separately owned region. Changes made to either one afterwards do not appear
    // in the other.
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    region.Union({20, 20, 10, 10});
    ExpectRectangle({0, 0, 10, 10}, clone->GetBounds(), "clone after the original's union");
    clone->Offset(C2DPoint(1, 1));
    // The original keeps the 0..30 bounds from its own union and ignores the clone's offset.
    ExpectRectangle({0, 0, 30, 30}, region.GetBounds(), "original after the clone's offset");
}

} // namespace
