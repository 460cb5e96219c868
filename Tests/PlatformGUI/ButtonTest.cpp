// Push buttons and check boxes: state and action after a click, disabled buttons, targets
// that cannot take the action, the mixed state and the window's default button cell.
#include "TestControls.h"

#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSButtonCell.h"
#include "Platform/AppKit/NSTextField.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using Platform::AppKit::NSButtonClass;
using namespace Platform::Headless;

// Every test gets a fresh titled 120 by 60 window and an action target that records each action it
// receives into log, so tests read clicks back from log.
class Buttons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Events left queued by an earlier test are dropped here, so they are never dispatched
        // into this test's window.
        DiscardPendingEvents();
        window = MakeWindow(120, 60, NSWindowStyleMaskTitled);
        Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nullptr);
        // The target holds a pointer to log, so log must outlive it; TearDown releases the target
        // before the fixture's members are destroyed.
        target = MakeActionTarget(&log);
    }
    void TearDown() override
    {
        // Queued events are dropped before the window goes, so none is dispatched to it after its
        // release; the window is ordered out before it is released.
        DiscardPendingEvents();
        Send<void, id>(window, Sel("orderOut:"), nullptr);
        Send<void>(window, Sel("release"));
        Send<void>(target, Sel("release"));
    }

    // Each button gets the same frame, (10, 10, 80, 25), in the content view, with the mixed state
    // refused, the given type and the action act: sent to the fixture's target. Tests that add
    // several buttons remove each one before adding the next.
    id AddButton(NSUInteger type)
    {
        id button = AddControl(NSButtonClass(), Send<id>(window, Sel("contentView")), CGRectMake(10, 10, 80, 25));
        Send<void, BOOL>(button, Sel("setAllowsMixedState:"), NO);
        Send<void, NSUInteger>(button, Sel("setButtonType:"), type);
        Send<void, SEL>(button, Sel("setAction:"), Sel("act:"));
        Send<void, id>(button, Sel("setTarget:"), target);
        return button;
    }

    // Declared first, so the pool is destroyed after the other members.
    ScopedPool pool;
    ActionLog log;
    id window = nullptr;
    id target = nullptr;
};

TEST_F(Buttons, PerformClickTogglesTheTypesThatKeepAStateThenSendsTheAction)
{
    struct Case
    {
        NSUInteger type;
        NSInteger before;
        NSInteger after;
    };
    // Momentary light keeps whatever state it had; push on/off and switch flip it, 0 to 1 and 1 to
    // 0.
    const Case cases[] = {
        {NSButtonTypeMomentaryLight, 0, 0}, {NSButtonTypeMomentaryLight, 1, 1}, {NSButtonTypePushOnPushOff, 0, 1},
        {NSButtonTypePushOnPushOff, 1, 0},  {NSButtonTypeSwitch, 0, 1},         {NSButtonTypeSwitch, 1, 0},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so log[0] is always this case's action.
        log.clear();
        id button = AddButton(c.type);
        Send<void, NSInteger>(button, Sel("setState:"), c.before);
        Send<void, id>(button, Sel("performClick:"), nullptr);
        EXPECT_EQ(c.after, Send<NSInteger>(button, Sel("state"))) << "type " << c.type << " from " << c.before;
        ASSERT_EQ(1u, log.size()) << "type " << c.type;
        EXPECT_EQ("act:", log[0].action);
        EXPECT_EQ(button, log[0].sender);
        // The state has changed by the time the action arrives.
        EXPECT_EQ(c.after, log[0].senderState) << "type " << c.type << " from " << c.before;
        // Removed so the next case's button is the only one at the shared frame.
        Send<void>(button, Sel("removeFromSuperview"));
    }
}

TEST_F(Buttons, ADisabledButtonNeitherTogglesNorActs)
{
    id button = AddButton(NSButtonTypeSwitch);
    Send<void, BOOL>(button, Sel("setEnabled:"), NO);
    Send<void, id>(button, Sel("performClick:"), nullptr);
    EXPECT_EQ(0, Send<NSInteger>(button, Sel("state")));
    EXPECT_TRUE(log.empty());
    // The disabled flag also shows on the cell.
    EXPECT_EQ(NO, Send<BOOL>(Send<id>(button, Sel("cell")), Sel("isEnabled")));
}

