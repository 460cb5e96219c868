/*
 * Tests a multi-image parameter button driven by synthetic mouse and key steps, checking the
 * parameter's final value and the begin/end gestures the button emits. A table of step sequences
 * covers clicking through positions with and without looping, fine steps with shift held, resets
 * to the default, and presses that end outside the button. Separate tests show that disabling,
 * destroying or losing focus while pushed still closes the gesture. They also show that the
 * displayed frame follows the value.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "SyntheticEvents.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Tavro::DataModel::GUIWidgets::CGUIImageParamButton;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;

// A button with `positions` images on a 0..1 parameter, driven through the widget's own input
// targets (so the pointer-over flag follows the enter and leave steps).
struct SButtonRow
{
    // Used as the test name and as the printed value.
    const char* name;
    // The images count given to the knob graphics. Zero and negative counts act as one.
    int positions;
    // The parameter value before the steps are played.
    float start;
    std::vector<SStep> steps;
    float expected;
    // The gesture log expected after the steps, one word per begin or end.
    const char* gestures;
    bool loop = true;
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const SButtonRow& row, std::ostream* out)
{
    *out << row.name;
}

class ButtonStepping : public ::testing::TestWithParam<SButtonRow>
{
};

// The parameter runs 0..1 with default 0.5, which is where resets land. With five positions, one
// step is 0.25. The internal targets are used so that Enter and Leave steps move the pointer-over
// flag.
TEST_P(ButtonStepping, EndsWithTheValueAndBalancedGestures)
{
    const SButtonRow& row = GetParam();
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    param.GetParamInfo().SetDefaultValue(0.5f);
    param.SetValue(row.start);
    CGUIImageParamButton button(param);
    button.GetKnobGraphics().SetImagesCount(row.positions);
    button.SetLoop(row.loop);
    CGestureLog gestures(param);
    Play(row.steps, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_NEAR(row.expected, param.GetValue(), 1e-6f);
    EXPECT_EQ(row.gestures, gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_FALSE(button.GetUserControl().IsPushed());
}

// One click with the pointer inside at (2, 2).
const std::vector<SStep> kClick = {Enter(2, 2), Down(2, 2), Up(2, 2)};

// A single Enter followed by count press-release pairs. Example: Clicks(2) is Enter, Down, Up,
// Down, Up.
std::vector<SStep> Clicks(int count)
{
    std::vector<SStep> steps = {Enter(2, 2)};
    for (int i = 0; i < count; ++i)
    {
        steps.push_back(Down(2, 2));
        steps.push_back(Up(2, 2));
    }
    return steps;
}

// Worked values: from 0.6, a click with five positions rises to the next position, 0.75. Shift
// steps by 0.025, a tenth of 0.25. Releasing outside logs a gesture but no step. The d key resets
// without any gesture, and D does nothing.
const SButtonRow kButtonRows[] = {
    {"TwoPositionsOffToOn", 2, 0.0f, kClick, 1.0f, "begin end"},
    {"TwoPositionsOnToOff", 2, 1.0f, kClick, 0.0f, "begin end"},
    {"TwoPositionsTwoClicksBack", 2, 0.0f, Clicks(2), 0.0f, "begin end begin end"},
    {"FivePositionsLoopsAtTheEnd", 5, 1.0f, kClick, 0.0f, "begin end"},
    {"FivePositionsStopsWithoutLoop", 5, 1.0f, kClick, 1.0f, "begin end", false},
    {"FivePositionsFromBetween", 5, 0.6f, kClick, 0.75f, "begin end"},
    {"FivePositionsThreeClicks", 5, 0.0f, Clicks(3), 0.75f, "begin end begin end begin end"},
    {"DoubleClickStepsTwice",
     5,
     0.0f,
     {Enter(2, 2), Down(2, 2), Up(2, 2), Up(2, 2), DoubleClick(2, 2)},
     0.5f,
     "begin end begin end"},
    {"ReleaseOutsideStepsNothing", 5, 0.0f, {Enter(2, 2), Down(2, 2), Leave(), Up(50, 50)}, 0.0f, "begin end"},
    {"BackInsideStepsOnce",
     5,
     0.0f,
     {Enter(2, 2), Down(2, 2), Leave(), Enter(2, 2), Up(2, 2)},
     0.25f,
     "begin end begin end"},
    {"NegativeImagesCountActsAsOne", -5, 0.3f, kClick, 0.3f, "begin end"},
    {"OnePositionNeverSteps", 1, 0.0f, kClick, 0.0f, "begin end"},
    {"OptionClickResets", 5, 0.0f, {Enter(2, 2), Down(2, 2, kOptionHeld), Up(2, 2)}, 0.5f, "begin end"},
    {"RightClickResets", 5, 0.0f, {Enter(2, 2), RightDown(), RightUp()}, 0.5f, "begin end"},
    {"RightClickWhilePushedKeepsThePush",
     5,
     0.0f,
     {Enter(2, 2), Down(2, 2), RightDown(), RightUp(), Up(2, 2)},
     0.75f,
     "begin end"},
    {"ShiftClickStepsFinely",
     5,
     0.0f,
     {Enter(2, 2), Down(2, 2, kShiftHeld), Up(2, 2, kShiftHeld)},
     0.025f,
     "begin end"},
    {"ReturnKeyStepsOnRelease", 5, 0.0f, {KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)}, 0.25f, "begin end"},
    {"ArrowKeyStepsOnce",
     5,
     0.25f,
     {KeyDown(IKeyEvent::kDown), KeyDown(IKeyEvent::kDown), KeyUp(IKeyEvent::kDown)},
     0.5f,
     "begin end"},
    {"LowerDResets", 5, 0.0f, {CharDown('d'), CharUp('d')}, 0.5f, ""},
    {"UpperDIsNotTheButtons", 5, 0.0f, {CharDown('D'), CharUp('D')}, 0.0f, ""},
    {"ImagesCountZeroActsAsOne", 0, 0.0f, kClick, 0.0f, "begin end"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ButtonStepping, ::testing::ValuesIn(kButtonRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Disabling switches the look from Pushed to Disabled. A release delivered through the public
// targets must still end the gesture and clear the push.
TEST(ButtonPush, DisablingWhilePushedStillEndsTheGesture)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamButton button(param);
    button.GetKnobGraphics().SetImagesCount(2);
    CGestureLog gestures(param);
    Play({Enter(2, 2), Down(2, 2)}, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_EQ(Tavro::DataModel::GUIWidgets::PushableWidget::Pushed, button.GetLook().GetValue());
    button.SetEnabled(false);
    EXPECT_EQ(Tavro::DataModel::GUIWidgets::PushableWidget::Disabled, button.GetLook().GetValue());
    Play({Up(2, 2)}, *button.GetMouseTarget(), *button.GetKeyboardTarget());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_FALSE(button.GetLook().IsPushed());
}

// A Return press pushes the button. Its destruction at the end of the inner scope must emit the
// matching end.
TEST(ButtonPush, DeletingThePushedButtonEndsTheGesture)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGestureLog gestures(param);
    {
        CGUIImageParamButton button(param);
        Play({KeyDown(IKeyEvent::kReturn)}, *button.GetMouseTarget(), *button.GetKeyboardTarget());
    }
    EXPECT_EQ("begin end", gestures.Take());
}

// Focus loss ends the gesture without a step. A later Return release finds no push, so it logs
// nothing and leaves the value at 0.
TEST(ButtonPush, LosingTheFocusWithAKeyHeldReleasesWithoutAStep)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamButton button(param);
    button.GetKnobGraphics().SetImagesCount(2);
    CGestureLog gestures(param);
    Play({KeyDown(IKeyEvent::kReturn)}, *button.GetMouseTarget(), *button.GetKeyboardTarget());
    Tavro::GUI::Private::CDummyEvent lost;
    button.GetKeyboardTarget()->OnFocusLost(lost);
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_FALSE(button.GetLook().IsPushed());
    Play({KeyUp(IKeyEvent::kReturn)}, *button.GetMouseTarget(), *button.GetKeyboardTarget());
    EXPECT_EQ("", gestures.Take());
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
}

// The frame is the value's position index: 0.75 * (5 - 1) = 3.
TEST(ButtonPush, TheFrameIsThePosition)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamButton button(param);
    button.GetKnobGraphics().SetImagesCount(5);
    param.SetValue(0.75f);
    EXPECT_EQ(3, button.GetKnobGraphics().GetCurrentFrame());
}

} // namespace
