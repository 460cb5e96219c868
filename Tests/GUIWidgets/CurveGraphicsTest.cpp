// The curve graph: where its samples fall (continuous and discrete X axes, both orientations,
// integer and anti-aliased), the closing segment, the bar baselines, what it refuses to draw,
// bounded sample counts and curves that are not finite, hit testing, extra pixels and redraws.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CCurveGraphics;
using Tavro::DataModel::GUIWidgets::CGUICurveViewer;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::Graphics::CRGBColor;
using namespace Tavro::Tests;

namespace {

// The graph's ink colour on the canvas in these tests, as 0xRRGGBB.
constexpr unsigned kBlack = 0x000000;

// A curve graph of a given size on a curve over 0..1 x 0..1.
struct CGraph
{
    // The comma expression describes the curve before the viewer is constructed on it. This relies
    // on curve being declared, and therefore constructed, before widget. The defaults are the
    // curve y = x and a y default of 0.
    explicit CGraph(
        int w, int h, std::function<float(float)> function = [](float x) { return x; }, float yDefault = 0.0f)
        : widget((DescribeCurve(curve, std::move(function), yDefault), curve))
    {
        widget.SetSize(C2DSize(w, h));
    }
    CCurveGraphics& Graphics() { return widget.GetCurveGraphics(); }

