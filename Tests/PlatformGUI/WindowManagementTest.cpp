// Windows in full: resizing with the top edge kept, the key window, the first responder,
// closing and releasing, the resize notification, levels, parents and children in a picture
// of the screen, panels, and conversions to the screen.
#include "TestWindows.h"

#include "Platform/AppKit/NSScreen.h"
#include "Platform/CoreGraphics/CGWindowLevel.h"
#include "Platform/Headless/WindowServer.h"
#include "Support/GoldenImage.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace PlatformGUITest;
using Platform::AppKit::kTitleBarHeight;

// Counts a notification and remembers what its window looked like when it came.
struct Sighting
{
    int count = 0;
    bool windowWasVisible = false;
    // Stays -1 unless deallocs is set; Seen then copies the shared dealloc count at the moment the
    // notification arrives, so a test can tell whether the window was already freed when it was
    // told.
    int deallocsBefore = -1;
    int* deallocs = nullptr;
};

// Implementation of seen: on the runtime class built in Observe. It finds its Sighting through the
// observer's _sighting ivar, so one class serves any number of observers, each with its own
// Sighting.
void Seen(id self, SEL, id notification)
{
    void* data = nullptr;
    object_getInstanceVariable(self, "_sighting", &data);
    auto* sighting = static_cast<Sighting*>(data);
    ++sighting->count;
    id window = Send<id>(notification, Sel("object"));
    // Visibility is sampled inside the callback, not afterwards, so it shows the window's state at
    // the moment the notification was posted.
    sighting->windowWasVisible = Send<BOOL>(window, Sel("isVisible")) == YES;
    if (sighting->deallocs != nullptr)
        sighting->deallocsBefore = *sighting->deallocs;
}

// An observer of the named notification of window; released by the caller after use.
id Observe(id window, const char* name, Sighting* sighting)
{
    // Built once, on first use, through a function-local static: objc_allocateClassPair returns
    // Nil for a name that already exists, so a second build would fail.
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "PlatformGUITestSighting", 0);
        // The ivar must be added between allocate and register; the alignment argument is log2, so
        // 3 gives 8-byte alignment for the pointer.
        class_addIvar(c, "_sighting", sizeof(void*), 3, "^v");
        // The type string says void return, self, _cmd and one object argument, matching Seen's
        // signature.
        class_addMethod(c, Sel("seen:"), reinterpret_cast<IMP>(&Seen), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id observer = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    // The observer only points at the Sighting and does not own it; the Sighting must outlive the
    // observation, which StopObserving ends.
    object_setInstanceVariable(observer, "_sighting", sighting);
    id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    id text = Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), name);
    // Passing the window as object limits the observer to that window's notifications of this
    // name.
    Send<void, id, SEL, id, id>(center, Sel("addObserver:selector:name:object:"), observer, Sel("seen:"), text, window);
    return observer;
}

// Removes the observer from the centre before releasing it, so the centre is not left holding a
// freed object; the release balances the alloc/init in Observe.
void StopObserving(id observer)
{
    id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    Send<void, id>(center, Sel("removeObserver:"), observer);
    Send<void>(observer, Sel("release"));
}

BOOL MakeFirst(id window, id responder)
{
    return Send<BOOL, id>(window, Sel("makeFirstResponder:"), responder);
}

id Button(id window, NSUInteger kind)
{
    return Send<id, NSUInteger>(window, Sel("standardWindowButton:"), kind);
}

class WindowManagement : public ::testing::Test
{
protected:
    // Each window gets its own WindowScript in a deque: emplace_back on a deque keeps earlier
    // elements in place, so the script pointers already handed to windows stay valid. All windows
    // of one test share the same log and dealloc counter.
    id Window(const char* name, NSRect content, NSUInteger mask = 3)
    {
        WindowScript& script = scripts.emplace_back();
        script.name = name;
        script.log = &log;
        script.deallocs = &deallocs;
        id window = MakeTestWindow(content, mask, &script);
        windows.push_back(window);
        return window;
    }
    // Index in creation order, for example 2 for the third window made.
    WindowScript& ScriptOf(size_t i) { return scripts[i]; }
    // Releases only the windows still listed and restores the default screen frames, so a test
    // that called SetScreenFrames leaves nothing behind for the next one.
    void TearDown() override
    {
        for (id window : windows)
            Send<void>(window, Sel("release"));
        Platform::Headless::SetScreenFrames({});
    }

