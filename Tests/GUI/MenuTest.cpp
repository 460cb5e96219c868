// Menus and pop-up menus over native menus, answered by the headless menu handler: the
// indices a pop-up menu reports, items following their actions' enabled state, check marks,
// owned and borrowed actions and sub-menus, and the item target shared with the drop-down list.
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/GUI/OSX/CMenu.h"
#include "Tavro/GUI/OSX/CPopupMenu.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/MenuItemTarget.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "FakeWidget.h"
#include "Support/GUI/HeadlessFixtures.h"

#include "Platform/AppKit/NSMenuItem.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace Tavro;
using namespace Tavro::GUI;
using Core::C2DPoint;
using DataModel::Objects::CAction;
using Platform::Headless::MenuChoice;
using Platform::Headless::ShownMenu;

namespace {

using GUITest::S;

class CCounter : public Core::ICommand
{
public:
    explicit CCounter(int& count) : m_count(count) {}
    void Execute() override { ++m_count; }

private:
    int& m_count;
};

// An action that counts its runs and its deletion.
class CTrackedAction : public CAction
{
public:
    CTrackedAction(const char* name, int& runs, int& deletions)
        : CAction(new CCounter(runs), true),
          m_deletions(deletions)
    {
        GetActionInfo().SetName(name);
    }
    ~CTrackedAction() override { ++m_deletions; }

private:
    int& m_deletions;
};

class CIndexRecorder : public Core::TIArgCommand<int>
{
public:
    void Execute(int index) override { indices.push_back(index); }
    std::vector<int> indices;
};

id Item(void* menu, NSInteger index)
{
    return Send<id, NSInteger>(static_cast<id>(menu), S("itemAtIndex:"), index);
}

NSInteger State(void* menu, NSInteger index)
{
    return Send<NSInteger>(Item(menu, index), S("state"));
}

std::string Title(void* menu, NSInteger index)
{
    return Send<const char*>(Send<id>(Item(menu, index), S("title")), S("UTF8String"));
}

bool Enabled(void* menu, NSInteger index)
{
    return Send<BOOL>(Item(menu, index), S("isEnabled")) != NO;
}

class MenusTest : public GUITest::HeadlessTest
{
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        Platform::Headless::ClearShown();
        // Content (100, 200, 300, 150) on a 900-high screen; a plain view of height 40 in it.
        m_window = Send<id>(objc_getClass("NSWindow"), S("alloc"));
        m_window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
            m_window, S("initWithContentRect:styleMask:backing:defer:"), CGRect{{100, 200}, {300, 150}},
            NSWindowStyleMaskBorderless, 2, NO);
        Send<void, BOOL>(m_window, S("setReleasedWhenClosed:"), NO);
        m_view = Send<id>(objc_getClass("NSView"), S("alloc"));
        m_view = Send<id, CGRect>(m_view, S("initWithFrame:"), CGRect{{10, 20}, {50, 40}});
        Send<void, id>(Send<id>(m_window, S("contentView")), S("addSubview:"), m_view);
        m_widget = std::make_unique<TavroTests::CFakeWidget>(m_view);
    }

    void TearDown() override
    {
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        m_widget.reset();
        Send<void>(m_view, S("removeFromSuperview"));
        Send<void>(m_view, S("release"));
        GUITest::CloseWindow(m_window);
        HeadlessTest::TearDown();
    }

    // The next menu shown is answered with the path (empty: dismissed); what it showed is kept.
    void Answer(MenuChoice path)
    {
        Platform::Headless::SetMenuHandler([this, path](const ShownMenu& menu) {
            m_shown = menu;
            return path;
        });
    }

    // The screen point of a point of the view.
    C2DPoint ScreenPoint(C2DPoint inView)
    {
        OSXGUIUtils::ViewToScreen(m_view, inView);
        return inView;
    }

    id m_window = nullptr;
    id m_view = nullptr;
    std::unique_ptr<TavroTests::CFakeWidget> m_widget;
    ShownMenu m_shown;
};

