// The native widget root and its native base: stored state before the view exists, the view
// as the truth while it exists, the stored state again after DestroyNative; the frame-change
// shift of subviews, the tracking area, focus bookkeeping, immediate refresh through one
// queued display pass, and the release of the view (deallocated inside the removal, or
// surviving without an owner and answering its late callbacks).
#include "Support/GUI/HeadlessFixtures.h"
#include "TestWidget.h"

#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"

#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// The overload below would otherwise hide the texts of TestWidget.h.
using GUITest::Text;

// Formats with %g, so a float opacity reads as "0.5" or "1" and compares as a short string; 32
// bytes hold any %g output of a double.
std::string Text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A shown, key window (content 300 x 200 at (100, 100) of a 1440 x 900 screen), a pool, the
// virtual clock and no queued input.
class WidgetBaseTest : public HeadlessWindowTest
{
protected:
    // The content rectangle given here sets the offsets used by MoveTo and by the screen-position
    // expectation further down.
    WidgetBaseTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        // Resets the display-pass counter after the base SetUp, so every test counts only the
        // passes its own code queues.
        DisplayIfNeededCount() = 0;
    }

    // Moves the pointer to a point of the window's content (base coordinates).
    void MoveTo(double x, double y)
    {
        // Content point (x, y) becomes screen point (100 + x, 100 + y), matching the content
        // origin passed to the fixture. Delivery::Now delivers the move at once, so the checks
        // right after MoveTo see its hooks, events and cursor.
        Platform::Headless::MoveMouse(CGPoint{100 + x, 100 + y}, Platform::Headless::Delivery::Now);
    }
};

// ---- stored state and the view

enum class Phase
{
    // The order of the phases matters: int(phase) indexes Case::events in the setter test.
    BeforeCreation,
    Created,
    AfterDestroyNative
};

const char* Name(Phase phase)
{
    // Used only to label SCOPED_TRACE output.
    return phase == Phase::BeforeCreation ? "before creation" : phase == Phase::Created ? "created" : "destroyed";
}

