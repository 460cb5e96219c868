// Event dispatch: presses and the first responder, drags and releases that follow their
// press, keys up the responder chain to the window, the wheel under the pointer, first
// clicks in windows that are not key, click counts, and a window that closes itself from
// its own keyDown:.
#include "TestInput.h"

#include "Platform/AppKit/EventTracking.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;
using Log = std::vector<std::string>;

// A window of 200 x 100 at (100, 100) with two views side by side in its content:
// a (10, 10, 50, 50) and b (100, 10, 50, 50), b holding c (10, 10, 20, 20).
struct TwoViews
{
    // Declared first, so it is built before and destroyed after everything else the fixture makes.
    InputFixtureState clean;
    ScopedPool pool;
    // Every script appends its name and the message it received, so one log shows the order across
    // views and the window.
    Log log;
    InputScript windowScript, contentScript, a, b, c;
    id window = nullptr;
    id viewA = nullptr, viewB = nullptr, viewC = nullptr;

    TwoViews()
    {
        // Each script is named and pointed at the shared log before any window or view is made
        // with it.
        for (auto [script, name] : {std::pair{&windowScript, "window"}, std::pair{&contentScript, "content"},
                                    std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}})
        {
            script->name = name;
            script->log = &log;
        }
        window = MakeInputWindow(CGRectMake(100, 100, 200, 100), &windowScript, &contentScript);
        id content = Send<id>(window, Sel("contentView"));
        viewA = AddInputView(content, CGRectMake(10, 10, 50, 50), &a);
        viewB = AddInputView(content, CGRectMake(100, 10, 50, 50), &b);
        // c's frame is in b's coordinates, so c covers content x 110 to 130 and y 20 to 40.
        viewC = AddInputView(viewB, CGRectMake(10, 10, 20, 20), &c);
        // Made key so that the first press is delivered, not taken as a first click that only
        // activates the window.
        Send<void>(window, Sel("makeKeyWindow"));
    }
    ~TwoViews()
    {
        Send<void>(window, Sel("close"));
        Send<void>(window, Sel("release"));
    }
};

// A down then an up at one point; the click count 0 lets the count be computed.
void Click(id window, NSPoint point, Delivery delivery = Delivery::Now)
{
    InjectMouse(window, point, NSEventTypeLeftMouseDown, 0, 0, delivery);
    InjectMouse(window, point, NSEventTypeLeftMouseUp, 0, 0, delivery);
}

