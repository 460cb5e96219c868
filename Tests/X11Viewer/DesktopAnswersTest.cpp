// The desktop answers without a display: menus, message boxes and file panels shown as windows
// of ours and played through injected events from the wait hook, as a person would at the
// viewer. Menus open through NSPopUpButtonCell and send their items' actions; boxes and panels
// are run by NSAlert and NSOpenPanel / NSSavePanel.
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSMenu.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/X11Viewer/AnswerWindow.h"
#include "Platform/X11Viewer/DesktopAlert.h"
#include "Platform/X11Viewer/DesktopAnswers.h"
#include "Platform/X11Viewer/DesktopFilePanel.h"
#include "Platform/X11Viewer/DesktopMenu.h"
#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Platform::Foundation::Sel;
using Platform::Headless::PanelKind;
using Platform::Headless::ShownPanel;
using Platform::X11Viewer::AnswerWindow;
using Platform::X11Viewer::DesktopAlert;
using Platform::X11Viewer::DesktopAnswers;
using Platform::X11Viewer::DesktopFilePanel;
using Platform::X11Viewer::DesktopMenu;

// Wraps text in an NSString built from its UTF-8 bytes.
id Str(const std::string& text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

// An object with no title, or a title with no UTF-8 text, gives an empty string.
std::string TitleOf(id object)
{
    id title = Send<id>(object, Sel("title"));
    const char* text = title != nullptr ? Send<const char*>(title, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// ---- A target that records the titles of the items whose action it receives.

std::vector<std::string>* g_chosen = nullptr;

// Called through the Objective-C runtime, which passes no closure, so the list to record into is
// the global g_chosen; with none set the action is dropped.
void Chosen(id, SEL, id sender)
{
    if (g_chosen != nullptr)
        g_chosen->push_back(TitleOf(sender));
}

// The class is built and registered once per process; the static keeps later calls from
// registering the same name again.
Class TargetClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "DesktopAnswersTestTarget", 0);
        // "v@:@" is a void method taking self, the selector and one object, the sender.
        class_addMethod(c, Sel("chosen:"), reinterpret_cast<IMP>(&Chosen), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// ---- One step of the person's input, run from the wait hook.

using Step = std::function<void(id window)>;

// The point of item index of open menu level (0: the menu, 1: its first open sub-menu).
NSPoint ItemPoint(size_t level, NSInteger index)
{
    // Failures are reported with EXPECT because the function returns a point; a missing menu or
    // item gives (-100, -100), away from every menu, so the step misses instead of crashing.
    const std::vector<id> windows = DesktopMenu::OpenWindows();
    EXPECT_LT(level, windows.size()) << "no menu open at level " << level;
    if (level >= windows.size())
        return CGPointMake(-100, -100);
    const auto centre = DesktopMenu::ItemCentre(windows[level], index);
    EXPECT_TRUE(centre.has_value()) << "item " << index << " of menu level " << level << " not in view";
    return centre.value_or(CGPointMake(-100, -100));
}

// Null when no menu is open at that level.
id MenuWindow(size_t level)
{
    const std::vector<id> windows = DesktopMenu::OpenWindows();
    return level < windows.size() ? windows[level] : nullptr;
}

// Each step resolves its window and point when it runs, inside a wait, not when the script is
// built, since the menu windows exist only while the menu is open.
Step Move(size_t level, NSInteger index)
{
    return
        [=](id) { Platform::Headless::InjectMouse(MenuWindow(level), ItemPoint(level, index), NSEventTypeMouseMoved); };
}

// Press and release at the same point, as one click.
Step Click(size_t level, NSInteger index)
{
    return [=](id) {
        const NSPoint p = ItemPoint(level, index);
        Platform::Headless::InjectMouse(MenuWindow(level), p, NSEventTypeLeftMouseDown);
        Platform::Headless::InjectMouse(MenuWindow(level), p, NSEventTypeLeftMouseUp);
    };
}

// A right-button release over the item.
Step Release(size_t level, NSInteger index)
{
    return [=](id) {
        Platform::Headless::InjectMouse(MenuWindow(level), ItemPoint(level, index), NSEventTypeRightMouseUp);
    };
}

// A right-button drag over the item.
Step Drag(size_t level, NSInteger index)
{
    return [=](id) {
        Platform::Headless::InjectMouse(MenuWindow(level), ItemPoint(level, index), NSEventTypeRightMouseDragged);
    };
}

// The same character goes as both the text and the text ignoring modifiers, key down then key up.
Step Key(char16_t c)
{
    return [=](id window) {
        const std::u16string text(1, c);
        Platform::Headless::InjectKey(window, text, text, NSEventTypeKeyDown);
        Platform::Headless::InjectKey(window, text, text, NSEventTypeKeyUp);
    };
}

// The wheel turns at the centre of the menu window, in the window's own coordinates.
Step Wheel(size_t level, double delta)
{
    return [=](id) {
        id window = MenuWindow(level);
        const CGRect frame = Send<CGRect>(window, Sel("frame"));
        Platform::Headless::InjectWheel(window, CGPointMake(frame.size.width / 2, frame.size.height / 2), delta);
    };
}

// A click at a point of window (base coordinates).
Step ClickAt(id window, NSPoint point)
{
    return [=](id) {
        Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseDown);
        Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseUp);
    };
}

// The window that waits drawn and snapshot into *image (released by the caller).
Step Snapshot(CGImageRef* image)
{
    // The window is drawn first so that the snapshot shows its current contents.
    return [image](id window) {
        Send<void>(window, Sel("display"));
        *image = Platform::Headless::SnapshotWindow(window);
    };
}

// Compares a snapshot with its golden and releases it.
void ExpectGolden(CGImageRef image, const char* golden)
{
    // If no snapshot was taken, the assertion returns before anything is released.
    ASSERT_NE(nullptr, image) << "no snapshot for " << golden;
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, golden, Tavro::Test::kScreenshotGolden));
    CGImageRelease(image);
}

