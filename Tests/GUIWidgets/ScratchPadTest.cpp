// The scratch pad in a key window, driven by injected drags, wheel turns and keys: relative
// drags of x and y with fine-mode re-anchoring, z on the wheel and '+'/'-', the arrow and page
// keys, the resets, the pixel ranges and the fine-edit dialog on z. Every gesture is checked to
// end, and a handler is checked to end only the gestures it began.

#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/DataModel/GUIWidgets/CParamScratchPad.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUITest::Press;
using GUITest::Release;
using GUITest::RightPress;
using GUITest::RightRelease;
using GUITest::Wheel;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using GUIWidgetsTest::kIntType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CParamScratchPad;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
namespace Headless = Platform::Headless;

// In the tests below, Shift selects the fine mode and Option makes a press a reset.
constexpr NSUInteger kShift = NSEventModifierFlagShift;
constexpr NSUInteger kOption = NSEventModifierFlagOption;

// A white root 160 x 120 at (10, 10) of a 180 x 140 content; the pad, 101 x 81, at (20, 10) of
// the root, on x, y, z (0..1, default 0) at 0.25, 0.25, 0.5, fine ratio 10, focused.
class ScratchPadTest : public GUITest::LightWidgetWindowTest
{
protected:
    // A 180 x 140 content with the root at (10, 10).
    ScratchPadTest() : LightWidgetWindowTest({180, 140}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        // Titles X, Y and Z; the dialog on z shows "Z" as its title.
        Describe(x, kFloatType, 0.0f, 1.0f, "", "X");
        Describe(y, kFloatType, 0.0f, 1.0f, "", "Y");
        Describe(z, kFloatType, 0.0f, 1.0f, "", "Z");
        x.SetValue(0.25f);
        y.SetValue(0.25f);
        z.SetValue(0.5f);
        root = GUIWidgetsTest::WhiteRoot(C2DSize(160, 120));
        pad = std::make_unique<CParamScratchPad>(x, y, z);
        pad->SetPosition(C2DPoint(20, 10));
        pad->SetSize(C2DSize(101, 81));
        // Fine ratio 10: with Shift, a pixel or a step moves a tenth as far.
        for (auto* control : {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()})
            control->SetFineRatio(10);
        root->AddChild(pad.get(), 0);
        ASSERT_TRUE(HostTree(*root));
        // Focus is given after the tree is hosted; the key tests depend on the pad holding it.
        pad->SetFocus(true);
    }
    void TearDown() override
    {
        // The window is torn down first, then the pad, then the root it was added to.
        LightWidgetWindowTest::TearDown();
        pad.reset();
        root.reset();
    }

    // A mouse event at a point of the pad, with modifiers.
    void MouseOnPad(NSUInteger type, double px, double py, NSUInteger modifiers = 0, NSInteger clicks = 1)
    {
        // px and py are pad coordinates; adding the pad's position (20, 10) gives root
        // coordinates. Each event goes in with Delivery::Now, and its effect is checked right
        // after the call.
        Headless::InjectMouse(m_window, Base(20 + px, 10 + py), type, clicks, modifiers, Headless::Delivery::Now);
    }
    void WheelOnPad(double deltaY, NSUInteger modifiers = 0)
    {
        // Root (70, 50) is pad (50, 40), the middle of the 101 x 81 pad.
        Headless::InjectWheel(m_window, Base(70, 50), deltaY, modifiers, Headless::Delivery::Now);
    }
    void KeyDown(char16_t key, NSUInteger modifiers = 0) { SendKey(NSEventTypeKeyDown, key, modifiers); }
    void KeyUp(char16_t key, NSUInteger modifiers = 0) { SendKey(NSEventTypeKeyUp, key, modifiers); }
    void KeyPress(char16_t key, NSUInteger modifiers = 0)
    {
        KeyDown(key, modifiers);
        KeyUp(key, modifiers);
    }
    void SendKey(NSUInteger type, char16_t key, NSUInteger modifiers)
    {
        // The key is given both as the characters and as the unmodified characters.
        Headless::InjectKey(m_window, std::u16string(1, key), std::u16string(1, key), type, modifiers,
                            Headless::Delivery::Now);
    }
    void ModifierFlags(NSUInteger flags)
    {
        // A flags-changed event with no characters reports the modifier state alone, like pressing
        // or releasing Shift with no other key.
        Headless::InjectKey(m_window, u"", u"", NSEventTypeFlagsChanged, flags, Headless::Delivery::Now);
    }

