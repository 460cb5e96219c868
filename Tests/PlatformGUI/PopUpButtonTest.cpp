// Pop-up buttons: items, selection and the shown title, and a choice made through the menu
// handler that sends the item's action with the item as sender.
#include "TestControls.h"

#include "Platform/AppKit/NSPopUpButton.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;
using Platform::AppKit::NSPopUpButtonClass;

class PopUpButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Events still queued from an earlier test are dropped, so that they cannot reach this
        // window or its pop-up.
        DiscardPendingEvents();
        ClearShown();
        window = MakeWindow(160, 60, NSWindowStyleMaskTitled);
        Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nullptr);
        target = MakeActionTarget(&log);
        popUp = AddControl(NSPopUpButtonClass(), Send<id>(window, Sel("contentView")), CGRectMake(10, 10, 120, 25));
        // This makes a pop-up list rather than a pull-down, in which the chosen item becomes the
        // selection and the shown title, as the tests check.
        Send<void, BOOL>(popUp, Sel("setPullsDown:"), NO);
        // Items keep the enabled state they were given instead of being validated against their
        // targets.
        Send<void, BOOL>(popUp, Sel("setAutoenablesItems:"), NO);
    }
    void TearDown() override
    {
        // The handlers set by the tests capture their locals by reference, so the handler is
        // cleared before those locals are gone.
        SetMenuHandler(nullptr);
        DiscardPendingEvents();
        Send<void, id>(window, Sel("orderOut:"), nullptr);
        Send<void>(window, Sel("release"));
        Send<void>(target, Sel("release"));
    }

    // Adds items as the toolkit's drop-down list does: each with the target and menuItemSelected:.
    NSInteger Add(const char* title)
    {
        // The count before adding is the new item's index, since addItemWithTitle: appends; with
        // two items present, the third lands at index 2.
        const NSInteger index = Send<NSInteger>(popUp, Sel("numberOfItems"));
        Send<void, id>(popUp, Sel("addItemWithTitle:"), Str(title));
        // The item is fetched back by that index so that its own target and action can be set; a
        // choice later sends this action with this item as sender.
        id item = ItemAt(index);
        Send<void, id>(item, Sel("setTarget:"), target);
        Send<void, SEL>(item, Sel("setAction:"), Sel("menuItemSelected:"));
        return index;
    }

    id ItemAt(NSInteger index) { return Send<id, NSInteger>(popUp, Sel("itemAtIndex:"), index); }
    std::string SelectedTitle() { return TextOf(Send<id>(popUp, Sel("titleOfSelectedItem"))); }
    NSInteger SelectedIndex() { return Send<NSInteger>(popUp, Sel("indexOfSelectedItem")); }

    ScopedPool pool;
    ActionLog log;
    id window = nullptr;
    id target = nullptr;
    id popUp = nullptr;
};

TEST_F(PopUpButtons, ItemsAndSelection)
{
    EXPECT_EQ(0, Send<NSInteger>(popUp, Sel("numberOfItems")));
    EXPECT_EQ(-1, SelectedIndex());
    EXPECT_EQ("", SelectedTitle());
    EXPECT_EQ(0, Add("Omni"));
    EXPECT_EQ(1, Add("Channel 1"));
    EXPECT_EQ(2, Add("Channel 2"));
    EXPECT_EQ(3, Send<NSInteger>(popUp, Sel("numberOfItems")));
    EXPECT_EQ(3, Send<NSInteger>(Send<id>(popUp, Sel("menu")), Sel("numberOfItems")));
    // The first item added becomes the selection; later ones do not move it.
    EXPECT_EQ(0, SelectedIndex());
    EXPECT_EQ("Omni", SelectedTitle());
    EXPECT_EQ(nullptr, ItemAt(3));
    EXPECT_EQ(nullptr, ItemAt(-1));

    // Each pair is the index asked for and the selection expected after it: 2 selects item 2, 5
    // and -1 are out of range and leave 2 selected, and 1 selects item 1.
    const std::pair<NSInteger, NSInteger> selections[] = {{2, 2}, {5, 2}, {-1, 2}, {1, 1}};
    for (const auto& [asked, selected] : selections)
    {
        Send<void, NSInteger>(popUp, Sel("selectItemAtIndex:"), asked);
        EXPECT_EQ(selected, SelectedIndex()) << "asked " << asked;
    }
    // Selecting sends nothing.
    EXPECT_TRUE(log.empty());

    // The toolkit's way after a choice: the object value, then synchronising the title.
    id number = Send<id, int>(objc_getClass("NSNumber"), Sel("numberWithInt:"), 2);
    Send<void, id>(popUp, Sel("setObjectValue:"), number);
    Send<void>(popUp, Sel("synchronizeTitleAndSelectedItem"));
    EXPECT_EQ(2, SelectedIndex());
    EXPECT_EQ("Channel 2", SelectedTitle());
}