// The plug-in's main menu, in miniature:
//   0 "Load"  1 ---  2 "Version 1.0" (title only, checked)  3 "Factory Presets" >
//       0 "Default"  1 "Wide" (disabled)
//   4 "Save" (disabled)  5 "Reset" (checked)
TEST_F(MenusTest, PopUpReportsTheChosenIndexCountingEveryItemAndRunsOnlyTheChosenAction)
{
    enum
    {
        kLoad,
        kDefault,
        kWide,
        kSave,
        kReset,
        kActions
    };
    const char* names[kActions] = {"Load", "Default", "Wide", "Save", "Reset"};
    int runs[kActions] = {};
    int deletions[kActions] = {};
    CAction* actions[kActions];
    for (int i = 0; i < kActions; ++i)
        actions[i] = new CTrackedAction(names[i], runs[i], deletions[i]);
    actions[kWide]->SetEnabled(false);
    actions[kSave]->SetEnabled(false);

    {
        CPopupMenu popup;
        popup.AddItem(actions[kLoad], true);
        popup.AddSeparator();
        popup.AddItem("Version 1.0");
        auto* presets = new CMenu("Factory Presets");
        presets->AddItem(actions[kDefault], true);
        presets->AddItem(actions[kWide], true);
        popup.AddSubMenu(presets, true);
        popup.AddItem(actions[kSave], true);
        popup.AddItem(actions[kReset], true);
        popup.CheckItem(2, true);
        popup.CheckItem(5, true);

        struct Case
        {
            const char* name;
            MenuChoice path;
            int expected;
            int ran; // the action that ran, or -1
        };
        // Choices before dismissals, so that a chosen index kept from an earlier Show shows.
        const Case cases[] = {
            {"action item", {0}, 0, kLoad},
            {"dismissed after a choice", {}, -1, -1},
            {"title-only item: its index, nothing runs", {2}, 2, -1},
            {"separator", {1}, -1, -1},
            {"last item", {5}, 5, kReset},
            {"action in the sub-menu: run by the sub-menu", {3, 0}, -1, kDefault},
            {"the sub-menu item itself", {3}, -1, -1},
            {"disabled item in the sub-menu", {3, 1}, -1, -1},
            {"disabled item", {4}, -1, -1},
            {"past the end", {6}, -1, -1},
        };
        const C2DPoint at = ScreenPoint({5, 7});
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            int before[kActions];
            std::copy(runs, runs + kActions, before);
            Answer(c.path);
            EXPECT_EQ(c.expected, popup.Show(m_widget.get(), at));
            for (int i = 0; i < kActions; ++i)
                EXPECT_EQ(before[i] + (i == c.ran ? 1 : 0), runs[i]) << names[i];

            // Shown with the first item under the pointer, a 10 x 10 rectangle at the point in
            // the (non-flipped, 40 high) view: native origin (5, 39 - 7 - 9).
            ASSERT_EQ(6u, m_shown.items.size());
            EXPECT_EQ(0, m_shown.highlightedIndex);
            EXPECT_EQ(m_view, m_shown.view);
            EXPECT_EQ(5.0, m_shown.frame.origin.x);
            EXPECT_EQ(23.0, m_shown.frame.origin.y);
            EXPECT_EQ(10.0, m_shown.frame.size.width);
            EXPECT_EQ(10.0, m_shown.frame.size.height);
            const bool enabled[] = {true, false, true, true, false, true};
            const NSInteger checked[] = {0, 0, 1, 0, 0, 1};
            for (size_t i = 0; i < 6; ++i)
            {
                EXPECT_EQ(enabled[i], m_shown.items[i].enabled) << i;
                EXPECT_EQ(checked[i], m_shown.items[i].state) << i;
                // Choosing never changes check marks.
                EXPECT_EQ(checked[i], State(popup.GetNativeMenu(), i)) << i;
            }
            EXPECT_EQ("Factory Presets", m_shown.items[3].title);
            EXPECT_EQ("Factory Presets", m_shown.items[3].submenuTitle);
            ASSERT_EQ(2u, m_shown.items[3].submenu.size());
            EXPECT_FALSE(m_shown.items[3].submenu[1].enabled);
        }
    }
    for (int i = 0; i < kActions; ++i)
        EXPECT_EQ(1, deletions[i]) << names[i];
}