TEST_F(Buttons, AnActionNobodyCanTakeIsDropped)
{
    id button = AddButton(NSButtonTypeSwitch);
    id plain = Send<id>(Send<id>(objc_getClass("NSObject"), Sel("alloc")), Sel("init"));
    // No target, a target without act:, no action at all, and a target without the selector.
    const std::pair<id, SEL> cases[] = {
        {nullptr, Sel("act:")}, {plain, Sel("act:")}, {target, nullptr}, {target, Sel("noSuchAction:")}};
    // Each pass clicks once, so the switch toggles four times, 0 to 1 to 0 to 1 to 0, which is why
    // its state is 0 after the loop.
    for (const auto& [to, action] : cases)
    {
        Send<void, id>(button, Sel("setTarget:"), to);
        Send<void, SEL>(button, Sel("setAction:"), action);
        Send<void, id>(button, Sel("performClick:"), nullptr);
    }
    // The state still toggles on each click; nothing was sent.
    EXPECT_EQ(0, Send<NSInteger>(button, Sel("state")));
    EXPECT_TRUE(log.empty());
    // Sending straight to a target that lacks the selector reports NO.
    EXPECT_EQ(NO, (Send<BOOL, SEL, id>(button, Sel("sendAction:to:"), Sel("act:"), plain)));
    // Balances the alloc/init above.
    Send<void>(plain, Sel("release"));
}

TEST_F(Buttons, TheMixedStateNeedsPermission)
{
    id button = AddButton(NSButtonTypeSwitch);
    Send<void, NSInteger>(button, Sel("setState:"), NSControlStateValueMixed);
    // Without permission, asking for mixed gives on.
    EXPECT_EQ(NSControlStateValueOn, Send<NSInteger>(button, Sel("state")));
    Send<void, BOOL>(button, Sel("setAllowsMixedState:"), YES);
    Send<void, NSInteger>(button, Sel("setState:"), NSControlStateValueMixed);
    EXPECT_EQ(NSControlStateValueMixed, Send<NSInteger>(button, Sel("state")));
    // A click leaves the mixed state for on.
    Send<void, id>(button, Sel("performClick:"), nullptr);
    EXPECT_EQ(NSControlStateValueOn, Send<NSInteger>(button, Sel("state")));
    // Refusing it again turns a mixed button on.
    Send<void, NSInteger>(button, Sel("setState:"), NSControlStateValueMixed);
    Send<void, BOOL>(button, Sel("setAllowsMixedState:"), NO);
    // Withdrawing permission does not leave the button mixed.
    EXPECT_EQ(NSControlStateValueOn, Send<NSInteger>(button, Sel("state")));
}

TEST_F(Buttons, TheDefaultButtonCellClicksItsButton)
{
    id button = AddButton(NSButtonTypeMomentaryLight);
    id cell = Send<id>(button, Sel("cell"));
    // The cell knows its button, and that link is what lets a click on the cell reach the button's
    // target.
    EXPECT_EQ(button, Send<id>(cell, Sel("controlView")));
    Send<void, id>(window, Sel("setDefaultButtonCell:"), cell);
    // The click goes through the window's default cell, and the action names the button as sender.
    Send<void, id>(Send<id>(window, Sel("defaultButtonCell")), Sel("performClick:"), nullptr);
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(button, log[0].sender);
    // A cell that outlives its button clicks nothing.
    Send<id>(cell, Sel("retain"));
    // The window drops the cell first, so only this test still holds it.
    Send<void, id>(window, Sel("setDefaultButtonCell:"), nullptr);
    Send<void>(button, Sel("removeFromSuperview"));
    EXPECT_EQ(nullptr, Send<id>(cell, Sel("controlView")));
    Send<void, id>(cell, Sel("performClick:"), nullptr);
    // Still the one action from the first click.
    EXPECT_EQ(1u, log.size());
    Send<void>(cell, Sel("release"));
}