    // Deques, so references given out to windows and views stay valid while more scripts are
    // added.
    std::deque<WindowScript> scripts;
    std::deque<ViewScript> viewScripts;
    std::vector<std::string> log;
    int deallocs = 0;
    ScopedPool pool;
    // A test that frees a window itself must erase it here, or TearDown releases it a second time.
    std::vector<id> windows; // released in TearDown
};

TEST_F(WindowManagement, ResizingWithTheTopEdgeKeptAndTheResizeNotification)
{
    id window = Window("w", CGRectMake(100, 500, 200, 100));
    Sighting resized;
    id observer = Observe(window, "NSWindowDidResizeNotification", &resized);

    // 100 to 300 high, as a framework resize does it: y + max(h - 1, 0) - max(h' - 1, 0).
    const NSRect frame = Send<NSRect>(window, Sel("frame"));
    // The frame height is the 300-point content height plus the title bar.
    const double newHeight = 300 + kTitleBarHeight;
    // Worked example: the frame starts at y 500 with height 100 + T, so y = 500 + (99 + T) - (299
    // + T) = 300, and the top edge stays at 600 + T.
    const double y = frame.origin.y + std::max(frame.size.height - 1, 0.0) - std::max(newHeight - 1, 0.0);
    Send<void, NSRect, BOOL>(window, Sel("setFrame:display:"), CGRectMake(frame.origin.x, y, 200, newHeight), YES);
    const NSRect resizedFrame = Send<NSRect>(window, Sel("frame"));
    EXPECT_EQ(resizedFrame.origin.y + resizedFrame.size.height, frame.origin.y + frame.size.height) << "top edge";
    EXPECT_EQ(resizedFrame.origin.y, 300);
    // The backing bitmap follows the content height (300), not the frame height.
    EXPECT_EQ(Platform::Headless::WindowBackingBitmap(window).height, 300u);
    EXPECT_EQ(Send<NSRect>(Send<id>(window, Sel("contentView")), Sel("frame")).size.height, 300);
    EXPECT_EQ(resized.count, 1);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        int notifications;
    };
    // The steps run in order on the same window, so each starts from the size the previous one
    // left; only a real change of size posts a resize notification.
    const Step steps[] = {
        {"a move", [&] { Send<void, NSPoint>(window, Sel("setFrameOrigin:"), CGPointMake(5, 5)); }, 0},
        {"centring", [&] { Send<void>(window, Sel("center")); }, 0},
        {"the same content size", [&] { Send<void, NSSize>(window, Sel("setContentSize:"), CGSizeMake(200, 300)); }, 0},
        {"a new content size", [&] { Send<void, NSSize>(window, Sel("setContentSize:"), CGSizeMake(250, 300)); }, 1},
        {"the same frame",
         [&] { Send<void, NSRect, BOOL>(window, Sel("setFrame:display:"), Send<NSRect>(window, Sel("frame")), NO); },
         0},
    };
    for (const Step& step : steps)
    {
        // Cleared before each step, so a count belongs to that step alone.
        resized.count = 0;
        step.change();
        EXPECT_EQ(resized.count, step.notifications) << step.what;
    }
    StopObserving(observer);
}

TEST_F(WindowManagement, CenterPlacesTheWindowInTheMiddleOfScreenZero)
{
    id window = Window("w", CGRectMake(0, 0, 200, 100));
    Send<void>(window, Sel("center"));
    const NSRect frame = Send<NSRect>(window, Sel("frame"));
    // (1440 - 200) / 2 with the default 1440-point-wide screen zero.
    EXPECT_EQ(frame.origin.x, 620);
    EXPECT_EQ(frame.origin.y, 378); // (900 - 22 menu bar - 122) / 2
}