// Each case runs three times, on a fresh widget at (30, 40) sized 60 x 50. The view may be absent,
// created, or already destroyed. The stored getter must give the same answer in every phase. The
// view must change only while it is created, and an event may fire or not depending on the phase.
// For example, SetSize(80, 20) raises a size event only while created ({0, 1, 0}), but Show(false)
// twice raises exactly one visibility event in every phase.
TEST_F(WidgetBaseTest, SettersActOnTheStoredStateUntilTheViewExistsAndAgainAfterItWent)
{
    using Getter = std::function<std::string(CTestWidget&)>;
    using NativeGetter = std::function<std::string(id view, CTestWidget&)>;
    using Provider = std::function<Tavro::Core::IEventProvider&(CTestWidget&)>;
    // One setter scenario: the action, and how to read the result from the stored state and from
    // the view. It also names the event to count, with the expected count for each phase.
    struct Case
    {
        const char* what;
        std::function<void(CTestWidget&)> action;
        Getter stored;
        std::string expected;
        NativeGetter native; // read from the view while it exists
        std::string nativeExpected;
        // Chooses which of the widget's events the counter attaches to for this case.
        Provider event;
        int events[3]; // by phase
    };
    // The position cases count size events and expect none, so a move must not raise a size
    // change.
    auto visibility = [](CTestWidget& w) -> Tavro::Core::IEventProvider& { return w.GetVisibilityChangedEvent(); };
    auto enabled = [](CTestWidget& w) -> Tavro::Core::IEventProvider& { return w.GetEnabledChangedEvent(); };
    auto opacity = [](CTestWidget& w) -> Tavro::Core::IEventProvider& { return w.GetOpacityChangedEvent(); };
    auto size = [](CTestWidget& w) -> Tavro::Core::IEventProvider& { return w.GetSizeChangedEvent(); };
    // Reads the view's own alphaValue, so the clamped opacity is checked on the native side too.
    auto alpha = [](id view, CTestWidget&) { return Text(Send<CGFloat>(view, S("alphaValue"))); };
    auto nativePosition = [](id view, CTestWidget&) { return Text(OSXGUIUtils::GetViewPositionInParent(view)); };
    // SetOpacity(7) is clamped to 1; the opacity is already 1, so no event fires. SetOpacity(-2)
    // is clamped to 0, a real change, so one event fires. Move(5, -5) from (30, 40) gives (35,
    // 35). The "enabled" native getter counts log hooks rather than reading a view property.
    const Case cases[] = {
        {"Show(false) twice",
         [](CTestWidget& w) {
             w.Show(false);
             w.Show(false);
         },
         [](CTestWidget& w) { return std::to_string(w.IsVisible()); },
         "0",
         [](id view, CTestWidget&) { return std::to_string(int(Send<BOOL>(view, S("isHidden")))); },
         "1",
         visibility,
         {1, 1, 1}},
        {"Show(true) when visible",
         [](CTestWidget& w) { w.Show(true); },
         [](CTestWidget& w) { return std::to_string(w.IsVisible()); },
         "1",
         [](id view, CTestWidget&) { return std::to_string(int(Send<BOOL>(view, S("isHidden")))); },
         "0",
         visibility,
         {0, 0, 0}},
        {"SetEnabled(false) twice",
         [](CTestWidget& w) {
             w.SetEnabled(false);
             w.SetEnabled(false);
         },
         [](CTestWidget& w) { return std::to_string(w.IsEnabled()); },
         "0",
         [](id, CTestWidget& w) { return std::to_string(std::count(w.log.begin(), w.log.end(), "enabled")); },
         "1",
         enabled,
         {1, 1, 1}},
        {"SetOpacity(0.5) twice",
         [](CTestWidget& w) {
             w.SetOpacity(0.5f);
             w.SetOpacity(0.5f);
         },
         [](CTestWidget& w) { return Text(w.GetOpacity()); },
         "0.5",
         alpha,
         "0.5",
         opacity,
         {1, 1, 1}},
        {"SetOpacity(7)",
         [](CTestWidget& w) { w.SetOpacity(7.0f); },
         [](CTestWidget& w) { return Text(w.GetOpacity()); },
         "1",
         alpha,
         "1",
         opacity,
         {0, 0, 0}},
        {"SetOpacity(-2)",
         [](CTestWidget& w) { w.SetOpacity(-2.0f); },
         [](CTestWidget& w) { return Text(w.GetOpacity()); },
         "0",
         alpha,
         "0",
         opacity,
         {1, 1, 1}},
        {"SetPosition(10, 20)",
         [](CTestWidget& w) { w.SetPosition(C2DPoint(10, 20)); },
         [](CTestWidget& w) { return Text(w.GetPosition()); },
         "10,20",
         nativePosition,
         "10,20",
         size,
         {0, 0, 0}},
        {"Move(5, -5)",
         [](CTestWidget& w) { w.Move(C2DPoint(5, -5)); },
         [](CTestWidget& w) { return Text(w.GetPosition()); },
         "35,35",
         nativePosition,
         "35,35",
         size,
         {0, 0, 0}},
        {"SetSize(80, 20)",
         [](CTestWidget& w) { w.SetSize(C2DSize(80, 20)); },
         [](CTestWidget& w) { return Text(w.GetSize()); },
         "80x20",
         [](id view, CTestWidget&) { return Text(OSXGUIUtils::GetViewSize(view)); },
         "80x20",
         size,
         {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        for (Phase phase : {Phase::BeforeCreation, Phase::Created, Phase::AfterDestroyNative})
        {
            SCOPED_TRACE(std::string(c.what) + ", " + Name(phase));
            // A new widget per phase keeps the cases and phases from affecting each other.
            CTestWidget widget;
            widget.SetPosition(C2DPoint(30, 40));
            widget.SetSize(C2DSize(60, 50));
            id view = nullptr;
            if (phase != Phase::BeforeCreation)
            {
                ASSERT_TRUE(widget.CreateIn(m_content));
                view = widget.View();
                // The extra retain keeps the view alive after DestroyNative, so its state can
                // still be read. The release at the end of the loop body balances it.
                Send<id>(view, S("retain")); // it survives DestroyNative
            }
            if (phase == Phase::AfterDestroyNative)
                widget.DestroyNative();
            // Only the Created phase may report a live view; after DestroyNative the widget must
            // count as not created.
            EXPECT_EQ(phase == Phase::Created, widget.IsCreated());
            // Captured before the action, so the destroyed phase can prove the action left the
            // ownerless view as it was.
            const std::string nativeBefore = view != nullptr ? c.native(view, widget) : std::string();
            // Cleared so the "enabled" native getter counts only the hooks the action itself
            // caused.
            widget.log.clear();

            // Attached after the setup calls, so the setup's own position and size changes are not
            // counted.
            CEventCounter counter(c.event(widget));
            c.action(widget);
            EXPECT_EQ(c.expected, c.stored(widget));
            // int(phase) picks the expected count: 0 before creation, 1 created, 2 after
            // DestroyNative.
            EXPECT_EQ(c.events[int(phase)], counter.count);
            if (phase == Phase::Created)
            {
                EXPECT_EQ(c.nativeExpected, c.native(view, widget));
            }
            else if (view != nullptr)
            {
                EXPECT_EQ(nativeBefore, c.native(view, widget)) << "a view without its owner is left alone";
            }
            if (view != nullptr)
                Send<void>(view, S("release"));
        }
    }
}

// Every getter must answer from the stored position and size whether or not a view exists. Only
// the handle, the window, the screen position and the hit test depend on the view.
TEST_F(WidgetBaseTest, GettersAnswerTheStoredStateWithoutAView)
{
    for (Phase phase : {Phase::BeforeCreation, Phase::Created, Phase::AfterDestroyNative})
    {
        SCOPED_TRACE(Name(phase));
        CTestWidget widget;
        widget.SetPosition(C2DPoint(30, 40));
        widget.SetSize(C2DSize(60, 50));
        if (phase != Phase::BeforeCreation)
        {
            ASSERT_TRUE(widget.CreateIn(m_content));
        }
        if (phase == Phase::AfterDestroyNative)
            widget.DestroyNative();
        const bool created = phase == Phase::Created;
        // The handle and the window are non-null only while the view exists.
        EXPECT_EQ(created, widget.GetNativeHandle() != nullptr);
        EXPECT_EQ(created ? m_window : nullptr, widget.GetNativeWindow());
        EXPECT_EQ("60x50", Text(widget.GetSize()));
        EXPECT_EQ("60x50", Text(widget.GetFrameSize()));
        // The frame is in the widget's own coordinates: origin 0,0 with the stored size.
        EXPECT_EQ("0,0 60x50", Text(widget.GetFrame()));
        EXPECT_EQ("30,40", Text(widget.GetPosition()));
        EXPECT_EQ("30,40", Text(widget.GetPositionInParent()));
        EXPECT_EQ("30,40", Text(widget.GetHostPosition()));
        // On the screen: the content's top-left corner is at (100, 900 - 300) = (100, 600).
        EXPECT_EQ(created ? "130,640" : "30,40", Text(widget.GetScreenPosition()));
        EXPECT_TRUE(widget.IsReallyVisible());
        EXPECT_TRUE(widget.IsTransparent());
        EXPECT_FALSE(widget.HasFocus());
        EXPECT_FALSE(widget.CanBecomeKeyView());
        // HitTest can succeed only with a view; the point (5, 5) lies inside the 60 x 50 widget.
        EXPECT_EQ(created, widget.HitTest(C2DPoint(5, 5)));
    }
}

// Changes made directly on the view must flow back into the stored flags and raise the same events
// as the setters.
TEST_F(WidgetBaseTest, NativeHideAndEnableNoticesUpdateTheStoredFlags)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(60, 50));
    ASSERT_TRUE(widget.CreateIn(m_content));
    CEventCounter visibility(widget.GetVisibilityChangedEvent());
    CEventCounter enabled(widget.GetEnabledChangedEvent());

    // Hiding the view itself updates IsVisible and fires one visibility event.
    Send<void, BOOL>(widget.View(), S("setHidden:"), YES);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_EQ(1, visibility.count);
    // Shown again under a hidden ancestor: the view is told only when the ancestor shows.
    Send<void, BOOL>(m_content, S("setHidden:"), YES);
    Send<void, BOOL>(widget.View(), S("setHidden:"), NO);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_FALSE(widget.IsReallyVisible());
    // Unhiding the view under a hidden ancestor changes nothing yet: no flag change and no event.
    EXPECT_EQ(1, visibility.count);
    Send<void, BOOL>(m_content, S("setHidden:"), NO);
    EXPECT_TRUE(widget.IsVisible());
    EXPECT_TRUE(widget.IsReallyVisible());
    // The ancestor showing again brings the second visibility event, and both visibility queries
    // turn true.
    EXPECT_EQ(2, visibility.count);

    // A native setEnabled: clears the stored flag and fires one event; the log shows exactly one
    // "enabled" hook.
    Send<void, bool>(widget.View(), S("setEnabled:"), false);
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_EQ(1, enabled.count);
    EXPECT_EQ(std::vector<std::string>{"enabled"}, widget.log);
}

