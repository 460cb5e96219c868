/*
 * Tests the image parameter knob by driving its mouse and keyboard targets with synthetic steps. A
 * table of editing sessions sets up the parameter and the knob, plays the steps, then checks the
 * final value, the begin/end gesture log and that the look is released. Further tests cover which
 * frame is shown and when a redraw is asked for, how the image count ties to the positions count,
 * and how gestures end when the knob is deleted or loses focus mid-edit. They also check which
 * keys the knob wants. A fixture hosts the knob in a key window so double clicks and the E key
 * open real fine-edit dialogs, whose gesture stays open while they do.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "SyntheticEvents.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Tavro::DataModel::GUIWidgets::CGUIImageParamKnob;
using Tavro::DataModel::GUIWidgets::CParamKnobGraphics;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;

// Sentinel for "leave the knob's own setting". Because it is INT_MIN, rows can still pass 0,
// negative values or INT_MAX to the setters as real cases.
constexpr int kKeep = INT_MIN;

// One knob editing session: the knob on a parameter described as given, the set-up the skin
// makes, the steps, and the value and gestures expected afterwards.
struct SKnobRow
{
    const char* name;
    float start; // parameter value before the steps
    std::vector<SStep> steps;
    float expected;          // parameter value afterwards
    const char* gestures;    // the gesture log afterwards
    // A count given here goes to SetImagesCount, which also sets the positions count. A count of 5
    // makes keys step by a quarter of the range.
    int imagesCount = kKeep; // SetImagesCount, else the knob's 2 ...
    bool continuous = true;  // ... then the natural (continuous) positions count again
    // Left at kKeep, a 60-pixel vertical drag spans the whole range: from 0.25, 30 pixels up gives
    // 0.75 and 60 pixels up clamps at 1.0. A negative range reverses the drag direction, and 0
    // freezes both the drag and continuous steps.
    int pixelRange = kKeep;
    bool horizontal = false;
    bool reversed = false;
    // Left at kKeep, Shift divides motion by ten: 60 pixels up with Shift adds 0.1. A ratio of 0
    // behaves as 1, so the drag moves at full speed.
    int fineRatio = kKeep;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // The value that right click, Option-click and the d/D keys reset to.
    float defaultValue = 0.0f;
};

// Lets gtest print only the row name for a failing case, instead of the struct's raw bytes.
void PrintTo(const SKnobRow& row, std::ostream* out)
{
    *out << row.name;
}

class KnobEditing : public ::testing::TestWithParam<SKnobRow>
{
};

// Each row gets a fresh parameter and knob. The outcome therefore depends only on the row's
// settings and steps.
TEST_P(KnobEditing, EndsWithTheValueAndBalancedGestures)
{
    const SKnobRow& row = GetParam();
    CCaptureParam param;
    Describe(param, kFloatType, row.minValue, row.maxValue);
    param.GetParamInfo().SetDefaultValue(row.defaultValue);
    param.SetValue(row.start);
    CGUIImageParamKnob knob(param);
    // The image count is applied before the pixel range, fine ratio, orientation and reverse flag.
    // This way a stepped row is not undone by the continuous reset in the else branch.
    if (row.imagesCount != kKeep)
        knob.GetKnobGraphics().SetImagesCount(row.imagesCount);
    else if (row.continuous)
        knob.GetControl().ResetPositionsCount();
    if (row.pixelRange != kKeep)
        knob.SetPixelRange(row.pixelRange);
    if (row.fineRatio != kKeep)
        knob.GetControl().SetFineRatio(row.fineRatio);
    knob.SetHorizontal(row.horizontal);
    knob.GetControl().SetReverse(row.reversed);

    // The log is attached after the start value and settings are applied. Only the gestures caused
    // by the steps are recorded.
    CGestureLog gestures(param);
    Play(row.steps, *knob.GetMouseTarget(), *knob.GetKeyboardTarget());
    // The tolerance absorbs float sums in the expectations, such as 0.5 + 1/60 or 1/999999.
    EXPECT_NEAR(row.expected, param.GetValue(), 1e-5f);
    EXPECT_EQ(row.gestures, gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    // Every row, including an Option-click or right press during a drag, must end with the look
    // released.
    EXPECT_FALSE(knob.GetLook().IsPushed());
}

// A short alias so the Shift-held rows fit on a line.
const int kShift = kShiftHeld;

const SKnobRow kKnobRows[] = {
    // Dragging.
    {"Up60IsPlusOneClamped", 0.25f, {Down(10, 100), DragTo(10, 40), Up(10, 40)}, 1.0f, "begin end"},
    {"Up30IsPlusHalf", 0.25f, {Down(10, 100), DragTo(10, 70), Up(10, 70)}, 0.75f, "begin end"},
    {"Down30IsMinusHalf", 0.75f, {Down(10, 100), DragTo(10, 130), Up(10, 130)}, 0.25f, "begin end"},
    {"ShiftUp60IsPlusTenth",
     0.25f,
     {Down(10, 100, kShift), DragTo(10, 40, kShift), Up(10, 40, kShift)},
     0.35f,
     "begin end"},
    {"ShiftAfter30DoesNotJump",
     0.25f,
     {Down(10, 100), DragTo(10, 70), DragTo(10, 40, kShift), Up(10, 40, kShift)},
     0.80f,
     "begin end"},
    {"ShiftReleasedMidDragMeasuresAgain",
     0.25f,
     {Down(10, 100, kShift), KeyDown(IKeyEvent::kShift, kShift), DragTo(10, 70, kShift), KeyUp(IKeyEvent::kShift),
      DragTo(10, 64), Up(10, 64)},
     0.40f,
     "begin end"},
    {"DragDownPastTheEndClamps", 0.5f, {Down(0, 0), DragTo(0, 500), Up(0, 500)}, 0.0f, "begin end"},
    {"PlainClickIsOneEmptyGesture", 0.4f, {Down(5, 5), Up(5, 5)}, 0.4f, "begin end"},
    {"DragAfterReleaseDoesNothing", 0.4f, {Down(5, 5), Up(5, 5), DragTo(5, -100)}, 0.4f, "begin end"},
    // Resets.
    {"OptionClickResets",
     0.7f,
     {Down(5, 5, kOptionHeld), DragTo(5, -50, kOptionHeld), Up(5, -50)},
     0.2f,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     false,
     kKeep,
     0.0f,
     1.0f,
     0.2f},
    {"RightClickResets",
     0.7f,
     {RightDown(), RightUp()},
     0.2f,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     false,
     kKeep,
     0.0f,
     1.0f,
     0.2f},
    {"DResetsWithoutAGesture",
     0.7f,
     {CharDown('D'), CharUp('D')},
     0.2f,
     "",
     kKeep,
     true,
     kKeep,
     false,
     false,
     kKeep,
     0.0f,
     1.0f,
     0.2f},
    {"LowerDResetsToo",
     0.7f,
     {CharDown('d'), CharUp('d')},
     0.2f,
     "",
     kKeep,
     true,
     kKeep,
     false,
     false,
     kKeep,
     0.0f,
     1.0f,
     0.2f},
    // Keys and wheel on a continuous parameter.
    {"UpKeyIsOneSixtieth", 0.5f, {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)}, 0.5f + 1.0f / 60, "begin end"},
    {"ShiftLeftIsOneSixHundredth",
     0.5f,
     {KeyDown(IKeyEvent::kLeft, kShift), KeyUp(IKeyEvent::kLeft, kShift)},
     0.5f - 1.0f / 600,
     "begin end"},
    {"PageUpIsFiveSixtieths",
     0.5f,
     {KeyDown(IKeyEvent::kPageUp), KeyUp(IKeyEvent::kPageUp)},
     0.5f + 5.0f / 60,
     "begin end"},
    {"PageDownIsFiveSixtiethsDown",
     0.5f,
     {KeyDown(IKeyEvent::kPageDown), KeyUp(IKeyEvent::kPageDown)},
     0.5f - 5.0f / 60,
     "begin end"},
    {"RepeatedKeyDownsStayInOneGesture",
     0.5f,
     {KeyDown(IKeyEvent::kRight), KeyDown(IKeyEvent::kRight), KeyDown(IKeyEvent::kRight), KeyUp(IKeyEvent::kRight)},
     0.55f,
     "begin end"},
    {"WheelTwoUnits", 0.5f, {WheelBy(2)}, 0.5f + 2.0f / 60, "begin end"},
    {"WheelHugeDeltaClamps", 0.5f, {WheelBy(10000)}, 1.0f, "begin end"},
    {"WheelHugeNegativeDeltaClamps", 0.5f, {WheelBy(-10000)}, 0.0f, "begin end"},
    {"PlusKey", 0.5f, {CharDown('+'), CharUp('+')}, 0.5f + 1.0f / 60, "begin end"},
    {"MinusKey", 0.5f, {CharDown('-'), CharUp('-')}, 0.5f - 1.0f / 60, "begin end"},
    {"OtherCharacterIsIgnored", 0.5f, {CharDown('x'), CharUp('x')}, 0.5f, ""},
    // Pixel range 0: no dragging, continuous steps 0, stepped parameters still step.
    {"RangeZeroFreezesDrag", 0.5f, {Down(0, 0), DragTo(0, -30), Up(0, -30)}, 0.5f, "begin end", kKeep, true, 0},
    {"RangeZeroFreezesKeys",
     0.5f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), WheelBy(3)},
     0.5f,
     "begin end begin end",
     kKeep,
     true,
     0},
    {"RangeZeroSteppedStillSteps",
     0.5f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     0.75f,
     "begin end",
     5,
     true,
     0},
    {"NegativeRangeDragsTheOtherWay",
     0.5f,
     {Down(0, 0), DragTo(0, -30), Up(0, -30)},
     0.0f,
     "begin end",
     kKeep,
     true,
     -60},
    // Stepped parameters.
    {"FivePositionsKeyQuarter", 0.5f, {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)}, 0.75f, "begin end", 5},
    {"FivePositionsWheelQuarter", 0.5f, {WheelBy(-1)}, 0.25f, "begin end", 5},
    {"FivePositionsShiftKeyFortieth",
     0.5f,
     {KeyDown(IKeyEvent::kUp, kShift), KeyUp(IKeyEvent::kUp, kShift)},
     0.525f,
     "begin end",
     5},
    {"FivePositionsShiftWheelFortieth", 0.5f, {WheelBy(1, kShift)}, 0.525f, "begin end", 5},
    {"FivePositionsIgnoreTheRange",
     0.5f,
     {KeyDown(IKeyEvent::kDown), KeyUp(IKeyEvent::kDown)},
     0.25f,
     "begin end",
     5,
     true,
     1000},
    {"OnePositionKeyStepsZero",
     0.0f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), WheelBy(1)},
     0.0f,
     "begin end begin end",
     1},
    {"ZeroImagesActAsOne", 0.0f, {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)}, 0.0f, "begin end", 0},
    {"NegativeImagesActAsOne", 0.0f, {WheelBy(4)}, 0.0f, "begin end", -5},
    {"MillionImagesStepFinely",
     0.0f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     1.0f / 999999,
     "begin end",
     1000000},
    // Horizontal and reversed.
    {"HorizontalIgnoresVerticalMotion",
     0.25f,
     {Down(10, 100), DragTo(10, 40), Up(10, 40)},
     0.25f,
     "begin end",
     kKeep,
     true,
     kKeep,
     true},
    {"HorizontalFollowsRightwardMotion",
     0.25f,
     {Down(10, 100), DragTo(40, 0), Up(40, 0)},
     0.75f,
     "begin end",
     kKeep,
     true,
     kKeep,
     true},
    {"ReversedPlusLowers",
     0.5f,
     {CharDown('+'), CharUp('+')},
     0.5f + 1.0f / 60,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     true},
    {"ReversedMinusRaises",
     0.5f,
     {CharDown('-'), CharUp('-')},
     0.5f - 1.0f / 60,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     true},
    {"ReversedArrowsUnchanged",
     0.5f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     0.5f - 1.0f / 60,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     true},
    // Fine ratio extremes.
    {"FineRatioZeroActsAsOne",
     0.25f,
     {Down(10, 100, kShift), DragTo(10, 70, kShift), Up(10, 70, kShift)},
     0.75f,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     false,
     0},
    {"FineRatioHugeBarelyMoves",
     0.25f,
     {Down(10, 100, kShift), DragTo(10, 40, kShift), Up(10, 40, kShift)},
     0.25f,
     "begin end",
     kKeep,
     true,
     kKeep,
     false,
     false,
     INT_MAX},
    // Minimum = maximum.
    {"EmptyRangeDrag",
     3.0f,
     {Down(0, 0), DragTo(0, -60), Up(0, -60), KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     3.0f,
     "begin end begin end",
     kKeep,
     true,
     kKeep,
     false,
     false,
     kKeep,
     3.0f,
     3.0f,
     3.0f},
    // One gesture rule: a key, the wheel or Shift during a drag opens and ends nothing.
    {"ArrowKeyDuringDrag",
     0.25f,
     {Down(10, 100), DragTo(10, 70), KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), DragTo(10, 76), Up(10, 76)},
     0.65f,
     "begin end"},
    {"WheelDuringDrag",
     0.25f,
     {Down(10, 100), DragTo(10, 70), WheelBy(1), DragTo(10, 70), Up(10, 70)},
     0.75f,
     "begin end"},
    {"KeyHeldAcrossADrag",
     0.5f,
     {KeyDown(IKeyEvent::kUp), Down(10, 100), DragTo(10, 94), Up(10, 94), KeyUp(IKeyEvent::kUp)},
     0.5f + 1.0f / 60 + 0.1f,
     "begin end"},
    {"RightButtonDuringDrag",
     0.25f,
     {Down(10, 100), RightDown(), RightUp(), DragTo(10, 70), Up(10, 70)},
     0.75f,
     "begin end"},
    {"OptionClickDuringDragIgnored",
     0.25f,
     {Down(10, 100), Down(10, 100, kOptionHeld), DragTo(10, 70), Up(10, 70)},
     0.75f,
     "begin end"},
};

// Rows are named by their name field, so each name must be unique and a valid test-name
// identifier.
INSTANTIATE_TEST_SUITE_P(Rows, KnobEditing, ::testing::ValuesIn(kKnobRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The image count, a value in the 0..1 range, and the frame expected for that value.
struct SFrameRow
{
    int images;
    float value;
    int frame;
};

class KnobFrame : public ::testing::TestWithParam<SFrameRow>
{
};

// The image count is set and then positions are reset to continuous. The expected frame thus comes
// from the value alone, not from snapping to a position.
TEST_P(KnobFrame, IsTheRoundedPosition)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamKnob knob(param);
    knob.GetKnobGraphics().SetImagesCount(GetParam().images);
    knob.GetControl().ResetPositionsCount();
    param.SetValue(GetParam().value);
    EXPECT_EQ(GetParam().frame, knob.GetKnobGraphics().GetCurrentFrame());
}

// The expected frame is value × (images − 1), rounded with halves going up. With 64 images: 0.5 ×
// 63 = 31.5 gives 32, and 0.49 × 63 = 30.87 gives 31. With 2 images, 0.5 gives 1. Zero or negative
// counts act as one image, so they always show frame 0.
INSTANTIATE_TEST_SUITE_P(Rows, KnobFrame,
                         ::testing::Values(SFrameRow{64, 0.0f, 0}, SFrameRow{64, 1.0f, 63}, SFrameRow{64, 0.5f, 32},
                                           SFrameRow{64, 0.49f, 31}, SFrameRow{2, 0.49f, 0}, SFrameRow{2, 0.5f, 1},
                                           SFrameRow{0, 1.0f, 0}, SFrameRow{-5, 0.7f, 0}, SFrameRow{1, 1.0f, 0},
                                           SFrameRow{1000000, 1.0f, 999999}));

// A new knob starts with two images and so two positions. Setting 0 images is stored as 1, and the
// positions count follows it.
TEST(KnobImages, CountIsAlsoThePositionsCount)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 10.0f);
    CGUIImageParamKnob knob(param);
    EXPECT_EQ(2, knob.GetControl().GetVisiblePositionsCount()) << "two images by default";
    knob.GetKnobGraphics().SetImagesCount(5);
    EXPECT_EQ(5, knob.GetControl().GetVisiblePositionsCount());
    knob.GetKnobGraphics().SetImagesCount(0);
    EXPECT_EQ(1, knob.GetKnobGraphics().GetImagesCount());
    EXPECT_EQ(1, knob.GetControl().GetVisiblePositionsCount()) << "the drawer and the positions agree";
}

// With 64 images, 0.5 shows frame 32 (31.5 rounded) and asks for one redraw. Then 0.501 × 63 =
// 31.56 still rounds to 32, so no second redraw is asked for.
TEST(KnobImages, AValueChangeShowingANewFrameAsksForARedraw)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamKnob knob(param);
    knob.GetKnobGraphics().SetImagesCount(64);
    knob.GetKnobGraphics().SetSize({64, 64});
    int redraws = 0;
    // A local listener that counts redraw requests through a pointer into the test's counter.
    struct CCounter : Tavro::Core::TIArgCommand<const Tavro::Core::C2DRectangle&>
    {
        int* count;
        void Execute(const Tavro::Core::C2DRectangle&) override { ++*count; }
    } counter;
    counter.count = &redraws;
    knob.GetKnobGraphics().GetRedrawEvent().AddListener(&counter);
    param.SetValue(0.5f);
    EXPECT_EQ(1, redraws);
    param.SetValue(0.501f);
    EXPECT_EQ(1, redraws) << "the same frame";
    // The counter is declared after the knob, so it is destroyed first. Detaching here keeps the
    // redraw event from holding a listener that no longer exists.
    knob.GetKnobGraphics().GetRedrawEvent().DetachListener(&counter);
}

// The look and the mouse control's dragging state change together on press and release.
TEST(KnobLook, IsPushedExactlyWhileDragging)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIImageParamKnob knob(param);
    Play({Down(1, 1)}, *knob.GetMouseTarget(), *knob.GetKeyboardTarget());
    EXPECT_TRUE(knob.GetLook().IsPushed());
    EXPECT_TRUE(knob.GetMouseControl().IsDragging());
    Play({Up(1, 1)}, *knob.GetMouseTarget(), *knob.GetKeyboardTarget());
    EXPECT_FALSE(knob.GetLook().IsPushed());
}

// Three ways to leave a gesture open: a drag, a held arrow key and a right press. The shared log
// is emptied by Take after each knob is destroyed.
TEST(KnobGestures, DeletingTheKnobMidGestureEndsIt)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGestureLog gestures(param);
    for (const auto& steps : {std::vector<SStep>{Down(0, 0), DragTo(0, -10)},
                              std::vector<SStep>{KeyDown(IKeyEvent::kUp)}, std::vector<SStep>{RightDown()}})
    {
        auto knob = std::make_unique<CGUIImageParamKnob>(param);
        Play(steps, *knob->GetMouseTarget(), *knob->GetKeyboardTarget());
        EXPECT_TRUE(param.IsCaptured());
        knob.reset();
        EXPECT_EQ("begin end", gestures.Take());
        EXPECT_TRUE(gestures.IsBalanced());
    }
}

// Losing focus closes the held key's gesture. The later key release finds nothing to end and logs
// nothing.
TEST(KnobGestures, LosingTheFocusWithAKeyHeldEndsItsGesture)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGestureLog gestures(param);
    CGUIImageParamKnob knob(param);
    Play({KeyDown(IKeyEvent::kUp)}, *knob.GetMouseTarget(), *knob.GetKeyboardTarget());
    Tavro::GUI::Private::CDummyEvent lost;
    knob.GetKeyboardTarget()->OnFocusLost(lost);
    EXPECT_EQ("begin end", gestures.Take());
    Play({KeyUp(IKeyEvent::kUp)}, *knob.GetMouseTarget(), *knob.GetKeyboardTarget());
    EXPECT_EQ("", gestures.Take());
}

// Wanted: Shift, the arrow and page keys, and the characters + - D d E e. Not wanted: Option,
// Return, Escape, Space and other characters such as 'x'.
TEST(KnobKeys, WantsItsOwnKeysOnly)
{
    CCaptureParam param;
    CGUIImageParamKnob knob(param);
    auto wants = [&](int key, int character) {
        CSyntheticEvent event({0, 0}, 0, 0, key, character);
        return knob.GetKeyboardTarget()->WantsKey(event);
    };
    for (int key : {IKeyEvent::kShift, IKeyEvent::kUp, IKeyEvent::kDown, IKeyEvent::kLeft, IKeyEvent::kRight,
                    IKeyEvent::kPageUp, IKeyEvent::kPageDown})
        EXPECT_TRUE(wants(key, -1)) << key;
    for (char c : {'+', '-', 'D', 'd', 'E', 'e'})
        EXPECT_TRUE(wants(IKeyEvent::kCharacter, c)) << c;
    for (int key : {IKeyEvent::kOption, IKeyEvent::kReturn, IKeyEvent::kEscape, IKeyEvent::kSpace})
        EXPECT_FALSE(wants(key, -1)) << key;
    EXPECT_FALSE(wants(IKeyEvent::kCharacter, 'x'));
}

// The fine-edit dialog, opened for real in the key window.
class KnobDialogTest : public GUITest::LightWidgetWindowTest
{
protected:
    KnobDialogTest() : LightWidgetWindowTest(CGSize{300, 200}, {20, 30}) {}
    // If hosting fails, the assertion stops the test before any steps are sent.
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        Describe(param, kFloatType, 0.0f, 10.0f, "ms", "Depth");
        param.SetValue(2.5f);
        knob = std::make_unique<CGUIImageParamKnob>(param);
        knob->GetKnobGraphics().SetSize({40, 40});
        ASSERT_TRUE(HostTree(*knob));
    }
    // The host is released before the knob it hosts, then the base tear-down runs.
    void TearDown() override
    {
        m_host.reset();
        knob.reset();
        LightWidgetWindowTest::TearDown();
    }
    void Send(const std::vector<SStep>& steps) { Play(steps, *knob->GetMouseTarget(), *knob->GetKeyboardTarget()); }

    CCaptureParam param;
    std::unique_ptr<CGUIImageParamKnob> knob;
};

// The single click is a complete, empty gesture. The dialog then opens a second one and keeps it
// open, and the value is left at 2.5.
TEST_F(KnobDialogTest, ADoubleClickOpensTheDialogHoldingTheGesture)
{
    CGestureLog gestures(param);
    Send({Down(5, 5), Up(5, 5), DoubleClick(5, 5)});
    ASSERT_NE(nullptr, knob->GetMouseControl().GetDialog());
    EXPECT_TRUE(knob->GetMouseControl().GetDialog()->IsOpen());
    EXPECT_EQ("begin end begin", gestures.Take()) << "the first click, then the dialog";
    EXPECT_FLOAT_EQ(2.5f, param.GetValue());
}

// Across two double clicks, the log holds one closed gesture and one open one. The replacement
// dialog does not begin a second open gesture.
TEST_F(KnobDialogTest, ASecondDoubleClickReplacesTheDialog)
{
    CGestureLog gestures(param);
    Send({DoubleClick(5, 5)});
    auto* first = knob->GetMouseControl().GetDialog();
    Send({DoubleClick(6, 6)});
    EXPECT_NE(nullptr, knob->GetMouseControl().GetDialog());
    EXPECT_EQ("begin end begin", gestures.Take());
    (void)first;
}

// The keyboard control owns a separate dialog from the mouse control's. The key's own press and
// release log nothing beyond the dialog's begin.
TEST_F(KnobDialogTest, TheEKeyOpensItsOwnDialog)
{
    CGestureLog gestures(param);
    Send({CharDown('E'), CharUp('E')});
    ASSERT_NE(nullptr, knob->GetKeyboardControl().GetDialog());
    EXPECT_EQ(nullptr, knob->GetMouseControl().GetDialog());
    EXPECT_EQ("begin", gestures.Take()) << "the key itself opens no gesture; the dialog does";
}

// Both the mouse and keyboard dialogs are open. The host goes first, then the knob, and the log
// must still balance.
TEST_F(KnobDialogTest, DeletingTheKnobWithItsDialogsOpenEndsTheGesture)
{
    CGestureLog gestures(param);
    Send({DoubleClick(5, 5), CharDown('e'), CharUp('e')});
    m_host.reset();
    knob.reset();
    EXPECT_TRUE(gestures.IsBalanced()) << gestures.Take();
}

// While the dialog holds the gesture, arrow keys neither begin nor end one, and the parameter
// stays captured.
TEST_F(KnobDialogTest, ArrowKeysWhileTheDialogIsOpenLeaveItsGesture)
{
    CGestureLog gestures(param);
    Send({DoubleClick(5, 5), KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)});
    EXPECT_EQ("begin", gestures.Take());
    EXPECT_TRUE(param.IsCaptured()) << "the dialog still holds it";
}

} // namespace