TEST(EventDispatch, PressesDragsAndReleasesFollowThePress)
{
    struct Case
    {
        const char* what;
        std::function<void(TwoViews&)> script;
        Log expected;
    };
    const Case cases[] = {
        {"a click on a view reaches it",
         [](TwoViews& t) { Click(t.window, CGPointMake(20, 20)); },
         {"a mouseDown:", "a mouseUp:"}},
        {"the front-most descendant gets the press",
         [](TwoViews& t) { Click(t.window, CGPointMake(115, 25)); },
         {"c mouseDown:", "c mouseUp:"}},
        {"drags and the release go to the pressed view wherever the pointer is",
         [](TwoViews& t) {
             // The press at a fixes the target of the following drags and release.
             InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown, 0, 0, Delivery::Now);
             InjectMouse(t.window, CGPointMake(120, 30), NSEventTypeLeftMouseDragged, 0, 0, Delivery::Now);
             // Far outside the window, the drag still goes to a, the pressed view.
             InjectMouse(t.window, CGPointMake(500, -40), NSEventTypeLeftMouseDragged, 0, 0, Delivery::Now);
             InjectMouse(t.window, CGPointMake(120, 30), NSEventTypeLeftMouseUp, 0, 0, Delivery::Now);
         },
         {"a mouseDown:", "a mouseDragged:", "a mouseDragged:", "a mouseUp:"}},
        {"a lone release goes to the view under the pointer",
         [](TwoViews& t) { InjectMouse(t.window, CGPointMake(140, 50), NSEventTypeLeftMouseUp, 0, 0, Delivery::Now); },
         {"b mouseUp:"}},
        {"right and other buttons have their own messages",
         [](TwoViews& t) {
             // The right press at a makes a the target of the right drag and release, though both
             // are over b.
             InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeRightMouseDown, 0, 0, Delivery::Now);
             InjectMouse(t.window, CGPointMake(140, 50), NSEventTypeRightMouseDragged, 0, 0, Delivery::Now);
             InjectMouse(t.window, CGPointMake(140, 50), NSEventTypeRightMouseUp, 0, 0, Delivery::Now);
             InjectMouse(t.window, CGPointMake(140, 50), NSEventTypeOtherMouseDown, 0, 0, Delivery::Now);
             // The other-button release at (20, 20) still goes to b, where its press was.
             InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeOtherMouseUp, 0, 0, Delivery::Now);
         },
         {"a rightMouseDown:", "a rightMouseDragged:", "a rightMouseUp:", "b otherMouseDown:", "b otherMouseUp:"}},
        {"a press a view leaves unhandled climbs to its superview",
         [](TwoViews& t) {
             // c no longer handles mouseDown:, so the press climbs to b, while the release is
             // still sent to c under the pointer.
             t.c.handles.erase("mouseDown:");
             Click(t.window, CGPointMake(115, 25));
         },
         {"b mouseDown:", "c mouseUp:"}},
        {"the wheel goes to the view under the pointer, not to the first responder",
         [](TwoViews& t) {
             t.a.acceptsFirstResponder = true;
             Click(t.window, CGPointMake(20, 20));
             // a is first responder after the click, yet the wheel at (115, 25) goes to c beneath
             // the pointer.
             InjectWheel(t.window, CGPointMake(115, 25), -1.5, 0, Delivery::Now);
         },
         {"a mouseDown:", "a mouseUp:", "c scrollWheel:"}},
        {"queued events wait for the run loop, in order",
         [](TwoViews& t) {
             Click(t.window, CGPointMake(20, 20), Delivery::Queued);
             InjectWheel(t.window, CGPointMake(140, 50), 1, 0, Delivery::Queued);
             EXPECT_TRUE(t.log.empty());
             // Two events from the click and one from the wheel.
             EXPECT_EQ(3u, PendingEventCount());
             RunUntilIdle();
             EXPECT_EQ(0u, PendingEventCount());
         },
         {"a mouseDown:", "a mouseUp:", "b scrollWheel:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so handled messages, responders and the log start anew.
        TwoViews t;
        c.script(t);
        EXPECT_EQ(c.expected, t.log);
    }
}

TEST(EventDispatch, APressMakesAnAcceptingViewFirstResponder)
{
    TwoViews t;
    Click(t.window, CGPointMake(20, 20));
    // a's script refuses first responder until changed, so after the press the window itself
    // remains first responder.
    EXPECT_EQ(t.window, Send<id>(t.window, Sel("firstResponder"))) << "a view that refuses stays out";
    t.a.acceptsFirstResponder = true;
    Click(t.window, CGPointMake(20, 20));
    EXPECT_EQ(t.viewA, Send<id>(t.window, Sel("firstResponder")));
    // (190, 90) hits the content view, outside a and b.
    Click(t.window, CGPointMake(190, 90));
    EXPECT_EQ(t.viewA, Send<id>(t.window, Sel("firstResponder"))) << "a press on a refusing view keeps the old one";
}

