// The rulers: where each label goes (horizontal and vertical, margins, centred text), the
// order they are drawn in (the default's first, then upward, then downward), the counts that
// draw nothing or are bounded, the origin put back for the children, sizing and redraws.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/PinnedFonts.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CTextDrawer.h"
#include "Tavro/Graphics/IFont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIRuler;
using Tavro::DataModel::GUIWidgets::CGUIRulerGraphics;
using Tavro::DataModel::GUIWidgets::CGUIXCurveRuler;
using Tavro::DataModel::GUIWidgets::CGUIYCurveRuler;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;
using namespace Tavro::Tests;
using Tavro::Test::PinFonts;

namespace {

// A ruler on a parameter 0..4 (labels "0.00" to "4.00", one digit before the point) of the
// given default and type.
struct CRuler
{
    // The comma operator describes info before the widget is built on it; info is declared first,
    // so it exists by then. Labels start uncentred so they sit at their exact positions.
    CRuler(int w, int h, float defaultValue = 2, int positions = 5, int type = kIntType)
        : widget((Describe(info, type, 0, 4, defaultValue), info))
    {
        widget.SetSize(C2DSize(w, h));
        widget.GetConfig().SetPositionsCount(positions);
        Graphics().SetTextCentered(false);
    }
    CGUIRulerGraphics& Graphics() { return widget.GetRulerGraphics(); }

    CParamInfo info;
    CGUIRuler widget;
};

// The first character of each label (the integer it shows).
std::string Digits(const CTextLogSurface& surface)
{
    // An empty label shows as '?', so it still takes its place in the string.
    std::string digits;
    for (const std::string& text : surface.texts)
        digits += text.empty() ? '?' : text[0];
    return digits;
}

TEST(Ruler, HorizontalLabelsFromTheDefaultOutward)
{
    ASSERT_TRUE(PinFonts());
    // A width of 101 gives a drawing length of 100, so the five positions fall at 0, 25, 50, 75
    // and 100.
    CRuler ruler(101, 20);
    CTextLogSurface surface;
    ruler.Graphics().Draw(surface, nullptr);
    EXPECT_EQ("23410", Digits(surface)) << "the middle first, then rightward, then leftward";
    EXPECT_EQ("0.00 ", surface.texts.back()) << "the low end reads 0, never -0";
    // Values 2, 3, 4, 1, 0 in drawing order, 25 pixels per unit.
    EXPECT_EQ((std::vector<int>{50, 75, 100, 25, 0}), surface.Xs());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), surface.Ys()) << "hanging from the top edge";
    EXPECT_EQ(0u, surface.Depth());
    EXPECT_EQ(C2DPoint(0, 0), surface.GetOrigin()) << "the origin is put back";
}

TEST(Ruler, CentredLabelsMoveByHalfTheirWidth)
{
    ASSERT_TRUE(PinFonts());
    CRuler ruler(101, 20);
    // Centred, with a margin of 5 on each side.
    ruler.Graphics().SetTextCentered(true);
    ruler.Graphics().SetMargin(5);
    CTextLogSurface surface;
    ruler.Graphics().Draw(surface, nullptr);
    ASSERT_EQ(5u, surface.places.size());
    // L = 101 - 1 - 10 = 90: positions at 5 + 0, 23 (R(22.5)), 45, 68 (R(67.5)), 90.
    const std::vector<int> ends = {50, 73, 95, 28, 5};
    // Each label's x lies left of its position, by at most 25.
    for (size_t i = 0; i < ends.size(); ++i)
    {
        const int x = surface.Xs()[i];
        EXPECT_LT(x, ends[i]) << i;
        EXPECT_GE(x, ends[i] - 25) << "about half a label's width left of " << ends[i];
    }
    EXPECT_EQ(surface.Xs()[0] - 50, surface.Xs()[2] - 95) << "every label by the same half width";
}

