// Menus of the headless application framework: the menu model, and menu tracking through a
// pop-up button cell answered by the menu handler of Platform/Headless/AnswerHandlers.h.
#include "Platform/AppKit/NSMenu.h"
#include "Platform/AppKit/NSMenuItem.h"
#include "Platform/AppKit/NSPopUpButtonCell.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Headless;

using Platform::Foundation::Sel;

// Gives nil for a null text instead of sending it on, so AddItem and tests can pass nullptr
// titles. The string comes from a class constructor the caller does not release; in the Menus
// fixture the pool pushed in SetUp is open whenever this runs.
id Str(const char* text)
{
    return text ? Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text) : nullptr;
}

// std::string cannot be built from a null pointer, so a null UTF8String turns into the marker
// "<nil>". A missing string then fails EXPECT_EQ with a readable value instead of crashing the
// test.
std::string Text(id string)
{
    const char* text = Send<const char*>(string, Sel("UTF8String"));
    return text ? text : "<nil>";
}

// alloc followed by init leaves one reference with the caller. Every object made here is matched
// by a release in the test that made it.
id New(const char* className)
{
    return Send<id>(Send<id>(objc_getClass(className), Sel("alloc")), Sel("init"));
}

// --- A target that records the items whose action reached it ---

std::vector<std::pair<id, id>> g_chosen; // (target, sender)
// Counts deallocations of MenuTestTarget objects. SetUp resets it, and the test whose handler
// releases a target checks that the count reached one only after PopUp returned. m_target is still
// alive then, so it does not add to the count.
int g_deallocatedTargets = 0;

// Implementation of chosen: for the target class. It appends (receiver, sender) in arrival order,
// so a test can tell which target got the action, from which item, and whether it came before the
// handler answered.
void Chosen(id self, SEL, id sender)
{
    g_chosen.emplace_back(self, sender);
}

// The count must go up before the chained call, because NSObject's dealloc frees the object.
// Without the super call the object would never be freed.
void DeallocTarget(id self, SEL)
{
    ++g_deallocatedTargets;
    const objc_super super = {self, objc_getClass("NSObject")};
    SendSuper<void>(&super, Sel("dealloc"));
}

// The class is built and registered once, by the initializer of a function-local static. A second
// objc_allocateClassPair with the same name would fail.
Class TargetClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "MenuTestTarget", 0);
        class_addMethod(c, Sel("chosen:"), reinterpret_cast<IMP>(&Chosen), "v@:@");
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(&DeallocTarget), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// The caller gets one reference and must release it.
id NewTarget()
{
    return Send<id>(Send<id>(TargetClass(), Sel("alloc")), Sel("init"));
}

// A null target also means a nil action, so the item is title-only. With a target the action is
// chosen:. The menu keeps the returned item, and no test releases it.
id AddItem(id menu, const char* title, id target)
{
    id item = Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), Str(title),
                                    target ? Sel("chosen:") : nullptr, Str(""));
    Send<void, id>(item, Sel("setTarget:"), target);
    return item;
}