TEST_F(Buttons, TitleAndFontLiveInTheCell)
{
    id button = AddButton(NSButtonTypeMomentaryLight);
    Send<void, id>(button, Sel("setTitle:"), Str("Ok"));
    EXPECT_EQ("Ok", TextOf(Send<id>(button, Sel("title"))));
    EXPECT_EQ("Ok", TextOf(Send<id>(Send<id>(button, Sel("cell")), Sel("title"))));
    // A nil title reads back as the empty string.
    Send<void, id>(button, Sel("setTitle:"), nullptr);
    EXPECT_EQ("", TextOf(Send<id>(button, Sel("title"))));
    // No font has been set on this button, and it answers nil.
    EXPECT_EQ(nullptr, Send<id>(button, Sel("font")));
}

} // namespace

namespace {

// A press at (20, 20), inside the button at (10, 10, 80, 25), then the given drags and the
// release, all queued before the press is dispatched: the button's tracking loop pulls them.
struct Gesture
{
    // Labels the failure output.
    const char* name;
    // Window points, each queued as a left-mouse drag after the press.
    std::vector<NSPoint> drags;
    NSPoint release;
    // Whether one action is expected.
    bool clicks;
};

TEST_F(Buttons, TrackingClicksOnlyOnAReleaseInside)
{
    // The button spans x 10 to 90 and y 10 to 35: (100, 50) is outside, (40, 30) is back inside,
    // and 90.5 is half a point past the right edge.
    const Gesture gestures[] = {
        {"press and release inside", {}, {30, 20}, true},
        {"drag out and release outside", {{100, 20}}, {100, 50}, false},
        {"drag out and back in", {{100, 20}, {40, 30}}, {40, 30}, true},
        {"release just past the right edge", {}, {90.5, 20}, false},
    };
    // One switch for all the gestures, so its state carries over from one to the next.
    id button = AddButton(NSButtonTypeSwitch);
    // Flips on each gesture that clicks: 0 becomes 1 after the first, stays 1 through the second,
    // becomes 0 after the third and stays 0 through the fourth.
    NSInteger expectedState = 0;
    for (const Gesture& g : gestures)
    {
        log.clear();
        ASSERT_TRUE(InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown));
        for (const NSPoint& p : g.drags)
            ASSERT_TRUE(InjectMouse(window, p, NSEventTypeLeftMouseDragged));
        ASSERT_TRUE(InjectMouse(window, g.release, NSEventTypeLeftMouseUp));
        DispatchPendingEvents();
        // Nothing left queued shows that the tracking loop consumed every drag and the release.
        EXPECT_EQ(0u, PendingEventCount()) << g.name;
        EXPECT_EQ(g.clicks ? 1u : 0u, log.size()) << g.name;
        if (g.clicks)
            expectedState = 1 - expectedState;
        EXPECT_EQ(expectedState, Send<NSInteger>(button, Sel("state"))) << g.name;
        // The highlight is cleared after tracking, whether or not it clicked.
        EXPECT_EQ(NO, Send<BOOL>(Send<id>(button, Sel("cell")), Sel("isHighlighted"))) << g.name;
    }
    // A disabled button ignores the press.
    log.clear();
    Send<void, BOOL>(button, Sel("setEnabled:"), NO);
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseUp);
    DispatchPendingEvents();
    EXPECT_TRUE(log.empty());
    // The state is still the one left by the last gesture, 0.
    EXPECT_EQ(expectedState, Send<NSInteger>(button, Sel("state")));
}

TEST_F(Buttons, APressWhoseReleaseNeverComesDoesNotClick)
{
    id button = AddButton(NSButtonTypeSwitch);
    // A press with no release queued after it.
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
    DispatchPendingEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(0, Send<NSInteger>(button, Sel("state")));
    // The loop ends without clicking and leaves the cell unhighlighted.
    EXPECT_EQ(NO, Send<BOOL>(Send<id>(button, Sel("cell")), Sel("isHighlighted")));
}

