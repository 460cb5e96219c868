// The grids: where the main, subdivision and origin lines fall (anchored at the default value,
// in both directions), what hides them, lattices that end promptly whatever the counts and
// sizes, extra pixels and redraws.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIGrid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGridGraphics;
using Tavro::DataModel::GUIWidgets::CGUICurveGridViewer;
using Tavro::DataModel::GUIWidgets::CGUIGrid;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;
using namespace Tavro::Tests;

namespace {

// Main lines black, subdivisions blue, origins red.
constexpr unsigned kMain = 0x000000;
// All three colours are in the 0xRRGGBB form that CCanvas::Pixel returns, so ColumnsOf and RowsOf
// can match them exactly.
constexpr unsigned kSubdiv = 0x0000FF;
constexpr unsigned kOrigin = 0xFF0000;

// A grid on two float parameters 0..1 with the given defaults, coloured as above.
struct CGrid
{
    // x and y are declared before widget, so both exist by the time Info describes them in
    // widget's initializer. Reordering the members would hand the widget undescribed parameters.
    CGrid(int w, int h, float xDefault = 0, float yDefault = 0) : widget(Info(x, xDefault), Info(y, yDefault))
    {
        widget.SetSize(C2DSize(w, h));
        Graphics().SetSubdivColor(CRGBColor(0, 0, 255));
        Graphics().SetOriginColor(CRGBColor(255, 0, 0));
    }
    // Returns the same object it described, so the call can sit inline in the member initializer.
    static const CParamInfo& Info(CParamInfo& info, float defaultValue)
    {
        Describe(info, kFloatType, 0, 1, defaultValue);
        return info;
    }
    CGridGraphics& Graphics() { return widget.GetGridGraphics(); }

