// Tab views (adding, selecting, removing items and where the selected view is shown) and
// scroll views (a flipped clip view subclass, the document position after wheel lines).
#include "TestControls.h"

#include "Platform/AppKit/NSClipView.h"
#include "Platform/AppKit/NSScrollView.h"
#include "Platform/AppKit/NSTabView.h"
#include "Platform/AppKit/NSTabViewItem.h"
#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;
using Platform::AppKit::NSClipViewClass;
using Platform::AppKit::NSScrollViewClass;
using Platform::AppKit::NSTabViewClass;
using Platform::AppKit::NSTabViewItemClass;

class TabViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeWindow(200, 150);
        tabs = AddControl(NSTabViewClass(), Send<id>(window, Sel("contentView")), CGRectMake(0, 0, 200, 150));
    }
    void TearDown() override { Send<void>(window, Sel("release")); }

    // An item made as the toolkit's tab widget makes its pages; the tab view holds it after.
    id AddPage(const char* label)
    {
        id item = Send<id, id>(Send<id>(NSTabViewItemClass(), Sel("alloc")), Sel("initWithIdentifier:"), nullptr);
        Send<void, id>(item, Sel("setLabel:"), Str(label));
        id view = MakeView(CGRectMake(5, 5, 10, 10));
        Send<void, id>(item, Sel("setView:"), view);
        Send<void>(view, Sel("release"));
        Send<void, id>(tabs, Sel("addTabViewItem:"), item);
        Send<void>(item, Sel("release"));
        return item;
    }
    NSInteger Count() { return Send<NSInteger>(tabs, Sel("numberOfTabViewItems")); }
    id At(NSInteger index) { return Send<id, NSInteger>(tabs, Sel("tabViewItemAtIndex:"), index); }
    id Selected() { return Send<id>(tabs, Sel("selectedTabViewItem")); }
    id ViewOf(id item) { return Send<id>(item, Sel("view")); }

    ScopedPool pool;
    id window = nullptr;
    id tabs = nullptr;
};

TEST_F(TabViews, AddSelectAndIndexPastTheEnd)
{
    id skin = AddPage("Skin");
    id midi = AddPage("MIDI Input");
    EXPECT_EQ(2, Count());
    EXPECT_EQ(skin, At(0));
    EXPECT_EQ(midi, At(1));
    EXPECT_EQ(nullptr, At(2));
    EXPECT_EQ(nullptr, At(-1));
    EXPECT_EQ("MIDI Input", TextOf(Send<id>(midi, Sel("label"))));
    EXPECT_EQ(tabs, Send<id>(midi, Sel("tabView")));
    EXPECT_EQ(nullptr, Selected());
    EXPECT_TRUE(SubviewsOf(tabs).empty());

    // The selected item's view, and only it, is a subview filling the content rectangle.
    const NSRect content = Send<NSRect>(tabs, Sel("contentRect"));
    EXPECT_TRUE(SameRect(CGRectMake(1, 1, 198, 150 - Platform::AppKit::kTabHeight - 1), content));
    for (id item : {skin, midi, skin})
    {
        Send<void, id>(tabs, Sel("selectTabViewItem:"), item);
        EXPECT_EQ(item, Selected());
        EXPECT_EQ(std::vector<id>{ViewOf(item)}, SubviewsOf(tabs));
        EXPECT_TRUE(SameRect(content, Send<NSRect>(ViewOf(item), Sel("frame"))));
    }
    // Replacing the shown item's view shows the new one.
    id other = MakeView(CGRectZero);
    Send<void, id>(skin, Sel("setView:"), other);
    Send<void>(other, Sel("release"));
    EXPECT_EQ(std::vector<id>{other}, SubviewsOf(tabs));
}

TEST_F(TabViews, ItemsOfAnotherTabViewAreLeftAlone)
{
    id mine = AddPage("Mine");
    Send<void, id>(tabs, Sel("selectTabViewItem:"), mine);
    id otherTabs = AddControl(NSTabViewClass(), Send<id>(window, Sel("contentView")), CGRectMake(0, 0, 50, 50));
    id foreign = Send<id, id>(Send<id>(NSTabViewItemClass(), Sel("alloc")), Sel("initWithIdentifier:"), nullptr);
    Send<void, id>(otherTabs, Sel("addTabViewItem:"), foreign);

    Send<void, id>(tabs, Sel("selectTabViewItem:"), foreign);
    Send<void, id>(tabs, Sel("removeTabViewItem:"), foreign);
    Send<void, id>(tabs, Sel("addTabViewItem:"), foreign);     // belongs to the other one
    Send<void, id>(tabs, Sel("addTabViewItem:"), Str("text")); // not an item
    EXPECT_EQ(mine, Selected());
    EXPECT_EQ(1, Count());
    EXPECT_EQ(otherTabs, Send<id>(foreign, Sel("tabView")));
    const NSInteger index = Send<NSInteger, id>(tabs, Sel("indexOfTabViewItem:"), foreign);
    EXPECT_EQ(-1, index);
    Send<void>(foreign, Sel("release"));
}

