// Real input through the viewer: XTest moves, clicks, double clicks, wheel turns, keys and
// modifier keys reach a view as the toolkit's events describe them (positions from the view's
// top left, click counts, modifiers, the key codes and characters of arrows and Escape);
// the keyboard focus makes a window key, the pointer leaving a window exits its areas, and
// the close box closes the window.
#include "X11ViewerTestSupport.h"

#include "Tavro/GUI/OSX/COSXKeyEvent.h"
#include "Tavro/GUI/OSX/COSXMouseEvent.h"
#include "Tavro/GUI/OSX/COSXMouseWheelEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

using namespace X11ViewerTest;
using Tavro::GUI::Private::COSXKeyEvent;
using Tavro::GUI::Private::COSXMouseEvent;
using Tavro::GUI::Private::COSXMouseWheelEvent;
using Tavro::GUI::Private::COSXNativeNSEvent;

// The window's content: 200 x 150 at (100, 500), so its X window's top left is at (100, 250)
// of the root. The recording view is (20, 20, 120, 100) of the content: its top-left pixel is
// pixel (20, 30) of the X window.
constexpr CGRect kContent = {{100, 500}, {200, 150}};
constexpr int kViewLeft = 20;
constexpr int kViewTop = 30;

// One step of a gesture: the pointer to a pixel of the X window, a button or a key.
struct Step
{
    enum Kind
    {
        Move,
        Press,
        Release,
        KeyDown,
        KeyUp
    } kind;
    int a = 0; // x, a button or a keysym
    int b = 0; // y
};

Step MoveTo(int x, int y)
{
    return {Step::Move, x, y};
}
Step Press(int button)
{
    return {Step::Press, button};
}
Step Release(int button)
{
    return {Step::Release, button};
}
Step Down(int keysym)
{
    return {Step::KeyDown, keysym};
}
Step Up(int keysym)
{
    return {Step::KeyUp, keysym};
}

// The modifiers as the toolkit tests them (O Option, S Shift, C Control) and the Command flag.
std::string Modifiers(bool option, bool shift, bool control, id event)
{
    std::string text;
    if (option)
        text += " O";
    if (shift)
        text += " S";
    if (control)
        text += " C";
    if ((Send<NSUInteger>(event, S("modifierFlags")) & NSEventModifierFlagCommand) != 0)
        text += " Cmd";
    return text;
}

// What the toolkit makes of a received event, in one line.
std::string Describe(id view, const Received& r)
{
    const std::string message = sel_getName(r.selector);
    const COSXNativeNSEvent native(view, r.selector, r.event);
    std::ostringstream line;
    line << message;
    if (message == "keyDown:" || message == "keyUp:" || message == "flagsChanged:")
    {
        const COSXKeyEvent key(native);
        line << " key " << key.GetKey() << " char " << key.GetCharacter()
             << Modifiers(key.IsModifierKeyDown(0), key.IsModifierKeyDown(1), key.IsModifierKeyDown(2), r.event);
    }
    else if (message == "scrollWheel:")
    {
        const COSXMouseWheelEvent wheel(native);
        line << " " << std::showpos << wheel.GetWheelDelta() << std::noshowpos;
    }
    else
    {
        const COSXMouseEvent mouse(native, false, false, false);
        const Tavro::Core::C2DPoint p = mouse.GetPosition();
        line << " " << p.x << "," << p.y;
        if (message.find("Down:") != std::string::npos || message.find("Up:") != std::string::npos)
            line << " x" << Send<NSInteger>(r.event, S("clickCount"));
        line << Modifiers(mouse.IsModifierKeyDown(0), mouse.IsModifierKeyDown(1), mouse.IsModifierKeyDown(2), r.event);
    }
    return line.str();
}

class Input : public X11ViewerFixture
{
protected:
    void SetUp() override
    {
        X11ViewerFixture::SetUp();
        if (IsSkipped())
            return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTest extension";
        window = AddWindow(kContent, "Input");
        view = AddInputView(Send<id>(window, S("contentView")), CGRectMake(20, 20, 120, 100), &log);
        Send<void, id>(window, S("makeKeyAndOrderFront:"), nullptr);
        Send<BOOL, id>(window, S("makeFirstResponder:"), view);
        ASSERT_NO_FATAL_FAILURE(OpenViewer());
        ShowNow();
        xWindow = viewer->XWindowOf(window);
        ASSERT_NE(0u, xWindow);
        const XWindowAttributes attributes = Attributes(xWindow);
        left = attributes.x;
        top = attributes.y;
        // The keyboard goes to the X window, as a window manager would have it after a click.
        XSetInputFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
        Settle();
    }

