// Tracking areas: entered, moved and exited in order over overlapping views, during drags,
// in the visible rectangle, for owners that have gone and views that leave; and the
// event-tracking loop that controls pull their drags and release with.
#include "TestInput.h"

#include "Platform/AppKit/EventTracking.h"
#include "Platform/AppKit/NSTrackingArea.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;
using Log = std::vector<std::string>;

// Both areas of the fixture take these options by default; the drag test builds b's options from
// them with the during-drag flag cleared.
constexpr NSUInteger kWidgetOptions = 0x643; // entered/exited, moved, active app, visible rect, drags

// A window with its content at (100, 100), 300 x 100: view a (10, 10, 100, 50) and, above
// it and overlapping it from x 60 to 110, view b (60, 10, 100, 50); each with an area owned
// by a recording owner.
struct Areas
{
    // As the first member it is constructed before, and destroyed after, every other member and
    // the destructor body.
    InputFixtureState clean;
    // Drained when the fixture is destroyed, after the destructor body has closed and released the
    // window.
    ScopedPool pool;
    // Shared by both owners, so the order of their calls across a and b is kept in one list of
    // entries such as "a mouseEntered:".
    Log log;
    // The window's script goes to MakeInputWindow and the other two to the views; tests read
    // aScript.events and set onEvent or acceptsFirstResponder on them.
    InputScript windowScript, aScript, bScript;
    OwnerScript aOwnerScript, bOwnerScript;
    // b is added after a, so it lies above a where they overlap.
    id window = nullptr, a = nullptr, b = nullptr;
    id aOwner = nullptr, bOwner = nullptr;
    // AddArea releases its own reference once the view holds the area, so these pointers are
    // usable only while the views keep their areas.
    id aArea = nullptr, bArea = nullptr;
    int userInfoA = 0;

    explicit Areas(NSUInteger aOptions = kWidgetOptions, NSUInteger bOptions = kWidgetOptions)
    {
        // The window's content starts at screen (100, 100), which MoveTo adds to every point it is
        // given.
        window = MakeInputWindow(CGRectMake(100, 100, 300, 100), &windowScript);
        id content = Send<id>(window, Sel("contentView"));
        aScript.name = "a";
        bScript.name = "b";
        a = AddInputView(content, CGRectMake(10, 10, 100, 50), &aScript);
        b = AddInputView(content, CGRectMake(60, 10, 100, 50), &bScript);
        // The owner names give the prefixes of the log entries.
        aOwnerScript.name = "a";
        bOwnerScript.name = "b";
        aOwnerScript.log = bOwnerScript.log = &log;
        aOwner = MakeOwner(&aOwnerScript);
        bOwner = MakeOwner(&bOwnerScript);
        // Owners must exist first, because each area is created with its owner.
        aArea = AddArea(a, aOptions, aOwner);
        bArea = AddArea(b, bOptions, bOwner);
        Send<void>(window, Sel("makeKeyWindow"));
    }
    id AddArea(id view, NSUInteger options, id owner)
    {
        // The rectangle is the view's bounds at this moment and there is no user info; the owner
        // is passed but, as the gone-owner test checks, not kept.
        id area = Send<id, NSRect, NSUInteger, id, id>(Send<id>(objc_getClass("NSTrackingArea"), Sel("alloc")),
                                                       Sel("initWithRect:options:owner:userInfo:"),
                                                       Send<NSRect>(view, Sel("bounds")), options, owner, nullptr);
        Send<void, id>(view, Sel("addTrackingArea:"), area);
        // Drops the reference from alloc; the view's reference remains.
        Send<void>(area, Sel("release"));
        return area;
    }
    // Moves the pointer to a point of the window's base coordinates.
    void MoveTo(double x, double y) { MoveMouse(CGPointMake(100 + x, 100 + y), Delivery::Now); }
    // Owners are released here because the areas do not keep them; the gone-owner test releases
    // aOwner itself and clears it, so the freed owner is not released again.
    ~Areas()
    {
        Send<void>(window, Sel("close"));
        Send<void>(window, Sel("release"));
        Send<void>(aOwner, Sel("release"));
        Send<void>(bOwner, Sel("release"));
    }
};