TEST_F(WindowManagement, KeyWindowTransitions)
{
    id a = Window("a", CGRectMake(0, 0, 10, 10));
    id b = Window("b", CGRectMake(0, 0, 10, 10));
    id refusing = Window("refusing", CGRectMake(0, 0, 10, 10));
    // Index 2 is the script of the third window, refusing; the flag is read when the window is
    // asked whether it can become key.
    ScriptOf(2).canBecomeKey = false;
    id hidden = Window("hidden", CGRectMake(0, 0, 10, 10));

    struct Step
    {
        const char* what;
        std::function<void()> action;
        std::vector<std::string> log;
        id key;
    };
    // Each step gives the become/resign calls the scripts must log, in order, and the key window
    // that must follow. Repeating the current key window, a refusing window or a window never
    // ordered in logs nothing and leaves the key window as it was.
    const Step steps[] = {
        {"a made key", [&] { Send<void, id>(a, Sel("makeKeyAndOrderFront:"), nil); }, {"a become key"}, a},
        {"a again", [&] { Send<void>(a, Sel("makeKeyWindow")); }, {}, a},
        {"b made key",
         [&] { Send<void, id>(b, Sel("makeKeyAndOrderFront:"), nil); },
         {"a resign key", "b become key"},
         b},
        {"refused by canBecomeKeyWindow", [&] { Send<void, id>(refusing, Sel("makeKeyAndOrderFront:"), nil); }, {}, b},
        {"a hidden window", [&] { Send<void>(hidden, Sel("makeKeyWindow")); }, {}, b},
        {"the key window ordered out", [&] { Send<void, id>(b, Sel("orderOut:"), nil); }, {"b resign key"}, nil},
        {"a closed window",
         [&] {
             // a was not key at this point, so closing it logs no resign; ordering a closed window
             // front and asking it to become key must still leave no key window.
             Send<void>(a, Sel("close"));
             Send<void, id>(a, Sel("orderFront:"), nil);
             Send<void>(a, Sel("makeKeyWindow"));
         },
         {},
         nil},
    };
    for (const Step& step : steps)
    {
        log.clear();
        step.action();
        EXPECT_EQ(log, step.log) << step.what;
        EXPECT_EQ(Platform::Headless::KeyWindow(), step.key) << step.what;
        // With no key window expected, a stands in as the window that must report NO; otherwise
        // the expected key window must report YES.
        EXPECT_EQ(Send<BOOL>(step.key == nil ? a : step.key, Sel("isKeyWindow")), step.key == nil ? NO : YES)
            << step.what;
    }
    EXPECT_EQ(Send<BOOL>(refusing, Sel("isVisible")), YES) << "ordered front all the same";

    // Made directly rather than through Window, so it is not in windows and the test releases it
    // itself.
    id borderless = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(0, 0, 10, 10), NSWindowStyleMaskBorderless, NSBackingStoreBuffered, YES);
    EXPECT_EQ(Send<BOOL>(borderless, Sel("canBecomeKeyWindow")), NO);
    Send<void, id>(borderless, Sel("makeKeyAndOrderFront:"), nil);
    EXPECT_EQ(Platform::Headless::KeyWindow(), nil);
    Send<void>(borderless, Sel("release"));
}

