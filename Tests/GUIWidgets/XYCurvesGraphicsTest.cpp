// The XY curves graph: the parametric curve's points (the diagonal of two identical curves,
// dots or a connected line, integer or anti-aliased), counts that draw nothing or are bounded,
// values that are not finite, extra pixels and redraws.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <vector>

using Tavro::Core::C2DFloatPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CXYCurvesGraphics;
using Tavro::DataModel::GUIWidgets::CXYCurvesViewer;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::Graphics::CRGBColor;
using namespace Tavro::Tests;

namespace {

// Builds the x and y curves and the viewer over them. The curves are declared before the widget so
// they exist when it is constructed, and the comma expressions describe each curve before it is
// handed over.
struct CXYGraph
{
    // Both curves default to t, so every point lies on the diagonal.
    CXYGraph(
        int w, int h, std::function<float(float)> x = [](float t) { return t; },
        std::function<float(float)> y = [](float t) { return t; })
        : widget((DescribeCurve(xCurve, std::move(x)), xCurve), (DescribeCurve(yCurve, std::move(y)), yCurve))
    {
        widget.SetSize(C2DSize(w, h));
    }
    CXYCurvesGraphics& Graphics() { return widget.GetCurvesGraphics(); }

    CCaptureCurve xCurve;
    CCaptureCurve yCurve;
    CXYCurvesViewer widget;
};

TEST(XYCurvesGraph, IdenticalCurvesDrawTheRisingDiagonal)
{
    CXYGraph graph(64, 30);
    graph.Graphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
    CCanvas canvas(64, 30);
    graph.Graphics().Draw(canvas.Surface(), nullptr);
    // The canvas counts rows from the top, so the rising diagonal runs from (0, 29) up to (63, 0).
    EXPECT_TRUE(canvas.Ink(0, 29)) << "from the bottom-left corner";
    EXPECT_TRUE(canvas.Ink(63, 0)) << "to the top-right corner";
    EXPECT_FALSE(canvas.Ink(0, 0));
    EXPECT_FALSE(canvas.Ink(63, 29));
    // A column is counted once, at its first inked pixel; 64 of 64 means the drawn line leaves no
    // column empty.
    EXPECT_EQ(64u, [&] {
        size_t columns = 0;
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 30; ++y)
                if (canvas.Ink(x, y))
                {
                    ++columns;
                    break;
                }
        return columns;
    }()) << "a connected line crosses every column";

    // The same drawing logged as primitives: 1024 positions in one integer polyline, since
    // anti-aliasing is off.
    CPrimitiveLogSurface surface;
    graph.Graphics().Draw(surface, nullptr);
    ASSERT_EQ("Polyline(1024)", surface.Calls());
    EXPECT_EQ(0.0f, surface.points[0].front().x);
    EXPECT_EQ(29.0f, surface.points[0].front().y);
    EXPECT_EQ(63.0f, surface.points[0].back().x);
    EXPECT_EQ(0.0f, surface.points[0].back().y);
}

TEST(XYCurvesGraph, DrawsDotsUnlessACurveIsAsked)
{
    CXYGraph graph(64, 30);
    CPrimitiveLogSurface surface;
    graph.Graphics().Draw(surface, nullptr);
    // The default style draws dots, and 1024 is the default positions count.
    EXPECT_EQ("Points(1024)", surface.Calls()) << "1024 dots by default";
    EXPECT_EQ(1024, graph.Graphics().GetPositionsCount());

    // Anti-aliasing switches to float points; 3 positions give t = 0, 0.5 and 1.
    graph.Graphics().SetAntiAlias(true);
    graph.Graphics().SetPositionsCount(3);
    CPrimitiveLogSurface floats;
    graph.Graphics().Draw(floats, nullptr);
    ASSERT_EQ("FPoints(3)", floats.Calls());
    EXPECT_EQ(31.5f, floats.points[0][1].x) << "t = 0.5 at 0.5 x (W - 1)";
    // That is 30 - 14.5 - 1 = 14.5.
    EXPECT_EQ(30.0f - 0.5f * 29.0f - 1.0f, floats.points[0][1].y);
    // 7 is not eCurve, so the graph keeps drawing dots.
    graph.Graphics().SetGraphStyle(7);
    CPrimitiveLogSurface stillDots;
    graph.Graphics().Draw(stillDots, nullptr);
    EXPECT_EQ("FPoints(3)", stillDots.Calls()) << "any style but the curve draws dots";
}