TEST_F(WidgetBaseTest, HitTestTakesPointsOfTheWidgetWhereverItLies)
{
    CTestWidget widget;
    widget.SetPosition(C2DPoint(150, 120));
    widget.SetSize(C2DSize(100, 60));
    EXPECT_FALSE(widget.HitTest(C2DPoint(5, 5)));
    ASSERT_TRUE(widget.CreateIn(m_content));
    // A 10 x 10 subview at native (0, 0) covers widget y 50..60. The point (5, 55) lies over it
    // and must still count as a hit.
    AddView(widget.View(), {{0, 0}, {10, 10}}); // the bottom-left corner
    struct Case
    {
        C2DPoint point;
        bool hit;
    };
    const Case cases[] = {{{0, 0}, true},    {{99, 59}, true}, {{5, 55}, true},
                          {{100, 5}, false}, {{5, 60}, false}, {{-1, 5}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.point));
        EXPECT_EQ(c.hit, widget.HitTest(c.point));
    }
}

// ---- frame changes

TEST_F(WidgetBaseTest, AHeightChangeKeepsSubviewsAtTheirDistanceFromTheTopOfANonFlippedView)
{
    // shift is how far both subviews' native y must move after the height change.
    struct Case
    {
        bool flipped;
        int fromHeight;
        int toHeight;
        double shift;
    };
    // For a non-flipped view, growing from 100 to 120 moves low from y 0 to 20 and high from y 40
    // to 60. This keeps their distance from the top.
    const Case cases[] = {
        {false, 0, 1, 0}, // max(h - 1, 0) is 0 for both
        {false, 100, 120, 20}, {false, 120, 100, -20},
        {false, 100, 100, 0},  {true, 100, 120, 0}, // a flipped view measures from its top already
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flipped) + " " + std::to_string(c.fromHeight) + " -> " +
                     std::to_string(c.toHeight));
        CTestWidget widget;
        widget.SetSize(C2DSize(50, c.fromHeight));
        // nullptr keeps the default view class; otherwise the view is created from a flipped
        // subclass of NSView.
        Class superclass = c.flipped ? OSXGUIUtils::GetFlippedClass(objc_getClass("NSView")) : nullptr;
        ASSERT_TRUE(widget.CreateIn(m_content, superclass));
        CEventCounter sizeChanged(widget.GetSizeChangedEvent());
        CEventRecorder events(widget);
        id low = AddView(widget.View(), {{0, 0}, {10, 10}});
        id high = AddView(widget.View(), {{20, 40}, {10, 10}});
        // Cleared after AddView, so only the hooks of the SetSize below are checked.
        widget.log.clear();

        widget.SetSize(C2DSize(50, c.toHeight));
        EXPECT_EQ(0 + c.shift, Send<CGRect>(low, S("frame")).origin.y);
        EXPECT_EQ(40 + c.shift, Send<CGRect>(high, S("frame")).origin.y);
        const bool changed = c.fromHeight != c.toHeight;
        EXPECT_EQ(changed ? 1 : 0, sizeChanged.count);
        // A real height change logs one "frame" hook and fires one size event. The same height
        // logs nothing.
        EXPECT_EQ(changed ? std::vector<std::string>{"frame"} : std::vector<std::string>{}, widget.log);
        // The recorder sees one "-" entry exactly when the height changed.
        EXPECT_EQ(changed ? std::vector<std::string>{"-"} : std::vector<std::string>{}, events.seen);
    }
}

