// The image joystick in a key window: the thumb placed by x and y inside the margins, redraws,
// the pixel ranges following the travel, the scratch-pad input taken on the thumb only, and a
// joystick without z or without a thumb. Every gesture is checked to end.

#include "Tavro/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GUITest::CGestureLog;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageParamJoystick;
using Tavro::DataModel::GUIWidgets::CImageJoystickGraphics;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
namespace Headless = Platform::Headless;


// A white root 140 x 140 at (10, 10) of a 160 x 160 content; the joystick, 100 x 100 with
// margins 10 and a red 20 x 20 thumb for every look, at (20, 20) of the root, on x, y, z (0..1,
// default 0) at 0.5 each.
class ImageJoystickTest : public GUITest::LightWidgetWindowTest
{
protected:
    // The root sits at (10, 10) of a 160 x 160 content, so the joystick's top-left corner is at
    // (20, 20) of the root, and MouseOn adds exactly that offset before calling Base.
    ImageJoystickTest() : LightWidgetWindowTest({160, 160}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        // All three parameters are described as 0..1 floats and set to 0.5 before the joystick is
        // built, so every test starts with the thumb centred.
        for (CCaptureParam* param : {&x, &y, &z})
        {
            Describe(*param, kFloatType, 0.0f, 1.0f, "", "P");
            param->SetValue(0.5f);
        }
        root = GUIWidgetsTest::WhiteRoot(C2DSize(140, 140));
        joystick = std::make_unique<CGUIImageParamJoystick>(x, y, z);
        joystick->SetPosition(C2DPoint(20, 20));
        // withThumb is read here, so a subclass must set it before calling this SetUp.
        if (withThumb)
        {
            thumb = Tavro::Test::FlatPicture(C2DSize(20, 20), CRGBColor(200, 0, 0));
            // Every look gets the same red picture, so the goldens do not depend on which look is
            // shown.
            for (int look = 0; look < CImageJoystickGraphics::kLookCount; ++look)
                Graphics().SetAlphaImage(look, *thumb, nullptr, 255);
        }
        Graphics().SetHMargin(10);
        Graphics().SetVMargin(10);
        // The size is set after the margins. At 100 x 100 with margins of 10, each axis has 80
        // pixels of travel. At 0.5 the thumb's corner is at 10 + 40 - 10 = 40 on both axes, half
        // of the 20-pixel thumb being subtracted.
        joystick->SetSize(C2DSize(100, 100));
        root->AddChild(joystick.get(), 0);
        // An ASSERT in SetUp stops the test before its body runs if the tree cannot be hosted.
        ASSERT_TRUE(HostTree(*root));
    }
    void TearDown() override
    {
        // The base is torn down first. Then the joystick is destroyed while the root that lists it
        // as a child still exists; resetting an already-empty joystick, as left by the deletion
        // test, does nothing.
        LightWidgetWindowTest::TearDown();
        joystick.reset();
        root.reset();
    }

    CImageJoystickGraphics& Graphics() { return joystick->GetJoystickGraphics(); }

    // A mouse event at a point of the joystick.
    void MouseOn(NSUInteger type, double px, double py, NSInteger clicks = 1)
    {
        Headless::InjectMouse(m_window, Base(20 + px, 20 + py), type, clicks, 0, Headless::Delivery::Now);
    }
    void KeyPress(char16_t key)
    {
        // Both the key-down and the key-up carry the same character as text and as unmodified
        // text.
        for (NSUInteger type : {NSEventTypeKeyDown, NSEventTypeKeyUp})
            Headless::InjectKey(m_window, std::u16string(1, key), std::u16string(1, key), type, 0,
                                Headless::Delivery::Now);
    }

    bool withThumb = true;
    CCaptureParam x;
    CCaptureParam y;
    CCaptureParam z;
    // The thumb picture is owned by the fixture, so it lives as long as the joystick that was
    // given it.
    std::unique_ptr<Tavro::Graphics::ISharedImage> thumb;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::unique_ptr<CGUIImageParamJoystick> joystick;
};