TEST_F(PopUpButtons, AChoiceSendsTheItemsActionWithTheItem)
{
    Add("Omni");
    Add("Channel 1");
    Add("Channel 2");
    // Each case is one menu opening, giving the item the handler picks, the selection expected
    // afterwards and whether an action is sent.
    struct Case
    {
        const char* name;
        MenuChoice choice;
        NSInteger selectedAfter;
        bool sends;
    };
    // The cases run in order on one button: picking 2 from selection 0 moves it, picking 2 again
    // still sends, an empty choice or index 7 sends nothing and leaves 2, and picking 0 moves the
    // selection back.
    const Case cases[] = {
        {"a new item", {2}, 2, true},     {"the item already selected", {2}, 2, true},
        {"dismissed", {}, 2, false},      {"past the end", {7}, 2, false},
        {"the first item", {0}, 0, true},
    };
    for (const Case& c : cases)
    {
        // The log is cleared for each case, so log.size() counts only this opening's action.
        log.clear();
        // -2 is no index the button reports, so a handler that was never called fails the
        // comparison with before.
        NSInteger highlighted = -2;
        SetMenuHandler([&](const ShownMenu& menu) {
            highlighted = menu.highlightedIndex;
            EXPECT_EQ(popUp, menu.view) << c.name;
            EXPECT_EQ(3u, menu.items.size()) << c.name;
            return c.choice;
        });
        const NSInteger before = SelectedIndex();
        // The menu handler runs inside performClick:, so its result is in place when the checks
        // below run.
        Send<void, id>(popUp, Sel("performClick:"), nullptr);
        EXPECT_EQ(before, highlighted) << c.name << ": the selected item is under the pointer as it opens";
        EXPECT_EQ(c.selectedAfter, SelectedIndex()) << c.name;
        // ASSERT ends the test before log[0] is read when no action arrived.
        ASSERT_EQ(c.sends ? 1u : 0u, log.size()) << c.name;
        if (c.sends)
        {
            EXPECT_EQ("menuItemSelected:", log[0].action);
            EXPECT_EQ(ItemAt(c.choice[0]), log[0].sender) << c.name;
        }
    }
}

TEST_F(PopUpButtons, APressOpensTheMenuUnlessDisabled)
{
    Add("Omni");
    Add("Channel 1");
    int shown = 0;
    SetMenuHandler([&](const ShownMenu&) {
        ++shown;
        return MenuChoice{1};
    });
    // (20, 20) in window coordinates lies inside the pop-up's frame at (10, 10), sized 120 by 25;
    // the press only takes effect once the queued events are dispatched.
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseUp);
    DispatchPendingEvents();
    EXPECT_EQ(1, shown);
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(1, SelectedIndex());

    // Once disabled, neither an injected press nor performClick: may open the menu, so shown and
    // the log both stay at one.
    Send<void, BOOL>(popUp, Sel("setEnabled:"), NO);
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseDown);
    InjectMouse(window, CGPointMake(20, 20), NSEventTypeLeftMouseUp);
    DispatchPendingEvents();
    Send<void, id>(popUp, Sel("performClick:"), nullptr);
    EXPECT_EQ(1, shown);
    EXPECT_EQ(1u, log.size());
}

} // namespace