// Changing only the position logs a "frame" hook but fires no size-changed event.
TEST_F(WidgetBaseTest, AMoveIsAFrameChangeWithoutASizeChange)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(50, 40));
    ASSERT_TRUE(widget.CreateIn(m_content));
    CEventCounter sizeChanged(widget.GetSizeChangedEvent());
    widget.log.clear();
    widget.SetPosition(C2DPoint(7, 9));
    EXPECT_EQ(std::vector<std::string>{"frame"}, widget.log);
    EXPECT_EQ(0, sizeChanged.count);
}

TEST_F(WidgetBaseTest, TheShouldNotMoveMessagesKeepTheOriginWhenResizing)
{
    CTestWidget widget;
    widget.SetPosition(C2DPoint(10, 10));
    widget.SetSize(C2DSize(50, 40));
    ASSERT_TRUE(widget.CreateIn(m_content));
    id view = widget.View();
    // By default the query answers NO.
    EXPECT_EQ(NO, Send<BOOL>(view, S("frwExtShouldNotMoveWhileResize")));
    widget.SetSize(C2DSize(50, 60));
    // Growing from 40 to 60 keeps the widget's top-left corner, so the stored position stays (10,
    // 10).
    EXPECT_EQ("10,10", Text(widget.GetPosition())) << "the top-left corner stays";

    Send<void, BOOL>(view, S("frwExtSetShouldNotMoveWhileResize:"), NO); // the argument is not read
    // After the set message the query answers YES, even though NO was passed.
    EXPECT_EQ(YES, Send<BOOL>(view, S("frwExtShouldNotMoveWhileResize")));
    const double originY = Send<CGRect>(view, S("frame")).origin.y;
    widget.SetSize(C2DSize(50, 80));
    EXPECT_EQ(originY, Send<CGRect>(view, S("frame")).origin.y) << "the native origin stays";
    // The native origin stayed while the height grew by 20 (60 to 80). In top-left widget
    // coordinates the corner therefore rises from y 10 to -10.
    EXPECT_EQ("10,-10", Text(widget.GetPosition()));
}