TEST(Ruler, VerticalLabelsRiseFromTheBottomEdge)
{
    ASSERT_TRUE(PinFonts());
    CRuler ruler(30, 101);
    // Orientation 1 is vertical: labels are placed along y, counted up from the bottom edge.
    ruler.Graphics().SetOrientation(1);
    CTextLogSurface surface;
    ruler.Graphics().Draw(surface, nullptr);
    EXPECT_EQ("23410", Digits(surface));
    // y = H - m - r(v): position 1 at 1, position 0 at H itself, below the drawer (kept as
    // the layout asks for; centred text puts its middle there).
    EXPECT_EQ((std::vector<int>{51, 26, 1, 76, 101}), surface.Ys());
    for (int x : surface.Xs())
        EXPECT_EQ(surface.Xs()[0], x) << "right-aligned: every label of one digit at the same x";
    // Every label starts left of the ruler's last column.
    EXPECT_LT(surface.Xs()[0], 29);

    ruler.Graphics().SetTextCentered(true);
    ruler.Graphics().SetMargin(3);
    CTextLogSurface centred;
    ruler.Graphics().Draw(centred, nullptr);
    ASSERT_EQ(5u, centred.places.size());
    // L = 101 - 1 - 6 = 94: y = 98 - r(v), every label lifted by the same half height.
    const int lift = 98 - 47 - centred.Ys()[0];
    const std::vector<int> offsets = {47, 71, 94, 24, 0};
    for (size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(98 - offsets[i] - lift, centred.Ys()[i]) << i;
    EXPECT_GT(lift, 0);
}

TEST(Ruler, DefaultAtTheMinimumLabelsOnlyTheRange)
{
    ASSERT_TRUE(PinFonts());
    // With the default at the minimum 0 and three positions, nothing lies below the default, so
    // only the upward walk draws.
    CRuler ruler(101, 20, 0, 3);
    CTextLogSurface surface;
    ruler.Graphics().Draw(surface, nullptr);
    EXPECT_EQ((std::vector<int>{0, 50, 100}), surface.Xs()) << "positions 0, 0.5 and 1 only";
}

TEST(Ruler, CountsThatDrawNothingOrAreBounded)
{
    ASSERT_TRUE(PinFonts());
    {
        // A single position gives no spacing to lay labels on.
        CRuler ruler(101, 20, 2, 1);
        CTextLogSurface surface;
        ruler.Graphics().Draw(surface, nullptr);
        EXPECT_TRUE(surface.texts.empty()) << "one position";
    }
    {
        // -1 positions on a float parameter is the continuous case; a width of 1 leaves no length
        // to draw along.
        CRuler ruler(1, 20, 2, -1, kFloatType);
        CTextLogSurface surface;
        ruler.Graphics().Draw(surface, nullptr);
        EXPECT_TRUE(surface.texts.empty()) << "continuous, 1 pixel wide";
    }
    {
        CRuler ruler(9, 20, 2, -1, kFloatType);
        CTextLogSurface surface;
        ruler.Graphics().Draw(surface, nullptr);
        EXPECT_EQ(9u, surface.texts.size()) << "continuous: one label per pixel of the width";
    }
    // INT_MAX positions must neither hang nor draw without bound: the count is capped at 16 per
    // pixel, so a width of 0 allows at most one label.
    for (int w : {0, 200})
    {
        CRuler ruler(w, 20, 2, INT_MAX);
        const auto start = std::chrono::steady_clock::now();
        CTextLogSurface surface;
        ruler.Graphics().Draw(surface, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "ended promptly";
        EXPECT_LE(surface.texts.size(), size_t(16 * w + 1)) << "at most 16 labels per pixel";
    }
    {
        CRuler ruler(101, 20, 2, 5);
        // Zoomed a millionfold with an offset, the default lies far outside the visible range, and
        // the drawing must not step all the way from it.
        ruler.widget.GetConfig().SetZoom(1e6f);
        ruler.widget.GetConfig().SetOffset(1);
        CTextLogSurface surface;
        ruler.Graphics().Draw(surface, nullptr);
        EXPECT_LE(surface.texts.size(), 20u) << "a default far outside the view is not walked to";
    }
}

TEST(Ruler, ChildrenAreNotDisplacedByTheLabels)
{
    ASSERT_TRUE(PinFonts());
    CRuler ruler(101, 20);
    // A 4 x 4 green child at (60, 10) on the ruler.
    auto* drawer = new Tavro::Graphics::CColorDrawer(CRGBColor(0, 255, 0), true);
    drawer->SetSize(C2DSize(4, 4));
    auto* child = new Tavro::GUI::LightWidgets::CGraphicsLightWidget(drawer, 1);
    child->SetPosition(C2DPoint(60, 10));
    ruler.widget.AddChild(child, 1);
    CCanvas canvas(101, 20);
    ruler.widget.GetRecursiveGraphics()->Draw(canvas.Surface(), nullptr);
    // Row 12 and column 61 both cross the child; green at exactly 60..63 and 10..13 shows the
    // label drawing left the origin in place for the child.
    EXPECT_EQ((std::vector<int>{60, 61, 62, 63}), canvas.ColumnsOf(12, 0x00FF00));
    EXPECT_EQ((std::vector<int>{10, 11, 12, 13}), canvas.RowsOf(61, 0x00FF00));
}

TEST(Ruler, FitHeightToLabelAndRedraws)
{
    ASSERT_TRUE(PinFonts());
    // Only 3 high: fitting grows the height to the label's and keeps the width.
    CRuler ruler(101, 3);
    CGUIRulerGraphics& g = ruler.Graphics();
    g.FitHeightToLabel();
    EXPECT_EQ(101, ruler.widget.GetSize().cx);
    EXPECT_GT(ruler.widget.GetSize().cy, 8) << "the label's height";

    TRecordingArgListener<const C2DRectangle&, C2DRectangle> redraw;
    g.GetRedrawEvent().AddListener(&redraw);
    // These equal the current values (CRuler already made the text uncentred), so no redraw fires.
    g.SetMargin(0);
    g.SetOrientation(0);
    g.SetTextCentered(false);
    g.SetColor(CRGBColor(0, 0, 0));
    EXPECT_EQ(0, redraw.GetCount()) << "the current values";
    // Each of the four changes redraws once.
    g.SetMargin(2);
    g.SetOrientation(1);
    g.SetTextCentered(true);
    g.SetColor(CRGBColor(0, 0, 200));
    EXPECT_EQ(4, redraw.GetCount());
    Tavro::Core::TValue<const char*> text("x");
    Tavro::Graphics::CTextDrawer fontSource(text);
    // The font redraws even when the same font is set again, so two sets add two.
    g.SetFont(*fontSource.GetFont());
    g.SetFont(*fontSource.GetFont());
    EXPECT_EQ(6, redraw.GetCount()) << "the font redraws on every set";
    // A change to the viewer configuration reaches the graphics as one more redraw.
    ruler.widget.GetConfig().SetReverse(true);
    EXPECT_EQ(7, redraw.GetCount()) << "a configuration change redraws";
    g.GetRedrawEvent().DetachListener(&redraw);
}

TEST(Ruler, CurveRulersLabelTheirAxis)
{
    ASSERT_TRUE(PinFonts());
    CCaptureCurve curve;
    // An identity curve; only its axes' descriptions matter to the rulers.
    DescribeCurve(curve, [](float x) { return x; });
    // An x axis of 0..4 and a y axis of 0..2, both with default 0, so labels run upward from the
    // minimum.
    Describe(curve.GetCurveInfo().GetWritableXInfo(), kIntType, 0, 4, 0);
    Describe(curve.GetCurveInfo().GetWritableYInfo(), kIntType, 0, 2, 0);
    CGUIXCurveRuler x(curve);
    CGUIYCurveRuler y(curve);
    x.SetSize(C2DSize(101, 20));
    y.SetSize(C2DSize(20, 101));
    EXPECT_EQ(0, x.GetRulerGraphics().GetOrientation());
    EXPECT_EQ(1, y.GetRulerGraphics().GetOrientation());
    x.GetRulerGraphics().SetTextCentered(false);
    y.GetRulerGraphics().SetTextCentered(false);
    CTextLogSurface xs;
    x.GetRulerGraphics().Draw(xs, nullptr);
    EXPECT_EQ("01234", Digits(xs));
    EXPECT_EQ((std::vector<int>{0, 25, 50, 75, 100}), xs.Xs());
    CTextLogSurface ys;
    y.GetRulerGraphics().Draw(ys, nullptr);
    EXPECT_EQ("012", Digits(ys));
    // Values 0, 1 and 2 sit at 0, 50 and 100 on a length of 100, measured up from the bottom: y =
    // 101, 51, 1.
    EXPECT_EQ((std::vector<int>{101, 51, 1}), ys.Ys());
}

} // namespace