// ---- the thumb's place

struct ThumbCase
{
    const char* name;
    float x, y;
    int left, top;
};

class ImageJoystickThumbTest : public ImageJoystickTest, public ::testing::WithParamInterface<ThumbCase>
{
};

TEST_P(ImageJoystickThumbTest, TheThumbSitsAtTheValuesInsideTheMargins)
{
    const ThumbCase& c = GetParam();
    x.SetValue(c.x);
    y.SetValue(c.y);
    const C2DPoint p = Graphics().GetThumbPosition();
    EXPECT_EQ(c.left, p.x);
    EXPECT_EQ(c.top, p.y);
    EXPECT_TRUE(WindowMatchesGolden(std::string("ImageJoystick") + c.name, Tavro::Test::kExactGolden));
}

// The y value grows upward. With 80 pixels of travel, y = 0 puts the thumb's top at 10 + 80 - 10 =
// 80, and y = 1 puts it at 0.
INSTANTIATE_TEST_SUITE_P(Table, ImageJoystickThumbTest,
                         ::testing::Values(ThumbCase{"Centre", 0.5f, 0.5f, 40, 40},
                                           ThumbCase{"BottomLeft", 0.0f, 0.0f, 0, 80},
                                           ThumbCase{"TopRight", 1.0f, 1.0f, 80, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageJoystickTest, AValueChangeRedrawsTheOldAndTheNewThumb)
{
    std::vector<Tavro::Core::C2DRectangle> rectangles;
    Tavro::Core::TIArgEventProvider<const Tavro::Core::C2DRectangle&>& redraw = Graphics().GetRedrawEvent();
    struct CCollect : Tavro::Core::TIArgCommand<const Tavro::Core::C2DRectangle&>
    {
        explicit CCollect(std::vector<Tavro::Core::C2DRectangle>& into) : m_into(into) {}
        void Execute(const Tavro::Core::C2DRectangle& r) override { m_into.push_back(r); }
        std::vector<Tavro::Core::C2DRectangle>& m_into;
    } collect(rectangles);
    // The listener is attached only around the single change, so only that change's rectangles are
    // collected.
    redraw.AddListener(&collect);
    x.SetValue(1.0f);
    redraw.DetachListener(&collect);
    // Moving x from 0.5 to 1 gives exactly two rectangles: first the old thumb at (40, 40), then
    // the new one at (80, 40), each the thumb's 20 x 20.
    ASSERT_EQ(2u, rectangles.size());
    EXPECT_EQ(40, rectangles[0].x);
    EXPECT_EQ(40, rectangles[0].y);
    EXPECT_EQ(80, rectangles[1].x);
    EXPECT_EQ(40, rectangles[1].y);
    EXPECT_EQ(20, rectangles[1].cx);
    EXPECT_EQ(20, rectangles[1].cy);
}

TEST_F(ImageJoystickTest, AnUnchangedMarginFiresAndRedrawsNothing)
{
    Tavro::Tests::CEventLog log;
    Tavro::Tests::CRecordingListener margins("margins", &log);
    Tavro::Tests::CRecordingListener invalidated("invalidated", &log);
    Graphics().GetMarginsChangedEvent().AddListener(&margins);
    joystick->GetInvalidateEvent().AddListener(&invalidated);
    // Setting a margin to the value it already has must fire neither the margins event nor an
    // invalidation. The log stays empty until the real change to 20, which fires the margins event
    // before the invalidation.
    Graphics().SetHMargin(10);
    Graphics().SetVMargin(10);
    EXPECT_EQ("", log.Joined());
    Graphics().SetHMargin(20);
    EXPECT_EQ("margins invalidated", log.Joined());
    Graphics().GetMarginsChangedEvent().DetachListener(&margins);
    joystick->GetInvalidateEvent().DetachListener(&invalidated);
}

TEST_F(ImageJoystickTest, ResizingKeepsTheValuesAndTheRangesFollowTheTravel)
{
    EXPECT_EQ(80, joystick->GetMouseControl().GetXPixelRange());
    EXPECT_EQ(80, joystick->GetMouseControl().GetYPixelRange());
    // At 200 x 120 with margins of 10, the travel is 180 x 100. The unchanged 0.5 places the thumb
    // at 10 + 90 - 10 and 10 + 50 - 10.
    joystick->SetSize(C2DSize(200, 120));
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    const C2DPoint p = Graphics().GetThumbPosition();
    EXPECT_EQ(10 + 90 - 10, p.x);
    EXPECT_EQ(10 + 50 - 10, p.y);
    EXPECT_EQ(180, joystick->GetMouseControl().GetXPixelRange());
    EXPECT_EQ(100, joystick->GetMouseControl().GetYPixelRange());
    // A vertical margin of 30 leaves 120 - 2 x 30 = 60 pixels of travel.
    Graphics().SetVMargin(30);
    EXPECT_EQ(60, joystick->GetMouseControl().GetYPixelRange());
}

TEST_F(ImageJoystickTest, ADragFromTheThumbAcrossHalfTheTravelMovesByAHalf)
{
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    // The press at (50, 50) falls on the thumb, which spans 40..60 on each axis at 0.5.
    MouseOn(NSEventTypeLeftMouseDown, 50, 50);
    MouseOn(NSEventTypeLeftMouseDragged, 70, 50);
    // The pointer moves 40 pixels right in total, a half of the 80-pixel travel, so x goes from
    // 0.5 to 1. It moves 20 pixels up, a quarter, so y goes to 0.75.
    MouseOn(NSEventTypeLeftMouseDragged, 90, 30);
    EXPECT_FLOAT_EQ(1.0f, x.GetValue());
    EXPECT_FLOAT_EQ(0.75f, y.GetValue());
    // The arrow key arrives between the last drag and the release. It must leave x still captured
    // and add no gesture of its own to either log.
    KeyPress(NSRightArrowFunctionKey);
    EXPECT_TRUE(x.IsCaptured()) << "a key-up ends only the gesture its key began";
    MouseOn(NSEventTypeLeftMouseUp, 90, 30);
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_EQ("begin end", yGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
    const C2DPoint p = Graphics().GetThumbPosition();
    // At x = 1 the thumb's left is 10 + 80 - 10 = 80. At y = 0.75 its top is 10 + 20 - 10 = 20.
    EXPECT_EQ(80, p.x) << "the thumb followed the pointer";
    EXPECT_EQ(20, p.y);
}

TEST_F(ImageJoystickTest, AClickOffTheThumbIsNotTaken)
{
    CGestureLog xGestures(x);
    // (15, 15) lies inside the margin area but outside the thumb, so the press starts no gesture
    // and the drag moves nothing.
    MouseOn(NSEventTypeLeftMouseDown, 15, 15);
    MouseOn(NSEventTypeLeftMouseDragged, 60, 15);
    MouseOn(NSEventTypeLeftMouseUp, 60, 15);
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_EQ("", xGestures.Take());
}

TEST_F(ImageJoystickTest, WithoutZTheWheelAndPlusChangeNothingAndNoDialogOpens)
{
    // With z disabled and fine editing disabled, neither the wheel, the '+' key, a double-click on
    // the thumb nor 'E' may change z, open a dialog or leave z captured.
    joystick->GetZControl().SetEnabled(false);
    joystick->SetFineEditEnabled(false);
    joystick->SetFocus(true);
    // The wheel goes straight to Base, so (70, 70) of the root is the joystick's point (50, 50),
    // on the thumb.
    Headless::InjectWheel(m_window, Base(70, 70), 3, 0, Headless::Delivery::Now);
    KeyPress(u'+');
    MouseOn(NSEventTypeLeftMouseDown, 50, 50, 1);
    MouseOn(NSEventTypeLeftMouseUp, 50, 50, 1);
    // A press and release with a click count of 2 after a single click makes a double-click.
    MouseOn(NSEventTypeLeftMouseDown, 50, 50, 2);
    MouseOn(NSEventTypeLeftMouseUp, 50, 50, 2);
    KeyPress(u'E');
    EXPECT_FLOAT_EQ(0.5f, z.GetValue());
    EXPECT_EQ(nullptr, joystick->GetMouseControl().GetDialog());
    EXPECT_EQ(nullptr, joystick->GetKeyboardControl().GetDialog());
    EXPECT_FALSE(z.IsCaptured());
}

TEST_F(ImageJoystickTest, DeletingTheJoystickWithItsDialogOpenEndsTheGesture)
{
    CGestureLog zGestures(z);
    MouseOn(NSEventTypeLeftMouseDown, 50, 50, 1);
    MouseOn(NSEventTypeLeftMouseUp, 50, 50, 1);
    // With fine editing left at its default, the double-click on the thumb opens the mouse
    // control's dialog and begins a z gesture that stays open while the dialog is up.
    MouseOn(NSEventTypeLeftMouseDown, 50, 50, 2);
    MouseOn(NSEventTypeLeftMouseUp, 50, 50, 2);
    ASSERT_NE(nullptr, joystick->GetMouseControl().GetDialog());
    EXPECT_EQ("begin", zGestures.Take());
    // The joystick is detached from the root before it is destroyed, so the root never lists a
    // destroyed child. Destroying the joystick must end the gesture the open dialog began.
    root->RemoveChild(joystick.get());
    joystick.reset();
    EXPECT_EQ("end", zGestures.Take());
    EXPECT_TRUE(zGestures.IsBalanced());
}

TEST_F(ImageJoystickTest, MarginsLargerThanTheJoystickFreezeTheDrag)
{
    // Margins of 80 and 200 exceed half of the 100-pixel size, so the travels are -60 and -300.
    // The mouse ranges clamp to 0, while the thumb's place still follows the negative travel.
    Graphics().SetHMargin(80);
    Graphics().SetVMargin(200);
    EXPECT_EQ(0, joystick->GetMouseControl().GetXPixelRange());
    EXPECT_EQ(0, joystick->GetMouseControl().GetYPixelRange());
    // Travels -60 and -300 at 0.5: 80 + (int)(-29.5) - 10 and 200 + (int)(-149.5) - 10.
    const C2DPoint p = Graphics().GetThumbPosition();
    EXPECT_EQ(41, p.x);
    EXPECT_EQ(41, p.y);
}

class ImageJoystickWithoutThumbTest : public ImageJoystickTest
{
protected:
    void SetUp() override
    {
        // The flag is set before the base SetUp reads it, so no picture is given to any look.
        withThumb = false;
        ImageJoystickTest::SetUp();
    }
};

TEST_F(ImageJoystickWithoutThumbTest, NothingIsDrawnOrTakenButKeysStillMoveTheValues)
{
    // Without a picture, even the thumb's own corner is not hit, so the later drag from the centre
    // starts nothing.
    EXPECT_FALSE(Graphics().HitTest(Graphics().GetThumbPosition()));
    CGestureLog xGestures(x);
    MouseOn(NSEventTypeLeftMouseDown, 50, 50);
    MouseOn(NSEventTypeLeftMouseDragged, 90, 50);
    MouseOn(NSEventTypeLeftMouseUp, 90, 50);
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    joystick->SetFocus(true);
    // Keys still work once the joystick has focus. One arrow press moves x by one pixel of the
    // 80-pixel travel, 1 / 80 = 0.0125. That press is the only gesture in the log.
    KeyPress(NSRightArrowFunctionKey);
    EXPECT_FLOAT_EQ(0.5125f, x.GetValue()) << "one pixel of the 80-pixel travel";
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_TRUE(WindowMatchesGolden("ImageJoystickWithoutThumb", Tavro::Test::kExactGolden));
}

} // namespace