// ---- tracking

TEST_F(WidgetBaseTest, TrackingFollowsThePointerOverTheWidgetOnly)
{
    // The widget at (50, 50), 100 x 60: native x 50..150, y 90..150. A foreign view in front
    // of its right part, native x 120..150.
    CTestWidget widget;
    // Enables the widget's tracking, so the entered, moved and exited hooks are logged.
    widget.trackMouseOver = true;
    widget.SetPosition(C2DPoint(50, 50));
    widget.SetSize(C2DSize(100, 60));
    ASSERT_TRUE(widget.CreateIn(m_content));
    // Added after the widget's view, so this foreign view lies in front of the widget's right
    // part.
    AddView(m_content, {{120, 90}, {30, 60}});
    // Kept for the SetCursor check at the end of the test.
    CCursor crosshair(OSXGUIUtils::CreateSystemCursor(2));
    CEventCounter mouseOver(widget.GetMouseOverChangedEvent());
    CEventRecorder events(widget);
    // Starts the pointer outside the widget, so the first step is a real entry.
    MoveTo(20, 20);
    OSXGUIUtils::SetCurrentCursor(OSXGUIUtils::GetSystemCursor(1));

    // One pointer move, with the hooks it must log, the mouse-over state, the running count of
    // mouse-over events and the expected current cursor name.
    struct Step
    {
        const char* what;
        double x, y;
        std::vector<std::string> hooks;
        bool mouseOver;
        int mouseOverEvents;
        const char* cursor;
    };
    // Moving onto the covering view still logs "moved" on the widget, but mouse-over turns false.
    // Entering later where the widget is covered logs nothing at all.
    const Step steps[] = {
        {"into the widget", 60, 100, {"entered", "moved"}, true, 1, "arrowCursor"},
        {"within it", 70, 100, {"moved"}, true, 1, "arrowCursor"},
        {"onto the view in front", 130, 100, {"moved"}, false, 2, "arrowCursor"},
        {"on the view in front", 135, 100, {}, false, 2, "arrowCursor"},
        {"back onto the widget", 70, 100, {"moved"}, true, 3, "arrowCursor"},
        {"out of it", 250, 20, {"exited"}, false, 4, "arrowCursor"},
        {"into it where it is covered", 130, 100, {}, false, 4, "arrowCursor"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        widget.log.clear();
        events.seen.clear();
        MoveTo(step.x, step.y);
        EXPECT_EQ(step.hooks, widget.log);
        EXPECT_EQ(step.mouseOver, widget.IsMouseOver());
        EXPECT_EQ(step.mouseOverEvents, mouseOver.count);
        // The name of the cursor the headless platform currently shows is compared after each
        // move.
        EXPECT_EQ(step.cursor, Platform::AppKit::CursorName(Platform::Headless::CurrentCursor()));
        // The listeners see what the widget's own handling saw, except the move that left it
        // for the view in front.
        if (std::string(step.what) != "onto the view in front")
        {
            // Maps each logged hook to the selector the listeners are expected to receive.
            std::vector<std::string> expected;
            for (const std::string& hook : step.hooks)
                expected.push_back(hook == "entered" ? "mouseEntered:"
                                   : hook == "moved" ? "mouseMoved:"
                                                     : "mouseExited:");
            EXPECT_EQ(expected, events.seen);
        }
        else
        {
            // For this one step, the widget's "moved" hook ran, but listeners received no event.
            EXPECT_TRUE(events.seen.empty());
        }
    }

    // The widget's own cursor is set as the pointer enters and moves.
    widget.SetCursor(&crosshair);
    // After SetCursor, entering the widget again makes the widget's own cursor current.
    MoveTo(60, 100);
    EXPECT_EQ("crosshairCursor", Platform::AppKit::CursorName(Platform::Headless::CurrentCursor()));
}

// ---- focus

TEST_F(WidgetBaseTest, SetFocusFalseGivesUpOnlyAFocusTheWidgetHas)
{
    CTestWidget a;
    CTestWidget b;
    // Both must accept first responder, or SetFocus(true) could not hand them the focus.
    a.acceptFirstResponder = b.acceptFirstResponder = true;
    a.SetSize(C2DSize(50, 50));
    b.SetSize(C2DSize(50, 50));
    ASSERT_TRUE(a.CreateIn(m_content));
    ASSERT_TRUE(b.CreateIn(m_content));
    CEventCounter aFocus(a.GetFocusChangedEvent());
    CEventCounter bFocus(b.GetFocusChangedEvent());
    // Reads the window's current first responder each time it is called.
    auto firstResponder = [&] { return Send<id>(m_window, S("firstResponder")); };

    a.SetFocus(true);
    EXPECT_EQ(a.View(), firstResponder());
    EXPECT_TRUE(a.HasFocus());
    EXPECT_EQ(1, aFocus.count);

    b.SetFocus(false); // b has no focus: nothing happens
    EXPECT_EQ(a.View(), firstResponder());
    EXPECT_TRUE(a.HasFocus());
    EXPECT_EQ(0, bFocus.count);

    a.SetFocus(false); // the window is left with no first responder (itself)
    EXPECT_EQ(m_window, firstResponder());
    EXPECT_FALSE(a.HasFocus());
    // Gaining and losing the focus each fired one event.
    EXPECT_EQ(2, aFocus.count);

    // A focused view that goes away takes the focus with it.
    b.SetFocus(true);
    EXPECT_TRUE(b.HasFocus());
    b.DestroyNative();
    EXPECT_FALSE(b.HasFocus());
    // b's second focus event comes from the loss caused by DestroyNative.
    EXPECT_EQ(2, bFocus.count);
    EXPECT_EQ(m_window, firstResponder());
}

// ---- immediate refresh

TEST_F(WidgetBaseTest, InvalidationsBeforeTheDisplayPassQueueOneDisplayCommand)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(50, 50));
    widget.SetImmediateRefresh(true);
    widget.Invalidate(); // no view and no thread yet: refused, nothing left pending
    ASSERT_TRUE(widget.CreateIn(m_content));
    // Runs all queued work; creating the view queued no display pass.
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(0, DisplayIfNeededCount());

    widget.Invalidate();
    widget.InvalidateRect(C2DRectangle(1, 1, 5, 5));
    widget.SetOpacity(0.5f); // invalidates too
    Platform::Headless::RunUntilIdle();
    // Three invalidations before the pass ran, the opacity change included, produced a single
    // display pass.
    EXPECT_EQ(1, DisplayIfNeededCount());

    widget.InvalidateRect(C2DRectangle(1, 1, 5, 5)); // the pass ran: a new one may be queued
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(2, DisplayIfNeededCount());

    // With immediate refresh off, invalidating queues no pass.
    widget.SetImmediateRefresh(false);
    widget.Invalidate();
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(2, DisplayIfNeededCount());

    // A pass still queued when the view goes is cancelled with it.
    widget.SetImmediateRefresh(true);
    widget.Invalidate();
    widget.DestroyNative();
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(2, DisplayIfNeededCount());
    // Without a view, an invalidation queues nothing, even with immediate refresh on.
    widget.Invalidate();
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(2, DisplayIfNeededCount());
}

