// The mouse-coordinates pad in a key window: plain pointer moves over it set x and y from the
// position (bottom left 0, top right 1) without a gesture, and nothing else changes them. The
// host finds a child strictly inside its rectangle, so the pad's edge pixels are reached with
// moves handed to the pad's mouse target; the rest is injected input.

#include "Tavro/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUITest::Drag;
using GUITest::InputStep;
using GUITest::MoveTo;
using GUITest::Press;
using GUITest::Release;
using GUITest::RightPress;
using GUITest::RightRelease;
using GUITest::Wheel;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;

// The value every test starts from: no position maps to it on the pads used here.
constexpr float kUntouched = 0.3333f;

// A white root 140 x 100 at (10, 10) of a 160 x 120 content; the pad at (20, 10) of the root.
class MouseCoordinatesTest : public GUITest::LightWidgetWindowTest
{
protected:
    MouseCoordinatesTest() : LightWidgetWindowTest({160, 120}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        Describe(x, kFloatType, 0.0f, 1.0f, "", "X");
        Describe(y, kFloatType, 0.0f, 1.0f, "", "Y");
        x.SetValue(kUntouched);
        y.SetValue(kUntouched);
        root = GUIWidgetsTest::WhiteRoot(C2DSize(140, 100));
        pad = std::make_unique<CGUIParamMouseCoordinates>(x, y);
        pad->SetPosition(C2DPoint(20, 10));
        root->AddChild(pad.get(), 0);
        ASSERT_TRUE(HostTree(*root));
    }
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        pad.reset();
        root.reset();
    }

    // The size set as the skin builder does, on the pad's graphics.
    void SetPadSize(int width, int height) { pad->GetGraphics()->SetSize(C2DSize(width, height)); }
    // The pointer enters the pad at (1, 1), then moves on to a point of it.
    void HoverTo(int px, int py)
    {
        InjectOnPad(MoveTo(1, 1));
        InjectOnPad(MoveTo(px, py));
    }
    // A step at a point of the pad.
    void InjectOnPad(InputStep step)
    {
        step.x += 20;
        step.y += 10;
        Inject(step);
    }

    CCaptureParam x;
    CCaptureParam y;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::unique_ptr<CGUIParamMouseCoordinates> pad;
};

struct MoveCase
{
    const char* name;
    int width, height;
    int px, py;
    float x, y; // kUntouched: unchanged
};

class MouseCoordinatesMoveTest : public MouseCoordinatesTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MouseCoordinatesMoveTest, APointerMoveMapsThePosition)
{
    const MoveCase& c = GetParam();
    SetPadSize(c.width, c.height);
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    pad->GetMouseTarget()->OnMouseMove(GUIWidgetsTest::CTestMouseEvent(C2DPoint(c.px, c.py)));
    EXPECT_FLOAT_EQ(c.x, x.GetValue());
    EXPECT_FLOAT_EQ(c.y, y.GetValue());
    EXPECT_EQ("", xGestures.Take()) << "pointer moves make no gesture";
    EXPECT_EQ("", yGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
}

INSTANTIATE_TEST_SUITE_P(Table, MouseCoordinatesMoveTest,
                         ::testing::Values(MoveCase{"BottomLeft", 101, 51, 0, 50, 0.0f, 0.0f},
                                           MoveCase{"TopRight", 101, 51, 100, 0, 1.0f, 1.0f},
                                           MoveCase{"Inside", 101, 51, 25, 40, 0.25f, 0.2f},
                                           MoveCase{"RightEdge", 101, 51, 101, 20, kUntouched, kUntouched},
                                           MoveCase{"BottomEdge", 101, 51, 50, 51, kUntouched, kUntouched},
                                           MoveCase{"LeftOfPad", 101, 51, -1, 20, kUntouched, kUntouched},
                                           MoveCase{"AbovePad", 101, 51, 50, -1, kUntouched, kUntouched},
                                           MoveCase{"OneColumn", 1, 51, 0, 0, kUntouched, 1.0f},
                                           MoveCase{"OneRow", 101, 1, 100, 0, 1.0f, kUntouched},
                                           MoveCase{"OnePixel", 1, 1, 0, 0, kUntouched, kUntouched},
                                           MoveCase{"NoSize", 0, 0, 0, 0, kUntouched, kUntouched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseCoordinatesTest, DragsClicksAndTheWheelChangeNothing)
{
    SetPadSize(101, 51);
    HoverTo(50, 25);
    const float x0 = x.GetValue();
    const float y0 = y.GetValue();
    EXPECT_FLOAT_EQ(0.5f, x0);
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    InjectOnPad(Press(10, 10));
    InjectOnPad(Drag(80, 40));
    InjectOnPad(Drag(200, 300));
    InjectOnPad(Release(90, 45));
    InjectOnPad(RightPress(70, 5));
    InjectOnPad(RightRelease(70, 5));
    InjectOnPad(Wheel(30, 30, 10000));
    InjectOnPad(Wheel(30, 30, -10000));
    EXPECT_FLOAT_EQ(x0, x.GetValue());
    EXPECT_FLOAT_EQ(y0, y.GetValue());
    EXPECT_EQ("", xGestures.Take());
    EXPECT_EQ("", yGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
}

TEST_F(MouseCoordinatesTest, InjectedMovesSetTheValuesAndLeavingKeepsTheLast)
{
    SetPadSize(101, 51);
    CGestureLog xGestures(x);
    InjectOnPad(MoveTo(60, 20));
    EXPECT_FLOAT_EQ(0.6f, x.GetValue());
    EXPECT_FLOAT_EQ(0.6f, y.GetValue());
    InjectOnPad(MoveTo(99, 1));
    EXPECT_FLOAT_EQ(0.99f, x.GetValue());
    EXPECT_FLOAT_EQ(0.98f, y.GetValue());
    InjectOnPad(MoveTo(130, 80));
    EXPECT_FLOAT_EQ(0.99f, x.GetValue());
    EXPECT_FLOAT_EQ(0.98f, y.GetValue());
    EXPECT_EQ("", xGestures.Take());
}

TEST_F(MouseCoordinatesTest, TheValuesPassThroughTheControlsConfiguration)
{
    SetPadSize(101, 51);
    Describe(x, kFloatType, -10.0f, 10.0f, "", "X");
    HoverTo(75, 50);
    EXPECT_FLOAT_EQ(5.0f, x.GetValue()) << "normalised 0.75 of -10..10";
    EXPECT_FLOAT_EQ(0.0f, y.GetValue());
}

} // namespace
