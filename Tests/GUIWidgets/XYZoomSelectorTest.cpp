// The XY zoom selector in a key window: the rubber band following a drag, the zoom and offsets
// written on the release (inclusive corners, clamped to the parameter range), the resets, the
// pointer moves that write X and Y, and pads too small to zoom. Every gesture is checked to end.

#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIXYZoomSelector;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
namespace Headless = Platform::Headless;

// A white root 221 x 221 at (10, 10) of a 241 x 241 content; the selector, 201 x 201, at
// (10, 10) of the root. X and Y 0..1 at 0.5; zooms 1..100 at 1; offsets 0..1 at 0 (the defaults
// at the minimum).
class XYZoomSelectorTest : public GUITest::LightWidgetWindowTest
{
protected:
    XYZoomSelectorTest() : LightWidgetWindowTest({241, 241}, C2DPoint(10, 10)) {}

    // The parameters are described and set before the selector is built over them, and HostTree
    // must succeed before any event is injected.
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        Describe(x, kFloatType, 0.0f, 1.0f, "", "X");
        Describe(y, kFloatType, 0.0f, 1.0f, "", "Y");
        Describe(xZoom, kFloatType, 1.0f, 100.0f, "", "X zoom");
        Describe(yZoom, kFloatType, 1.0f, 100.0f, "", "Y zoom");
        Describe(xOffset, kFloatType, 0.0f, 1.0f, "", "X offset");
        Describe(yOffset, kFloatType, 0.0f, 1.0f, "", "Y offset");
        // X and Y start in the middle of their 0..1 range.
        x.SetValue(0.5f);
        y.SetValue(0.5f);
        xZoom.SetValue(1.0f);
        yZoom.SetValue(1.0f);
        root = GUIWidgetsTest::WhiteRoot(C2DSize(221, 221));
        selector = std::make_unique<CGUIXYZoomSelector>(x, y, xZoom, xOffset, yZoom, yOffset);
        selector->SetPosition(C2DPoint(10, 10));
        selector->SetSize(C2DSize(201, 201));
        root->AddChild(selector.get(), 0);
        ASSERT_TRUE(HostTree(*root));
    }
    // The window is torn down first, while the widgets it hosts still exist; the selector then
    // goes before its parent root.
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        selector.reset();
        root.reset();
    }

    // px and py are selector coordinates; the 10 added is the selector's place in the root, and
    // Base converts the result for the window.
    void MouseOn(NSUInteger type, double px, double py, NSUInteger modifiers = 0)
    {
        Headless::InjectMouse(m_window, Base(10 + px, 10 + py), type, 1, modifiers, Headless::Delivery::Now);
    }
    // A press, a single drag and a release at the drag's point, as one gesture.
    void Select(C2DPoint from, C2DPoint to)
    {
        MouseOn(NSEventTypeLeftMouseDown, from.x, from.y);
        MouseOn(NSEventTypeLeftMouseDragged, to.x, to.y);
        MouseOn(NSEventTypeLeftMouseUp, to.x, to.y);
    }
    // The rubber band's rectangle; a hidden band has zero width and height.
    C2DRectangle Band() { return selector->GetSelectorGraphics().GetRectangle(); }

    CCaptureParam x, y, xZoom, yZoom, xOffset, yOffset;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::unique_ptr<CGUIXYZoomSelector> selector;
};

// ---- the release

struct ReleaseCase
{
    // The press and release points, an X zoom maximum put in before the gesture, and the expected
    // zooms and offsets.
    const char* name;
    C2DPoint press, release;
    float maxZoom;
    float zx, zy, ox, oy;
};

class XYZoomSelectorReleaseTest : public XYZoomSelectorTest, public ::testing::WithParamInterface<ReleaseCase>
{
};

// The gesture logs exist before the press, so each sees its parameter's begin and end.
TEST_P(XYZoomSelectorReleaseTest, TheReleaseZoomsOntoTheBand)
{
    const ReleaseCase& c = GetParam();
    xZoom.GetParamInfo().SetMaxValue(c.maxZoom);
    CGestureLog gestures[] = {CGestureLog(xZoom), CGestureLog(yZoom), CGestureLog(xOffset), CGestureLog(yOffset)};
    Select(c.press, c.release);
    EXPECT_NEAR(c.zx, xZoom.GetValue(), 1e-5);
    EXPECT_NEAR(c.zy, yZoom.GetValue(), 1e-5);
    EXPECT_NEAR(c.ox, xOffset.GetValue(), 1e-5);
    EXPECT_NEAR(c.oy, yOffset.GetValue(), 1e-5);
    for (CGestureLog& log : gestures)
    {
        EXPECT_EQ("begin end", log.Take()) << "one gesture per parameter from press to release";
        EXPECT_TRUE(log.IsBalanced());
    }
    EXPECT_EQ(0, Band().cx) << "the release hides the band";
    EXPECT_EQ(0, Band().cy);
}