TEST_F(WindowManagement, MakeFirstResponderSequences)
{
    id window = Window("w", CGRectMake(0, 0, 100, 100));
    id content = Send<id>(window, Sel("contentView"));
    // accepts, becomes and resigns are the answers the view gives to acceptsFirstResponder,
    // becomeFirstResponder and resignFirstResponder; every call is appended to the shared log.
    auto view = [&](const char* name, bool accepts, bool becomes, bool resigns) {
        ViewScript& script = viewScripts.emplace_back();
        script.name = name;
        script.acceptsFirstResponder = accepts;
        script.becomes = becomes;
        script.resigns = resigns;
        script.responderLog = &log;
        return AddView(content, CGRectMake(0, 0, 10, 10), &script);
    };
    id field = view("field", true, true, true);
    id sticky = view("sticky", true, true, false);
    id label = view("label", false, true, true);
    id shy = view("shy", true, false, true);
    // Before any call, the window is its own first responder.
    EXPECT_EQ(Send<id>(window, Sel("firstResponder")), window);

    struct Step
    {
        const char* what;
        id responder;
        BOOL answer;
        std::vector<std::string> log;
        id first;
    };
    // The order in the logs is the rule under test: the current responder resigns before the new
    // one is asked to accept, and become is asked only after accept. A refusal at accept or become
    // leaves the window first and answers NO, and a refused resign stops the change before the new
    // view is asked anything.
    const Step steps[] = {
        {"a view that accepts", field, YES, {"field accept", "field become"}, field},
        {"the same again", field, YES, {}, field},
        {"one that does not accept", label, NO, {"field resign", "label accept"}, window},
        {"one that refuses to become", shy, NO, {"shy accept", "shy become"}, window},
        {"back to the field", field, YES, {"field accept", "field become"}, field},
        {"nil", nil, YES, {"field resign"}, window},
        {"one that will not resign", sticky, YES, {"sticky accept", "sticky become"}, sticky},
        {"refused by the current one", field, NO, {"sticky resign"}, sticky},
    };
    for (const Step& step : steps)
    {
        log.clear();
        EXPECT_EQ(MakeFirst(window, step.responder), step.answer) << step.what;
        EXPECT_EQ(log, step.log) << step.what;
        EXPECT_EQ(Send<id>(window, Sel("firstResponder")), step.first) << step.what;
    }

    // Index 1 is sticky's script; letting it resign allows the field to take over again.
    viewScripts[1].resigns = true;
    EXPECT_EQ(MakeFirst(window, field), YES);
    // The superview's reference goes away on removal, so the extra retain keeps field alive long
    // enough to check that the window no longer names it; the release at the end balances it.
    Send<id>(field, Sel("retain"));
    Send<void>(field, Sel("removeFromSuperview"));
    EXPECT_EQ(Send<id>(window, Sel("firstResponder")), window) << "a view that left the window";
    Send<void>(field, Sel("release"));
}

TEST_F(WindowManagement, CloseReleasesTheWindowWhenAskedAndIsSafeTwice)
{
    // Kept out of windows: with releasedWhenClosed set, close frees it, and TearDown must not
    // release it again. The dealloc counter is attached after creation because it is read only
    // when dealloc runs.
    id released = MakeTestWindow(CGRectMake(0, 0, 10, 10), 3, &scripts.emplace_back());
    scripts.back().deallocs = &deallocs;
    Send<void, id>(released, Sel("orderFront:"), nil);
    Send<void, BOOL>(released, Sel("setReleasedWhenClosed:"), YES);
    Sighting willClose;
    willClose.deallocs = &deallocs;
    id observer = Observe(released, "NSWindowWillCloseNotification", &willClose);
    {
        // The inner pool drains at the end of the block, so anything close autoreleased is gone
        // before the counts are read.
        ScopedPool inner;
        Send<void>(released, Sel("close"));
    }
    StopObserving(observer);
    EXPECT_EQ(willClose.count, 1);
    EXPECT_TRUE(willClose.windowWasVisible) << "will-close comes before the window is ordered out";
    // 0 means the window was still alive when will-close was posted.
    EXPECT_EQ(willClose.deallocsBefore, 0);
    EXPECT_EQ(deallocs, 1) << "dealloc ran inside close";

    id kept = Window("kept", CGRectMake(0, 0, 10, 10));
    Sighting keptClose;
    id keptObserver = Observe(kept, "NSWindowWillCloseNotification", &keptClose);
    Send<void, id>(kept, Sel("makeKeyAndOrderFront:"), nil);
    Send<void>(kept, Sel("close"));
    // A second close on a window already closed must post no second will-close.
    Send<void>(kept, Sel("close"));
    StopObserving(keptObserver);
    EXPECT_EQ(keptClose.count, 1);
    EXPECT_EQ(Send<BOOL>(kept, Sel("isVisible")), NO);
    EXPECT_EQ(Platform::Headless::KeyWindow(), nil);
    EXPECT_EQ(deallocs, 1) << "not released when closed: the owner's release (TearDown) frees it";
}