TEST(TrackingAreas, EnteredMovedAndExitedInOrderOverOverlappingViews)
{
    Areas t;
    // Screen (20, 20) lies left of and below the window at (100, 100), so every step starts with
    // the pointer outside both areas.
    MoveMouse(CGPointMake(20, 20), Delivery::Now); // the desktop
    struct Step
    {
        const char* what;
        double x, y;
        Log expected;
    };
    const Step steps[] = {
        {"into a", 20, 20, {"a mouseEntered:", "a mouseMoved:"}},
        {"within a", 30, 20, {"a mouseMoved:"}},
        {"into the overlap", 80, 20, {"b mouseEntered:", "a mouseMoved:", "b mouseMoved:"}},
        {"into b alone", 130, 20, {"a mouseExited:", "b mouseMoved:"}},
        {"out of both, still in the window", 250, 80, {"b mouseExited:"}},
        {"back into a", 20, 20, {"a mouseEntered:", "a mouseMoved:"}},
        {"off the window", 400, 20, {"a mouseExited:"}},
    };
    // Each step lists the owners' calls for one move: entered and exited come before moved, e.g.
    // at x 80, inside a (10..110) and b (60..160), b is entered, then both are moved.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        t.log.clear();
        t.MoveTo(step.x, step.y);
        EXPECT_EQ(step.expected, t.log);
    }
}

// Only a's owner records, and x 20 lies left of b (60..160), so the two moves give exactly
// entered, moved and exited.
TEST(TrackingAreas, EnteredAndExitedEventsCarryTheirAreaAndPlace)
{
    Areas t;
    struct Seen
    {
        NSUInteger type;
        id area;
        id window;
        NSPoint point;
    };
    std::vector<Seen> seen;
    t.aOwnerScript.onEvent = [&](id, const std::string&, id event) {
        seen.push_back({Send<NSUInteger>(event, Sel("type")), Send<id>(event, Sel("trackingArea")),
                        Send<id>(event, Sel("window")), Send<NSPoint>(event, Sel("locationInWindow"))});
    };
    t.MoveTo(20, 30);
    t.MoveTo(400, 30);
    ASSERT_EQ(3u, seen.size());
    const NSUInteger types[] = {NSEventTypeMouseEntered, NSEventTypeMouseMoved, NSEventTypeMouseExited};
    const double xs[] = {20, 20, 400};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(types[i], seen[i].type);
        // The moved event carries no area; entered and exited carry a's.
        EXPECT_EQ(i == 1 ? nullptr : t.aArea, seen[i].area);
        EXPECT_EQ(t.window, seen[i].window);
        // Window coordinates, without MoveTo's 100 offset: the exit reports x 400, outside the
        // 300-wide window.
        EXPECT_EQ(xs[i], seen[i].point.x);
        EXPECT_EQ(30, seen[i].point.y);
    }
}