// The close box of the window that waits, as the viewer sends it.
Step CloseBox()
{
    return [](id window) { Send<void>(window, Sel("close")); };
}

// The window the menus pop up in.
id g_appWindow = nullptr;

// A click in the window the menu popped up in, away from the menu.
Step ClickOutside()
{
    // The click lands at (10, 10) of the application window, away from the menu, which pops up at
    // (100, 290) of the view.
    return [](id) { ClickAt(g_appWindow, CGPointMake(10, 10))(nullptr); };
}

// A click on the button titled title of the answer window that waits.
Step ClickButton(const std::string& title)
{
    // Every subview whose title matches is clicked; with no match nothing is clicked, which lets a
    // step click a button that is not there.
    return [=](id window) {
        // Objects autoreleased while walking the subviews are freed at the end of the step, not
        // when the test ends.
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        id subviews = Send<id>(Send<id>(window, Sel("contentView")), Sel("subviews"));
        for (NSUInteger i = 0; i < Send<NSUInteger>(subviews, Sel("count")); ++i)
        {
            id view = Send<id, NSUInteger>(subviews, Sel("objectAtIndex:"), i);
            // Checked with respondsToSelector: first, since not every subview has a title.
            if (Send<BOOL, SEL>(view, Sel("respondsToSelector:"), Sel("title")) == YES && TitleOf(view) == title)
            {
                const CGRect frame = Send<CGRect>(view, Sel("frame"));
                ClickAt(window, CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)))(window);
            }
        }
        Platform::Foundation::AutoreleasePoolPop(pool);
    };
}

// Replaces the text of the window's first responder (the path field) by typing text.
Step Type(const std::string& text)
{
    return [=](id window) {
        // selectText: selects the field's whole text, so the keys typed next replace it.
        Send<void, id>(Send<id>(window, Sel("firstResponder")), Sel("selectText:"), nullptr);
        for (char c : text)
            Platform::Headless::InjectKeyText(window, std::string(1, c), std::string(1, c), NSEventTypeKeyDown);
    };
}

// ---- The fixture: the desktop answers installed, the virtual clock, and a script of steps
// that the wait hook plays one per wait (nothing once it is played out).

class DesktopAnswersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        pool = Platform::Foundation::AutoreleasePoolPush();
        // Timers then run on the virtual clock; events left by an earlier test and records of what
        // it showed are dropped before the answers are installed.
        Platform::Headless::UseVirtualClock(true);
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::ClearShown();
        answers.Install();
        // Every wait is recorded, and at most one step is played per wait; once the script is
        // played out the hook only records.
        AnswerWindow::SetWaitHook([this](id window) {
            waits.push_back(window);
            waitTitles.push_back(TitleOf(window));
            if (script.empty())
                return;
            // Copied before pop_front, which would leave a reference to the front dangling, so the
            // step may itself change the script.
            const Step step = script.front();
            script.pop_front();
            step(window);
        });
        // Lets Chosen record into this test's list.
        g_chosen = &chosen;
        target = Send<id>(Send<id>(TargetClass(), Sel("alloc")), Sel("init"));
    }

    void TearDown() override
    {
        // The hook goes first, so that waits during teardown reach no member of this fixture.
        AnswerWindow::SetWaitHook(nullptr);
        answers.Uninstall();
        g_chosen = nullptr;
        g_appWindow = nullptr;
        // The window exists only when a test called View.
        if (window != nullptr)
        {
            Send<void>(window, Sel("close"));
            Send<void>(window, Sel("release"));
        }
        Send<void>(target, Sel("release"));
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::ClearShown();
        Platform::Headless::UseVirtualClock(false);
        Platform::Foundation::AutoreleasePoolPop(pool);
    }

    id NewMenu(const char* title)
    {
        id menu = Send<id>(Send<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
        Send<void, id>(menu, Sel("setTitle:"), Str(title));
        // With automatic enabling off, the enabled state set on each item holds.
        Send<void, BOOL>(menu, Sel("setAutoenablesItems:"), NO);
        return menu;
    }

    // Every item sends chosen: to the recording target; a state of 1 shows a check mark.
    id AddItem(id menu, const std::string& title, bool enabled = true, NSInteger state = 0)
    {
        id item = Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), Str(title), Sel("chosen:"),
                                        Str(""));
        Send<void, id>(item, Sel("setTarget:"), target);
        Send<void, BOOL>(item, Sel("setEnabled:"), enabled ? YES : NO);
        Send<void, NSInteger>(item, Sel("setState:"), state);
        return item;
    }

    // The menu of the tests: One, a separator, Two (disabled), Checked (checked), More (with
    // the sub-menu A, B) and Last.
    id MakeMenu()
    {
        // Items by index: 0 One, 1 separator, 2 Two (disabled), 3 Checked, 4 More, 5 Last.
        id menu = NewMenu("Plug-in");
        AddItem(menu, "One");
        Send<void, id>(menu, Sel("addItem:"), Send<id>(objc_getClass("NSMenuItem"), Sel("separatorItem")));
        AddItem(menu, "Two (disabled)", false);
        AddItem(menu, "Checked", true, 1);
        id sub = NewMenu("More");
        AddItem(sub, "A");
        AddItem(sub, "B");
        // More has no action; it only opens the sub-menu, whose items are 0 A and 1 B.
        id more =
            Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), Str("More"), nullptr, Str(""));
        Send<void, id, id>(menu, Sel("setSubmenu:forItem:"), sub, more);
        // The menu keeps the sub-menu once it is set on the item, so this reference can go.
        Send<void>(sub, Sel("release"));
        AddItem(menu, "Last");
        return menu;
    }

    // A window with a view where the menu pops up (screen point (200, 600)).
    id View()
    {
        // The window is made once per test and reused by later calls.
        if (window == nullptr)
        {
            window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
                Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")),
                Sel("initWithContentRect:styleMask:backing:defer:"), CGRectMake(100, 300, 400, 400),
                NSWindowStyleMaskTitled, NSBackingStoreBuffered, YES);
            Send<void, id>(window, Sel("orderFront:"), nullptr);
            g_appWindow = window;
        }
        return Send<id>(window, Sel("contentView"));
    }

    // Pops the menu up with its top left at (100, 300) of the view (screen (200, 600)).
    void PopUp(id menu)
    {
        // A pop-up cell that does not pull down, with item 0 selected so the menu opens with One
        // highlighted.
        id cell = Send<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc"));
        cell = Send<id, id, BOOL>(cell, Sel("initTextCell:pullsDown:"), Str(""), NO);
        // Off, so that choosing Checked does not toggle its check mark.
        Send<void, BOOL>(cell, Sel("setAltersStateOfSelectedItem:"), NO);
        Send<void, BOOL>(cell, Sel("setAutoenablesItems:"), NO);
        Send<void, id>(cell, Sel("setMenu:"), menu);
        Send<void, NSInteger>(cell, Sel("selectItemAtIndex:"), 0);
        // The whole menu session, and with it every step of the script, runs inside this call; the
        // frame (100, 290, 10, 10) lies at screen (200, 590) in a window whose content starts at
        // (100, 300).
        Send<void, CGRect, id>(cell, Sel("performClickWithFrame:inView:"), CGRectMake(100, 290, 10, 10), View());
        Send<void>(cell, Sel("release"));
    }

    void* pool = nullptr;
    DesktopAnswers answers;
    std::deque<Step> script;
    std::vector<id> waits; // the windows that waited: compared, never sent to afterwards
    std::vector<std::string> waitTitles;
    std::vector<std::string> chosen;
    id target = nullptr;
    id window = nullptr;
};

// ---- Menus