// ---- the release of the view

TEST_F(WidgetBaseTest, DestroyNativeOfAViewOnlyItsSuperviewHeldDeallocatesItInsideThePool)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(60, 50));
    {
        // Frame notices hold the view until their pool drains, as the native ones do.
        CScopedAutoreleasePool creation;
        // Leaving this scope drains the pool, so the retain count checked next is the one that
        // remains.
        ASSERT_TRUE(widget.CreateIn(m_content));
    }
    EXPECT_EQ(1u, Send<NSUInteger>(widget.View(), S("retainCount"))) << "held by its superview only";
    CEventCounter nativeDestroyed(widget.GetNativeDestroyedEvent());
    CEventRecorder events(widget);
    widget.log.clear();

    // The recorder sees "dealloc" during this call, so the view is freed inside the removal. The
    // widget logs one "destroy" hook and fires one destroyed event.
    widget.DestroyNative();
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(nullptr, widget.GetNativeHandle());
    EXPECT_EQ(1, nativeDestroyed.count);
    EXPECT_EQ(std::vector<std::string>{"destroy"}, widget.log);
    EXPECT_EQ(std::vector<std::string>{"dealloc"}, events.seen);
    // The stored size outlives the view.
    EXPECT_EQ("60x50", Text(widget.GetSize()));
    // The widget's view was the content's only subview, so removal leaves none.
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(m_content, S("subviews")), S("count")));

    // A second call fires no second destroyed event.
    widget.DestroyNative(); // nothing left to destroy
    EXPECT_EQ(1, nativeDestroyed.count);
    ASSERT_TRUE(widget.CreateIn(m_content)) << "the widget may create a new view";
    EXPECT_TRUE(widget.IsCreated());
}