TEST(EventDispatch, AViewCanBecomeKeyViewWhenItAcceptsAndShows)
{
    struct Case
    {
        bool accepts, hidden, hiddenAncestor, inWindow;
        BOOL expected;
    };
    // Only the first case, accepting, shown, with a shown ancestor and in a window, can become key
    // view; each other case breaks one condition.
    const Case cases[] = {
        {true, false, false, true, YES}, {false, false, false, true, NO}, {true, true, false, true, NO},
        {true, false, true, true, NO},   {true, false, false, false, NO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.accepts << c.hidden << c.hiddenAncestor << c.inWindow);
        TwoViews t;
        t.c.acceptsFirstResponder = c.accepts;
        Send<void, BOOL>(t.viewC, Sel("setHidden:"), c.hidden ? YES : NO);
        Send<void, BOOL>(t.viewB, Sel("setHidden:"), c.hiddenAncestor ? YES : NO);
        // The retain keeps viewC alive across removeFromSuperview until the matching release at
        // the end of the case.
        Send<id>(t.viewC, Sel("retain"));
        if (!c.inWindow)
            Send<void>(t.viewC, Sel("removeFromSuperview"));
        EXPECT_EQ(c.expected, Send<BOOL>(t.viewC, Sel("canBecomeKeyView")));
        Send<void>(t.viewC, Sel("release"));
    }
}