// The zoom is the pad's 201 pixels over the band's inclusive width: 201 / 100 = 2.01, 201 / 101 =
// 1.990099, 201 / 4 = 50.25, 201 / 99 = 2.030303. The Y offset runs against the screen rows: the
// bottom band 100..200 gives 0 and the top band 1..99 gives 0.988. A click without a drag leaves
// zoom 1 and offset 0.
INSTANTIATE_TEST_SUITE_P(
    Table, XYZoomSelectorReleaseTest,
    ::testing::Values(
        ReleaseCase{"Drag50To149", C2DPoint(50, 50), C2DPoint(149, 149), 100.0f, 2.01f, 2.01f, 0.5f, 0.5f},
        ReleaseCase{"ClickWithoutDrag", C2DPoint(80, 80), C2DPoint(80, 80), 100.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        // Columns 6..9 and rows 50..150.
        ReleaseCase{"Leftward10To5", C2DPoint(10, 50), C2DPoint(5, 150), 100.0f, 50.25f, 1.990099f, 0.0306599f,
                    0.494975f},
        // A zoom clamped by its range keeps the request's event; the offset follows the clamped zoom.
        ReleaseCase{"LeftwardZoomClamped", C2DPoint(10, 50), C2DPoint(5, 150), 2.0f, 2.0f, 1.990099f, 0.0f, 0.494975f},
        // Clamped to the last pixel 200: columns and rows 100..200.
        ReleaseCase{"ReleasedFarOutside", C2DPoint(100, 100), C2DPoint(400, 400), 100.0f, 1.990099f, 1.990099f, 1.0f,
                    0.0f},
        // Clamped to 0, a leftward and upward band: columns and rows 1..99.
        ReleaseCase{"ReleasedAboveLeft", C2DPoint(100, 100), C2DPoint(-15, -15), 100.0f, 2.030303f, 2.030303f,
                    0.0122794f, 0.9877207f}),
    [](const auto& info) { return std::string(info.param.name); });

// The band is not clamped to the pad: from (50, 50) to (300, 120) it is 300 - 50 + 1 = 251 wide
// and 120 - 50 + 1 = 71 high. Back to (45, 40), leftward and upward, it covers columns 46..49 and
// rows 41..49.
TEST_F(XYZoomSelectorTest, TheBandFollowsThePointerUnclampedAndInclusive)
{
    MouseOn(NSEventTypeLeftMouseDown, 50, 50);
    C2DRectangle band = Band();
    EXPECT_EQ(50, band.x);
    EXPECT_EQ(1, band.cx) << "the press point alone is 1 x 1";
    MouseOn(NSEventTypeLeftMouseDragged, 300, 120);
    band = Band();
    EXPECT_EQ(50, band.x);
    EXPECT_EQ(50, band.y);
    EXPECT_EQ(251, band.cx);
    EXPECT_EQ(71, band.cy);
    MouseOn(NSEventTypeLeftMouseDragged, 45, 40);
    band = Band();
    EXPECT_EQ(46, band.x) << "leftward: both end columns are left out";
    EXPECT_EQ(4, band.cx);
    EXPECT_EQ(41, band.y);
    EXPECT_EQ(9, band.cy);
    // The release ends the gesture the press began.
    MouseOn(NSEventTypeLeftMouseUp, 45, 40);
}

// The picture is compared mid-drag, while the blue band is shown, and only then is the gesture
// released.
TEST_F(XYZoomSelectorTest, TheBandMatchesItsPicture)
{
    selector->GetSelectorGraphics().GetRectangleGraphics().SetColor(CRGBColor(0, 0, 200));
    MouseOn(NSEventTypeLeftMouseDown, 50, 60);
    MouseOn(NSEventTypeLeftMouseDragged, 149, 119);
    EXPECT_TRUE(WindowMatchesGolden("XYZoomSelectorBand", Tavro::Test::kExactGolden));
    MouseOn(NSEventTypeLeftMouseUp, 149, 119);
}

// ---- resets

TEST_F(XYZoomSelectorTest, ARightClickAndAnOptionClickResetTheFourInOneGestureEach)
{
    // Pass 0 resets with the right button and pass 1 with an Option left click; each pass moves
    // all four values away from their defaults first and logs its own gestures.
    for (int way = 0; way < 2; ++way)
    {
        xZoom.SetValue(4.0f);
        yZoom.SetValue(3.0f);
        xOffset.SetValue(0.25f);
        yOffset.SetValue(0.75f);
        CGestureLog gestures[] = {CGestureLog(xZoom), CGestureLog(yZoom), CGestureLog(xOffset), CGestureLog(yOffset)};
        if (way == 0)
        {
            MouseOn(NSEventTypeRightMouseDown, 70, 70);
            // With the right button the gestures stay open from the press until the release.
            EXPECT_TRUE(xZoom.IsCaptured()) << "held until the release";
            MouseOn(NSEventTypeRightMouseUp, 70, 70);
        }
        else
        {
            MouseOn(NSEventTypeLeftMouseDown, 70, 70, NSEventModifierFlagOption);
            MouseOn(NSEventTypeLeftMouseUp, 70, 70, NSEventModifierFlagOption);
        }
        EXPECT_FLOAT_EQ(1.0f, xZoom.GetValue()) << way;
        EXPECT_FLOAT_EQ(1.0f, yZoom.GetValue()) << way;
        EXPECT_FLOAT_EQ(0.0f, xOffset.GetValue()) << way;
        EXPECT_FLOAT_EQ(0.0f, yOffset.GetValue()) << way;
        for (CGestureLog& log : gestures)
        {
            EXPECT_EQ("begin end", log.Take()) << way;
            EXPECT_TRUE(log.IsBalanced());
        }
    }
}

// ---- pointer moves and small pads

TEST_F(XYZoomSelectorTest, PointerMovesWriteOnlyXAndY)
{
    // Moving with no button down writes only X and Y. On the 201-pixel pad the last pixel is 200,
    // so column 50 gives 50 / 200 = 0.25, and row 150, counted upward, gives (200 - 150) / 200 =
    // 0.25.
    CGestureLog zoomGestures(xZoom);
    Inject(GUITest::MoveTo(10 + 150, 10 + 150));
    Inject(GUITest::MoveTo(10 + 50, 10 + 150));
    EXPECT_FLOAT_EQ(0.25f, x.GetValue());
    EXPECT_FLOAT_EQ(0.25f, y.GetValue());
    EXPECT_FLOAT_EQ(1.0f, xZoom.GetValue());
    EXPECT_EQ("", zoomGestures.Take());
}

class XYZoomSelectorSmallTest : public XYZoomSelectorTest, public ::testing::WithParamInterface<C2DSize>
{
};

TEST_P(XYZoomSelectorSmallTest, ATooSmallPadZoomsNothingAndEndsItsGestures)
{
    // The pad is resized before the gesture; the sizes tried are 1 x 201, 201 x 1, 0 x 0 and 1 x
    // 1.
    selector->SetSize(GetParam());
    CGestureLog gestures[] = {CGestureLog(xZoom), CGestureLog(yZoom), CGestureLog(xOffset), CGestureLog(yOffset)};
    // The pad takes the mouse only inside its size: the events go to its mouse control.
    auto* mouse = selector->GetMouseTarget();
    using CEvent = GUIWidgetsTest::CTestMouseEvent;
    mouse->OnLeftButtonDown(CEvent(C2DPoint(0, 0), true));
    mouse->OnMouseDrag(CEvent(C2DPoint(40, 40), true));
    mouse->OnLeftButtonUp(CEvent(C2DPoint(40, 40)));
    // Nothing is zoomed, yet each of the four parameters still gets one begin and end, and the
    // band is hidden again.
    EXPECT_FLOAT_EQ(1.0f, xZoom.GetValue());
    EXPECT_FLOAT_EQ(1.0f, yZoom.GetValue());
    EXPECT_FLOAT_EQ(0.0f, xOffset.GetValue());
    for (CGestureLog& log : gestures)
    {
        EXPECT_EQ("begin end", log.Take());
        EXPECT_TRUE(log.IsBalanced());
    }
    EXPECT_EQ(0, Band().cx);
    EXPECT_EQ(0, Band().cy);
}

INSTANTIATE_TEST_SUITE_P(Sizes, XYZoomSelectorSmallTest,
                         ::testing::Values(C2DSize(1, 201), C2DSize(201, 1), C2DSize(0, 0), C2DSize(1, 1)));

} // namespace