TEST_F(WidgetBaseTest, AViewThatOutlivesDestroyNativeGetsTheNoOwnerAnswers)
{
    CTestWidget widget;
    widget.acceptFirstResponder = true;
    // These settings would shape the widget's answers. The ownerless view below answers otherwise,
    // so its answers do not come from the widget.
    widget.SetCanBecomeKeyView(false);
    widget.SetSize(C2DSize(60, 50));
    ASSERT_TRUE(widget.CreateIn(m_content));
    // The retain keeps the view alive after DestroyNative removes it from its superview; the
    // release at the end balances it.
    id view = Send<id>(widget.View(), S("retain"));
    CEventCounter nativeDestroyed(widget.GetNativeDestroyedEvent());
    widget.log.clear();

    widget.DestroyNative();
    EXPECT_EQ(1, nativeDestroyed.count);
    EXPECT_EQ(std::vector<std::string>{"destroy"}, widget.log);
    EXPECT_EQ(nullptr, FindViewOwner(view));
    EXPECT_EQ(nullptr, Send<id>(view, S("superview")));
    // The view has no owner, no superview and no tracking area left.
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(view, S("trackingAreas")), S("count")));
    widget.log.clear();

    struct Case
    {
        const char* selector;
        BOOL answer;
    };
    // The fixed answers an ownerless view gives to the responder, key-view and resize queries.
    const Case questions[] = {{"acceptsFirstResponder", NO},
                              {"becomeFirstResponder", YES},
                              {"resignFirstResponder", YES},
                              {"canBecomeKeyView", YES},
                              {"frwExtShouldNotMoveWhileResize", YES}};
    for (const Case& c : questions)
    {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(c.answer, Send<BOOL>(view, S(c.selector)));
    }
    const id hit = Send<id, CGPoint>(view, S("hitTest:"), CGPoint{5, 5});
    // An ownerless view answers nil to a hit test, even at a point inside its bounds.
    EXPECT_EQ(nullptr, hit);

    // Input, notices and frame changes reach nobody.
    Platform::AppKit::EventRecord record;
    record.type = NSEventTypeLeftMouseDown;
    id event = Platform::AppKit::MakeEvent(record);
    Send<void, id>(view, S("mouseDown:"), event);
    Send<void>(event, S("release"));
    Send<void, bool>(view, S("setEnabled:"), false);
    Send<void, BOOL>(view, S("setHidden:"), YES);
    Send<void, BOOL>(view, S("frwExtSetShouldNotMoveWhileResize:"), YES);
    Send<void, CGSize>(view, S("setFrameSize:"), CGSize{10, 10});
    // None of these calls logged a hook on the former owner.
    EXPECT_EQ(std::vector<std::string>{}, widget.log);
    // The stored flags stay as they were, although the view was disabled and hidden natively.
    EXPECT_TRUE(widget.IsEnabled());
    EXPECT_TRUE(widget.IsVisible());
    EXPECT_EQ(1, nativeDestroyed.count);

    Send<void>(view, S("release")); // its dealloc reaches the superclass's
    // The final release fires no further destroyed event.
    EXPECT_EQ(1, nativeDestroyed.count);
}