class Menus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pushed before anything else and popped last in TearDown. Strings from Str, and whatever
        // is autoreleased while the test or TearDown runs, drain only at the end.
        m_pool = Platform::Foundation::AutoreleasePoolPush();
        // Shown menus and chosen actions left by an earlier test would otherwise show up in this
        // test's expectations.
        ClearShown();
        g_chosen.clear();
        g_deallocatedTargets = 0;
        m_target = NewTarget();
    }
    void TearDown() override
    {
        // Cleared first because some handlers capture test locals by reference. A handler left
        // installed would point at a finished test's stack.
        SetMenuHandler(nullptr);
        ClearShown();
        Send<void>(m_target, Sel("release"));
        Platform::Foundation::AutoreleasePoolPop(m_pool);
    }

    // The main menu of the plug-in window, as the toolkit builds it: items, a separator, a
    // title-only item, a sub-menu of presets, with automatic enabling off.
    //   0 "Load Preset"  1 ---  2 "Version 1.0" (no action)  3 "Factory Presets" >
    //       0 "Default"  1 "Wide" (disabled)  2 ---  3 "Deep"
    //   4 "Save Preset" (disabled)
    id MakeMainMenu()
    {
        // The caller owns the returned menu. Automatic enabling is off on both menus, so the
        // enabled flags set below stay as set.
        id menu = New("NSMenu");
        Send<void, id>(menu, Sel("setTitle:"), Str("Main"));
        Send<void, BOOL>(menu, Sel("setAutoenablesItems:"), NO);
        AddItem(menu, "Load Preset", m_target);
        Send<void, id>(menu, Sel("addItem:"), Send<id>(objc_getClass("NSMenuItem"), Sel("separatorItem")));
        AddItem(menu, "Version 1.0", nullptr);
        id presets = New("NSMenu");
        Send<void, id>(presets, Sel("setTitle:"), Str("Factory Presets"));
        Send<void, BOOL>(presets, Sel("setAutoenablesItems:"), NO);
        AddItem(presets, "Default", m_target);
        Send<void, BOOL>(AddItem(presets, "Wide", m_target), Sel("setEnabled:"), NO);
        Send<void, id>(presets, Sel("addItem:"), Send<id>(objc_getClass("NSMenuItem"), Sel("separatorItem")));
        AddItem(presets, "Deep", m_target);
        // Added with a nil action, so this item has no target; it only carries the sub-menu
        // attached on the next line.
        id parent = Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), Str("Factory Presets"),
                                          nullptr, Str(""));
        Send<void, id, id>(menu, Sel("setSubmenu:forItem:"), presets, parent);
        // After this release the parent item holds the only reference to the sub-menu, and the
        // sub-menu goes away with the main menu.
        Send<void>(presets, Sel("release"));
        Send<void, BOOL>(AddItem(menu, "Save Preset", m_target), Sel("setEnabled:"), NO);
        return menu;
    }

    // The tests expect nil for any index outside the menu, including negative ones.
    id Item(id menu, NSInteger index) { return Send<id, NSInteger>(menu, Sel("itemAtIndex:"), index); }

    // What the toolkit's pop-up menu does; the cell is returned for inspection (released by
    // the caller).
    id PopUp(id menu, BOOL altersState = NO)
    {
        // Order matters: the menu is set before selectItemAtIndex:, which needs items to select.
        // performClickWithFrame:inView: runs tracking synchronously; the installed handler is
        // called and its choice is acted on before the call returns. The frame {20, 30, 10, 10} is
        // what TheHandlerSeesTheModel reads back.
        id cell = Send<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc"));
        cell = Send<id, id, BOOL>(cell, Sel("initTextCell:pullsDown:"), Str(""), NO);
        Send<void, BOOL>(cell, Sel("setAltersStateOfSelectedItem:"), altersState);
        // With the cell's automatic enabling off, the enabled flags set by MakeMainMenu are what
        // the handler sees.
        Send<void, BOOL>(cell, Sel("setAutoenablesItems:"), NO);
        Send<void, id>(cell, Sel("setMenu:"), menu);
        Send<void, NSInteger>(cell, Sel("selectItemAtIndex:"), 0);
        Send<void, CGRect, id>(cell, Sel("performClickWithFrame:inView:"), CGRect{{20, 30}, {10, 10}}, nil);
        return cell;
    }

    // A fresh target each test: created in SetUp and released in TearDown before the pool is
    // popped.
    id m_target = nullptr;

private:
    void* m_pool = nullptr;
};