// Counts below 2 draw nothing. Otherwise the count is cut to 16 per pixel of the longer side and
// at most 65536: 16 x 50 = 800; 16 x 10000 would be 160000, cut to 65536; a 0 x 0 graph draws
// nothing; 1 x 1 cuts 100 to 16.
TEST(XYCurvesGraph, CountsThatDrawNothingOrAreBounded)
{
    for (int count : {0, 1, -5})
    {
        CXYGraph graph(50, 30);
        graph.Graphics().SetPositionsCount(count);
        CPrimitiveLogSurface surface;
        graph.Graphics().Draw(surface, nullptr);
        EXPECT_EQ("", surface.Calls()) << count;
    }
    struct Row
    {
        int w, h, count;
        const char* calls;
    };
    for (const Row& row : {Row{50, 30, INT_MAX, "Points(800)"}, Row{10000, 20, INT_MAX, "Points(65536)"},
                           Row{0, 0, INT_MAX, ""}, Row{1, 1, 100, "Points(16)"}})
    {
        CXYGraph graph(row.w, row.h);
        graph.Graphics().SetPositionsCount(row.count);
        const auto start = std::chrono::steady_clock::now();
        CPrimitiveLogSurface surface;
        graph.Graphics().Draw(surface, nullptr);
        // Drawing must end within 10 seconds even when INT_MAX positions are asked.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "ended promptly";
        EXPECT_EQ(row.calls, surface.Calls()) << "16 per pixel of the longer side, at most 65536";
    }
}

// X is not finite for t < 0.5; of the 11 positions t = 0, 0.1 ... 1, the five below 0.5 are
// dropped and 6 are drawn, both as dots and as an anti-aliased line.
TEST(XYCurvesGraph, PointsThatAreNotFiniteAreNotDrawn)
{
    for (float bad : {kNaN, kInf, -kInf})
    {
        CXYGraph graph(50, 30, [bad](float t) { return t < 0.5f ? bad : t; });
        graph.Graphics().SetPositionsCount(11);
        CPrimitiveLogSurface dots;
        graph.Graphics().Draw(dots, nullptr);
        EXPECT_EQ("Points(6)", dots.Calls()) << "t = 0.5 ... 1";
        graph.Graphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
        graph.Graphics().SetAntiAlias(true);
        CPrimitiveLogSurface line;
        graph.Graphics().Draw(line, nullptr);
        EXPECT_EQ("FPolyline(6)", line.Calls());
    }
    // Five positions t = 0, 0.25, 0.5, 0.75, 1 with x NaN at 0.5: the two points on each side form
    // two separate lines of 2.
    CXYGraph gap(
        50, 30, [](float t) { return t == 0.5f ? kNaN : t; }, [](float t) { return 1.0f - t; });
    gap.Graphics().SetPositionsCount(5);
    gap.Graphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
    CPrimitiveLogSurface surface;
    gap.Graphics().Draw(surface, nullptr);
    EXPECT_EQ("Polyline(2) Polyline(2)", surface.Calls()) << "the line breaks at the missing point";
}

// The expected values fit size x (zoom - 1) on the value axis: width 300 x (2 - 1) = 300, height
// 200 x (3 - 1) = 400, and after the resize 100 x (2 - 1) = 100.
TEST(XYCurvesGraph, ExtraPixelsFollowTheValueAxesZoomAndTheSize)
{
    CXYGraph graph(300, 200);
    CXYCurvesGraphics& g = graph.Graphics();
    CRecordingListener changed;
    g.GetChangedEvent().AddListener(&changed);
    EXPECT_EQ(0.0f, g.GetXExtraPixels());
    graph.widget.GetXViewer().GetYConfig().SetZoom(2);
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(300.0f, g.GetXExtraPixels());
    graph.widget.GetYViewer().GetYConfig().SetZoom(3);
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_EQ(400.0f, g.GetYExtraPixels());
    graph.widget.GetXViewer().GetXConfig().SetZoom(4);
    EXPECT_EQ(3, changed.GetCount()) << "any zoom of either viewer fires";
    EXPECT_EQ(300.0f, g.GetXExtraPixels()) << "but only the value axis counts";
    graph.widget.SetSize(C2DSize(100, 200));
    EXPECT_EQ(4, changed.GetCount());
    EXPECT_EQ(100.0f, g.GetXExtraPixels());
    g.GetChangedEvent().DetachListener(&changed);
}

// The first five setters pass the values the graphics start with, so none of them redraws; each of
// the next five changes a value and redraws once.
TEST(XYCurvesGraph, SettersRedrawOnlyOnARealChange)
{
    CXYGraph graph(40, 40);
    CXYCurvesGraphics& g = graph.Graphics();
    // The listener records each redraw, together with the rectangle it passes.
    TRecordingArgListener<const C2DRectangle&, C2DRectangle> redraw;
    g.GetRedrawEvent().AddListener(&redraw);
    g.SetColor(CRGBColor(0, 0, 0));
    g.SetPenStyle(0);
    g.SetGraphStyle(0);
    g.SetAntiAlias(false);
    g.SetPositionsCount(1024);
    EXPECT_EQ(0, redraw.GetCount());
    g.SetColor(CRGBColor(0, 9, 0));
    g.SetPenStyle(1);
    g.SetGraphStyle(1);
    g.SetAntiAlias(true);
    g.SetPositionsCount(20);
    EXPECT_EQ(5, redraw.GetCount());
    // Replacing a curve's value redraws, and so does an axis change of either viewer.
    graph.yCurve.SetValue(CLambdaFunction([](float t) { return t * t; }));
    EXPECT_EQ(6, redraw.GetCount()) << "a new value of either curve";
    graph.widget.GetXViewer().GetXConfig().SetReverse(true);
    EXPECT_EQ(7, redraw.GetCount()) << "an axis change of either viewer";
    g.GetRedrawEvent().DetachListener(&redraw);
}

} // namespace