struct MenuCase
{
    const char* name;
    std::function<std::deque<Step>()> script;
    std::vector<std::string> chosen; // the actions sent
};

class DesktopMenuChoice : public DesktopAnswersTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(DesktopMenuChoice, SendsTheChosenItemsActionOnly)
{
    id menu = MakeMenu();
    script = GetParam().script();
    PopUp(menu);
    EXPECT_EQ(GetParam().chosen, chosen);
    // Steps left over mean the menu closed before the script reached them.
    EXPECT_TRUE(script.empty()) << "the menu ended before its script";
    // No menu window may stay open after the session.
    EXPECT_TRUE(DesktopMenu::OpenWindows().empty());
    Send<void>(menu, Sel("release"));
}

const MenuCase kMenuCases[] = {
    {"ClickOnItem",
     [] {
         // A move highlights One and the click on it sends its action.
         return std::deque<Step>{Move(0, 0), Click(0, 0)};
     },
     {"One"}},
    {"ClickInSubMenu",
     [] {
         // Moving over More (item 4) opens its sub-menu at level 1, and the click takes its item
         // 1, B.
         return std::deque<Step>{Move(0, 4), Click(1, 1)};
     },
     {"B"}},
    {"ClickOnDisabledItemChoosesNothing",
     [] {
         // The click on the disabled item 2 leaves the menu open, so an Escape is needed to end
         // it.
         return std::deque<Step>{Click(0, 2), Key(0x1B)};
     },
     {}},
    {"ClickOnSeparatorChoosesNothing",
     [] {
         // The separator, item 1, takes no click either.
         return std::deque<Step>{Click(0, 1), Key(0x1B)};
     },
     {}},
    {"EscapeDismisses",
     [] {
         return std::deque<Step>{Move(0, 3), Key(0x1B)};
     },
     {}},
    {"ClickOutsideDismisses", [] { return std::deque<Step>{ClickOutside()}; }, {}},
    {"ArrowsSkipSeparatorsAndDisabledItems",
     [] {
         // From One, a down arrow skips the separator and the disabled item and lands on Checked;
         // Return chooses it.
         return std::deque<Step>{Key(NSDownArrowFunctionKey), Key(0x0D)};
     },
     {"Checked"}},
    {"ArrowsOpenAndChooseInSubMenu",
     [] {
         // Down to Checked, down to More, right opens the sub-menu on A, down to B, Return chooses
         // B.
         return std::deque<Step>{Key(NSDownArrowFunctionKey), Key(NSDownArrowFunctionKey), Key(NSRightArrowFunctionKey),
                                 Key(NSDownArrowFunctionKey), Key(0x0D)};
     },
     {"B"}},
    {"LeftArrowClosesSubMenu",
     [] {
         // Left closes the sub-menu and leaves More highlighted, so up lands on Checked.
         return std::deque<Step>{Move(0, 4), Key(NSRightArrowFunctionKey), Key(NSLeftArrowFunctionKey),
                                 Key(NSUpArrowFunctionKey), Key(0x0D)};
     },
     {"Checked"}},
    {"ReturnOnItemWithSubMenuOpensIt",
     [] {
         // The first Return opens the sub-menu on A, the second chooses A.
         return std::deque<Step>{Move(0, 4), Key(0x0D), Key(0x0D)};
     },
     {"A"}},
    {"OpeningReleaseChoosesNothing",
     [] {
         // A release over an item right after opening chooses nothing; Escape then ends the menu.
         return std::deque<Step>{Release(0, 0), Key(0x1B)};
     },
     {}},
    {"PressDragReleaseChooses",
     [] {
         // Dragging onto Checked and releasing there chooses it.
         return std::deque<Step>{Drag(0, 3), Release(0, 3)};
     },
     {"Checked"}},
    {"NoInputDismisses", [] { return std::deque<Step>{}; }, {}},
    {"ClosingTheMenuWindowDismisses",
     [] {
         return std::deque<Step>{Move(0, 3), CloseBox()};
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Menus, DesktopMenuChoice, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopAnswersTest, MenuOpensAtTheClickPointWithItsSubMenuBesideTheItem)
{
    id menu = MakeMenu();
    std::vector<CGRect> frames;
    script = {Move(0, 4),
              [&](id) {
                  for (id w : DesktopMenu::OpenWindows())
                      frames.push_back(
                          Send<CGRect, CGRect>(w, Sel("contentRectForFrameRect:"), Send<CGRect>(w, Sel("frame"))));
              },
              Key(0x1B)};
    PopUp(menu);
    ASSERT_EQ(2u, frames.size());
    // The view's frame (100, 290, 10, 10) is at screen (200, 590)..(210, 600): the top left is
    // (200, 600).
    EXPECT_EQ(200, frames[0].origin.x);
    EXPECT_EQ(600, CGRectGetMaxY(frames[0]));
    EXPECT_EQ(CGRectGetMaxX(frames[0]), frames[1].origin.x);
    // The sub-menu's first item is level with "More": item 4's top is below the padding, two
    // rows and a separator.
    const double moreTop = 600 - DesktopMenu::kPadding - 3 * DesktopMenu::kRowHeight - DesktopMenu::kSeparatorHeight;
    // The sub-menu's top is its padding above More's top, so its first item A is level with More.
    EXPECT_EQ(moreTop + DesktopMenu::kPadding, CGRectGetMaxY(frames[1]));
    Send<void>(menu, Sel("release"));
}

void CountFiring(CFRunLoopTimerRef, void* info)
{
    // info is the int given in the timer's context.
    ++*static_cast<int*>(info);
}

TEST_F(DesktopAnswersTest, DefaultModeTimersWaitWhileTheMenuTracks)
{
    id menu = MakeMenu();
    int fired = 0;
    int firedWhileOpen = -1;
    CFRunLoopTimerContext context = {0, &fired, nullptr, nullptr, nullptr};
    // Due at once and not repeating: it fires once, whenever the run loop runs it.
    CFRunLoopTimerRef timer =
        CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent(), 0, 0, 0, &CountFiring, &context);
    // Added for the default mode only; while the menu tracks, the run loop runs in another mode,
    // so the timer has not fired by the second wait.
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    script = {Move(0, 3), [&](id) { firedWhileOpen = fired; }, Key(0x1B)};
    PopUp(menu);
    EXPECT_EQ(0, firedWhileOpen);
    // Once the menu has closed, a single turn of the run loop in the default mode fires it.
    Platform::Headless::RunLoopOnce();
    EXPECT_EQ(1, fired);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRelease(timer);
    Send<void>(menu, Sel("release"));
}

TEST_F(DesktopAnswersTest, EmptyMenuIsDismissedAtOnce)
{
    id menu = NewMenu("Empty");
    // With no items there is nothing to wait for, yet the menu is still recorded as shown once.
    PopUp(menu);
    EXPECT_TRUE(waits.empty()) << "an empty menu waited for input";
    EXPECT_EQ(1u, Platform::Headless::ShownMenus().size());
    Send<void>(menu, Sel("release"));
}

TEST_F(DesktopAnswersTest, MenuTallerThanTheScreenShowsWhatFitsAndScrollsWithTheWheel)
{
    id menu = NewMenu("Long");
    for (int i = 0; i < 100; ++i)
        AddItem(menu, "Item " + std::to_string(i));
    const CGRect screen =
        Send<CGRect>(Send<id>(Platform::AppKit::NSScreenClass(), Sel("mainScreen")), Sel("visibleFrame"));
    CGRect frame = CGRectNull;
    bool lastInView = true;
    // At the first wait: the frame of the menu window and whether the last item, 99, is in view.
    script = {[&](id w) {
        frame = Send<CGRect, CGRect>(w, Sel("contentRectForFrameRect:"), Send<CGRect>(w, Sel("frame")));
        lastInView = DesktopMenu::ItemCentre(w, 99).has_value();
    }};
    // Twenty steps scrolling the wheel one unit each, one wait per step, before the click on item
    // 99.
    for (int i = 0; i < 20; ++i)
        script.push_back(Wheel(0, -1));
    script.push_back(Click(0, 99));
    PopUp(menu);
    // The menu is cut to the height of the visible screen and moved up until its bottom is on
    // screen.
    EXPECT_EQ(screen.size.height, frame.size.height);
    EXPECT_EQ(CGRectGetMinY(screen), CGRectGetMinY(frame)) << "a tall menu moves up to stay on screen";
    EXPECT_FALSE(lastInView);
    EXPECT_EQ(std::vector<std::string>{"Item 99"}, chosen);
    Send<void>(menu, Sel("release"));
}

TEST_F(DesktopAnswersTest, OpenMenuLooksAsReviewed)
{
    id menu = MakeMenu();
    CGImageRef image = nullptr;
    CGImageRef subImage = nullptr;
    script = {Move(0, 4),
              [&](id) {
                  const std::vector<id> windows = DesktopMenu::OpenWindows();
                  // A failed assertion here ends only this step, leaving the snapshots null for
                  // ExpectGolden to report.
                  ASSERT_EQ(2u, windows.size());
                  for (id w : windows)
                      Send<void>(w, Sel("display"));
                  image = Platform::Headless::SnapshotWindow(windows[0]);
                  subImage = Platform::Headless::SnapshotWindow(windows[1]);
              },
              Key(0x1B)};
    PopUp(menu);
    ExpectGolden(image, "DesktopMenuOpen");
    ExpectGolden(subImage, "DesktopMenuSubMenu");
    Send<void>(menu, Sel("release"));
}

// ---- Message boxes

id RunAlert(NSUInteger style, const std::string& headline, const std::string& text)
{
    id alert = Send<id>(Send<id>(objc_getClass("NSAlert"), Sel("alloc")), Sel("init"));
    Send<void, NSUInteger>(alert, Sel("setAlertStyle:"), style);
    Send<void, id>(alert, Sel("setMessageText:"), Str(headline));
    Send<void, id>(alert, Sel("setInformativeText:"), Str(text));
    // The result is not used; the tests check what the hook saw.
    Send<NSInteger>(alert, Sel("runModal"));
    Send<void>(alert, Sel("release"));
    return alert;
}

struct AlertCase
{
    const char* name;
    std::function<Step()> answer;
};

class DesktopAlertAnswer : public DesktopAnswersTest, public ::testing::WithParamInterface<AlertCase>
{
};

TEST_P(DesktopAlertAnswer, AnswersTheBoxAtOnce)
{
    script = {GetParam().answer()};
    RunAlert(0, "Preset not loaded", "The file is damaged.");
    // The box must take its answer at the first wait, and no second wait may follow it.
    ASSERT_EQ(1u, waits.size()) << "the box did not take its answer at the first wait";
    // A box of style 0 waits in a window titled "Warning".
    EXPECT_EQ("Warning", waitTitles[0]);
    EXPECT_EQ(1u, Platform::Headless::ShownAlerts().size());
}

const AlertCase kAlertCases[] = {
    {"Return", [] { return Key(0x0D); }},
    {"Escape", [] { return Key(0x1B); }},
    {"OKButton", [] { return ClickButton("OK"); }},
    {"CloseBox", [] { return CloseBox(); }},
};

INSTANTIATE_TEST_SUITE_P(Alerts, DesktopAlertAnswer, ::testing::ValuesIn(kAlertCases),
                         [](const ::testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopAnswersTest, KeyWindowIsKeyAgainAfterTheBox)
{
    View();
    // While the box waits it is the key window; afterwards the test window must be key again.
    Send<void>(window, Sel("makeKeyWindow"));
    id keyWhileOpen = nullptr;
    script = {[&](id w) {
        keyWhileOpen = Platform::Headless::KeyWindow();
        Key(0x0D)(w);
    }};
    RunAlert(1, "Note", "");
    ASSERT_EQ(1u, waits.size());
    EXPECT_EQ(waits[0], keyWhileOpen);
    EXPECT_EQ(window, Platform::Headless::KeyWindow());
}

TEST_F(DesktopAnswersTest, AlertKeepsWaitingForItsAnswer)
{
    // Other keys and clicks elsewhere do not answer it.
    script = {Key('x'), ClickButton("nothing"), Key(0x0D)};
    RunAlert(1, "Note", "");
    // Neither the x key nor the click on a button that is not there answers the box, so each step
    // costs a wait and Return comes at the third.
    EXPECT_EQ(3u, waits.size());
}

TEST_F(DesktopAnswersTest, LongAlertLooksAsReviewed)
{
    CGImageRef image = nullptr;
    // Snapshot at the first wait, then Return to close the box.
    script = {Snapshot(&image), Key(0x0D)};
    RunAlert(2, "The skin could not be loaded",
             "The skin file \"/home/user/Library/Skins/Flanger/skin-with-a-very-long-name.xml\" names an image "
             "that is missing. The factory skin is shown instead; choose another skin from the menu to try "
             "again.\nLine two.");
    ExpectGolden(image, "DesktopAlert");
}

struct WrapCase
{
    const char* text;
    double width;
    std::vector<std::string> lines;
};

class DesktopAlertWrap : public ::testing::TestWithParam<WrapCase>
{
};

// One unit per byte, so that the cases read as character counts.
TEST_P(DesktopAlertWrap, WrapsAtWordBoundaries)
{
    // Each byte is one unit wide, so widths read as byte counts.
    const auto measure = [](const std::string& s) { return double(s.size()); };
    EXPECT_EQ(GetParam().lines, DesktopAlert::WrapText(GetParam().text, GetParam().width, measure));
}

// Runs of spaces collapse, a word longer than the width is cut into pieces of the width
// ("abcdefghij" at 4 gives "abcd", "efgh", "ij"), an empty line between two newlines stays, and a
// width of 0 puts each word on its own line.
INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopAlertWrap,
    ::testing::Values(WrapCase{"", 10, {}}, WrapCase{"short", 10, {"short"}},
                      WrapCase{"one two three four", 9, {"one two", "three", "four"}},
                      WrapCase{"one two", 7, {"one two"}}, WrapCase{"  spaced   out  ", 20, {"spaced out"}},
                      WrapCase{"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
                      WrapCase{"a\n\nb", 10, {"a", "", "b"}}, WrapCase{"x y", 0, {"x", "y"}},
                      // UTF-8 characters stay whole: "é" is two bytes.
                      WrapCase{"\xC3\xA9\xC3\xA9\xC3\xA9", 3, {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}}));

// ---- File panels

class DesktopPanel : public DesktopAnswersTest
{
protected:
    void SetUp() override
    {
        DesktopAnswersTest::SetUp();
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/desktop-panel-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        // One file of the open panel's type and one of another type.
        std::ofstream(folder + "/a.preset") << "x";
        std::ofstream(folder + "/b.txt") << "x";
    }

    void TearDown() override
    {
        // The files go first, since rmdir only removes an empty folder.
        std::remove((folder + "/a.preset").c_str());
        std::remove((folder + "/b.txt").c_str());
        rmdir(folder.c_str());
        DesktopAnswersTest::TearDown();
    }

    // Runs an open panel (with the type "preset") or a save panel in the folder; the path
    // chosen, or "" when cancelled.
    std::string Run(PanelKind kind)
    {
        id panel =
            Send<id>(Send<id>(objc_getClass(kind == PanelKind::Open ? "NSOpenPanel" : "NSSavePanel"), Sel("alloc")),
                     Sel("init"));
        Send<void, id>(panel, Sel("setTitle:"), Str("Load Preset"));
        NSInteger result = 0;
        if (kind == PanelKind::Open)
        {
            id types = Send<id, NSUInteger>(objc_getClass("NSMutableArray"), Sel("arrayWithCapacity:"), 1);
            Send<void, id>(types, Sel("addObject:"), Str("preset"));
            // The panel starts in the folder with a.preset in its field and accepts only the type
            // "preset".
            result = Send<NSInteger, id, id, id>(panel, Sel("runModalForDirectory:file:types:"), Str(folder),
                                                 Str("a.preset"), types);
        }
        else
        {
            result = Send<NSInteger, id, id>(panel, Sel("runModalForDirectory:file:"), Str(folder), Str("new.preset"));
        }
        std::string path;
        // A result of 1 is the OK answer; anything else counts as cancelled and leaves the path
        // empty.
        if (result == 1)
        {
            id filename = Send<id>(panel, Sel("filename"));
            path = Send<const char*>(filename, Sel("UTF8String"));
        }
        Send<void>(panel, Sel("release"));
        return path;
    }

    std::string folder;
};

TEST_F(DesktopPanel, OKTakesTheFieldFilledWithFolderAndFile)
{
    // OK at once takes the field as filled at the start: the folder and a.preset.
    script = {ClickButton("OK")};
    EXPECT_EQ(folder + "/a.preset", Run(PanelKind::Open));
    ASSERT_EQ(1u, waits.size());
    EXPECT_EQ("Load Preset", waitTitles[0]);
}

TEST_F(DesktopPanel, OKTakesATypedPath)
{
    // A bare name typed into the save panel is taken relative to the folder.
    script = {Type("new.preset"), Key(0x0D)};
    EXPECT_EQ(folder + "/new.preset", Run(PanelKind::Save));
}

TEST_F(DesktopPanel, MissingPathIsRefusedAndThePanelStays)
{
    // Return on a missing path is refused and the panel keeps waiting, so the next steps type an
    // existing path and click OK.
    script = {Type(folder + "/missing.preset"), Key(0x0D), Type(folder + "/a.preset"), ClickButton("OK")};
    EXPECT_EQ(folder + "/a.preset", Run(PanelKind::Open));
    EXPECT_TRUE(script.empty()) << "the refused path ended the panel";
}

TEST_F(DesktopPanel, SaveIntoAMissingFolderIsRefused)
{
    // The refused save leaves the panel open; only Cancel ends it, with no path.
    script = {Type(folder + "/nowhere/x.preset"), ClickButton("OK"), ClickButton("Cancel")};
    EXPECT_EQ("", Run(PanelKind::Save));
    EXPECT_TRUE(script.empty()) << "the refused path ended the panel";
}

TEST_F(DesktopPanel, CancelEscapeAndTheCloseBoxCancel)
{
    script = {ClickButton("Cancel")};
    EXPECT_EQ("", Run(PanelKind::Open));
    script = {Key(0x1B)};
    EXPECT_EQ("", Run(PanelKind::Save));
    script = {CloseBox()};
    EXPECT_EQ("", Run(PanelKind::Open));
    // One wait per panel: each answer ends its panel at once.
    EXPECT_EQ(3u, waits.size());
}

TEST_F(DesktopPanel, LooksAsReviewedWithItsRefusal)
{
    CGImageRef image = nullptr;
    // The snapshot is taken at the wait after the refused Return, so it shows the refusal.
    script = {Type("/no/such/file.preset"), Key(0x0D), Snapshot(&image), Key(0x1B)};
    Run(PanelKind::Open);
    ExpectGolden(image, "DesktopOpenPanel");
}

struct PathCase
{
    const char* name;
    PanelKind kind;
    std::string text; // "@" stands for the test's folder
    std::string path; // the answer ("@" the folder), "" when refused
    std::string why;  // the refusal ("@" the folder)
};

class DesktopPanelPath : public DesktopPanel, public ::testing::WithParamInterface<PathCase>
{
protected:
    std::string Expand(std::string s) const
    {
        // The search resumes after the inserted folder, so "@/a.preset" gives the folder followed
        // by "/a.preset" without rescanning the text just put in.
        for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + folder.size()))
            s.replace(at, 1, folder);
        return s;
    }
};