TEST_F(MenusTest, AnItemFollowsItsActionWhileInTheMenuAndAfterwardsTheActionIsLeftAlone)
{
    int runs = 0;
    int deletions = 0;
    CTrackedAction action("Save", runs, deletions);
    {
        CPopupMenu popup;
        popup.AddItem("Title");
        popup.AddItem(&action, false);
        EXPECT_TRUE(Enabled(popup.GetNativeMenu(), 1));

        const struct
        {
            bool enabled;
            int expected;
            int runs;
        } steps[] = {{false, -1, 0}, {true, 1, 1}, {false, -1, 1}, {true, 1, 2}};
        for (const auto& step : steps)
        {
            action.SetEnabled(step.enabled);
            EXPECT_EQ(step.enabled, Enabled(popup.GetNativeMenu(), 1));
            Answer({1});
            EXPECT_EQ(step.expected, popup.Show(m_widget.get(), ScreenPoint({0, 0})));
            ASSERT_EQ(2u, m_shown.items.size());
            EXPECT_EQ(step.enabled, m_shown.items[1].enabled);
            EXPECT_EQ(step.runs, runs);
        }
        // The title-only item was never touched.
        EXPECT_TRUE(Enabled(popup.GetNativeMenu(), 0));
    }
    // The menu no longer listens: under AddressSanitizer a listener left behind would be a use
    // of freed memory here.
    action.SetEnabled(false);
    action.SetEnabled(true);
    EXPECT_EQ(0, deletions);
}