    CParamInfo x;
    CParamInfo y;
    CGUIGrid widget;
};

// Both ends are included, e.g. Range(1, 3) is {1, 2, 3}. If from is greater than to, the result is
// empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

// ---- the vertical lattice, read along the middle row with the horizontal one hidden

struct LatticeCase
{
    const char* name;
    int w;
    // When the count is 5, the five positions over 0..1 are spaced 0.25 apart.
    int positions; // -1 continuous
    float xDefault;
    int subdivs;
    // Column lists expected along row 10, one list each for the main, subdivision and origin
    // colours.
    std::vector<int> main, subdiv, origin;
};

class GridLattice : public ::testing::TestWithParam<LatticeCase>
{
};

// With the horizontal lattice hidden, row 10 of the 21-row canvas crosses only vertical lines. The
// last loop checks that every main column is black from top to bottom.
TEST_P(GridLattice, LinesAreAnchoredAtTheDefault)
{
    const LatticeCase& c = GetParam();
    CGrid grid(c.w, 21, c.xDefault);
    grid.widget.GetXConfig().SetPositionsCount(c.positions);
    grid.Graphics().SetXSubdivCount(c.subdivs);
    grid.Graphics().SetYGridVisible(false);
    CCanvas canvas(c.w, 21);
    grid.Graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(c.main, canvas.ColumnsOf(10, kMain));
    EXPECT_EQ(c.subdiv, canvas.ColumnsOf(10, kSubdiv));
    EXPECT_EQ(c.origin, canvas.ColumnsOf(10, kOrigin));
    for (int x : canvas.ColumnsOf(10, kMain))
        EXPECT_EQ(21u, canvas.RowsOf(x, kMain).size()) << "column " << x << " is a whole line";
}

// Five positions in 101 columns step 100 / 4 = 25 columns. With the default at 0, the origin sits
// on column 0 and the main lines fall on 25..100. With the default at 0.5, the origin is column
// 50, and the half steps 12.5, 37.5, 62.5 and 87.5 land on 13, 38, 62 and 87, each rounded toward
// the origin. Three positions with three subdivisions step 50 and 12.5, giving 12, 25, 37, 62, 75
// and 87. The origin column never appears among the main columns.
const LatticeCase kLatticeCases[] = {
    {"FivePositionsDefaultAtTheMinimum", 101, 5, 0, 0, {25, 50, 75, 100}, {}, {0}},
    {"OneSubdivisionLeftOfEachMainLine", 101, 5, 0, 1, {25, 50, 75, 100}, {12, 37, 62, 87}, {0}},
    {"DefaultAtMidRange", 101, 5, 0.5f, 0, {0, 25, 75, 100}, {}, {50}},
    {"SubdivisionsTowardTheOriginOnBothSides", 101, 5, 0.5f, 1, {0, 25, 75, 100}, {13, 38, 62, 87}, {50}},
    {"ThreeSubdivisions", 101, 3, 0, 3, {50, 100}, {12, 25, 37, 62, 75, 87}, {0}},
    {"ContinuousLineInEveryColumn", 200, -1, 0, 0, Range(1, 199), {}, {0}},
    {"OnePositionStillDrawsTheOrigin", 101, 1, 0, 3, {}, {}, {0}},
    // Offsets from R(10 / 1001) = 0 to R(10 x 1000 / 1001) = 10: each cell's subdivisions
    // cover it whole, the main line toward the origin included, and the cell past the edge
    // covers the last main line.
    {"SubdivisionsFinerThanAPixelFillTheCells", 21, 3, 0, 1000, {}, Range(1, 20), {0}},
};

INSTANTIATE_TEST_SUITE_P(Table, GridLattice, ::testing::ValuesIn(kLatticeCases), CCaseName());

// With the default at the minimum, the origin is the bottom row, 100. The main lines rise from it
// 25 rows at a time. The subdivision at 87.5 lands on 88, rounded toward the origin row, and the
// others follow the same way.
TEST(Grid, HorizontalLatticeCountsRowsFromTheBottom)
{
    CGrid grid(21, 101);
    grid.widget.GetYConfig().SetPositionsCount(5);
    grid.Graphics().SetYSubdivCount(1);
    grid.Graphics().SetXGridVisible(false);
    CCanvas canvas(21, 101);
    grid.Graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ((std::vector<int>{0, 25, 50, 75}), canvas.RowsOf(10, kMain));
    EXPECT_EQ((std::vector<int>{13, 38, 63, 88}), canvas.RowsOf(10, kSubdiv)) << "below each main line";
    EXPECT_EQ(std::vector<int>{100}, canvas.RowsOf(10, kOrigin));
}

// Both defaults are 0.5, so the origins are column 50 and row 50. At 25,75 two main lines cross
// and no origin does, so the pixel stays black.
TEST(Grid, OriginLinesCrossEverythingAndTheXOriginIsOnTop)
{
    CGrid grid(101, 101, 0.5f, 0.5f);
    grid.widget.GetXConfig().SetPositionsCount(5);
    grid.widget.GetYConfig().SetPositionsCount(5);
    CCanvas canvas(101, 101);
    grid.Graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(kOrigin, canvas.Pixel(50, 50));
    EXPECT_EQ(kOrigin, canvas.Pixel(50, 25)) << "the X origin line is drawn last, over the horizontal lines";
    EXPECT_EQ(kOrigin, canvas.Pixel(25, 50)) << "the Y origin line is drawn over the vertical lattice";
    EXPECT_EQ(kMain, canvas.Pixel(25, 75));
}

// The first block hides only the vertical lattice, and that also removes the X origin line. The
// second gives Y a single position, which drops every horizontal line. Column 0 then holds the X
// origin instead of a main line.
TEST(Grid, HiddenOrSinglePositionAxesDrawNoLines)
{
    {
        CGrid grid(101, 101);
        grid.widget.GetXConfig().SetPositionsCount(5);
        grid.widget.GetYConfig().SetPositionsCount(5);
        grid.Graphics().SetXGridVisible(false);
        CCanvas canvas(101, 101);
        grid.Graphics().Draw(canvas.Surface(), nullptr);
        EXPECT_EQ((std::vector<int>{0, 25, 50, 75}), canvas.RowsOf(60, kMain)) << "the horizontal lattice stays";
        EXPECT_EQ(std::vector<int>{}, canvas.ColumnsOf(10, kOrigin)) << "no X origin line";
        EXPECT_EQ(Range(0, 100), canvas.ColumnsOf(100, kOrigin)) << "only the Y origin crosses row 100";
    }
    {
        CGrid grid(101, 101);
        grid.widget.GetYConfig().SetPositionsCount(1);
        grid.widget.GetXConfig().SetPositionsCount(5);
        CCanvas canvas(101, 101);
        grid.Graphics().Draw(canvas.Surface(), nullptr);
        EXPECT_EQ(std::vector<int>{}, canvas.RowsOf(60, kOrigin)) << "no horizontal line, the Y origin included";
        EXPECT_EQ((std::vector<int>{25, 50, 75, 100}), canvas.ColumnsOf(60, kMain));
    }
}

TEST(Grid, ZoomScrollsTheLattice)
{
    // Zoom 2 from the start of the range: positions of 0.25 become half the width apart,
    // and the default at the minimum stays on column 0.
    CGrid grid(101, 21);
    grid.widget.GetXConfig().SetPositionsCount(5);
    grid.widget.GetXConfig().SetAbsolutePositions(true);
    grid.widget.GetXConfig().SetZoom(2);
    grid.widget.GetXConfig().SetOffset(0);
    grid.Graphics().SetYGridVisible(false);
    CCanvas canvas(101, 21);
    grid.Graphics().Draw(canvas.Surface(), nullptr);
    // Columns 50 and 100 are the positions 0.25 and 0.5 at 200 columns per unit.
    EXPECT_EQ((std::vector<int>{50, 100}), canvas.ColumnsOf(10, kMain));
    EXPECT_EQ(std::vector<int>{0}, canvas.ColumnsOf(10, kOrigin));
}

TEST(Grid, ADefaultFarOutsideTheViewStillAnchorsTheLattice)
{
    // Zoom 4 at the end of the range: the default (the minimum) lies three widths to the
    // left, so the walk toward the drawer starts near it and every column still gets its line.
    CGrid grid(200, 21);
    grid.widget.GetXConfig().SetPositionsCount(-1);
    grid.widget.GetXConfig().SetZoom(4);
    grid.widget.GetXConfig().SetOffset(1);
    grid.Graphics().SetYGridVisible(false);
    CCanvas canvas(200, 21);
    grid.Graphics().Draw(canvas.Surface(), nullptr);
    // In continuous mode every column of the view carries a main line, even though the walk starts
    // three widths away.
    EXPECT_EQ(Range(0, 199), canvas.ColumnsOf(10, kMain));
    EXPECT_EQ(std::vector<int>{}, canvas.ColumnsOf(10, kOrigin)) << "the origin lies outside";

    // Five absolute positions under zoom 4 at the end: 0.75 and 1 of the range are in view,
    // at columns 0 and 199; the origin three widths away.
    CGrid discrete(200, 21);
    discrete.widget.GetXConfig().SetPositionsCount(5);
    discrete.widget.GetXConfig().SetAbsolutePositions(true);
    discrete.widget.GetXConfig().SetZoom(4);
    discrete.widget.GetXConfig().SetOffset(1);
    discrete.Graphics().SetYGridVisible(false);
    CCanvas lines(200, 21);
    discrete.Graphics().Draw(lines.Surface(), nullptr);
    EXPECT_EQ((std::vector<int>{0, 199}), lines.ColumnsOf(10, kMain));
}

// ---- bad counts and sizes end promptly

struct BadCase
{
    const char* name;
    int w, h;
    // The same count and zoom go to both axes. subdivs goes to both subdivision counts.
    int positions;
    int subdivs;
    float zoom;
};

class GridBadInput : public ::testing::TestWithParam<BadCase>
{
};

// With both defaults at 0.5, each lattice is anchored mid-range. The log surface has no context,
// so only the number of primitives and the time are measured. For 200 by 100 the call bound is 4 *
// 300 + 131072 + 16 = 132288.
TEST_P(GridBadInput, DrawingEndsPromptly)
{
    const BadCase& c = GetParam();
    CGrid grid(c.w, c.h, 0.5f, 0.5f);
    for (auto* config : {&grid.widget.GetXConfig(), &grid.widget.GetYConfig()})
    {
        config->SetPositionsCount(c.positions);
        config->SetZoom(c.zoom);
    }
    grid.Graphics().SetXSubdivCount(c.subdivs);
    grid.Graphics().SetYSubdivCount(c.subdivs);
    const auto start = std::chrono::steady_clock::now();
    CPrimitiveLogSurface surface;
    grid.Graphics().Draw(surface, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the lattice ended promptly";
    EXPECT_LE(surface.calls.size(), size_t(4 * (c.w + c.h) + 2 * 65536 + 16)) << "lines bounded by the pixels";
}

// The rows cover extreme counts, a zero position count, one-pixel and zero-pixel canvases, a
// 10000-pixel continuous lattice and a zoom of 1e7.
const BadCase kBadCases[] = {
    {"MostPositions", 200, 100, INT_MAX, 0, 1},
    {"MostSubdivisions", 200, 100, 5, INT_MAX, 1},
    {"MostOfBoth", 200, 100, INT_MAX, INT_MAX, 1},
    {"ZeroPositions", 200, 100, 0, 3, 1},
    {"OnePixel", 1, 1, 5, INT_MAX, 1},
    {"OnePixelWideManyPositions", 1, 50, INT_MAX, 4, 1},
    {"ZeroPixels", 0, 0, 5, 4, 1},
    {"TenThousandPixels", 10000, 10000, -1, 2, 1},
    {"FarZoom", 300, 200, 5, 3, 1e7f},
};

INSTANTIATE_TEST_SUITE_P(Table, GridBadInput, ::testing::ValuesIn(kBadCases), CCaseName());

// ---- redraws, extra pixels and the curve grid

using CRedrawListener = TRecordingArgListener<const C2DRectangle&, C2DRectangle>;

// set(false) writes the value the grid is expected to hold already. For the subdivision and origin
// colours, that is the value CGrid set. set(true) writes a different value, so each setter should
// fire exactly one redraw. The ten setters give ten.
TEST(Grid, SettersRedrawOnlyOnARealChange)
{
    CGrid grid(50, 40);
    CGridGraphics& g = grid.Graphics();
    CRedrawListener redraw;
    g.GetRedrawEvent().AddListener(&redraw);
    const std::vector<std::function<void(bool)>> setters = {
        [&](bool change) { g.SetXGridVisible(!change); },
        [&](bool change) { g.SetYGridVisible(!change); },
        [&](bool change) { g.SetColor(CRGBColor(change ? 9 : 0, 0, 0)); },
        [&](bool change) { g.SetPenStyle(change ? 1 : 0); },
        [&](bool change) { g.SetOriginColor(CRGBColor(change ? 9 : 255, 0, 0)); },
        [&](bool change) { g.SetOriginPenStyle(change ? 2 : 0); },
        [&](bool change) { g.SetSubdivColor(CRGBColor(0, 0, change ? 9 : 255)); },
        [&](bool change) { g.SetSubdivPenStyle(change ? 3 : 0); },
        [&](bool change) { g.SetXSubdivCount(change ? 2 : 0); },
        [&](bool change) { g.SetYSubdivCount(change ? 2 : 0); },
    };
    for (const auto& set : setters)
        set(false);
    EXPECT_EQ(0, redraw.GetCount()) << "setting the current values";
    for (const auto& set : setters)
        set(true);
    EXPECT_EQ(int(setters.size()), redraw.GetCount());
    // A change to an axis configuration must reach the grid graphics' redraw event as well.
    grid.widget.GetYConfig().SetReverse(true);
    EXPECT_EQ(int(setters.size()) + 1, redraw.GetCount()) << "a configuration change redraws";
    // Detached here, while the stack listener is still alive.
    g.GetRedrawEvent().DetachListener(&redraw);
}

// Each expected value equals size * (zoom - 1). Width 200 at zoom 2 gives 200, height 100 at zoom
// 1.5 gives 50, and width 100 at zoom 2 gives 100. Each zoom change and the resize fire the event
// once.
TEST(Grid, ExtraPixelsFollowZoomAndSize)
{
    CCaptureCurve curve;
    DescribeCurve(curve, [](float x) { return x; });
    CGUICurveGridViewer grid(curve);
    grid.SetSize(C2DSize(200, 100));
    CGridGraphics& g = grid.GetGridGraphics();
    CRecordingListener changed;
    g.GetExtraPixelsChangedEvent().AddListener(&changed);
    grid.GetViewer().GetXConfig().SetZoom(2);
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(200.0f, g.GetXExtraPixels());
    grid.GetViewer().GetYConfig().SetZoom(1.5f);
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_EQ(50.0f, g.GetYExtraPixels());
    grid.SetSize(C2DSize(100, 100));
    EXPECT_EQ(3, changed.GetCount());
    EXPECT_EQ(100.0f, g.GetXExtraPixels());
    g.GetExtraPixelsChangedEvent().DetachListener(&changed);
}

// Setting the viewer vertical must not swap the axes. Five X positions over 101 columns still give
// columns 0, 25, 50, 75 and 100.
TEST(Grid, CurveGridIgnoresTheViewersOrientation)
{
    CCaptureCurve curve;
    DescribeCurve(curve, [](float x) { return x; });
    CGUICurveGridViewer grid(curve);
    grid.SetSize(C2DSize(101, 21));
    grid.GetViewer().GetXConfig().SetPositionsCount(5);
    grid.GetGridGraphics().SetYGridVisible(false);
    grid.GetViewer().SetVertical(true);
    CCanvas canvas(101, 21);
    grid.GetGridGraphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ((std::vector<int>{0, 25, 50, 75, 100}), canvas.ColumnsOf(10, kMain)) << "X runs along the width";
}

} // namespace
