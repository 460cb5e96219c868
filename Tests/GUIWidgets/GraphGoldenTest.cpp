// Reviewed pictures of the graph widgets composed as a skin would lay them out, drawn through
// the light widgets' recursive drawing: an integer curve over a curve grid (exact), and an
// anti-aliased curve, an XY graph and rulers with pinned fonts.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"

#include <gtest/gtest.h>

#include <cmath>

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::Graphics::CRGBColor;
using Tavro::GUI::LightWidgets::CGraphicsLightWidget;
using namespace Tavro::DataModel::GUIWidgets;
using namespace Tavro::Tests;

namespace {

// A white background widget of the given size (children borrowed).
std::unique_ptr<CGraphicsLightWidget> Background(int w, int h)
{
    auto* drawer = new Tavro::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false);
    // The fill covers the whole canvas, so every pixel not drawn by a child is white.
    drawer->SetSize(C2DSize(w, h));
    return std::make_unique<CGraphicsLightWidget>(drawer, 1);
}

float Wave(float x)
{
    // Wave(0)=0.5, Wave(0.25)=0.5+0.4*0.875=0.85 and Wave(0.75)=0.5-0.4*0.625=0.25. The amplitude
    // never exceeds 0.4, so values stay between 0.1 and 0.9.
    return 0.5f + 0.4f * std::sin(6.2831853f * x) * (1.0f - 0.5f * x);
}

void Place(Tavro::GUI::CLightWidget& root, Tavro::GUI::CLightWidget& child, int x, int y, int w, int h)
{
    child.SetPosition(C2DPoint(x, y));
    child.SetSize(C2DSize(w, h));
    // Children are added in the order Place is called.
    root.AddChild(&child, 0);
}

TEST(GraphGolden, IntegerCurveOverACurveGrid)
{
    CCaptureCurve curve;
    DescribeCurve(curve, Wave, 0.5f);
    auto root = Background(200, 100);
    CGUICurveGridViewer grid(curve);
    // The grid uses 11 x positions and 5 y positions.
    grid.GetViewer().GetXConfig().SetPositionsCount(11);
    grid.GetViewer().GetYConfig().SetPositionsCount(5);
    grid.GetGridGraphics().SetColor(CRGBColor(170, 170, 170));
    grid.GetGridGraphics().SetSubdivColor(CRGBColor(225, 225, 225));
    grid.GetGridGraphics().SetOriginColor(CRGBColor(200, 60, 60));
    grid.GetGridGraphics().SetXSubdivCount(1);
    grid.GetGridGraphics().SetYSubdivCount(3);
    CGUICurveViewer line(curve);
    line.GetCurveGraphics().SetColor(CRGBColor(20, 60, 200));
    CGUICurveViewer bars(curve);
    // The bars sample 21 x positions, twice as dense as the grid's 11.
    bars.GetViewer().GetXConfig().SetPositionsCount(21);
    bars.GetCurveGraphics().SetGraphStyle(1);
    bars.GetCurveGraphics().SetColor(CRGBColor(40, 160, 40));
    Place(*root, grid, 0, 0, 200, 100);
    Place(*root, bars, 0, 0, 200, 100);
    Place(*root, line, 0, 0, 200, 100);

    // The canvas has the root's size, so the picture covers exactly the composed widgets.
    CCanvas canvas(200, 100);
    root->GetRecursiveGraphics()->Draw(canvas.Surface(), nullptr);
    CGImageRef image = canvas.Image();
    // An exact golden, unlike the anti-aliased test below.
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "GraphCurveOverGrid", Tavro::Test::kExactGolden));
    CGImageRelease(image);
    // The root outlives grid, bars and line, which are destroyed first, so their addresses are
    // removed from it before that happens.
    root->RemoveAllChildren();
}

TEST(GraphGolden, AntiAliasedCurveXYGraphAndRulers)
{
    // The rulers draw text, so the fonts are pinned before anything is drawn.
    ASSERT_TRUE(Tavro::Test::PinFonts());
    CCaptureCurve curve;
    DescribeCurve(
        curve, [](float x) { return Wave(x / 10.0f); }, 0.5f);
    Describe(curve.GetCurveInfo().GetWritableXInfo(), kFloatType, 0, 10, 0);
    CCaptureCurve lissajousX;
    // x runs 3 cycles and y runs 2, both between 0.05 and 0.95, tracing a 3:2 figure.
    DescribeCurve(lissajousX, [](float t) { return 0.5f + 0.45f * std::sin(6.2831853f * 3.0f * t); });
    CCaptureCurve lissajousY;
    DescribeCurve(lissajousY, [](float t) { return 0.5f + 0.45f * std::cos(6.2831853f * 2.0f * t); });

    auto root = Background(240, 160);
    CGUIYCurveRuler yRuler(curve);
    yRuler.GetViewer().GetYConfig().SetPositionsCount(5);
    yRuler.GetRulerGraphics().SetMargin(0);
    CGUIXCurveRuler xRuler(curve);
    xRuler.GetViewer().GetXConfig().SetPositionsCount(3);
    xRuler.GetRulerGraphics().SetColor(CRGBColor(60, 60, 60));
    xRuler.GetRulerGraphics().SetMargin(0);
    CGUICurveViewer graph(curve);
    graph.GetCurveGraphics().SetAntiAlias(true);
    graph.GetCurveGraphics().SetColor(CRGBColor(200, 40, 40));
    CXYCurvesViewer xy(lissajousX, lissajousY);
    xy.GetCurvesGraphics().SetAntiAlias(true);
    xy.GetCurvesGraphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
    // 400 positions give about 133 samples per x cycle and 200 per y cycle.
    xy.GetCurvesGraphics().SetPositionsCount(400);
    xy.GetCurvesGraphics().SetColor(CRGBColor(30, 90, 180));
    // The ruler and the graph share y=10 and height 101, so their rows line up.
    Place(*root, yRuler, 0, 10, 40, 101);
    Place(*root, graph, 44, 10, 130, 101);
    // The x ruler sits under the graph with the same x of 44 and width of 130.
    Place(*root, xRuler, 44, 120, 130, 20);
    // The XY graph ends at 236, inside the 240-wide root.
    Place(*root, xy, 180, 10, 56, 56);

    CCanvas canvas(240, 160);
    root->GetRecursiveGraphics()->Draw(canvas.Surface(), nullptr);
    CGImageRef image = canvas.Image();
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "GraphAntiAliasedPlots", Tavro::Test::kAntiAliasedGolden));
    CGImageRelease(image);
    // Detaches the children before the locals are destroyed, as in the first test.
    root->RemoveAllChildren();
}

} // namespace