TEST_F(Menus, ModelIndicesCountSeparatorsAndSubMenus)
{
    id menu = MakeMainMenu();
    // Five items: the separator takes index 1 of its own, and the sub-menu's four items do not
    // count here.
    ASSERT_EQ(5, Send<NSInteger>(menu, Sel("numberOfItems")));
    const struct
    {
        NSInteger index;
        const char* title;
        BOOL separator, enabled, hasSubmenu;
    } rows[] = {
        {0, "Load Preset", NO, YES, NO},      {1, "", YES, NO, NO},           {2, "Version 1.0", NO, YES, NO},
        {3, "Factory Presets", NO, YES, YES}, {4, "Save Preset", NO, NO, NO},
    };
    for (const auto& r : rows)
    {
        id item = Item(menu, r.index);
        ASSERT_NE(nullptr, item) << r.index;
        EXPECT_EQ(r.title, Text(Send<id>(item, Sel("title")))) << r.index;
        EXPECT_EQ(r.separator, Send<BOOL>(item, Sel("isSeparatorItem"))) << r.index;
        EXPECT_EQ(r.enabled, Send<BOOL>(item, Sel("isEnabled"))) << r.index;
        EXPECT_EQ(r.hasSubmenu, Send<BOOL>(item, Sel("hasSubmenu"))) << r.index;
        // indexOfItem: must invert itemAtIndex: for every row, separator included.
        EXPECT_EQ(r.index, (Send<NSInteger, id>(menu, Sel("indexOfItem:"), item)));
        EXPECT_EQ(menu, Send<id>(item, Sel("menu")));
    }
    id presets = Send<id>(Item(menu, 3), Sel("submenu"));
    EXPECT_EQ(menu, Send<id>(presets, Sel("supermenu")));
    EXPECT_EQ(4, Send<NSInteger>(presets, Sel("numberOfItems")));
    EXPECT_EQ("Deep", Text(Send<id>(Item(presets, 3), Sel("title"))));

    // Out of range: nil, -1, and a check mark on nil changes nothing.
    for (NSInteger index : {NSInteger(-1), NSInteger(5), NSInteger(1) << 40})
        EXPECT_EQ(nullptr, Item(menu, index)) << index;
    // An item from another menu, even a sub-menu of this one, is not found.
    EXPECT_EQ(-1, (Send<NSInteger, id>(menu, Sel("indexOfItem:"), Item(presets, 0))));
    EXPECT_EQ(-1, (Send<NSInteger, id>(menu, Sel("indexOfItem:"), nil)));
    Send<void, NSInteger>(Item(menu, 9), Sel("setState:"), NSControlStateValueOn);

    // Check marks.
    Send<void, NSInteger>(Item(menu, 2), Sel("setState:"), NSControlStateValueOn);
    EXPECT_EQ(NSControlStateValueOn, Send<NSInteger>(Item(menu, 2), Sel("state")));
    // Only item 2 was checked; item 0 keeps its default state.
    EXPECT_EQ(NSControlStateValueOff, Send<NSInteger>(Item(menu, 0), Sel("state")));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, BadAttachmentsAreRefusedAndNullTitlesShowEmpty)
{
    ::testing::internal::CaptureStderr();
    id menu = New("NSMenu");
    // A nil title reads back as an empty string, not as nil.
    Send<void, id>(menu, Sel("setTitle:"), nil);
    EXPECT_EQ("", Text(Send<id>(menu, Sel("title"))));
    id item = AddItem(menu, nullptr, m_target);
    EXPECT_EQ("", Text(Send<id>(item, Sel("title"))));
    // An item lives in one menu; nil is no item.
    id other = New("NSMenu");
    // The item already belongs to menu, so this add is refused and logged. Together with the nil
    // add below, other ends up with no items.
    Send<void, id>(other, Sel("addItem:"), item);
    Send<void, id>(other, Sel("addItem:"), nil);
    EXPECT_EQ(0, Send<NSInteger>(other, Sel("numberOfItems")));
    // A menu cannot contain itself, directly or through a sub-menu, nor hang under two items.
    id sub = New("NSMenu");
    id parent = AddItem(menu, "Sub", nullptr);
    // A menu as its own sub-menu is refused, and the item keeps no sub-menu.
    Send<void, id, id>(menu, Sel("setSubmenu:forItem:"), menu, parent);
    EXPECT_EQ(nullptr, Send<id>(parent, Sel("submenu")));
    Send<void, id, id>(menu, Sel("setSubmenu:forItem:"), sub, parent);
    id back = AddItem(sub, "Back", nullptr);
    // menu → sub → menu would be a cycle, so this attachment is refused as well.
    Send<void, id, id>(sub, Sel("setSubmenu:forItem:"), menu, back);
    EXPECT_EQ(nullptr, Send<id>(back, Sel("submenu")));
    id again = AddItem(other, "Again", nullptr);
    // sub already hangs under parent in menu, so it cannot also hang under an item of other.
    Send<void, id, id>(other, Sel("setSubmenu:forItem:"), sub, again);
    EXPECT_EQ(nullptr, Send<id>(again, Sel("submenu")));
    // Everything written to stderr since CaptureStderr is checked for one message per kind of
    // refusal.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("already in a menu")) << log;
    EXPECT_NE(std::string::npos, log.find("contain itself")) << log;
    EXPECT_NE(std::string::npos, log.find("already has a supermenu")) << log;
    // The sub-menu lives as long as the item holding it; released first, it is held.
    Send<void>(sub, Sel("release"));
    // The test's own reference is gone, yet the item still returns sub, so the item holds a
    // reference of its own.
    EXPECT_EQ(sub, Send<id>(parent, Sel("submenu")));
    Send<void>(other, Sel("release"));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, AutomaticEnablingFollowsTheTargets)
{
    id menu = New("NSMenu");
    // A new menu starts with automatic enabling on, unlike the menus MakeMainMenu builds.
    EXPECT_EQ(YES, Send<BOOL>(menu, Sel("autoenablesItems")));
    id answered = AddItem(menu, "answered", m_target);
    // Disabled beforehand to show that update re-enables an item whose target answers the action.
    Send<void, BOOL>(answered, Sel("setEnabled:"), NO);
    id noTarget = AddItem(menu, "no target", nullptr);
    // Has an action but no target; the test expects update to disable it.
    Send<void, SEL>(noTarget, Sel("setAction:"), Sel("chosen:"));
    id unanswered = AddItem(menu, "unanswered", m_target);
    // The target exists but has no notAnswered: method, so the test expects this item to be
    // disabled.
    Send<void, SEL>(unanswered, Sel("setAction:"), Sel("notAnswered:"));
    // No action but a sub-menu; the test expects update to leave it enabled.
    id parent = AddItem(menu, "parent", nullptr);
    id sub = New("NSMenu");
    Send<void, id>(parent, Sel("setSubmenu:"), sub);
    Send<void>(sub, Sel("release"));

    // The flags are recomputed only when update runs, not when items or targets change.
    Send<void>(menu, Sel("update"));
    EXPECT_EQ(YES, Send<BOOL>(answered, Sel("isEnabled")));
    EXPECT_EQ(NO, Send<BOOL>(noTarget, Sel("isEnabled")));
    EXPECT_EQ(NO, Send<BOOL>(unanswered, Sel("isEnabled")));
    EXPECT_EQ(YES, Send<BOOL>(parent, Sel("isEnabled")));

    // Off, the flags the menu sets hold.
    Send<void, BOOL>(menu, Sel("setAutoenablesItems:"), NO);
    Send<void, BOOL>(answered, Sel("setEnabled:"), NO);
    Send<void, BOOL>(unanswered, Sel("setEnabled:"), YES);
    // With automatic enabling off, update keeps the flags set by hand, including enabled on an
    // item whose target cannot answer.
    Send<void>(menu, Sel("update"));
    EXPECT_EQ(NO, Send<BOOL>(answered, Sel("isEnabled")));
    EXPECT_EQ(YES, Send<BOOL>(unanswered, Sel("isEnabled")));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, TheHandlerSeesTheModel)
{
    id menu = MakeMainMenu();
    Send<void, NSInteger>(Item(menu, 2), Sel("setState:"), NSControlStateValueOn);
    // TearDown cleared the previous handler, so none is installed; ShownMenus still records the
    // snapshot taken when the menu opened.
    id cell = PopUp(menu);
    const std::vector<ShownMenu> shown = ShownMenus();
    ASSERT_EQ(1u, shown.size());
    const ShownMenu& m = shown[0];
    EXPECT_EQ(menu, m.menu);
    EXPECT_EQ("Main", m.title);
    // PopUp selected index 0 before the click.
    EXPECT_EQ(0, m.highlightedIndex); // opens with the first item selected
    EXPECT_EQ(20, m.frame.origin.x);
    EXPECT_EQ(30, m.frame.origin.y);
    EXPECT_EQ(10, m.frame.size.width);
    // Built into one string so a single comparison covers the whole tree. Separators print "---"
    // and report disabled ("--- (off)"); the sub-menu's items go in brackets.
    std::string model;
    for (const ShownMenuItem& item : m.items)
    {
        model += item.separator ? "---" : item.title;
        model += item.enabled ? "" : " (off)";
        model += item.state == NSControlStateValueOn ? " *" : "";
        if (item.hasSubmenu)
        {
            model += " > " + item.submenuTitle + " [";
            for (const ShownMenuItem& sub : item.submenu)
                model += (sub.separator ? "---" : sub.title) + (sub.enabled ? "" : " (off)") + ";";
            model += "]";
        }
        model += "|";
    }
    EXPECT_EQ(
        "Load Preset|--- (off)|Version 1.0 *|Factory Presets > Factory Presets [Default;Wide (off);--- (off);Deep;]|"
        "Save Preset (off)|",
        model);
    // Without a handler the menu was dismissed: nothing was chosen.
    EXPECT_TRUE(g_chosen.empty());
    Send<void>(cell, Sel("release"));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, AChoiceReachesTheItemsTargetBeforeTheCallReturns)
{
    id menu = MakeMainMenu();
    id presets = Send<id>(Item(menu, 3), Sel("submenu"));
    id other = NewTarget();
    // Gives one sub-menu item its own target, to show that the action goes to the chosen item's
    // target, not to a menu-wide one.
    Send<void, id>(Item(presets, 3), Sel("setTarget:"), other);
    // A MenuChoice is a path of indices: the first into the top menu, each next one into the
    // sub-menu of the item before. An empty path dismisses the menu. Only the title-only item at
    // top-level index 2 moves the selection away from 0.
    const struct
    {
        const char* name;
        MenuChoice choice;
        id target; // nil: nothing is sent
        id sender;
        NSInteger selectedAfter;
    } cases[] = {
        {"top-level item", {0}, m_target, Item(menu, 0), 0},
        {"item in the sub-menu", {3, 3}, other, Item(presets, 3), 0},
        {"first sub-menu item", {3, 0}, m_target, Item(presets, 0), 0},
        {"title-only item: chosen, nothing sent", {2}, nullptr, nullptr, 2},
        {"dismissed", {}, nullptr, nullptr, 0},
        {"disabled item", {4}, nullptr, nullptr, 0},
        {"disabled item in the sub-menu", {3, 1}, nullptr, nullptr, 0},
        {"separator", {1}, nullptr, nullptr, 0},
        {"separator in the sub-menu", {3, 2}, nullptr, nullptr, 0},
        {"the item that opens the sub-menu", {3}, nullptr, nullptr, 0},
        {"missing item", {5}, nullptr, nullptr, 0},
        {"negative index", {-1}, nullptr, nullptr, 0},
        {"missing sub-menu item", {3, 4}, nullptr, nullptr, 0},
        {"path through an item without a sub-menu", {0, 0}, nullptr, nullptr, 0},
        {"path too long", {3, 0, 0}, nullptr, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        g_chosen.clear();
        // Capturing c by reference is enough, because PopUp calls the handler before this
        // iteration ends.
        SetMenuHandler([&](const ShownMenu&) {
            EXPECT_TRUE(g_chosen.empty()) << c.name; // nothing before the answer
            return c.choice;
        });
        id cell = PopUp(menu);
        // A null target in a case means no action may be sent, including for a valid title-only
        // item.
        if (c.target != nullptr)
        {
            ASSERT_EQ(1u, g_chosen.size()) << c.name;
            EXPECT_EQ(c.target, g_chosen[0].first) << c.name;
            EXPECT_EQ(c.sender, g_chosen[0].second) << c.name;
        }
        else
        {
            EXPECT_TRUE(g_chosen.empty()) << c.name;
        }
        // A choice in the cell's own menu becomes its selection; sub-menu choices do not.
        EXPECT_EQ(c.selectedAfter, Send<NSInteger>(cell, Sel("indexOfSelectedItem"))) << c.name;
        Send<void>(cell, Sel("release"));
    }
    Send<void>(other, Sel("release"));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, CheckMarksChangeOnlyWhenTheCellAltersTheSelectedItemsState)
{
    for (BOOL alters : {NO, YES})
    {
        // A fresh menu each pass, so a check mark set by the altering pass cannot leak into the
        // other.
        id menu = MakeMainMenu();
        Send<void, NSInteger>(Item(menu, 2), Sel("setState:"), NSControlStateValueOn);
        SetMenuHandler([](const ShownMenu&) { return MenuChoice{0}; });
        id cell = PopUp(menu, alters);
        std::string states;
        for (NSInteger i = 0; i < 5; ++i)
            states += std::to_string(Send<NSInteger>(Item(menu, i), Sel("state")));
        // Altering: selecting item 0 checked it; choosing it again keeps it the only one
        // the cell checked (item 2 was checked by the caller).
        EXPECT_EQ(alters ? "10100" : "00100", states) << int(alters);
        Send<void>(cell, Sel("release"));
        Send<void>(menu, Sel("release"));
    }
    // selectItemAtIndex: outside the menu keeps the selection.
    id menu = MakeMainMenu();
    id cell = PopUp(menu);
    // -1, one past the last item, and a far index all leave selection 0.
    for (NSInteger index : {NSInteger(-1), NSInteger(5), NSInteger(100)})
    {
        Send<void, NSInteger>(cell, Sel("selectItemAtIndex:"), index);
        EXPECT_EQ(0, Send<NSInteger>(cell, Sel("indexOfSelectedItem"))) << index;
    }
    Send<void>(cell, Sel("release"));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, DefaultModeTimersWaitWhileTheMenuTracks)
{
    // With the virtual clock, RunFor advances time without waiting in real time.
    UseVirtualClock(true);
    int defaultTicks = 0;
    int commonTicks = 0;
    const auto tick = [](CFRunLoopTimerRef, void* info) { ++*static_cast<int*>(info); };
    CFRunLoopTimerContext defaultContext = {0, &defaultTicks, nullptr, nullptr, nullptr};
    CFRunLoopTimerContext commonContext = {0, &commonTicks, nullptr, nullptr, nullptr};
    // Both timers first fire at 0.05 and repeat every 0.05. They differ only in the mode set they
    // are added to below.
    CFRunLoopTimerRef defaultTimer = CFRunLoopTimerCreate(nullptr, 0.05, 0.05, 0, 0, tick, &defaultContext);
    CFRunLoopTimerRef commonTimer = CFRunLoopTimerCreate(nullptr, 0.05, 0.05, 0, 0, tick, &commonContext);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), defaultTimer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), commonTimer, kCFRunLoopCommonModes);
    id menu = MakeMainMenu();
    SetMenuHandler([](const ShownMenu&) {
        // The handler runs the loop in the event-tracking mode. The common-modes timer fires
        // there; the default-mode timer, which is not in that mode, does not.
        RunFor(200, kCFRunLoopEventTrackingMode); // the user hesitates
        return MenuChoice{0};
    });
    id cell = PopUp(menu);
    EXPECT_EQ(1u, g_chosen.size());
    EXPECT_EQ(0, defaultTicks);
    EXPECT_EQ(4, commonTicks);
    // Running in the default mode lets the overdue timer fire once for all its missed intervals.
    RunFor(1);
    EXPECT_EQ(1, defaultTicks); // late, once
    for (CFRunLoopTimerRef timer : {defaultTimer, commonTimer})
    {
        // Each timer is removed from both mode sets, so the loop need not know which set it was
        // added to. CFRelease then drops the reference from CFRunLoopTimerCreate.
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
        CFRelease(timer);
    }
    // Switched back before the releases, so later tests run on the real clock.
    UseVirtualClock(false);
    Send<void>(cell, Sel("release"));
    Send<void>(menu, Sel("release"));
}