TEST_F(WindowManagement, ParentsAndChildrenRefuseCycles)
{
    id a = Window("a", CGRectMake(0, 0, 10, 10));
    id b = Window("b", CGRectMake(0, 0, 10, 10));
    id c = Window("c", CGRectMake(0, 0, 10, 10));
    // A window cannot be its own parent, so the call is ignored.
    Send<void, id>(a, Sel("setParentWindow:"), a);
    EXPECT_EQ(Send<id>(a, Sel("parentWindow")), nil) << "its own parent";
    Send<void, id, NSInteger>(a, Sel("addChildWindow:ordered:"), b, NSWindowAbove);
    Send<void, id>(c, Sel("setParentWindow:"), b);
    // c's parent is b and b's parent is a, so making c a's parent would close a loop; the call is
    // refused and every existing link stays.
    Send<void, id>(a, Sel("setParentWindow:"), c);
    EXPECT_EQ(Send<id>(a, Sel("parentWindow")), nil) << "a cycle a <- b <- c <- a";
    EXPECT_EQ(Send<id>(b, Sel("parentWindow")), a);
    EXPECT_EQ(Send<id>(c, Sel("parentWindow")), b);
    Send<void, id>(a, Sel("removeChildWindow:"), c); // not a's child: nothing
    EXPECT_EQ(Send<id>(c, Sel("parentWindow")), b);
    Send<void, id>(b, Sel("removeChildWindow:"), c);
    EXPECT_EQ(Send<id>(c, Sel("parentWindow")), nil);
    Send<void>(b, Sel("release")); // a child that goes away leaves its parent
    // Position 1 is b, the second window made; erasing it stops TearDown from releasing it again.
    windows.erase(windows.begin() + 1);
    Send<void, id>(a, Sel("orderFront:"), nil);
    // c was never ordered in, and b is gone, so a is the only window on screen.
    EXPECT_EQ(Platform::Headless::WindowsInScreenOrder(), std::vector<id>{a});
}

TEST_F(WindowManagement, APanelKeepsItsRaisedLevelWhenDetachedFromItsParent)
{
    id parent = Window("parent", CGRectMake(0, 0, 10, 10));
    Send<void, NSInteger>(parent, Sel("setLevel:"), CGWindowLevelForKey(kCGFloatingWindowLevelKey));
    id panel = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSPanelClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(0, 0, 10, 10), 17, NSBackingStoreBuffered, YES);
    // Listed in windows so TearDown releases it.
    windows.push_back(panel);
    const BOOL isWindow = Send<BOOL, Class>(panel, Sel("isKindOfClass:"), Platform::AppKit::NSWindowClass());
    EXPECT_EQ(isWindow, YES);
    Send<void, id>(panel, Sel("setParentWindow:"), parent);
    // The panel is raised to the parent's floating level by hand; the checks below show it keeps
    // that level once it has no parent.
    if (Send<NSInteger>(panel, Sel("level")) < Send<NSInteger>(parent, Sel("level")))
        Send<void, NSInteger>(panel, Sel("setLevel:"), Send<NSInteger>(parent, Sel("level")));
    Send<void, id>(panel, Sel("setParentWindow:"), nil);
    EXPECT_EQ(Send<id>(panel, Sel("parentWindow")), nil);
    EXPECT_EQ(Send<NSInteger>(panel, Sel("level")), NSFloatingWindowLevel);
    EXPECT_EQ(CGWindowLevelForKey(kCGScreenSaverWindowLevelKey), NSScreenSaverWindowLevel);
    EXPECT_GT(NSScreenSaverWindowLevel, NSFloatingWindowLevel);

    id zoom = Button(panel, NSWindowZoomButton);
    ASSERT_NE(zoom, nil);
    // Hiding the button does not remove it: asking again returns the same object.
    Send<void, BOOL>(zoom, Sel("setHidden:"), YES);
    EXPECT_EQ(Button(panel, NSWindowZoomButton), zoom);
    EXPECT_NE(Button(panel, NSWindowMiniaturizeButton), zoom);
    EXPECT_EQ(Button(panel, 3), nil);
}