    CCaptureCurve curve;
    CGUICurveViewer widget;
};

// The coordinates along the curve axis of a logged call's points.
std::vector<float> Along(const std::vector<Tavro::Core::C2DFloatPoint>& points, bool vertical)
{
    std::vector<float> along;
    for (const auto& p : points)
        along.push_back(vertical ? p.y : p.x);
    return along;
}

// For example, Every(0, 4, 50) gives 0, 4, …, 196.
std::vector<float> Every(float from, float step, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(from + step * float(i));
    return values;
}

// ---- where the samples fall

struct SampleCase
{
    const char* name;
    int w, h;
    // calls is the surface's log, for example "Polyline(50) Line(2)". An empty string means
    // nothing was drawn.
    int positions; // of the X axis; -1 continuous
    float rate;
    bool vertical;
    bool antiAlias;
    const char* calls;
    std::vector<float> along; // along the curve axis, of the polyline
    float closingEnd;         // along the curve axis, of the closing segment's end; -1 none
};

class CurveGraphSamples : public ::testing::TestWithParam<SampleCase>
{
};

// points[0] holds the polyline's points. When a closing segment is expected, points[1] holds it,
// running from the last sample to closingEnd.
TEST_P(CurveGraphSamples, FallWhereTheAxisPutsThem)
{
    const SampleCase& c = GetParam();
    CGraph graph(c.w, c.h);
    graph.widget.GetViewer().SetVertical(c.vertical);
    graph.widget.GetViewer().GetXConfig().SetPositionsCount(c.positions);
    graph.Graphics().SetSampleRate(c.rate);
    graph.Graphics().SetAntiAlias(c.antiAlias);
    CPrimitiveLogSurface surface;
    graph.Graphics().Draw(surface, nullptr);
    EXPECT_EQ(c.calls, surface.Calls());
    if (surface.points.empty())
        return;
    EXPECT_EQ(c.along, Along(surface.points[0], c.vertical));
    if (c.closingEnd >= 0)
    {
        ASSERT_EQ(2u, surface.points.size());
        EXPECT_EQ(c.along.back(), Along(surface.points[1], c.vertical)[0]) << "from the last sample";
        EXPECT_EQ(c.closingEnd, Along(surface.points[1], c.vertical)[1]);
    }
}

// A quarter rate on 200 pixels gives 50 samples at columns 0..196, then a line from 196 to 199.
// Rate 2 puts samples on half pixels, which integer drawing rounds (0.5 to 1, 1.5 to 2), so
// columns repeat. Five positions on 101 pixels are 25 apart. A NaN rate leaves the previous rate
// of 1 in place.
const SampleCase kSampleCases[] = {
    {"ContinuousRateOneHasNoClosingSegment", 200, 100, -1, 1, false, false, "Polyline(200)", Every(0, 1, 200), -1},
    {"ContinuousQuarterRateClosesToTheLastColumn", 200, 100, -1, 0.25f, false, false, "Polyline(50) Line(2)",
     Every(0, 4, 50), 199},
    {"AntiAliasedQuarterRate", 200, 100, -1, 0.25f, false, true, "FPolyline(50) FLine(2)", Every(0, 4, 50), 199},
    {"RateTwoRepeatsIntegerColumns",
     10,
     10,
     -1,
     2,
     false,
     false,
     "Polyline(20)",
     {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10},
     -1},
    {"RateTwoAntiAliasedHalfPixels", 10, 10, -1, 2, false, true, "FPolyline(20)", Every(0, 0.5f, 20), -1},
    {"FivePositionsSpanTheWidth", 101, 50, 5, 1, false, false, "Polyline(5)", {0, 25, 50, 75, 100}, -1},
    {"FivePositionsIgnoreTheRate", 101, 50, 5, 0, false, false, "Polyline(5)", {0, 25, 50, 75, 100}, -1},
    {"VerticalQuarterRateClosesToTheLastRow", 100, 200, -1, 0.25f, true, false, "Polyline(50) Line(2)", Every(0, 4, 50),
     199},
    {"VerticalAntiAliasedFivePositions", 50, 101, 5, 1, true, true, "FPolyline(5)", {0, 25, 50, 75, 100}, -1},
    {"RateZeroDrawsNothing", 200, 100, -1, 0, false, false, "", {}, -1},
    {"NegativeRateDrawsNothing", 200, 100, -1, -1, false, false, "", {}, -1},
    {"NaNRateIsNeverStored", 200, 100, -1, kNaN, false, false, "Polyline(200)", Every(0, 1, 200), -1},
    {"ZeroWideDrawsNothing", 0, 100, -1, 1, false, false, "", {}, -1},
    {"ZeroHighDrawsNothing", 100, 0, -1, 1, false, false, "", {}, -1},
    {"OnePixelWideContinuousDrawsNothing", 1, 100, -1, 1, false, false, "", {}, -1},
    {"OnePixelWideDiscreteDrawsNothing", 1, 100, 5, 1, false, false, "", {}, -1},
    {"OnePixelHighDiscreteDrawsNothing", 100, 1, 5, 1, false, false, "", {}, -1},
    {"OnePixelHighDiscreteVerticalDrawsNothing", 100, 1, 5, 1, true, false, "", {}, -1},
    {"OnePositionDrawsNothing", 100, 100, 1, 1, false, false, "", {}, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, CurveGraphSamples, ::testing::ValuesIn(kSampleCases), CCaseName());

// ---- bounded counts: they end promptly and never exceed 16 samples per pixel or 65536

struct BoundCase
{
    // samples is the expected count: 16 per pixel (3200 on 200, 1600 on 100) with an overall cap
    // of 65536. The cap applies when 10000 pixels would otherwise give 160000.
    const char* name;
    int w;
    int positions;
    float rate;
    size_t samples;
};

class CurveGraphBounds : public ::testing::TestWithParam<BoundCase>
{
};

// The line counts the points of the first polyline. The bars count one call per bar, and up to one
// extra call is allowed. The span check applies only to the line on widths up to 200.
TEST_P(CurveGraphBounds, SampleCountsAreBounded)
{
    const BoundCase& c = GetParam();
    CGraph graph(c.w, 50);
    graph.widget.GetViewer().GetXConfig().SetPositionsCount(c.positions);
    graph.Graphics().SetSampleRate(c.rate);
    for (int style : {0, 1})
    {
        SCOPED_TRACE(style ? "bars" : "line");
        graph.Graphics().SetGraphStyle(style);
        const auto start = std::chrono::steady_clock::now();
        CPrimitiveLogSurface surface;
        graph.Graphics().Draw(surface, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the drawing ended promptly";
        const size_t drawn = style ? surface.calls.size() : surface.points.empty() ? 0 : surface.points[0].size();
        EXPECT_LE(drawn, c.samples + (style ? 1 : 0));
        EXPECT_GE(drawn, c.samples);
        if (style == 0 && c.w <= 200)
        {
            EXPECT_NEAR(float(c.w - 1), surface.points.back().back().x, 1.0f) << "the samples still span the width";
        }
    }
}

const BoundCase kBoundCases[] = {
    {"HugeRate", 200, -1, 1e30f, 3200},
    {"InfiniteRate", 200, -1, kInf, 3200},
    {"HugeRateOnAWideGraph", 10000, -1, 1e30f, 65536},
    {"MostPositions", 200, INT_MAX, 1, 3200},
    {"RateSixtyFour", 100, -1, 64, 1600},
};

INSTANTIATE_TEST_SUITE_P(Table, CurveGraphBounds, ::testing::ValuesIn(kBoundCases), CCaseName());

// ---- curves that are not finite

TEST(CurveGraph, SamplesThatAreNotFiniteAreNotDrawn)
{
    // On 100 columns, x < 0.5 covers columns 0..49 (49 / 99 ≈ 0.495), so the finite half starts at
    // column 50 with 50 samples.
    for (float bad : {kNaN, kInf, -kInf})
    {
        SCOPED_TRACE(bad);
        CGraph graph(100, 50, [bad](float x) { return x < 0.5f ? bad : x; });
        CPrimitiveLogSurface surface;
        graph.Graphics().Draw(surface, nullptr);
        EXPECT_EQ("Polyline(50)", surface.Calls()) << "only the finite half";
        EXPECT_EQ(50.0f, surface.points[0][0].x);

        graph.Graphics().SetGraphStyle(1);
        CPrimitiveLogSurface bars;
        graph.Graphics().Draw(bars, nullptr);
        EXPECT_EQ(50u, bars.calls.size()) << "one bar per finite sample";

        graph.Graphics().SetAntiAlias(true);
        CPrimitiveLogSurface floatBars;
        graph.Graphics().Draw(floatBars, nullptr);
        EXPECT_EQ(50u, floatBars.calls.size());
    }
    // The gap covers columns 40..59 (40 / 99 ≈ 0.404 to 59 / 99 ≈ 0.596), leaving 40 samples on
    // each side.
    CGraph gap(100, 50, [](float x) { return std::fabs(x - 0.5f) < 0.1f ? kNaN : x; });
    CPrimitiveLogSurface surface;
    gap.Graphics().Draw(surface, nullptr);
    EXPECT_EQ("Polyline(40) Polyline(40)", surface.Calls()) << "the line breaks around the gap";
    CGraph huge(100, 50, [](float) { return 1e30f; });
    CPrimitiveLogSurface far;
    huge.Graphics().Draw(far, nullptr);
    EXPECT_EQ("Polyline(100)", far.Calls()) << "far but finite values are drawn, clipped by the surface";
}

// ---- pixels: the line and the bars in a 32-bit bitmap

TEST(CurveGraph, IntegerLineHitsTheSampledPixels)
{
    // Five positions on 101 pixels land on columns 0, 25, 50, 75 and 100, at row 100 − x for y =
    // x. Connected, they ink exactly one pixel per column.
    CGraph graph(101, 101);
    graph.widget.GetViewer().GetXConfig().SetPositionsCount(5);
    CCanvas canvas(101, 101);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    for (int x : {0, 25, 50, 75, 100})
        EXPECT_EQ(kBlack, canvas.Pixel(x, 100 - x)) << x;
    EXPECT_EQ(101, canvas.InkCount()) << "the diagonal, one pixel per column";
}

TEST(CurveGraph, ClosingSegmentReachesTheLastColumn)
{
    CGraph graph(200, 100, [](float) { return 0.5f; });
    graph.Graphics().SetSampleRate(0.25f);
    CCanvas canvas(200, 100);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    const int row = 99 - 50; // (h - 1) - R(0.5 x 99)
    // All 200 columns of that row are inked. The closing segment fills 197..199 after the last
    // sample at 196.
    EXPECT_EQ(Every(0, 1, 200).size(), canvas.ColumnsOf(row, kBlack).size());
    EXPECT_EQ(200, canvas.InkCount());
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

TEST(CurveGraph, IntegerBarsRiseFromTheBottomWhenTheDefaultIsTheMinimum)
{
    CGraph graph(200, 101, [](float) { return 0.5f; });
    graph.Graphics().SetGraphStyle(1);
    graph.Graphics().SetSampleRate(0.25f);
    CCanvas canvas(200, 101);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    std::vector<int> columns;
    for (int x = 0; x < 200; x += 4)
        columns.push_back(x);
    // With rate 0.25, one-pixel bars stand at columns 0, 4, …, 196. The bar at 196 runs from the
    // value's row 50 (100 − R(0.5 × 100)) down to the bottom row 100.
    EXPECT_EQ(columns, canvas.ColumnsOf(100, kBlack)) << "one bar per sample, no closing bar";
    EXPECT_EQ(Range(50, 100), canvas.RowsOf(196, kBlack));
}

TEST(CurveGraph, IntegerBarsGrowBothWaysFromAMidRangeDefault)
{
    CGraph graph(
        101, 101, [](float x) { return x; }, 0.5f);
    graph.Graphics().SetGraphStyle(1);
    CCanvas canvas(101, 101);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    // Column 10 holds the value 0.1, whose row is 90. Its bar joins row 90 to the baseline at row
    // 50. Column 90 holds 0.9, whose row is 10.
    EXPECT_EQ(Range(50, 90), canvas.RowsOf(10, kBlack)) << "below the default: downward from the middle";
    EXPECT_EQ(Range(10, 50), canvas.RowsOf(90, kBlack)) << "above it: upward";
    EXPECT_EQ(std::vector<int>{50}, canvas.RowsOf(50, kBlack)) << "on it: a single point";
}

TEST(CurveGraph, IntegerHorizontalBaselineIsTruncatedNotRounded)
{
    // d x H1 = 0.5 x 99 = 49.5: the baseline is row 99 - 49 = 50 while the value's row is
    // 99 - R(49.5) = 49, so every bar joins rows 49 and 50.
    CGraph graph(
        20, 100, [](float) { return 0.5f; }, 0.5f);
    graph.Graphics().SetGraphStyle(1);
    CCanvas canvas(20, 100);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ((std::vector<int>{49, 50}), canvas.RowsOf(7, kBlack));
    // The vertical bars round theirs: R(0.5 x 99) = 50, the value's column too, a point.
    graph.widget.GetViewer().SetVertical(true);
    // With the size swapped to 100 x 20, the curve axis is again 100 pixels long, so the rounding
    // rule can be compared on the same numbers.
    graph.widget.SetSize(C2DSize(100, 20));
    CCanvas vertical(100, 20);
    graph.Graphics().Draw(vertical.Surface(), nullptr);
    EXPECT_EQ(std::vector<int>{50}, vertical.ColumnsOf(7, kBlack));
}

TEST(CurveGraph, VerticalBarsGrowSidewaysFromTheDefault)
{
    CGraph graph(
        101, 101, [](float x) { return x; }, 0.5f);
    graph.widget.GetViewer().SetVertical(true);
    graph.Graphics().SetGraphStyle(1);
    CCanvas canvas(101, 101);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    // Row 10 holds the value 0.1, whose column is 10. Its bar joins column 10 to the baseline at
    // column 50.
    EXPECT_EQ(Range(10, 50), canvas.ColumnsOf(10, kBlack)) << "the curve axis runs down from the top";
    EXPECT_EQ(Range(50, 90), canvas.ColumnsOf(90, kBlack));
}

TEST(CurveGraph, AntiAliasedBarsAndLinesCoverAboutTheirLength)
{
    // With rate 0.1, bars stand at x = 0, 10, …, 50. The value 0.5 on 41 rows lies at row 20, 20
    // rows above the baseline at row 40. The tolerance allows two pixels of ink either way.
    CGraph graph(60, 41, [](float) { return 0.5f; });
    graph.Graphics().SetAntiAlias(true);
    graph.Graphics().SetSampleRate(0.1f);
    graph.Graphics().SetGraphStyle(1);
    CCanvas canvas(60, 41);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    // A bar from the baseline at row 40 up to row 20 at x = 10: about 20 pixels of ink,
    // shared between the columns either side of the line.
    int coverage = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 8; x <= 12; ++x)
            coverage += canvas.Coverage(x, y);
    EXPECT_NEAR(20.0 * 255.0, double(coverage), 2.0 * 255.0);

    graph.Graphics().SetGraphStyle(0);
    graph.Graphics().SetSampleRate(1);
    CCanvas line(60, 41);
    graph.Graphics().Draw(line.Surface(), nullptr);
    for (int x : {5, 30, 55})
    {
        int column = 0;
        for (int y = 0; y < 41; ++y)
            column += line.Coverage(x, y);
        // An anti-aliased line may spread its ink over neighbouring rows. The total in a column
        // must stay within 80 levels of one full pixel.
        EXPECT_NEAR(255.0, double(column), 80.0) << "about one pixel of ink in column " << x;
    }
}

// ---- hit testing

struct HitCase
{
    const char* name;
    int style;
    bool vertical;
    C2DPoint point;
    bool hit;
};

class CurveGraphHits : public ::testing::TestWithParam<HitCase>
{
};

// The curve y = x on 101 x 101, default at mid-range. Across, row 100 - x; down, column y.
TEST_P(CurveGraphHits, FollowTheDrawnGeometry)
{
    const HitCase& c = GetParam();
    CGraph graph(
        101, 101, [](float x) { return x; }, 0.5f);
    graph.widget.GetViewer().SetVertical(c.vertical);
    graph.Graphics().SetGraphStyle(c.style);
    EXPECT_EQ(c.hit, graph.Graphics().HitTest(c.point));
}

const HitCase kHitCases[] = {
    {"LineOnTheCurve", 0, false, {20, 80}, true},
    {"LineTwoAbove", 0, false, {20, 78}, true},
    {"LineThreeAbove", 0, false, {20, 77}, false},
    {"LineOneBelow", 0, false, {20, 81}, true},
    {"LineTwoBelow", 0, false, {20, 82}, false},
    {"BarBetweenBaselineAndCurve", 1, false, {80, 35}, true},
    {"BarOnTheCurveRow", 1, false, {80, 20}, true},
    {"BarBeyondTheCurve", 1, false, {80, 19}, false},
    {"BarBelowTheDefault", 1, false, {20, 70}, true},
    {"BarPastALowCurve", 1, false, {20, 81}, false},
    {"VerticalLineOnTheCurve", 0, true, {20, 20}, true},
    {"VerticalLineThreeRight", 0, true, {23, 20}, false},
    {"VerticalLineAcrossIsNotTheRule", 0, true, {20, 80}, false},
    {"VerticalBarBetween", 1, true, {70, 80}, true},
    {"VerticalBarBeyond", 1, true, {81, 80}, false},
    {"VerticalBarLeftOfTheDefault", 1, true, {30, 20}, true},
    {"VerticalBarPastALowCurve", 1, true, {19, 20}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CurveGraphHits, ::testing::ValuesIn(kHitCases), CCaseName());

// Both a 1 x 1 graph and a curve that is NaN everywhere report no hit.
TEST(CurveGraph, HitTestOnDegenerateGraphsIsFalse)
{
    CGraph one(1, 1);
    EXPECT_FALSE(one.Graphics().HitTest(C2DPoint(0, 0)));
    CGraph nan(50, 50, [](float) { return kNaN; });
    EXPECT_FALSE(nan.Graphics().HitTest(C2DPoint(10, 10)));
}

// ---- redraws and extra pixels

using CRedrawListener = TRecordingArgListener<const C2DRectangle&, C2DRectangle>;

TEST(CurveGraph, SettersRedrawOnlyOnARealChange)
{
    CGraph graph(120, 60);
    CCurveGraphics& g = graph.Graphics();
    CRedrawListener redraw;
    g.GetRedrawEvent().AddListener(&redraw);
    // Each setter here receives the value already held, and a NaN rate is never stored. So none of
    // these calls may redraw.
    const std::vector<std::pair<const char*, std::function<void()>>> same = {
        {"colour", [&] { g.SetColor(CRGBColor(0, 0, 0)); }},
        {"pen", [&] { g.SetPenStyle(0); }},
        {"style", [&] { g.SetGraphStyle(0); }},
        {"rate", [&] { g.SetSampleRate(1); }},
        {"NaN rate", [&] { g.SetSampleRate(kNaN); }},
        {"anti-alias", [&] { g.SetAntiAlias(false); }}};
    for (const auto& [name, set] : same)
    {
        set();
        EXPECT_EQ(0, redraw.GetCount()) << name;
    }
    const std::vector<std::function<void()>> changes = {[&] { g.SetColor(CRGBColor(1, 0, 0)); },
                                                        [&] { g.SetPenStyle(2); }, [&] { g.SetGraphStyle(1); },
                                                        [&] { g.SetSampleRate(0.5f); }, [&] { g.SetAntiAlias(true); }};
    for (const auto& change : changes)
        change();
    // Each of the five real changes redraws exactly once, and each redraw covers the whole 120 x
    // 60 graph.
    ASSERT_EQ(5, redraw.GetCount());
    for (const C2DRectangle& r : redraw.GetArguments())
        EXPECT_TRUE(r.x == 0 && r.y == 0 && r.cx == 120 && r.cy == 60);
    graph.curve.SetValue(CLambdaFunction([](float) { return 0.25f; }));
    EXPECT_EQ(6, redraw.GetCount()) << "a new curve value redraws";
    graph.widget.GetViewer().GetYConfig().SetReverse(true);
    EXPECT_EQ(7, redraw.GetCount()) << "a mapping change redraws";
    g.GetRedrawEvent().DetachListener(&redraw);
}

// Extra pixels are (zoom − 1) × length. X zoom 2 on 300 pixels gives 300, Y zoom 3 on 100 pixels
// gives 200, and resizing to 150 pixels wide gives 150. Each change fires the event once.
TEST(CurveGraph, ExtraPixelsFollowZoomAndSize)
{
    CGraph graph(300, 100);
    CCurveGraphics& g = graph.Graphics();
    CRecordingListener changed;
    g.GetExtraPixelsChangedEvent().AddListener(&changed);
    EXPECT_EQ(0.0f, g.GetXExtraPixels());
    graph.widget.GetViewer().GetXConfig().SetZoom(2);
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(300.0f, g.GetXExtraPixels());
    graph.widget.GetViewer().GetYConfig().SetZoom(3);
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_EQ(200.0f, g.GetYExtraPixels());
    graph.widget.SetSize(C2DSize(150, 100));
    EXPECT_EQ(3, changed.GetCount()) << "a resize";
    EXPECT_EQ(150.0f, g.GetXExtraPixels());
    g.GetExtraPixelsChangedEvent().DetachListener(&changed);
}

} // namespace