TEST_F(Menus, AHandlerThatDeletesTheTargetOrTheMenuIsSafe)
{
    // The user's choice closes the window that owns the menu and its target: the handler
    // releases both; the action still reaches the target, which goes away after the call.
    id menu = MakeMainMenu();
    id target = NewTarget();
    Send<void, id>(Item(menu, 0), Sel("setTarget:"), target);
    // Read before PopUp, so the expected sender is known without touching the menu after the
    // handler has released it.
    id item = Item(menu, 0);
    SetMenuHandler([&](const ShownMenu&) {
        Send<void>(target, Sel("release"));
        Send<void>(menu, Sel("release"));
        return MenuChoice{0};
    });
    id cell = PopUp(menu);
    ASSERT_EQ(1u, g_chosen.size());
    EXPECT_EQ(target, g_chosen[0].first);
    EXPECT_EQ(item, g_chosen[0].second);
    EXPECT_EQ(1, g_deallocatedTargets); // gone once the call returned
    // The cell still holds the menu; the selection is the chosen item.
    EXPECT_EQ(item, Send<id>(cell, Sel("selectedItem")));
    // The test's reference to menu went in the handler, so releasing the cell drops the last one.
    Send<void>(cell, Sel("release"));
}

} // namespace

namespace {

// Menus, alerts and panels shown with no autorelease pool open (as a host without an event
// loop calls them) release their own temporaries: the leak check of the sanitizer build and
// the run time's complaint about autoreleasing with no pool would both catch one.
TEST(ShownWithNoPoolOpen, NothingIsAutoreleasedIntoTheVoid)
{
    // Built with alloc and initWithUTF8String:, so the test itself autoreleases nothing and owns
    // each string.
    const auto string = [](const char* text) {
        return Send<id, const char*>(Send<id>(objc_getClass("NSString"), Sel("alloc")), Sel("initWithUTF8String:"),
                                     text);
    };
    id title = string("Item");
    id empty = string("");
    ::testing::internal::CaptureStderr();
    id menu = New("NSMenu");
    Send<void, id>(menu, Sel("setTitle:"), title);
    // A nil action makes a title-only item. The menu keeps the returned item, and no reference to
    // it is kept here.
    Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), title, nullptr, empty);
    SetMenuHandler([](const ShownMenu& shown) {
        EXPECT_EQ("Item", shown.title);
        return MenuChoice{0};
    });
    // Made with plain init instead of initTextCell:pullsDown:, and clicked with an empty frame, to
    // cover the shortest path to tracking.
    id cell = New("NSPopUpButtonCell");
    Send<void, id>(cell, Sel("setMenu:"), menu);
    Send<void, CGRect, id>(cell, Sel("performClickWithFrame:inView:"), CGRect{}, nil);
    // Cleared before the next kind of handler is set, so no later menu reuses this lambda.
    SetMenuHandler(nullptr);
    // An empty alert handler lets runModal return without inspecting the alert.
    SetAlertHandler([](const ShownAlert&) {});
    id alert = New("NSAlert");
    Send<void, id>(alert, Sel("setMessageText:"), title);
    Send<NSInteger>(alert, Sel("runModal"));
    SetAlertHandler(nullptr);
    id panel = New("NSOpenPanel");
    // No handler is set for the panel; the call's result is ignored, and only its side effects on
    // stderr are checked.
    Send<NSInteger, id, id, id>(panel, Sel("runModalForDirectory:file:types:"), empty, title, nil);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("no pool")) << log;
    // Each object came from alloc, so one release each balances it.
    for (id object : {panel, alert, cell, menu, title, empty})
        Send<void>(object, Sel("release"));
    // Without a fixture, this test must clear the recorded shown menus itself.
    ClearShown();
}

} // namespace
