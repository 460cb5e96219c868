/*
 * Drives a parameter text control without a window by replaying synthetic mouse and key steps into
 * its targets. It checks the text colour for each look, the size the control shares with its text
 * drawer, its hit area, auto-sizing when the text grows and knob-style editing of the parameter. A
 * second fixture hosts the control in a key window so a double-click can open its dialog, and
 * checks that destroying the control with the dialog up closes the parameter's gesture. Each
 * fixture describes a float parameter 0..10 in ms, and the first also sets it to 5.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/PinnedFonts.h"
#include "Support/RecordingListener.h"
#include "SyntheticEvents.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIParamTextControl;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
using Tavro::GUI::IKeyEvent;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

class ParamTextControlTest : public ::testing::Test
{
protected:
    // Members are initialised before this body runs, so the control already exists when the
    // parameter is described and set; later expectations, such as the text "2.50 ms", show the
    // control following these changes.
    ParamTextControlTest()
    {
        Describe(param, kFloatType, 0.0f, 10.0f, "ms");
        param.SetValue(5.0f);
    }
    // The packed colour the text drawer currently uses, comparable with CRGBColor::Pack().
    uint32_t TextColor() { return control->GetTextGraphics().GetTextDrawer().GetTextColor(); }
    void Send(const std::vector<SStep>& steps)
    {
        // Feeds the steps, in order, straight into the control's own mouse and keyboard targets.
        Play(steps, *control->GetMouseTarget(), *control->GetKeyboardTarget());
    }

    CCaptureParam param;
    // Declared after param, so it is built after the parameter and destroyed before it.
    std::unique_ptr<CGUIParamTextControl> control = std::make_unique<CGUIParamTextControl>(param, false);
};

TEST_F(ParamTextControlTest, StartsInTheSystemTextColourThenFollowsTheLook)
{
    EXPECT_EQ(Tavro::GUI::GetSystemColor(0), TextColor());
    auto& graphics = control->GetTextGraphics();
    // Hover is not the current look, so its colour must not reach the drawer yet; setting Normal,
    // the current look, takes effect at once.
    graphics.SetStateTextColor(Look::Hover, CRGBColor{0, 0, 200});
    EXPECT_EQ(Tavro::GUI::GetSystemColor(0), TextColor()) << "another look's colour shows nothing yet";
    graphics.SetStateTextColor(Look::Normal, CRGBColor{10, 20, 30});
    EXPECT_EQ((CRGBColor{10, 20, 30}.Pack()), TextColor());
    graphics.SetStateTextColor(Look::Pushed, CRGBColor{200, 0, 0});
    // A left press makes the look Pushed, whose colour was set just before.
    Send({Down(1, 1)});
    EXPECT_EQ(Look::Pushed, control->GetLook().GetValue());
    EXPECT_EQ((CRGBColor{200, 0, 0}.Pack()), TextColor());
    Send({Up(1, 1)});
    EXPECT_EQ((CRGBColor{10, 20, 30}.Pack()), TextColor());
    // No colour was ever set for the disabled look, so the drawer gets 0.
    control->SetEnabled(false);
    EXPECT_EQ(0u, TextColor()) << "a look without a colour draws black";
    // Indexes outside the looks are ignored: neither call changes the disabled look's colour.
    graphics.SetStateTextColor(7, CRGBColor{1, 1, 1});
    graphics.SetStateTextColor(-1, CRGBColor{1, 1, 1});
    EXPECT_EQ(0u, TextColor());
}

TEST_F(ParamTextControlTest, AFirstLookChangeLeavesTheSystemColour)
{
    // Disabling with no look colour set gives 0 here as well, the same value the first test reads
    // for a look without a colour.
    control->SetEnabled(false);
    EXPECT_EQ(0u, TextColor());
}

TEST_F(ParamTextControlTest, SizeIsSharedAndClamped)
{
    auto& graphics = control->GetTextGraphics();
    Tavro::Tests::CEventLog log;
    Tavro::Tests::CRecordingListener sized("size", &log);
    graphics.GetSizeChangedEvent().AddListener(&sized);
    // A negative width is stored as 0, in the graphics and its text drawer alike, and the change
    // fires the size event once.
    graphics.SetSize(C2DSize(-5, 10));
    EXPECT_EQ(0, graphics.GetSize().cx);
    EXPECT_EQ(10, graphics.GetSize().cy);
    EXPECT_EQ(0, graphics.GetTextDrawer().GetSize().cx);
    EXPECT_EQ(10, graphics.GetTextDrawer().GetSize().cy);
    EXPECT_EQ("size", log.Joined());
    log.Clear();
    // (0, 10) equals the size clamped by the previous call.
    graphics.SetSize(C2DSize(0, 10));
    EXPECT_EQ("", log.Joined()) << "the same size fires nothing";
    // Detached before the local listener is destroyed, so the event keeps no pointer to it.
    graphics.GetSizeChangedEvent().DetachListener(&sized);
}

TEST_F(ParamTextControlTest, TheWholeRectangleTakesTheMouse)
{
    // Rebuilt with the second argument true; with it the graphics is transparent and still takes
    // every pixel of its 50 x 20 rectangle, corners included.
    control = std::make_unique<CGUIParamTextControl>(param, true);
    control->GetTextGraphics().SetSize(C2DSize(50, 20));
    EXPECT_TRUE(control->GetTextGraphics().HitTest({0, 0}));
    EXPECT_TRUE(control->GetTextGraphics().HitTest({49, 19}));
    EXPECT_TRUE(control->GetTextGraphics().IsTransparent());
}

TEST_F(ParamTextControlTest, AGrowingTextResizesTheGraphicsOnce)
{
    // Pinned fonts keep the measured text widths the same on every run.
    ASSERT_TRUE(Tavro::Test::PinFonts());
    auto& graphics = control->GetTextGraphics();
    graphics.GetTextDrawer().SetAutoSizeBoth(true);
    const int before = graphics.GetSize().cx;
    Tavro::Tests::CEventLog log;
    Tavro::Tests::CRecordingListener sized("size", &log);
    graphics.GetSizeChangedEvent().AddListener(&sized);
    // A longer unit lengthens the shown text; with auto-size on, the drawer grows and the graphics
    // follows it with a single size event.
    param.GetParamInfo().SetUnit("milliseconds");
    EXPECT_GT(graphics.GetSize().cx, before);
    EXPECT_EQ(graphics.GetTextDrawer().GetSize().cx, graphics.GetSize().cx);
    EXPECT_EQ("size", log.Joined());
    graphics.GetSizeChangedEvent().DetachListener(&sized);
}

TEST_F(ParamTextControlTest, EditsLikeTheKnob)
{
    CGestureLog gestures(param);
    // 100 pixels span the whole 0..10 range, so one pixel is 0.1.
    control->SetPixelRange(100);
    // Dragging up 50 pixels from 5 gives 5 + 50 * 0.1 = 10.
    Send({Down(5, 100), DragTo(5, 50), Up(5, 50)});
    EXPECT_NEAR(10.0f, param.GetValue(), 1e-4f) << "50 of 100 pixels from the middle";
    // The down key and one wheel step down each lower the value; together they take it from 10 to
    // 9.8.
    Send({KeyDown(IKeyEvent::kDown), KeyUp(IKeyEvent::kDown), WheelBy(-1)});
    EXPECT_NEAR(9.8f, param.GetValue(), 1e-4f);
    // A right press resets the parameter, here to 0.
    Send({RightDown(), RightUp()});
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    control->SetHorizontal(true);
    // Horizontal now: the 25 pixels to the right count, 25 * 0.1 = 2.5 from 0, and the 80 upward
    // are ignored.
    Send({Down(0, 0), DragTo(25, -80), Up(25, -80)});
    EXPECT_NEAR(2.5f, param.GetValue(), 1e-4f);
    // Five gestures, one each for the drag, the key, the wheel, the right-click and the horizontal
    // drag, and every one ended.
    EXPECT_EQ("begin end begin end begin end begin end begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_STREQ("2.50 ms", control->GetTextViewer().GetValue()) << "the description's own format";
}

// The dialog needs the key window.
class ParamTextControlDialogTest : public GUITest::LightWidgetWindowTest
{
protected:
    ParamTextControlDialogTest() : LightWidgetWindowTest(CGSize{300, 200}, {20, 30}) {}
    // The parameter gets the title "Depth" before the control is built on it, and the 60 x 20 size
    // puts the double-click at (3, 3) inside the control.
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        Describe(param, kFloatType, 0.0f, 10.0f, "ms", "Depth");
        control = std::make_unique<CGUIParamTextControl>(param, false);
        control->GetTextGraphics().SetSize(C2DSize(60, 20));
        ASSERT_TRUE(HostTree(*control));
    }
    void TearDown() override
    {
        // The host goes first, then the control, and only then the window set up by the base
        // fixture.
        m_host.reset();
        control.reset();
        LightWidgetWindowTest::TearDown();
    }
    CCaptureParam param;
    std::unique_ptr<CGUIParamTextControl> control;
};

TEST_F(ParamTextControlDialogTest, DeletingItWithTheDialogOpenEndsTheGesture)
{
    CGestureLog gestures(param);
    // The double-click opens the dialog, which begins a gesture on the parameter.
    Play({DoubleClick(3, 3)}, *control->GetMouseTarget(), *control->GetKeyboardTarget());
    ASSERT_NE(nullptr, control->GetMouseControl().GetDialog());
    EXPECT_EQ("begin", gestures.Take());
    // Destroying the host and the control with the dialog still open must end that gesture.
    m_host.reset();
    control.reset();
    EXPECT_EQ("end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

} // namespace