    CCaptureParam x;
    CCaptureParam y;
    CCaptureParam z;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::unique_ptr<CParamScratchPad> pad;
};

// ---- drags

struct DragCase
{
    // name labels the case; dx and dy are the drag from the press point, xRange is the x pixel
    // range, and x and y are the values expected before the release.
    const char* name;
    int dx, dy;
    NSUInteger modifiers;
    int xRange;
    float x, y;
};

class ScratchPadDragTest : public ScratchPadTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(ScratchPadDragTest, ADragMovesXAndYFromTheAnchor)
{
    const DragCase& c = GetParam();
    // Y keeps its pixel range of 40.
    pad->SetXPixelRange(c.xRange);
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    // The press is at the pad's middle, and the drag passes through its halfway point to the end.
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40, c.modifiers);
    MouseOnPad(NSEventTypeLeftMouseDragged, 50 + c.dx / 2, 40 + c.dy / 2, c.modifiers);
    MouseOnPad(NSEventTypeLeftMouseDragged, 50 + c.dx, 40 + c.dy, c.modifiers);
    EXPECT_FLOAT_EQ(c.x, x.GetValue());
    EXPECT_FLOAT_EQ(c.y, y.GetValue());
    EXPECT_TRUE(x.IsCaptured()) << "the drag holds its gesture until the release";
    // Only the release ends the gestures, one per parameter; a left drag does not touch z.
    MouseOnPad(NSEventTypeLeftMouseUp, 50 + c.dx, 40 + c.dy, c.modifiers);
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_EQ("begin end", yGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
    EXPECT_FLOAT_EQ(0.5f, z.GetValue());
}

// With a 40-pixel range, 40 pixels span the whole 0..1. Right10 gives 0.25 + 10/40 = 0.5. Shift
// divides by the fine ratio, so 40 pixels give 0.25 + 0.1 = 0.35. Up20 raises y to 0.25 + 20/40 =
// 0.75, and results outside 0..1 are clamped. A range of 0 or below leaves x at 0.25, and Range80
// gives 0.25 + 40/80 = 0.75.
INSTANTIATE_TEST_SUITE_P(Table, ScratchPadDragTest,
                         ::testing::Values(DragCase{"Right40", 40, 0, 0, 40, 1.0f, 0.25f},
                                           DragCase{"Right10", 10, 0, 0, 40, 0.5f, 0.25f},
                                           DragCase{"ShiftRight40", 40, 0, kShift, 40, 0.35f, 0.25f},
                                           DragCase{"Up20", 0, -20, 0, 40, 0.25f, 0.75f},
                                           DragCase{"DownLeftClamped", -30, 30, 0, 40, 0.0f, 0.0f},
                                           DragCase{"FarOutside", 400, -600, 0, 40, 1.0f, 1.0f},
                                           DragCase{"RangeZeroFreezesX", 40, -20, 0, 0, 0.25f, 0.75f},
                                           DragCase{"NegativeRangeFreezesX", 40, -20, 0, -40, 0.25f, 0.75f},
                                           DragCase{"Range80", 40, 0, 0, 80, 0.75f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScratchPadTest, ShiftPressedAndReleasedMidDragMakesNoJump)
{
    CGestureLog xGestures(x);
    // Coarse first: 10 pixels add 10/40, taking x from 0.25 to 0.5.
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40);
    MouseOnPad(NSEventTypeLeftMouseDragged, 60, 40);
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    // Shift alone arrives as a flags change; the next drag is measured from where the pointer was,
    // 60.
    ModifierFlags(kShift);
    MouseOnPad(NSEventTypeLeftMouseDragged, 70, 40, kShift);
    EXPECT_FLOAT_EQ(0.525f, x.GetValue()) << "fine from the previous pointer position";
    // Releasing Shift re-anchors again, at 70: another 10 coarse pixels add 0.25 to 0.525.
    ModifierFlags(0);
    MouseOnPad(NSEventTypeLeftMouseDragged, 80, 40);
    EXPECT_FLOAT_EQ(0.775f, x.GetValue()) << "coarse again from the previous pointer position";
    MouseOnPad(NSEventTypeLeftMouseUp, 80, 40);
    EXPECT_EQ("begin end", xGestures.Take()) << "the modifier keys began and ended nothing";
    EXPECT_TRUE(xGestures.IsBalanced());
}

// ---- gestures of the other handlers during a drag

TEST_F(ScratchPadTest, AnArrowKeyDuringADragLeavesTheDragsGestureRunning)
{
    CGestureLog xGestures(x);
    // The key step on x lands inside the drag's gesture, so x's log still shows a single begin and
    // end.
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40);
    MouseOnPad(NSEventTypeLeftMouseDragged, 60, 40);
    KeyPress(NSRightArrowFunctionKey);
    EXPECT_TRUE(x.IsCaptured()) << "the key-up ended the drag's gesture";
    MouseOnPad(NSEventTypeLeftMouseDragged, 70, 40);
    EXPECT_TRUE(x.IsCaptured());
    MouseOnPad(NSEventTypeLeftMouseUp, 70, 40);
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
}