TEST_P(DesktopPanelPath, ChecksThePathTyped)
{
    ShownPanel panel;
    panel.kind = GetParam().kind;
    panel.directory = folder;
    if (panel.kind == PanelKind::Open)
        panel.types = {"preset", "xml"};
    std::string why;
    EXPECT_EQ(Expand(GetParam().path), DesktopFilePanel::CheckPath(panel, Expand(GetParam().text), why));
    EXPECT_EQ(Expand(GetParam().why), why);
}

// A relative name is joined to the directory; a save may replace an existing file of any type; a
// path through a.preset fails because that is a file, not a folder; a trailing slash leaves no
// file name.
const PathCase kPathCases[] = {
    {"OpenExisting", PanelKind::Open, "@/a.preset", "@/a.preset", ""},
    {"OpenRelative", PanelKind::Open, "a.preset", "@/a.preset", ""},
    {"OpenMissing", PanelKind::Open, "@/none.preset", "", "No such file: @/none.preset"},
    {"OpenFolder", PanelKind::Open, "@", "", "@ is a folder: choose a file."},
    {"OpenOtherType", PanelKind::Open, "@/b.txt", "", "Choose a file of type: preset, xml"},
    {"OpenEmpty", PanelKind::Open, "", "", "Type the path of a file."},
    {"SaveNew", PanelKind::Save, "@/c.preset", "@/c.preset", ""},
    {"SaveOverExisting", PanelKind::Save, "@/b.txt", "@/b.txt", ""},
    {"SaveMissingFolder", PanelKind::Save, "@/no/c.preset", "", "No such folder: @/no"},
    {"SaveIntoFile", PanelKind::Save, "@/a.preset/c", "", "No such folder: @/a.preset"},
    {"SaveFolder", PanelKind::Save, "@/", "", "Type a file name."},
};

INSTANTIATE_TEST_SUITE_P(Paths, DesktopPanelPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(DesktopPanelText, StartsWithTheFolderAndTheFile)
{
    ShownPanel panel;
    panel.directory = "/tmp/x/";
    panel.file = "a.preset";
    // The directory and the file are joined with a single slash whether or not the directory ends
    // with one.
    EXPECT_EQ("/tmp/x/a.preset", DesktopFilePanel::InitialText(panel));
    panel.directory = "/tmp/x";
    EXPECT_EQ("/tmp/x/a.preset", DesktopFilePanel::InitialText(panel));
}

// ---- Installing

TEST(DesktopAnswersInstall, OnlyTheInstalledObjectUninstalls)
{
    DesktopAnswers first;
    DesktopAnswers second;
    first.Install();
    // The second Install takes over: the first object no longer counts as installed, and its
    // Uninstall leaves the second in place.
    second.Install();
    EXPECT_FALSE(first.IsInstalled());
    first.Uninstall();
    EXPECT_TRUE(second.IsInstalled());
    second.Uninstall();
    EXPECT_FALSE(second.IsInstalled());
}

} // namespace