// With live input (a person at the X11 viewer) the release comes a while after the press:
// the tracking loop waits for it on the run loop. Headless, it would never come, and the
// loop ends at once.
TEST_F(Buttons, WithLiveInputTrackingWaitsForAReleaseThatComesLater)
{
    id button = AddButton(NSButtonTypeSwitch);
    for (const bool live : {false, true})
    {
        log.clear();
        // Under the virtual clock the time reads 0 at the start of each pass, so the timer is due
        // at 0.2 and the reading after dispatch shows whether the run loop waited for it.
        UseVirtualClock(true);
        SetLiveInput(live);
        // The window is passed as the timer's info with no retain or release callbacks, so it must
        // outlive the timer; the timer is removed and released within the pass.
        CFRunLoopTimerContext context = {0, window, nullptr, nullptr, nullptr};
        CFRunLoopTimerRef release = CFRunLoopTimerCreate(
            nullptr, CFAbsoluteTimeGetCurrent() + 0.2, 0, 0, 0,
            [](CFRunLoopTimerRef, void* info) {
                InjectMouse(static_cast<id>(info), CGPointMake(20, 20), NSEventTypeLeftMouseUp);
            },
            &context);
        // Added in the common modes, so it can fire in whichever of them the tracking loop runs.
        CFRunLoopAddTimer(CFRunLoopGetCurrent(), release, kCFRunLoopCommonModes);
        InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
        DispatchPendingEvents();
        EXPECT_EQ(live ? 1u : 0u, log.size()) << (live ? "live" : "headless");
        EXPECT_EQ(live ? 1 : 0, Send<NSInteger>(button, Sel("state"))) << (live ? "live" : "headless");
        // Live, the loop waited until the release at 0.2; headless, no time passed and the timer
        // never fired.
        EXPECT_NEAR(live ? 0.2 : 0.0, CFAbsoluteTimeGetCurrent(), 1e-9) << (live ? "live" : "headless");
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), release, kCFRunLoopCommonModes);
        CFRelease(release);
        SetLiveInput(false);
        UseVirtualClock(false);
        // Drops whatever is left queued, and the switch is reset to 0 so both passes start alike.
        DiscardPendingEvents();
        Send<void, NSInteger>(button, Sel("setState:"), 0);
    }
}

TEST_F(Buttons, ReturnClicksTheDefaultButtonUnlessTheFirstResponderTakesIt)
{
    // Momentary light, so each click adds to log without any state to track.
    id button = AddButton(NSButtonTypeMomentaryLight);
    Send<void, id>(window, Sel("setDefaultButtonCell:"), Send<id>(button, Sel("cell")));
    // Injects a key down and a key up carrying a carriage return and dispatches both.
    const auto pressReturn = [&] {
        InjectKeyText(window, "\r", "\r", NSEventTypeKeyDown);
        InjectKeyText(window, "\r", "\r", NSEventTypeKeyUp);
        DispatchPendingEvents();
    };
    pressReturn();
    EXPECT_EQ(1u, log.size()) << "the window as first responder";
    InjectKeyText(window, "a", "a", NSEventTypeKeyDown);
    DispatchPendingEvents();
    // A key other than Return does not click the default button.
    EXPECT_EQ(1u, log.size()) << "another key";

    // A text field being edited takes Return (it ends the editing); once editing has ended,
    // Return goes on to the default button.
    id field = AddControl(Platform::AppKit::NSTextFieldClass(), Send<id>(window, Sel("contentView")),
                          CGRectMake(10, 40, 80, 20));
    // Starts editing in the field, so the typed x and the next Return go to its field editor.
    Send<void, id>(field, Sel("selectText:"), nullptr);
    ASSERT_TRUE(TypeIntoField(field, "x"));
    pressReturn();
    EXPECT_EQ(1u, log.size()) << "Return ending the edit";
    pressReturn();
    EXPECT_EQ(2u, log.size()) << "Return after the edit";

    // A disabled default button is not clicked.
    Send<void, BOOL>(button, Sel("setEnabled:"), NO);
    pressReturn();
    // Still two: the disabled default button is passed over.
    EXPECT_EQ(2u, log.size()) << "disabled";
}

} // namespace