TEST_F(ScratchPadTest, AWheelStepDuringAHeldPlusKeyLeavesTheKeysGestureRunning)
{
    CGestureLog zGestures(z);
    // The held '+' begins z's gesture; the wheel step adds none of its own and leaves the gesture
    // running until the key-up.
    KeyDown(u'+');
    WheelOnPad(1);
    EXPECT_TRUE(z.IsCaptured()) << "the wheel ended the key's gesture";
    KeyUp(u'+');
    EXPECT_EQ("begin end", zGestures.Take());
    EXPECT_TRUE(zGestures.IsBalanced());
}

TEST_F(ScratchPadTest, ARightClickDuringADragLeavesTheDragsGestureRunning)
{
    CGestureLog xGestures(x);
    // The right press and release during the drag leave x's drag gesture running until the left
    // release.
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40);
    MouseOnPad(NSEventTypeRightMouseDown, 50, 40);
    MouseOnPad(NSEventTypeRightMouseUp, 50, 40);
    EXPECT_TRUE(x.IsCaptured());
    MouseOnPad(NSEventTypeLeftMouseUp, 50, 40);
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
}

TEST_F(ScratchPadTest, DeletingThePadMidDragEndsTheDragsGestures)
{
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40);
    MouseOnPad(NSEventTypeLeftMouseDragged, 60, 30);
    ASSERT_TRUE(x.IsCaptured());
    // Removed from the root before it is destroyed; destruction mid-drag must end both gestures.
    root->RemoveChild(pad.get());
    pad.reset();
    EXPECT_EQ("begin end", xGestures.Take());
    EXPECT_EQ("begin end", yGestures.Take());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
}

TEST_F(ScratchPadTest, LosingTheFocusWithAKeyHeldEndsItsGesture)
{
    CGestureLog yGestures(y);
    // The held up arrow captures y; losing the focus ends the capture without a key-up.
    KeyDown(NSUpArrowFunctionKey);
    EXPECT_TRUE(y.IsCaptured());
    pad->SetFocus(false);
    EXPECT_FALSE(y.IsCaptured());
    EXPECT_EQ("begin end", yGestures.Take());
    EXPECT_TRUE(yGestures.IsBalanced());
}

// ---- keys

struct KeyCase
{
    // reversedZ reverses the z control; x, y and z are the values after the key's press and
    // release.
    const char* name;
    char16_t key;
    NSUInteger modifiers;
    bool reversedZ;
    float x, y, z;
};