    // Makes the steps with XTest, waits until the viewer has injected them and dispatches them.
    void Perform(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            switch (step.kind)
            {
            case Step::Move:
                XTestFakeMotionEvent(display, DefaultScreen(display), left + step.a, top + step.b, CurrentTime);
                break;
            case Step::Press:
            case Step::Release:
                XTestFakeButtonEvent(display, unsigned(step.a), step.kind == Step::Press, CurrentTime);
                break;
            case Step::KeyDown:
            case Step::KeyUp:
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, KeySym(step.a)), step.kind == Step::KeyDown,
                                  CurrentTime);
                break;
            }
        Settle();
    }

    void Settle()
    {
        XSync(display, False);
        viewer->Synchronize();
        Platform::Headless::DispatchPendingEvents();
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const Received& r : log.events)
            lines.push_back(Describe(view, r));
        return lines;
    }

    InputLog log;
    id window = nullptr;
    id view = nullptr;
    unsigned long xWindow = 0;
    int left = 0;
    int top = 0;
};

TEST_F(Input, PointerGesturesReachTheViewAsTheToolkitExpectsThem)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // Every gesture starts with the pointer at pixel (50, 60), view point (30, 30).
    const Case cases[] = {
        {"move", {MoveTo(51, 62)}, {"mouseMoved: 31,32"}},
        {"move to the view's top-left pixel", {MoveTo(kViewLeft, kViewTop)}, {"mouseMoved: 0,0"}},
        {"left click", {Press(1), Release(1)}, {"mouseDown: 30,30 x1", "mouseUp: 30,30 x1"}},
        {"right click", {Press(3), Release(3)}, {"rightMouseDown: 30,30 x1", "rightMouseUp: 30,30 x1"}},
        {"middle click", {Press(2), Release(2)}, {"otherMouseDown: 30,30 x1", "otherMouseUp: 30,30 x1"}},
        {"double click",
         {Press(1), Release(1), Press(1), Release(1)},
         {"mouseDown: 30,30 x1", "mouseUp: 30,30 x1", "mouseDown: 30,30 x2", "mouseUp: 30,30 x2"}},
        {"drag",
         {Press(1), MoveTo(70, 90), Release(1)},
         {"mouseDown: 30,30 x1", "mouseDragged: 50,60", "mouseUp: 50,60 x1"}},
        {"wheel", {Press(4), Release(4), Press(5), Release(5)}, {"scrollWheel: +1", "scrollWheel: -1"}},
        {"buttons past the wheel are dropped", {Press(8), Release(8)}, {}},
        {"shift click",
         {Down(XK_Shift_L), Press(1), Release(1), Up(XK_Shift_L)},
         {"flagsChanged: key 5 char -1 S", "mouseDown: 30,30 x1 S", "mouseUp: 30,30 x1 S",
          "flagsChanged: key 15 char -1"}},
    };
    for (const Case& c : cases)
    {
        // A fresh start away from the view, then to (50, 60), a second later on the clock.
        Perform({MoveTo(5, 5), MoveTo(50, 60)});
        Platform::Headless::AdvanceClock(1000);
        log.Clear();
        Perform(c.steps);
        EXPECT_EQ(c.expected, Lines()) << c.name;
    }
}