// a keeps the during-drag flag in both cases, so it always exits; b hears the drag only if its own
// options have the flag, and drags bring no moved events.
TEST(TrackingAreas, DragsMoveOnlyTheAreasEnabledDuringDrags)
{
    struct Case
    {
        const char* what;
        NSUInteger bOptions;
        Log expected;
    };
    const Case cases[] = {
        {"enabled during drags", kWidgetOptions, {"b mouseEntered:", "a mouseExited:", "b mouseExited:"}},
        {"not enabled during drags",
         kWidgetOptions & ~NSUInteger(NSTrackingEnabledDuringMouseDrag),
         {"a mouseExited:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Areas t(kWidgetOptions, c.bOptions);
        t.MoveTo(20, 20);
        // The press lands on a at window point (20, 20), making a the view that receives the
        // drags.
        InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown, 0, 0, Delivery::Now);
        // Cleared after the press so only the drag's crossings are compared.
        t.log.clear();
        t.MoveTo(80, 20);  // a drag into the overlap: entered, no moved
        t.MoveTo(130, 20); // a leaves
        t.MoveTo(250, 80); // b leaves
        InjectMouse(t.window, CGPointMake(250, 80), NSEventTypeLeftMouseUp, 0, 0, Delivery::Now);
        EXPECT_EQ(c.expected, t.log);
        // The five are the press, the three moves turned into drags of a, and the release.
        EXPECT_EQ(5u, t.aScript.events.size()) << "MoveMouse with the button held drags the pressed view";
    }
}

// Growing a's frame to 10..260 puts x 200 inside it, past the 10..110 bounds its area was created
// with; b is hidden so only a is in play.
TEST(TrackingAreas, TheAreaFollowsTheVisibleRectangle)
{
    Areas t;
    // a's area was given a's bounds; a grows to the right and its area follows.
    Send<void, NSRect>(t.a, Sel("setFrame:"), CGRectMake(10, 10, 250, 50));
    Send<void, BOOL>(t.b, Sel("setHidden:"), YES);
    t.MoveTo(200, 20);
    EXPECT_EQ((Log{"a mouseEntered:", "a mouseMoved:"}), t.log);
    t.log.clear();
    // Hiding a makes the next move an exit although the pointer stays inside a's frame.
    Send<void, BOOL>(t.a, Sel("setHidden:"), YES);
    t.MoveTo(201, 20);
    EXPECT_EQ(Log{"a mouseExited:"}, t.log) << "a hidden view has no area";
}

TEST(TrackingAreas, AGoneOwnerIsNeverToldAndARemovedAreaIsSilent)
{
    Areas t;
    // Counted from here on, so the release below must bring it to exactly 1.
    int deallocs = 0;
    t.aOwnerScript.deallocs = &deallocs;
    Send<void>(t.aOwner, Sel("release")); // the area does not keep its owner
    t.aOwner = nullptr;
    // The fixture held the only reference, so the release frees the owner at once.
    ASSERT_EQ(1, deallocs);
    EXPECT_EQ(nullptr, Send<id>(t.aArea, Sel("owner")));
    Send<void, id>(t.b, Sel("removeTrackingArea:"), t.bArea);
    t.MoveTo(80, 20); // over both views (AddressSanitizer watches for the gone owner)
    t.MoveTo(400, 20);
    EXPECT_TRUE(t.log.empty());
}

TEST(TrackingAreas, AViewThatGoesTakesItsAreasAlong)
{
    Areas t;
    // At x 130 the pointer is in b alone, so b's area has been entered before b goes.
    t.MoveTo(130, 20);
    t.log.clear();
    Send<void>(t.b, Sel("removeFromSuperview")); // b is deallocated with its area
    t.MoveTo(20, 20);
    // No "b mouseExited:" is logged: the removed view's area is not tracked any more.
    EXPECT_EQ((Log{"a mouseEntered:", "a mouseMoved:"}), t.log);
}

// A view whose press runs the tracking loop, as the controls do.
struct Tracker
{
    // Read by the tracking-mode callback, which gets only this struct as its info pointer.
    id window = nullptr;
    // "drag" or "up" for each event TrackMouse pulls.
    Log seen;
    BOOL released = NO;
    bool trackingPerformRan = false;
    bool defaultPerformRan = false;
    // Sampled at each pulled event, to show whether default-mode work ran while the loop was
    // tracking.
    bool defaultRanDuringTracking = false;
};

TEST(EventTracking, ThePressFollowsItsDragsAndReleaseFromTheQueue)
{
    Areas t;
    Tracker tracker;
    t.aScript.onEvent = [&](id, const std::string& message, id event) {
        // Only the press starts tracking; other messages sent to a pass through.
        if (message != "mouseDown:")
            return;
        // Default-mode work queued before tracking; it must run only once TrackMouse has returned.
        CFRunLoopPerformFunction(
            CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
            [](void* info) { static_cast<Tracker*>(info)->defaultPerformRan = true; }, nullptr, &tracker);
        // What the loop waits for comes from work of the tracking mode.
        CFRunLoopPerformFunction(
            CFRunLoopGetCurrent(), kCFRunLoopEventTrackingMode,
            [](void* info) {
                // Unlike the Delivery::Now calls elsewhere, these use InjectMouse's default
                // delivery; the assertions below show TrackMouse pulls them instead of their being
                // dispatched to a.
                auto* tracker = static_cast<Tracker*>(info);
                tracker->trackingPerformRan = true;
                InjectMouse(tracker->window, CGPointMake(80, 20), NSEventTypeLeftMouseDragged);
                InjectMouse(tracker->window, CGPointMake(130, 20), NSEventTypeLeftMouseUp);
            },
            nullptr, &tracker);
        // released takes TrackMouse's result, YES here after it pulled the mouse-up.
        tracker.released = Platform::AppKit::TrackMouse(event, [&](id pulled) {
            const NSUInteger type = Send<NSUInteger>(pulled, Sel("type"));
            tracker.seen.push_back(type == NSEventTypeLeftMouseUp ? "up" : "drag");
            // Kept true once set, so default work running at any pulled event is noticed.
            tracker.defaultRanDuringTracking = tracker.defaultRanDuringTracking || tracker.defaultPerformRan;
            return true;
        });
    };
    // b becomes the first responder so the key event injected below is counted in bScript.events.
    t.bScript.acceptsFirstResponder = true;
    Send<BOOL, id>(t.window, Sel("makeFirstResponder:"), t.b);
    tracker.window = t.window;
    // The press is queued ahead of the key; RunUntilIdle dispatches the press, whose loop pulls
    // the drag and release, and the key is dispatched only after the loop.
    InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
    InjectKey(t.window, u"k", u"k", NSEventTypeKeyDown);
    RunUntilIdle();
    EXPECT_EQ((Log{"drag", "up"}), tracker.seen);
    EXPECT_EQ(YES, tracker.released);
    EXPECT_TRUE(tracker.trackingPerformRan);
    EXPECT_FALSE(tracker.defaultRanDuringTracking) << "default-mode work waits while tracking";
    EXPECT_TRUE(tracker.defaultPerformRan);
    EXPECT_EQ(1u, t.aScript.events.size()) << "the pulled drag and release are not dispatched";
    EXPECT_EQ(1u, t.bScript.events.size()) << "the key waited for dispatch after the loop";
    EXPECT_EQ((Log{"a mouseEntered:", "b mouseEntered:", "a mouseExited:"}), t.log)
        << "pulled drags move the tracking areas";
    // 230 is the window's x of 100 plus the release point's x of 130.
    EXPECT_EQ(230, MouseLocation().x);
}

TEST(EventTracking, ALoopWithNothingMoreToComeEndsInsteadOfWaiting)
{
    Areas t;
    // Starts at YES so that NO proves TrackMouse ran and returned.
    BOOL released = YES;
    int seen = 0;
    t.aScript.onEvent = [&](id, const std::string& message, id event) {
        if (message == "mouseDown:")
            released = Platform::AppKit::TrackMouse(event, [&](id) { return ++seen, true; });
    };
    InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown, 0, 0, Delivery::Now);
    // With no queued events and no tracking-mode work to make any, TrackMouse returns NO without
    // calling its handler.
    EXPECT_EQ(NO, released);
    EXPECT_EQ(0, seen);
    // The queue is left empty.
    EXPECT_EQ(nullptr, Platform::AppKit::NextEvent(NSEventMaskAny, 0));
}

} // namespace