class ScratchPadKeyTest : public ScratchPadTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ScratchPadKeyTest, AKeyMovesItsParameterInOneGesture)
{
    const KeyCase& c = GetParam();
    // The z position is read after reversing, so the comparison uses the reversed mapping.
    pad->GetZControl().SetReverse(c.reversedZ);
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    CGestureLog zGestures(z);
    const float zPosition = pad->GetZControl().GetNormalizedValue();
    KeyPress(c.key, c.modifiers);
    if (c.key == u'+' && c.reversedZ)
    {
        EXPECT_LT(pad->GetZControl().GetNormalizedValue(), zPosition) << "reversed: '+' lowers the position";
    }
    EXPECT_FLOAT_EQ(c.x, x.GetValue());
    EXPECT_FLOAT_EQ(c.y, y.GetValue());
    EXPECT_FLOAT_EQ(c.z, z.GetValue());
    EXPECT_TRUE(xGestures.IsBalanced());
    EXPECT_TRUE(yGestures.IsBalanced());
    EXPECT_TRUE(zGestures.IsBalanced());
    EXPECT_LE(xGestures.Begins() + yGestures.Begins() + zGestures.Begins(), 1) << "one gesture at most";
}

// A continuous step is one pixel of the 40-pixel range, 1/40 = 0.025, and a tenth of that with
// Shift: 0.25 + 0.0025 = 0.2525. The arrows move x and y, '+' and '-' move z, 'D' or 'd' set all
// three to 0, and other keys change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ScratchPadKeyTest,
    ::testing::Values(KeyCase{"Right", NSRightArrowFunctionKey, 0, false, 0.275f, 0.25f, 0.5f},
                      KeyCase{"Left", NSLeftArrowFunctionKey, 0, false, 0.225f, 0.25f, 0.5f},
                      KeyCase{"ShiftRight", NSRightArrowFunctionKey, kShift, false, 0.2525f, 0.25f, 0.5f},
                      KeyCase{"Up", NSUpArrowFunctionKey, 0, false, 0.25f, 0.275f, 0.5f},
                      KeyCase{"Down", NSDownArrowFunctionKey, 0, false, 0.25f, 0.225f, 0.5f},
                      KeyCase{"Plus", u'+', 0, false, 0.25f, 0.25f, 0.525f},
                      KeyCase{"Minus", u'-', 0, false, 0.25f, 0.25f, 0.475f},
                      // Reversed, '+' lowers z's normalised position, which raises its value.
                      KeyCase{"PlusReversed", u'+', 0, true, 0.25f, 0.25f, 0.525f},
                      KeyCase{"MinusReversed", u'-', 0, true, 0.25f, 0.25f, 0.475f},
                      KeyCase{"RightNotReversed", NSRightArrowFunctionKey, 0, true, 0.275f, 0.25f, 0.5f},
                      KeyCase{"ResetD", u'D', 0, false, 0.0f, 0.0f, 0.0f},
                      KeyCase{"Resetd", u'd', 0, false, 0.0f, 0.0f, 0.0f},
                      KeyCase{"OtherKey", u'q', 0, false, 0.25f, 0.25f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScratchPadTest, PageKeysMoveYByThePageFactor)
{
    // Page up moves y by the page factor times the single step of 1/40.
    const float page = pad->GetYControl().GetPageFactor();
    KeyPress(NSPageUpFunctionKey);
    EXPECT_FLOAT_EQ(0.25f + page / 40.0f, y.GetValue());
}

TEST_F(ScratchPadTest, ASteppedParameterMovesOnePositionPerArrowKeyWhateverTheRange)
{
    // Redescribed as 0..4 in whole steps; ResetPositionsCount makes the control take the new
    // count.
    Describe(x, kIntType, 0.0f, 4.0f, "", "X");
    pad->GetXControl().ResetPositionsCount();
    x.SetValue(2.0f);
    // 1000 pixels make no difference: a stepped parameter moves one position, 1, per key.
    pad->SetXPixelRange(1000);
    KeyPress(NSRightArrowFunctionKey);
    EXPECT_FLOAT_EQ(3.0f, x.GetValue());
    KeyPress(NSLeftArrowFunctionKey);
    KeyPress(NSLeftArrowFunctionKey);
    EXPECT_FLOAT_EQ(1.0f, x.GetValue());
}

TEST_F(ScratchPadTest, ASinglePositionParameterStaysPut)
{
    // One position only, 3..3, so there is nowhere to step to.
    Describe(x, kIntType, 3.0f, 3.0f, "", "X");
    pad->GetXControl().ResetPositionsCount();
    x.SetValue(3.0f);
    KeyPress(NSRightArrowFunctionKey);
    EXPECT_FLOAT_EQ(3.0f, x.GetValue());
}

// ---- the wheel

struct WheelCase
{
    // delta is the wheel's y delta; stepped switches z to a 0..4 integer parameter at 2; z is the
    // value expected.
    const char* name;
    double delta;
    NSUInteger modifiers;
    bool stepped;
    float z;
};

class ScratchPadWheelTest : public ScratchPadTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(ScratchPadWheelTest, AWheelStepMovesZInOneGesture)
{
    const WheelCase& c = GetParam();
    if (c.stepped)
    {
        Describe(z, kIntType, 0.0f, 4.0f, "", "Z");
        pad->GetZControl().ResetPositionsCount();
        z.SetValue(2.0f);
    }
    CGestureLog zGestures(z);
    WheelOnPad(c.delta, c.modifiers);
    EXPECT_FLOAT_EQ(c.z, z.GetValue());
    EXPECT_EQ("begin end", zGestures.Take());
    EXPECT_TRUE(zGestures.IsBalanced());
    EXPECT_FALSE(pad->GetZControl().IsFineMode()) << "fine mode is left off after the step";
}

// A continuous wheel unit is 1/40. Two up gives 0.5 + 0.05, four up with Shift gives 0.5 + 4 *
// 0.0025 = 0.51, and huge deltas clamp. Stepped, each unit is one position: 2 + 1 = 3 and 2 - 2 =
// 0.
INSTANTIATE_TEST_SUITE_P(Table, ScratchPadWheelTest,
                         ::testing::Values(WheelCase{"Up", 2, 0, false, 0.55f}, WheelCase{"Down", -2, 0, false, 0.45f},
                                           WheelCase{"ShiftUp", 4, kShift, false, 0.51f},
                                           WheelCase{"HugeUp", 10000, 0, false, 1.0f},
                                           WheelCase{"HugeDown", -10000, 0, false, 0.0f},
                                           WheelCase{"SteppedUp", 1, 0, true, 3.0f},
                                           WheelCase{"SteppedDownTwo", -2, 0, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- resets

TEST_F(ScratchPadTest, AnOptionClickResetsTheThreeInOneGestureEach)
{
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    CGestureLog zGestures(z);
    // With Option, the press resets x, y and z and starts no drag, so the 40-pixel drag that
    // follows moves nothing.
    MouseOnPad(NSEventTypeLeftMouseDown, 50, 40, kOption);
    MouseOnPad(NSEventTypeLeftMouseDragged, 90, 40, kOption);
    MouseOnPad(NSEventTypeLeftMouseUp, 90, 40, kOption);
    EXPECT_FLOAT_EQ(0.0f, x.GetValue()) << "no drag after an Option press";
    EXPECT_FLOAT_EQ(0.0f, y.GetValue());
    EXPECT_FLOAT_EQ(0.0f, z.GetValue());
    for (CGestureLog* log : {&xGestures, &yGestures, &zGestures})
    {
        EXPECT_EQ("begin end", log->Take());
        EXPECT_TRUE(log->IsBalanced());
    }
}

TEST_F(ScratchPadTest, ARightClickResetsTheThreeUntilTheRelease)
{
    CGestureLog xGestures(x);
    CGestureLog yGestures(y);
    CGestureLog zGestures(z);
    // The reset happens on the press, before any release.
    MouseOnPad(NSEventTypeRightMouseDown, 50, 40);
    EXPECT_FLOAT_EQ(0.0f, x.GetValue());
    EXPECT_FLOAT_EQ(0.0f, y.GetValue());
    EXPECT_FLOAT_EQ(0.0f, z.GetValue());
    EXPECT_TRUE(x.IsCaptured() && y.IsCaptured() && z.IsCaptured()) << "held until the release";
    MouseOnPad(NSEventTypeRightMouseUp, 50, 40);
    for (CGestureLog* log : {&xGestures, &yGestures, &zGestures})
    {
        EXPECT_EQ("begin end", log->Take());
        EXPECT_TRUE(log->IsBalanced());
    }
}

// ---- pixel ranges

TEST_F(ScratchPadTest, PixelRangesReadBack)
{
    // Each range starts at 40.
    EXPECT_EQ(40, pad->GetXPixelRange());
    EXPECT_EQ(40, pad->GetYPixelRange());
    EXPECT_EQ(40, pad->GetZPixelRange());
    pad->SetXPixelRange(0);
    pad->SetYPixelRange(-7);
    // The largest int is kept as it is.
    pad->SetZPixelRange(INT_MAX);
    EXPECT_EQ(0, pad->GetXPixelRange());
    EXPECT_EQ(0, pad->GetYPixelRange()) << "a negative range is stored as 0";
    EXPECT_EQ(INT_MAX, pad->GetZPixelRange()) << "saturated, not overflowed";
    // With the x and y ranges at 0, a continuous key step is 0.
    KeyPress(NSRightArrowFunctionKey);
    KeyPress(NSUpArrowFunctionKey);
    EXPECT_FLOAT_EQ(0.25f, x.GetValue()) << "range 0: continuous key steps are 0";
    EXPECT_FLOAT_EQ(0.25f, y.GetValue());
}

// ---- the fine-edit dialog on z

TEST_F(ScratchPadTest, ADoubleClickOpensTheDialogOnZAtTheClickPoint)
{
    CGestureLog zGestures(z);
    // Pad (30, 20) is away from the middle; the second press carries a click count of 2, which
    // opens the dialog on z.
    MouseOnPad(NSEventTypeLeftMouseDown, 30, 20, 0, 1);
    MouseOnPad(NSEventTypeLeftMouseUp, 30, 20, 0, 1);
    MouseOnPad(NSEventTypeLeftMouseDown, 30, 20, 0, 2);
    MouseOnPad(NSEventTypeLeftMouseUp, 30, 20, 0, 2);
    auto* dialog = pad->GetMouseControl().GetDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_STREQ("Z", dialog->GetTitle());
    // The open dialog holds z's gesture.
    EXPECT_EQ("begin", zGestures.Take());
    // The pad is destroyed with the dialog still up.
    pad.reset();
    EXPECT_EQ("end", zGestures.Take()) << "deleting the pad with the panel up ends the gesture";
    EXPECT_TRUE(zGestures.IsBalanced());
}

TEST_F(ScratchPadTest, TheEKeyOpensTheDialogOnZ)
{
    CGestureLog zGestures(z);
    KeyPress(u'E');
    // The keyboard control holds its own dialog, apart from the mouse control's.
    auto* dialog = pad->GetKeyboardControl().GetDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ("begin", zGestures.Take());
    // Closing the dialog ends the gesture it began.
    dialog->Close();
    EXPECT_EQ("end", zGestures.Take());
    EXPECT_TRUE(zGestures.IsBalanced());
}

TEST_F(ScratchPadTest, WithoutFineEditNeitherADoubleClickNorEOpensADialog)
{
    pad->SetFineEditEnabled(false);
    CGestureLog zGestures(z);
    MouseOnPad(NSEventTypeLeftMouseDown, 30, 20, 0, 1);
    MouseOnPad(NSEventTypeLeftMouseUp, 30, 20, 0, 1);
    MouseOnPad(NSEventTypeLeftMouseDown, 30, 20, 0, 2);
    MouseOnPad(NSEventTypeLeftMouseUp, 30, 20, 0, 2);
    // The lower-case e is pressed too, unlike the 'E' in the test above.
    KeyPress(u'e');
    EXPECT_EQ(nullptr, pad->GetMouseControl().GetDialog());
    EXPECT_EQ(nullptr, pad->GetKeyboardControl().GetDialog());
    // No dialog and no gesture at all: neither the clicks nor the key began anything on z.
    EXPECT_EQ("", zGestures.Take());
}

} // namespace