TEST_F(WidgetBaseTest, AViewReleasedWhileItIsMadeIsFreedWithoutItsOwner)
{
    CTestWidget widget;
    CEventCounter nativeDestroyed(widget.GetNativeDestroyedEvent());
    // With a null parent, creation fails and no view is kept.
    EXPECT_FALSE(widget.CreateIn(nullptr)); // no parent: the new view is released at once
    EXPECT_FALSE(widget.IsCreated());
    // A view that never belonged to the widget raises no destroyed event and logs no hook.
    EXPECT_EQ(0, nativeDestroyed.count);
    EXPECT_TRUE(widget.log.empty());
}

TEST_F(WidgetBaseTest, DeletingTheWidgetLetsItsViewGoWithoutCallingBack)
{
    // Declared outside the scope, so the view can be examined after the widget is gone.
    id view = nullptr;
    {
        CTestWidget widget;
        widget.SetSize(C2DSize(60, 50));
        ASSERT_TRUE(widget.CreateIn(m_content));
        widget.SetImmediateRefresh(true);
        widget.Invalidate(); // a display pass still queued
        // The retain keeps the view alive past the widget's destructor; the release at the end
        // balances it.
        view = Send<id>(widget.View(), S("retain"));
    }
    // Destroying the widget clears the owner, removes the view from its superview and drops its
    // tracking areas.
    EXPECT_EQ(nullptr, FindViewOwner(view));
    EXPECT_EQ(nullptr, Send<id>(view, S("superview")));
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(view, S("trackingAreas")), S("count")));
    Platform::Headless::RunUntilIdle();
    // The pass queued before the widget was deleted never ran.
    EXPECT_EQ(0, DisplayIfNeededCount());
    Send<void, CGSize>(view, S("setFrameSize:"), CGSize{10, 10}); // no observer left
    Send<void>(view, S("release"));
}

} // namespace