TEST_F(Input, KeysReachTheFirstResponderWithTheirCharactersAndModifiers)
{
    struct Case
    {
        const char* name;
        std::vector<int> modifiers; // keysyms held around the key
        int keysym;
        std::vector<std::string> expected;
    };
    const auto plain = [](int key, int character) {
        const std::string tail = " key " + std::to_string(key) + " char " + std::to_string(character);
        return std::vector<std::string>{"keyDown:" + tail, "keyUp:" + tail};
    };
    const Case cases[] = {
        {"a letter", {}, XK_a, plain(0, 'a')},
        {"space", {}, XK_space, plain(2, ' ')},
        {"Return", {}, XK_Return, plain(1, 0x0D)},
        {"Escape", {}, XK_Escape, plain(4, 0x1B)},
        {"up arrow", {}, XK_Up, plain(7, 0xF700)},
        {"down arrow", {}, XK_Down, plain(8, 0xF701)},
        {"left arrow", {}, XK_Left, plain(9, 0xF702)},
        {"right arrow", {}, XK_Right, plain(10, 0xF703)},
        {"Page Up", {}, XK_Page_Up, plain(11, 0xF72C)},
        {"Page Down", {}, XK_Page_Down, plain(12, 0xF72D)},
        {"Menu", {}, XK_Menu, plain(6, 0xF735)},
        {"BackSpace", {}, XK_BackSpace, plain(0, 0x7F)},
        {"Delete", {}, XK_Delete, plain(0, 0xF728)},
        {"a key without characters is dropped", {}, XK_F1, {}},
        {"shift",
         {XK_Shift_L},
         XK_a,
         {"flagsChanged: key 5 char -1 S", "keyDown: key 0 char 65 S", "keyUp: key 0 char 65 S",
          "flagsChanged: key 15 char -1"}},
        {"control",
         {XK_Control_L},
         XK_a,
         {"flagsChanged: key 15 char -1 C", "keyDown: key 0 char 1 C", "keyUp: key 0 char 1 C",
          "flagsChanged: key 15 char -1"}},
        {"option (Mod1)",
         {XK_Alt_L},
         XK_a,
         {"flagsChanged: key 6 char -1 O", "keyDown: key 0 char 97 O", "keyUp: key 0 char 97 O",
          "flagsChanged: key 15 char -1"}},
        {"command (Mod4)",
         {XK_Super_L},
         XK_a,
         {"flagsChanged: key 15 char -1 Cmd", "keyDown: key 0 char 97 Cmd", "keyUp: key 0 char 97 Cmd",
          "flagsChanged: key 15 char -1"}},
        {"shift and option",
         {XK_Shift_L, XK_Alt_L},
         XK_Escape,
         {"flagsChanged: key 5 char -1 S", "flagsChanged: key 6 char -1 O S", "keyDown: key 4 char 27 O S",
          "keyUp: key 4 char 27 O S", "flagsChanged: key 5 char -1 S", "flagsChanged: key 15 char -1"}},
    };
    Perform({MoveTo(50, 60)});
    for (const Case& c : cases)
    {
        log.Clear();
        std::vector<Step> steps;
        for (int modifier : c.modifiers)
            steps.push_back(Down(modifier));
        steps.push_back(Down(c.keysym));
        steps.push_back(Up(c.keysym));
        for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it)
            steps.push_back(Up(*it));
        Perform(steps);
        EXPECT_EQ(c.expected, Lines()) << c.name;
    }
}

TEST_F(Input, CharactersIgnoringModifiersLeaveOutControlOptionAndCommand)
{
    Perform(
        {MoveTo(50, 60), Down(XK_Control_L), Down(XK_Shift_L), Down(XK_b), Up(XK_b), Up(XK_Shift_L), Up(XK_Control_L)});
    std::vector<std::pair<std::u16string, std::u16string>> keys;
    for (const Received& r : log.events)
        if (r.selector == S("keyDown:"))
        {
            const Platform::AppKit::EventRecord* record = Platform::AppKit::EventRecordOf(r.event);
            ASSERT_NE(nullptr, record);
            keys.emplace_back(record->characters, record->charactersIgnoringModifiers);
        }
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ(u"\x02", keys[0].first);
    EXPECT_EQ(u"B", keys[0].second);
}