TEST(EventDispatch, KeysGoToTheFirstResponderAndClimbToTheWindow)
{
    struct Case
    {
        const char* what;
        std::set<std::string> cHandles;
        std::set<std::string> bHandles;
        Log expected;
    };
    const Case cases[] = {
        {"handled by the first responder",
         {"keyDown:", "keyUp:", "flagsChanged:"},
         {},
         {"c keyDown:", "c flagsChanged:", "c keyUp:"}},
        {"unhandled: the superview",
         {},
         {"keyDown:", "keyUp:", "flagsChanged:"},
         {"b keyDown:", "b flagsChanged:", "b keyUp:"}},
        {"unhandled by every view: the window", {}, {}, {"window keyDown:", "window flagsChanged:", "window keyUp:"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TwoViews t;
        t.c.acceptsFirstResponder = true;
        t.c.handles = c.cHandles;
        t.b.handles = c.bHandles;
        // The content view handles nothing, so keys that c and b leave pass through it to the
        // window.
        t.contentScript.handles.clear();
        ASSERT_EQ(YES, (Send<BOOL, id>(t.window, Sel("makeFirstResponder:"), t.viewC)));
        InjectKey(t.window, u"\x1b", u"\x1b", NSEventTypeKeyDown, 0, Delivery::Now);
        InjectKey(t.window, u"", u"", NSEventTypeFlagsChanged, NSEventModifierFlagShift, Delivery::Now);
        // A null window sends the key to the key window, as the keyUp entries expected in every
        // case show.
        InjectKey(nullptr, u"\x1b", u"\x1b", NSEventTypeKeyUp, 0, Delivery::Now);
        EXPECT_EQ(c.expected, t.log);
    }
}

TEST(EventDispatch, AClickInAWindowThatIsNotKeyMakesItKeyAndAsksForTheFirstMouse)
{
    for (const bool acceptsFirstMouse : {false, true})
    {
        SCOPED_TRACE(acceptsFirstMouse ? "first mouse accepted" : "first mouse refused");
        TwoViews t;
        InputScript otherScript;
        // Making another window key leaves t.window not key, so the click below is a first click.
        id other = MakeInputWindow(CGRectMake(400, 100, 100, 100), &otherScript);
        Send<void>(other, Sel("makeKeyWindow"));
        ASSERT_EQ(NO, Send<BOOL>(t.window, Sel("isKeyWindow")));
        t.a.acceptsFirstMouse = acceptsFirstMouse;
        t.a.acceptsFirstResponder = true;
        Click(t.window, CGPointMake(20, 20));
        EXPECT_EQ(YES, Send<BOOL>(t.window, Sel("isKeyWindow")));
        // A refused first click only activates the window: nothing is logged and the window stays
        // first responder.
        const Log expected = acceptsFirstMouse ? Log{"a mouseDown:", "a mouseUp:"} : Log{};
        EXPECT_EQ(expected, t.log);
        EXPECT_EQ(acceptsFirstMouse ? t.viewA : t.window, Send<id>(t.window, Sel("firstResponder")));
        Click(t.window, CGPointMake(20, 20));
        // Once the window is key, the same click reaches a, adding a mouseDown: and a mouseUp:.
        EXPECT_EQ(expected.size() + 2, t.log.size()) << "the next click is delivered";
        Send<void>(other, Sel("close"));
        Send<void>(other, Sel("release"));
    }
}

TEST(EventDispatch, EventsForHiddenOrClosedWindowsAreDropped)
{
    TwoViews t;
    // Queued, then the window is ordered out before the run loop runs, so the press is dropped.
    InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown); // queued
    Send<void, id>(t.window, Sel("orderOut:"), nullptr);
    RunUntilIdle();
    // Each inject answers false when its event cannot be delivered: to an ordered-out window, to
    // no window, or at a NaN point.
    EXPECT_FALSE(InjectMouse(t.window, CGPointMake(20, 20), NSEventTypeLeftMouseDown, 0, 0, Delivery::Now));
    EXPECT_FALSE(InjectKey(t.window, u"a", u"a", NSEventTypeKeyDown, 0, Delivery::Now));
    EXPECT_FALSE(InjectWheel(t.window, CGPointMake(20, 20), 1, 0, Delivery::Now));
    EXPECT_FALSE(InjectMouse(nullptr, CGPointMake(20, 20), NSEventTypeLeftMouseDown));
    EXPECT_FALSE(InjectMouse(t.window, CGPointMake(NAN, 20), NSEventTypeLeftMouseDown));
    EXPECT_TRUE(t.log.empty());
}

// The click counts of presses at the given times (ms) and places (x).
TEST(EventDispatch, ClickCountsAreGivenOrComputedFromTimeAndDistance)
{
    struct Press
    {
        double afterMs;
        double x;
        NSInteger given;
    };
    struct Case
    {
        const char* what;
        std::vector<Press> presses;
        std::vector<NSInteger> expected;
    };
    // With 0 given, a press within 100 ms and 1 pixel of the last counts on; 600 ms or 10 pixels
    // apart restarts at 1; a given count is kept and the next computed press continues from it.
    const Case cases[] = {
        {"quick presses count up", {{0, 20, 0}, {100, 20, 0}, {100, 21, 0}}, {1, 2, 3}},
        {"a slow second press starts again", {{0, 20, 0}, {600, 20, 0}}, {1, 1}},
        {"a distant second press starts again", {{0, 20, 0}, {100, 30, 0}}, {1, 1}},
        {"given counts are kept and continued", {{0, 20, 2}, {100, 20, 0}, {100, 20, 7}}, {2, 3, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TwoViews t;
        std::vector<NSInteger> downs, ups;
        // Any message other than mouseDown: counts as a release here, since only clicks are
        // injected.
        t.a.onEvent = [&](id, const std::string& message, id event) {
            (message == "mouseDown:" ? downs : ups).push_back(Send<NSInteger>(event, Sel("clickCount")));
        };
        // The clock moves far past any earlier press, so each case's first press counts 1.
        AdvanceClock(10000);
        for (const Press& p : c.presses)
        {
            AdvanceClock(p.afterMs);
            InjectMouse(t.window, CGPointMake(p.x, 20), NSEventTypeLeftMouseDown, p.given, 0, Delivery::Now);
            InjectMouse(t.window, CGPointMake(p.x, 20), NSEventTypeLeftMouseUp, 0, 0, Delivery::Now);
        }
        EXPECT_EQ(c.expected, downs);
        EXPECT_EQ(c.expected, ups) << "a release has the count of its press";
    }
}

// The window's keyDown: closes it; it is released when closed and nothing else holds it.
void CloseOnKey(id self, const std::string&, id)
{
    Send<void>(self, Sel("close"));
}

TEST(EventDispatch, AWindowMayCloseAndReleaseItselfFromItsKeyDown)
{
    for (const Delivery delivery : {Delivery::Queued, Delivery::Now})
    {
        SCOPED_TRACE(delivery == Delivery::Now ? "dispatched at once" : "queued");
        // Each delivery builds its own fixture state, pool and window inside the loop.
        InputFixtureState clean;
        ScopedPool pool;
        Log log;
        InputScript script;
        script.name = "window";
        script.log = &log;
        script.onEvent = &CloseOnKey;
        id window = MakeInputWindow(CGRectMake(100, 100, 100, 100), &script);
        // The window releases itself on close, so the test never releases it.
        Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), YES);
        Send<void>(window, Sel("makeKeyWindow"));
        // A null window targets the key window; queued, the key waits for RunUntilIdle.
        InjectKey(nullptr, u"\x1b", u"\x1b", NSEventTypeKeyDown, 0, delivery);
        if (delivery == Delivery::Queued)
        {
            InjectKey(window, u"a", u"a", NSEventTypeKeyDown);
            RunUntilIdle(); // the second key finds the window gone (AddressSanitizer watches)
        }
        // Only the first key is logged; the second finds the window closed.
        EXPECT_EQ(Log{"window keyDown:"}, log);
        EXPECT_EQ(nullptr, KeyWindow());
    }
}

TEST(EventDispatch, KeyEventsKeepTheirCharactersUnitForUnit)
{
    TwoViews t;
    t.c.acceptsFirstResponder = true;
    Send<BOOL, id>(t.window, Sel("makeFirstResponder:"), t.viewC);
    std::vector<std::u16string> seen;
    std::vector<NSUInteger> flags;
    t.c.onEvent = [&](id, const std::string&, id event) {
        for (const char* which : {"characters", "charactersIgnoringModifiers"})
        {
            id text = Send<id>(event, Sel(which));
            std::u16string units;
            // Reads each UTF-16 unit through characterAtIndex:, so a surrogate pair comes back as
            // two units.
            for (NSUInteger i = 0; i < Send<NSUInteger>(text, Sel("length")); ++i)
                units.push_back(char16_t(Send<unsigned short, NSUInteger>(text, Sel("characterAtIndex:"), i)));
            seen.push_back(units);
        }
        flags.push_back(Send<NSUInteger>(event, Sel("modifierFlags")));
    };
    // Two private-use characters of one unit each, a surrogate pair of two units, an empty string
    // and two plain characters.
    const std::u16string texts[] = {u"\xF700", u"\xF72D", u"\U0001F3B5", u"", u"ab"};
    for (const std::u16string& text : texts)
        InjectKey(t.window, text, text, NSEventTypeKeyDown, NSEventModifierFlagOption, Delivery::Now);
    // Two strings per event, characters then charactersIgnoringModifiers, so event i fills slots
    // 2i and 2i + 1.
    ASSERT_EQ(2 * std::size(texts), seen.size());
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        EXPECT_EQ(texts[i], seen[2 * i]);
        EXPECT_EQ(texts[i], seen[2 * i + 1]);
        EXPECT_EQ(NSEventModifierFlagOption, flags[i]);
    }
}

TEST(EventDispatch, MouseLocationFollowsMovesAndPresses)
{
    TwoViews t;
    // Without a window, the moved point comes back unchanged, through both the helper and the
    // NSEvent class message.
    MoveMouse(CGPointMake(333, 444), Delivery::Now);
    EXPECT_EQ(333, MouseLocation().x);
    EXPECT_EQ(444, MouseLocation().y);
    const NSPoint viaClass = Send<NSPoint>(Platform::AppKit::NSEventClass(), Sel("mouseLocation"));
    EXPECT_EQ(333, viaClass.x);
    EXPECT_EQ(444, viaClass.y);
    // The press moves the pointer too: 100 + 20 and 100 + 30 give (120, 130).
    Click(t.window, CGPointMake(20, 30));
    EXPECT_EQ(120, MouseLocation().x) << "base (20, 30) of a content area at (100, 100)";
    EXPECT_EQ(130, MouseLocation().y);
}

} // namespace