TEST_F(TabViews, RemovingTheSelectedItemSelectsTheOneTakingItsPlace)
{
    id a = AddPage("A");
    id b = AddPage("B");
    id c = AddPage("C");
    Send<id>(b, Sel("retain"));
    Send<void, id>(tabs, Sel("selectTabViewItem:"), b);
    Send<void, id>(tabs, Sel("removeTabViewItem:"), b);
    EXPECT_EQ(c, Selected());
    EXPECT_EQ(nullptr, Send<id>(b, Sel("tabView")));
    EXPECT_EQ(nullptr, Send<id>(ViewOf(b), Sel("superview")));
    EXPECT_EQ(std::vector<id>{ViewOf(c)}, SubviewsOf(tabs));
    Send<void>(b, Sel("release"));
    Send<void, id>(tabs, Sel("removeTabViewItem:"), c);
    EXPECT_EQ(a, Selected());
    // What the toolkit's RemoveAllPages does: remove item 0 until none is left.
    while (id item = At(0))
        Send<void, id>(tabs, Sel("removeTabViewItem:"), item);
    EXPECT_EQ(0, Count());
    EXPECT_EQ(nullptr, Selected());
    EXPECT_TRUE(SubviewsOf(tabs).empty());
}

TEST_F(TabViews, APressOnATabSelectsIt)
{
    DiscardPendingEvents();
    Send<void, id>(window, Sel("orderFront:"), nullptr);
    id first = AddPage("One");
    id second = AddPage("Two");
    Send<void, id>(tabs, Sel("selectTabViewItem:"), second);
    // The first tab starts 6 points in from the left; the row of tabs ends well before 190.
    const double tabY = 150 - Platform::AppKit::kTabHeight / 2;
    struct Press
    {
        const char* name;
        NSPoint point;
        id selectedAfter;
    };
    const Press presses[] = {
        {"right of the last tab", {190, tabY}, second},
        {"left of the first tab", {3, tabY}, second},
        {"in the content area", {8, 40}, second},
        {"on the first tab", {8, tabY}, first},
    };
    for (const Press& p : presses)
    {
        InjectMouse(window, p.point, NSEventTypeLeftMouseDown);
        InjectMouse(window, p.point, NSEventTypeLeftMouseUp);
        DispatchPendingEvents();
        EXPECT_EQ(p.selectedAfter, Selected()) << p.name;
    }
    Send<void, id>(window, Sel("orderOut:"), nullptr);
}

// --- Scroll views ---

// The flipped subclass of a class, made at run time as the toolkit makes its own.
Class FlippedSubclassOf(Class cls)
{
    const std::string name = std::string("PlatformGUITestFlipped") + class_getName(cls);
    if (Class existing = objc_getClass(name.c_str()))
        return existing;
    Class c = objc_allocateClassPair(cls, name.c_str(), 0);
    class_addMethod(c, Sel("isFlipped"), reinterpret_cast<IMP>(+[](id, SEL) -> BOOL { return YES; }), "c@:");
    objc_registerClassPair(c);
    return c;
}

class ScrollViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DiscardPendingEvents();
        window = MakeWindow(120, 100, NSWindowStyleMaskTitled);
        Send<void, id>(window, Sel("orderFront:"), nullptr);
        scroll = AddControl(NSScrollViewClass(), Send<id>(window, Sel("contentView")), CGRectMake(0, 0, 120, 100));
    }
    void TearDown() override
    {
        DiscardPendingEvents();
        Send<void, id>(window, Sel("orderOut:"), nullptr);
        Send<void>(window, Sel("release"));
    }

    // What the toolkit's scrollable pane does with a new scroll view: a flipped clip view of
    // the same class in place of the old one, the document view kept.
    void UseFlippedClip()
    {
        id document = Send<id>(Send<id>(scroll, Sel("documentView")), Sel("retain"));
        id old = Send<id>(scroll, Sel("contentView"));
        id clip = Send<id, NSRect>(Send<id>(FlippedSubclassOf(object_getClass(old)), Sel("alloc")),
                                   Sel("initWithFrame:"), Send<NSRect>(old, Sel("frame")));
        Send<void, id>(scroll, Sel("setContentView:"), clip);
        Send<void>(clip, Sel("release"));
        Send<void, id>(scroll, Sel("setDocumentView:"), document);
        Send<void>(document, Sel("release"));
        Send<void, BOOL>(scroll, Sel("setAutohidesScrollers:"), YES);
    }

    id SetDocument(NSSize size)
    {
        id document = MakeView(CGRectMake(0, 0, size.width, size.height));
        Send<void, id>(scroll, Sel("setDocumentView:"), document);
        Send<void>(document, Sel("release"));
        return document;
    }

    ScopedPool pool;
    id window = nullptr;
    id scroll = nullptr;
};

TEST_F(ScrollViews, AFlippedClipSubclassReplacesTheContentView)
{
    id document = SetDocument(CGSizeMake(300, 400));
    UseFlippedClip();
    id clip = Send<id>(scroll, Sel("contentView"));
    EXPECT_EQ(YES, Send<BOOL>(clip, Sel("isFlipped")));
    const BOOL isClip = Send<BOOL, Class>(clip, Sel("isKindOfClass:"), NSClipViewClass());
    EXPECT_EQ(YES, isClip);
    EXPECT_EQ(document, Send<id>(scroll, Sel("documentView")));
    EXPECT_EQ(clip, Send<id>(document, Sel("superview")));
    EXPECT_EQ(std::vector<id>{clip}, SubviewsOf(scroll));
    // A flipped clip shows the top of the document first.
    EXPECT_TRUE(SameRect(CGRectMake(0, 300, 120, 100), Send<NSRect>(scroll, Sel("documentVisibleRect"))));
}

TEST_F(ScrollViews, WheelLinesMoveTheDocument)
{
    SetDocument(CGSizeMake(120, 400));
    UseFlippedClip();
    Send<void, CGFloat>(scroll, Sel("setVerticalLineScroll:"), 7);
    // Positions in the flipped clip: how far down the document the view has scrolled.
    struct Turn
    {
        double deltaY;
        double position;
    };
    const Turn turns[] = {
        {-3, 21},             // towards the user: down the document, 3 lines of 7
        {-1, 28},    {2, 14}, // away: back up
        {5, 0},               // not past the top
        {-100, 300},          // not past the bottom (400 - 100)
    };
    for (const Turn& t : turns)
    {
        ASSERT_TRUE(InjectWheel(window, CGPointMake(50, 50), t.deltaY));
        DispatchPendingEvents();
        const NSPoint position = Send<NSPoint>(Send<id>(scroll, Sel("contentView")), Sel("scrollPosition"));
        EXPECT_EQ(t.position, position.y) << "after " << t.deltaY;
        EXPECT_EQ(0, position.x);
        // The document view is where the position says.
        EXPECT_EQ(-t.position, Send<NSRect>(Send<id>(scroll, Sel("documentView")), Sel("frame")).origin.y);
    }
}

TEST_F(ScrollViews, ScrollersTakeRoomOnlyWhenShown)
{
    id clip = Send<id>(scroll, Sel("contentView"));
    SetDocument(CGSizeMake(100, 400));
    Send<void, BOOL>(scroll, Sel("setHasVerticalScroller:"), YES);
    Send<void, BOOL>(scroll, Sel("setHasHorizontalScroller:"), YES);
    EXPECT_TRUE(SameRect(CGRectMake(0, 15, 105, 85), Send<NSRect>(clip, Sel("frame")))) << "both shown";
    Send<void, BOOL>(scroll, Sel("setAutohidesScrollers:"), YES);
    EXPECT_TRUE(SameRect(CGRectMake(0, 0, 105, 100), Send<NSRect>(clip, Sel("frame"))))
        << "only the vertical one needed";
    SetDocument(CGSizeMake(50, 50));
    EXPECT_TRUE(SameRect(CGRectMake(0, 0, 120, 100), Send<NSRect>(clip, Sel("frame")))) << "none needed";
    EXPECT_EQ(10, Send<CGFloat>(scroll, Sel("horizontalLineScroll")));
}

} // namespace