TEST_F(WindowManagement, BaseAndScreenCoordinates)
{
    id window = Window("w", CGRectMake(100, 200, 50, 40));
    // The base point is offset by the frame origin (100, 200): (3, 4) becomes (103, 204), and the
    // reverse conversion undoes it.
    const NSPoint screen = Send<NSPoint, NSPoint>(window, Sel("convertBaseToScreen:"), CGPointMake(3, 4));
    EXPECT_EQ(screen.x, 103);
    EXPECT_EQ(screen.y, 204);
    const NSPoint base = Send<NSPoint, NSPoint>(window, Sel("convertScreenToBase:"), CGPointMake(103, 204));
    EXPECT_EQ(base.x, 3);
    EXPECT_EQ(base.y, 4);
    id title = Send<id>(window, Sel("title"));
    // A new window's title is an empty string, not nil.
    EXPECT_STREQ(Send<const char*>(title, Sel("UTF8String")), "");
    Send<void, id>(window, Sel("setTitle:"),
                   Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), "Settings"));
    EXPECT_STREQ(Send<const char*>(Send<id>(window, Sel("title")), Sel("UTF8String")), "Settings");
}

// Flat-colour windows on a 160 x 120 screen: z-order by level, then ordering; a child right
// above its parent even when another window was ordered front after the parent.
TEST_F(WindowManagement, LevelsAndChildrenInAPictureOfTheScreen)
{
    // A small screen keeps the snapshot compared with the golden image small; TearDown restores
    // the default frames.
    Platform::Headless::SetScreenFrames({CGRectMake(0, 0, 160, 120)});
    // Covers the whole content area with one opaque view of the given colour and draws it at once,
    // so the backing bitmap holds the colour before any snapshot.
    auto fill = [&](id window, double r, double g, double b) {
        ViewScript& script = viewScripts.emplace_back();
        script.red = r;
        script.green = g;
        script.blue = b;
        script.alpha = 1;
        id content = Send<id>(window, Sel("contentView"));
        AddView(content, Send<NSRect>(content, Sel("bounds")), &script);
        Send<void>(window, Sel("displayIfNeeded"));
    };
    id floating = Window("floating", CGRectMake(20, 40, 30, 30), NSWindowStyleMaskBorderless);
    Send<void, NSInteger>(floating, Sel("setLevel:"), NSFloatingWindowLevel);
    id parent = Window("parent", CGRectMake(10, 10, 60, 40));
    id later = Window("later", CGRectMake(40, 30, 50, 50), NSWindowStyleMaskBorderless);
    id child = Window("child", CGRectMake(60, 20, 20, 20), NSWindowStyleMaskBorderless);
    // Filled but never ordered in; if it reached the screen, its black would cover the whole 160 x
    // 120 snapshot and the golden match would fail.
    id hidden = Window("hidden", CGRectMake(0, 0, 160, 120), NSWindowStyleMaskBorderless);
    fill(floating, 0, 0, 1);
    fill(parent, 1, 0, 0);
    fill(later, 0, 1, 0);
    fill(child, 1, 1, 0);
    fill(hidden, 0, 0, 0);
    // floating is ordered first yet must end frontmost, because its level is above the others.
    for (id window : {floating, parent, later, child})
        Send<void, id>(window, Sel("orderFront:"), nil);
    Send<void, id, NSInteger>(parent, Sel("addChildWindow:ordered:"), child, NSWindowAbove);

    // Listed back to front: child sits right above parent although later was ordered front after
    // parent, and floating is last because of its level.
    EXPECT_EQ(Platform::Headless::WindowsInScreenOrder(), (std::vector<id>{parent, child, later, floating}));
    CGImageRef image = Platform::Headless::SnapshotScreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 160u);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "ScreenWindowsByLevel", Tavro::Test::kExactGolden));
    CGImageRelease(image);

    // Ordering the parent front brings its child along, still right above it.
    Send<void, id>(parent, Sel("orderFront:"), nil); // the parent and its child come above "later"
    EXPECT_EQ(Platform::Headless::WindowsInScreenOrder(), (std::vector<id>{later, parent, child, floating}));
    // Once detached, child goes back to the place of its own last ordering, which came before the
    // parent's latest orderFront, so it falls below the parent.
    Send<void, id>(child, Sel("setParentWindow:"), nil);
    EXPECT_EQ(Platform::Headless::WindowsInScreenOrder(), (std::vector<id>{later, child, parent, floating}))
        << "a detached child takes the place of its own ordering, before the parent's last";
}

} // namespace