TEST_F(Input, TheKeyboardFocusMakesTheWindowKeyAndLeavingExitsItsAreas)
{
    id other = AddWindow(CGRectMake(500, 500, 100, 80), "Other");
    Send<void, id>(other, S("orderFront:"), nullptr);
    ShowNow();
    const unsigned long otherX = viewer->XWindowOf(other);
    ASSERT_NE(0u, otherX);
    ASSERT_EQ(window, Platform::Headless::KeyWindow());

    XSetInputFocus(display, otherX, RevertToPointerRoot, CurrentTime);
    Settle();
    EXPECT_EQ(other, Platform::Headless::KeyWindow());
    XSetInputFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
    Settle();
    EXPECT_EQ(window, Platform::Headless::KeyWindow());

    Perform({MoveTo(50, 60)});
    log.Clear();
    // Out of the X window to the left: the pointer goes to the same place of the screen.
    Perform({MoveTo(-30, 60)});
    EXPECT_EQ(std::vector<std::string>{"mouseExited: -50,30"}, Lines());
    const NSPoint where = Platform::Headless::MouseLocation();
    EXPECT_EQ(kContent.origin.x - 30, where.x);
    EXPECT_EQ(kContent.origin.y + kContent.size.height - 1 - 60, where.y);
    // And back in: entered, then moved.
    log.Clear();
    Perform({MoveTo(50, 60)});
    EXPECT_EQ((std::vector<std::string>{"mouseEntered: 30,30", "mouseMoved: 30,30"}), Lines());
}

class CloseBox : public X11ViewerFixture
{
};

TEST_F(CloseBox, ClosesTheWindowAndDestroysItsXWindow)
{
    for (const bool releasedWhenClosed : {false, true})
    {
        SCOPED_TRACE(releasedWhenClosed ? "released when closed" : "kept");
        ASSERT_NO_FATAL_FAILURE(OpenViewer());
        id window = MakeWindow(kContent, "Close me");
        if (releasedWhenClosed)
            Send<void, BOOL>(window, S("setReleasedWhenClosed:"), YES);
        else
            windows.push_back(window);
        Send<void, id>(window, S("makeKeyAndOrderFront:"), nullptr);
        ShowNow();
        const unsigned long xWindow = viewer->XWindowOf(window);
        ASSERT_NE(0u, xWindow);
        ClickCloseBox(xWindow);
        EXPECT_EQ(0u, viewer->WindowCount());
        EXPECT_FALSE(Exists(xWindow));
        if (!releasedWhenClosed)
        {
            EXPECT_EQ(NO, Send<BOOL>(window, S("isVisible")));
        }
        // The viewer goes on following: passes after the close touch nothing of the window.
        ShowNow();
        EXPECT_EQ(0u, viewer->WindowCount());
        viewer.reset();
    }
}

// A window closed and deallocated between two passes still has its X window until the next
// pass: input and exposures that arrive for it meanwhile are dropped, nothing is sent to the
// gone window (the address sanitizer would tell).
TEST_F(CloseBox, InputForAWindowGoneSinceThePassIsDropped)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "the X server has no XTest extension";
    ASSERT_NO_FATAL_FAILURE(OpenViewer());
    id window = MakeWindow(kContent, "Gone");
    Send<void, BOOL>(window, S("setReleasedWhenClosed:"), YES);
    Send<void, id>(window, S("makeKeyAndOrderFront:"), nullptr);
    ShowNow();
    const unsigned long xWindow = viewer->XWindowOf(window);
    ASSERT_NE(0u, xWindow);
    const XWindowAttributes attributes = Attributes(xWindow);
    XSetInputFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
    XSync(display, False);

    // Its own pool: the close notification holds the window until the pool drains.
    void* closing = Platform::Foundation::AutoreleasePoolPush();
    Send<void>(window, S("close"));
    Platform::Foundation::AutoreleasePoolPop(closing);
    const std::vector<id>& alive = Platform::AppKit::AllWindows();
    ASSERT_EQ(alive.end(), std::find(alive.begin(), alive.end(), window)) << "the window is deallocated";
    XTestFakeMotionEvent(display, DefaultScreen(display), attributes.x + 10, attributes.y + 10, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_a), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_a), False, CurrentTime);
    XClearArea(display, xWindow, 0, 0, 0, 0, True);
    ClickCloseBox(xWindow);
    Platform::Headless::DispatchPendingEvents();
    EXPECT_EQ(0u, Platform::Headless::PendingEventCount());
    ShowNow();
    EXPECT_EQ(0u, viewer->WindowCount());
    EXPECT_FALSE(Exists(xWindow));
}

} // namespace