TEST_F(MenusTest, OwnedActionsAndSubMenusGoWithTheMenuBorrowedOnesSurvive)
{
    struct Case
    {
        const char* name;
        bool destroyItemsFirst; // DestroyItems(recursive) before the menu is deleted
        bool recursive;
        // Deletions after the menu is gone: owned action, borrowed action, owned action of an
        // owned sub-menu, owned action of a borrowed sub-menu, borrowed action of the owned
        // sub-menu.
        int expected[5];
    };
    const Case cases[] = {
        {"menu deleted", false, false, {1, 0, 1, 0, 0}},
        {"DestroyItems(false), then deleted", true, false, {1, 0, 1, 0, 0}},
        {"DestroyItems(true) reaches the borrowed sub-menu's owned actions", true, true, {1, 0, 1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int runs[5] = {};
        int deletions[5] = {};
        auto* ownedAction = new CTrackedAction("owned", runs[0], deletions[0]);
        CTrackedAction borrowedAction("borrowed", runs[1], deletions[1]);
        auto* ownedInOwned = new CTrackedAction("owned in owned", runs[2], deletions[2]);
        auto* ownedInBorrowed = new CTrackedAction("owned in borrowed", runs[3], deletions[3]);
        CTrackedAction borrowedInOwned("borrowed in owned", runs[4], deletions[4]);
        CMenu borrowedSubMenu("Borrowed");
        borrowedSubMenu.AddItem(ownedInBorrowed, true);
        {
            auto menu = std::make_unique<CPopupMenu>();
            menu->AddItem(ownedAction, true);
            menu->AddItem(&borrowedAction, false);
            auto* ownedSubMenu = new CMenu("Owned");
            ownedSubMenu->AddItem(ownedInOwned, true);
            ownedSubMenu->AddItem(&borrowedInOwned, false);
            menu->AddSubMenu(ownedSubMenu, true);
            menu->AddSubMenu(&borrowedSubMenu, false);
            if (c.destroyItemsFirst)
            {
                menu->DestroyItems(c.recursive);
                // The native items stay, but run nothing any more.
                EXPECT_EQ(4, Send<NSInteger>(static_cast<id>(menu->GetNativeMenu()), S("numberOfItems")));
                EXPECT_EQ(nullptr, menu->GetItemCommand(0));
                Answer({0});
                EXPECT_EQ(0, menu->Show(m_widget.get(), ScreenPoint({0, 0})));
                EXPECT_EQ(0, runs[0]);
            }
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.expected[i], deletions[i]) << i;
        // Borrowed actions are usable and no longer followed by a deleted menu.
        borrowedAction.SetEnabled(false);
        borrowedInOwned.SetEnabled(false);
        borrowedAction.Execute();
        EXPECT_EQ(0, runs[1]);
        // The borrowed sub-menu still works on its own.
        borrowedSubMenu.OnItemChosen(0);
        EXPECT_EQ(c.expected[3] == 0 ? 1 : 0, runs[3]);
    }
}

TEST_F(MenusTest, CheckItemSetsAndClearsMarksAndIgnoresIndicesOutsideTheMenu)
{
    CPopupMenu popup;
    popup.AddItem("zero");
    popup.AddSeparator();
    popup.AddItem("two");
    const struct
    {
        int index;
        bool on;
        NSInteger expected[3];
    } steps[] = {
        {2, true, {0, 0, 1}},
        {0, true, {1, 0, 1}},
        // A parameter's value minus its minimum pushed out of range by a link.
        {3, true, {1, 0, 1}},
        {-1, false, {1, 0, 1}},
        {INT_MAX, false, {1, 0, 1}},
        {INT_MIN, false, {1, 0, 1}},
        {2, false, {1, 0, 0}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.index);
        popup.CheckItem(step.index, step.on);
        for (NSInteger i = 0; i < 3; ++i)
            EXPECT_EQ(step.expected[i], State(popup.GetNativeMenu(), i)) << i;
    }
    EXPECT_EQ(3, Send<NSInteger>(static_cast<id>(popup.GetNativeMenu()), S("numberOfItems")));
}

TEST_F(MenusTest, TitlesItemCommandsAndOrdinaryMenuChoices)
{
    int runs[2] = {};
    int deletions[2] = {};
    CMenu menu("Factory Presets");
    EXPECT_STREQ("Factory Presets", menu.GetTitle());
    EXPECT_STREQ("", CMenu(nullptr).GetTitle());
    EXPECT_STREQ("", CPopupMenu().GetTitle());

    auto* enabled = new CTrackedAction("Wide", runs[0], deletions[0]);
    auto* disabled = new CTrackedAction("Deep", runs[1], deletions[1]);
    disabled->SetEnabled(false);
    menu.AddItem(enabled, true);
    menu.AddSeparator();
    menu.AddItem("title only");
    menu.AddItem(disabled, true);
    auto* sub = new CMenu("More");
    menu.AddSubMenu(sub, true);
    EXPECT_EQ(5, Send<NSInteger>(static_cast<id>(menu.GetNativeMenu()), S("numberOfItems")));
    EXPECT_EQ("Wide", Title(menu.GetNativeMenu(), 0));
    EXPECT_EQ("More", Title(menu.GetNativeMenu(), 4));
    EXPECT_EQ(sub->GetNativeMenu(), Send<id>(Item(menu.GetNativeMenu(), 4), S("submenu")));
    // The sub-menu item has no target: choices inside reach the sub-menu's own target.
    EXPECT_EQ(nullptr, Send<id>(Item(menu.GetNativeMenu(), 4), S("target")));

    const struct
    {
        int index;
        bool hasCommand;
        int runs[2];
    } rows[] = {
        {0, true, {1, 0}},
        {1, false, {1, 0}},
        {2, false, {1, 0}},
        // A disabled action's execution runs nothing.
        {3, true, {1, 0}},
        {4, false, {1, 0}},
        {5, false, {1, 0}},
        {-1, false, {1, 0}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(row.hasCommand, menu.GetItemCommand(row.index) != nullptr);
        menu.OnItemChosen(row.index);
        EXPECT_EQ(row.runs[0], runs[0]);
        EXPECT_EQ(row.runs[1], runs[1]);
    }
    // A null action or sub-menu adds nothing.
    menu.AddItem(static_cast<DataModel::Objects::IConstAction*>(nullptr), true);
    menu.AddSubMenu(nullptr, true);
    EXPECT_EQ(5, Send<NSInteger>(static_cast<id>(menu.GetNativeMenu()), S("numberOfItems")));
}

TEST_F(MenusTest, ShowWithoutAWidgetShowsNothing)
{
    CPopupMenu popup;
    popup.AddItem("one");
    Answer({0});
    EXPECT_EQ(-1, popup.Show(nullptr, C2DPoint(0, 0)));
    EXPECT_TRUE(Platform::Headless::ShownMenus().empty());
}

// The contract the drop-down list relies on.
TEST_F(MenusTest, TheItemTargetRunsItsCommandWithTheIndexOfTheChosenItemOfItsMenu)
{
    CIndexRecorder recorder;
    id target = static_cast<id>(CreateMenuItemTarget(&recorder, nullptr));
    ASSERT_NE(nullptr, target);

    // One class per image, prefixed, an NSObject, with the two variables.
    char* expectedName = MakeRuntimeClassName("CPopupMenu_CMenuItemTarget");
    EXPECT_STREQ(expectedName, class_getName(object_getClass(target)));
    delete[] expectedName;
    EXPECT_EQ(objc_getClass("NSObject"), class_getSuperclass(object_getClass(target)));
    id other = static_cast<id>(CreateMenuItemTarget(nullptr, nullptr));
    EXPECT_EQ(object_getClass(target), object_getClass(other));
    void* value = nullptr;
    EXPECT_NE(nullptr, object_getInstanceVariable(target, "m_callbackMember", &value));
    EXPECT_EQ(static_cast<Core::TIArgCommand<int>*>(&recorder), value);
    EXPECT_NE(nullptr, object_getInstanceVariable(target, "m_hMenuMember", &value));
    EXPECT_EQ(nullptr, value);

    CMenu menu("m");
    menu.AddItem("zero");
    menu.AddSeparator();
    menu.AddItem("two");
    CMenu elsewhere("e");
    elsewhere.AddItem("elsewhere");
    id item = Item(menu.GetNativeMenu(), 2);
    SEL action = CRuntimeSelectors::s_menuItemSelected;
    EXPECT_EQ(std::string("menuItemSelected:"), sel_getName(action));

    // Without a menu a choice runs nothing.
    Send<void, id>(target, action, item);
    EXPECT_TRUE(recorder.indices.empty());
    SetMenuItemTargetMenu(target, menu.GetNativeMenu());
    Send<void, id>(target, action, item);
    Send<void, id>(target, action, Item(elsewhere.GetNativeMenu(), 0));
    EXPECT_EQ((std::vector<int>{2, -1}), recorder.indices);
    // Without a command nothing runs.
    SetMenuItemTargetMenu(other, menu.GetNativeMenu());
    Send<void, id>(other, action, item);

    // Through menu tracking, as a drop-down list's items are served.
    Send<void, id>(Item(menu.GetNativeMenu(), 0), S("setTarget:"), target);
    Answer({0});
    id cell = Send<id>(Send<id>(objc_getClass("NSPopUpButtonCell"), S("alloc")), S("init"));
    Send<void, id>(cell, S("setMenu:"), static_cast<id>(menu.GetNativeMenu()));
    Send<void, CGRect, id>(cell, S("performClickWithFrame:inView:"), CGRect{{0, 0}, {10, 10}}, m_view);
    Send<void>(cell, S("release"));
    EXPECT_EQ((std::vector<int>{2, -1, 0}), recorder.indices);

    Send<void, id>(Item(menu.GetNativeMenu(), 0), S("setTarget:"), nullptr);
    SetMenuItemTargetMenu(nullptr, nullptr);
    ReleaseMenuItemTarget(nullptr);
    ReleaseMenuItemTarget(other);
    ReleaseMenuItemTarget(target);
}

} // namespace
