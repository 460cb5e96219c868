// The native tab widget (which page is selected, where pages show, pages and tab widget going
// in either order) and the scrollable pane (its flipped clip view, scroller and line
// settings, content owned or borrowed, the wheel reaching the scroll view).
#include "Support/GUI/HeadlessFixtures.h"
#include "NativeWidgetFakes.h"

#include "Support/PinnedFonts.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CScrollablePane.h"
#include "Tavro/GUI/OSX/CTabWidget.h"

#include "Platform/AppKit/NSTabView.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::GUI::CCustomWidget;
using Tavro::GUI::Widgets::CScrollablePane;
using Tavro::GUI::Widgets::CTabWidget;
using Tavro::Graphics::CRGBColor;
namespace Headless = Platform::Headless;

namespace {

// A plain widget painted in one colour that says when it is deleted.
class CPageWidget : public CCustomWidget
{
public:
    CPageWidget(const CRGBColor& color, int* deletions = nullptr) : m_drawer(color), m_deletions(deletions) {}
    ~CPageWidget() override
    {
        if (m_deletions != nullptr)
            ++*m_deletions;
    }
    Tavro::Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    id View() const { return static_cast<id>(GetNativeHandle()); }

private:
    CCountingColorDrawer m_drawer;
    int* m_deletions;
};

// A shown key window, content 240 x 160 at (100, 100), painted white by a host widget that
// fills it; a pool and the virtual clock.
class NativeContainerTest : public HeadlessWindowTest
{
protected:
    NativeContainerTest() : HeadlessWindowTest({{100, 100}, {240, 160}}) {}

    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        HeadlessWindowTest::SetUp();
        m_host = std::make_unique<CPageWidget>(CRGBColor(255, 255, 255));
        m_host->SetSize(C2DSize(240, 160));
        ASSERT_TRUE(m_host->CreateCustomView(m_content));
    }
    void TearDown() override
    {
        m_host.reset();
        HeadlessWindowTest::TearDown();
    }

    // A page of the given colour made inside the host (as a dialog makes its pages).
    std::unique_ptr<CPageWidget> MakePage(const CRGBColor& color, int* deletions = nullptr,
                                          C2DSize size = C2DSize(238, 137))
    {
        auto page = std::make_unique<CPageWidget>(color, deletions);
        page->SetPosition(C2DPoint(30, 30));
        page->SetSize(size);
        EXPECT_TRUE(page->CreateInWidget(*m_host));
        return page;
    }

    // The window's pixel at a content point, as "R,G,B", after a display pass.
    std::string Pixel(int x, int y)
    {
        Headless::DisplayWindowsNeedingDisplay();
        return HeadlessWindowTest::Pixel(x, y);
    }

    std::unique_ptr<CPageWidget> m_host;
};

using TabWidgetTest = NativeContainerTest;
using ScrollablePaneTest = NativeContainerTest;

// ---- tab widget

TEST_F(TabWidgetTest, TheFirstPageAddedIsSelectedAndShownBelowTheTabs)
{
    CTabWidget tabs;
    EXPECT_EQ("200x200", Text(tabs.GetSize()));
    tabs.SetSize(C2DSize(240, 160));
    ASSERT_TRUE(tabs.CreateInWidget(*m_host));
    EXPECT_TRUE(tabs.CanBecomeKeyView());
    id tabView = static_cast<id>(tabs.GetNativeHandle());
    std::unique_ptr<char[]> className(Tavro::GUI::MakeRuntimeClassName("CTabWidget_NSTabView"));
    EXPECT_EQ(className.get(), ClassName(tabView));

    auto red = MakePage(CRGBColor(255, 0, 0));
    auto blue = MakePage(CRGBColor(0, 0, 255));
    tabs.AddPage(red.get(), "Skin");
    tabs.AddPage(blue.get(), "MIDI Input");
    ASSERT_EQ(2, Send<NSInteger>(tabView, S("numberOfTabViewItems")));
    id first = Send<id, NSInteger>(tabView, S("tabViewItemAtIndex:"), 0);
    id second = Send<id, NSInteger>(tabView, S("tabViewItemAtIndex:"), 1);
    EXPECT_EQ(first, Send<id>(tabView, S("selectedTabViewItem")));
    EXPECT_EQ(red->View(), Send<id>(first, S("view")));
    EXPECT_EQ(blue->View(), Send<id>(second, S("view")));
    EXPECT_EQ("Skin", std::string(Send<const char*>(Send<id>(first, S("label")), S("UTF8String"))));
    // Out of the host: the shown page is in the tab view, the other one in none.
    EXPECT_EQ(tabView, Send<id>(red->View(), S("superview")));
    EXPECT_EQ(nullptr, Send<id>(blue->View(), S("superview")));
    EXPECT_EQ(1u, Send<NSUInteger>(Send<id>(m_host->View(), S("subviews")), S("count")));

    // The page fills the content area, under the row of tabs (22 points) and inside the
    // one-point frame: the tabs stay visible and take clicks.
    EXPECT_EQ("1,22", Text(red->GetPosition()));
    EXPECT_EQ("255,0,0", Pixel(1, 22));
    EXPECT_EQ("255,0,0", Pixel(238, 158));
    EXPECT_NE("255,0,0", Pixel(1, 21));
    EXPECT_NE("255,0,0", Pixel(20, 10));

    // A click on the second tab shows the second page in the same place.
    Headless::InjectMouse(m_window, NSPoint{70, 150}, NSEventTypeLeftMouseDown, 0, 0, Headless::Delivery::Now);
    Headless::InjectMouse(m_window, NSPoint{70, 150}, NSEventTypeLeftMouseUp, 0, 0, Headless::Delivery::Now);
    EXPECT_EQ(second, Send<id>(tabView, S("selectedTabViewItem")));
    EXPECT_EQ("1,22", Text(blue->GetPosition()));
    EXPECT_EQ("0,0,255", Pixel(1, 22));
}

TEST_F(TabWidgetTest, RemovingAllPagesEmptiesTheTabsAndTheNextPageIsSelectedAgain)
{
    CTabWidget tabs;
    // Nothing to work on yet.
    tabs.RemoveAllPages();
    auto early = MakePage(CRGBColor(0, 255, 0));
    tabs.AddPage(early.get(), "early");
    EXPECT_EQ(m_host->View(), Send<id>(early->View(), S("superview")));

    ASSERT_TRUE(tabs.CreateInWidget(*m_host));
    id tabView = static_cast<id>(tabs.GetNativeHandle());
    tabs.RemoveAllPages();
    EXPECT_EQ(0, Send<NSInteger>(tabView, S("numberOfTabViewItems")));

    // Bad pages add nothing.
    CPageWidget viewless(CRGBColor(0, 0, 0));
    tabs.AddPage(&viewless, "none");
    tabs.AddPage(nullptr, "null");
    EXPECT_EQ(0, Send<NSInteger>(tabView, S("numberOfTabViewItems")));

    int deletions = 0;
    auto one = MakePage(CRGBColor(255, 0, 0), &deletions);
    auto two = MakePage(CRGBColor(0, 0, 255), &deletions);
    {
        // The views go when nothing holds them any more.
        Tavro::GUI::CScopedAutoreleasePool pool;
        tabs.AddPage(one.get(), nullptr);
        tabs.AddPage(two.get(), "two");
        tabs.RemoveAllPages();
    }
    EXPECT_EQ(0, Send<NSInteger>(tabView, S("numberOfTabViewItems")));
    EXPECT_EQ(nullptr, Send<id>(tabView, S("selectedTabViewItem")));
    EXPECT_EQ(0, deletions) << "the pages stay the caller's";
    // Their views went with their tabs.
    EXPECT_FALSE(one->IsCreated());
    EXPECT_FALSE(two->IsCreated());

    ASSERT_TRUE(two->CreateInWidget(*m_host));
    tabs.AddPage(two.get(), "two again");
    id onlyItem = Send<id, NSInteger>(tabView, S("tabViewItemAtIndex:"), 0);
    EXPECT_EQ(onlyItem, Send<id>(tabView, S("selectedTabViewItem")));
    EXPECT_EQ("0,0,255", Pixel(1, 22));
}

// Pages and the tab widget go in either order (AddressSanitizer checks the rest).
TEST_F(TabWidgetTest, PagesAndTheTabWidgetMayGoInEitherOrder)
{
    for (const bool pagesFirst : {true, false})
    {
        SCOPED_TRACE(pagesFirst ? "pages deleted first" : "tab widget deleted first");
        int deletions = 0;
        // The views go when nothing holds them any more.
        auto pool = std::make_unique<Tavro::GUI::CScopedAutoreleasePool>();
        auto tabs = std::make_unique<CTabWidget>();
        ASSERT_TRUE(tabs->CreateInWidget(*m_host));
        auto shown = MakePage(CRGBColor(255, 0, 0), &deletions);
        auto hidden = MakePage(CRGBColor(0, 0, 255), &deletions);
        tabs->AddPage(shown.get(), "shown");
        tabs->AddPage(hidden.get(), "hidden");
        if (pagesFirst)
        {
            shown.reset();
            hidden.reset();
            EXPECT_EQ(2, deletions);
            // The tabs keep views without owner; showing one of them is harmless.
            id tabView = static_cast<id>(tabs->GetNativeHandle());
            Send<void, NSInteger>(tabView, S("selectTabViewItemAtIndex:"), 1);
            Pixel(5, 30);
            tabs.reset();
        }
        else
        {
            tabs.reset();
            pool.reset();
            EXPECT_FALSE(shown->IsCreated());
            EXPECT_FALSE(hidden->IsCreated());
            // A page can be made again.
            EXPECT_TRUE(shown->CreateInWidget(*m_host));
            shown.reset();
            hidden.reset();
        }
    }
}

// ---- scrollable pane

TEST_F(ScrollablePaneTest, ThePaneScrollsAFlippedClipViewWithItsStoredLineAmounts)
{
    CScrollablePane pane;
    pane.SetSize(C2DSize(100, 80));
    pane.SetPosition(C2DPoint(10, 10));
    pane.SetVerticalLineScroll(7);
    pane.SetHasVerticalScroller(true); // no view yet: lost
    ASSERT_TRUE(pane.CreateInWidget(*m_host));
    id scrollView = static_cast<id>(pane.GetNativeHandle());
    std::unique_ptr<char[]> className(Tavro::GUI::MakeRuntimeClassName("CScrollablePane_NSScrollView"));
    EXPECT_EQ(className.get(), ClassName(scrollView));
    id clip = Send<id>(scrollView, S("contentView"));
    EXPECT_EQ(YES, Send<BOOL>(clip, S("isFlipped")));
    const BOOL isClipView = Send<BOOL, Class>(clip, S("isKindOfClass:"), objc_getClass("NSClipView"));
    EXPECT_EQ(YES, isClipView);
    EXPECT_EQ(nullptr, Send<id>(scrollView, S("documentView")));
    EXPECT_EQ(YES, Send<BOOL>(scrollView, S("autohidesScrollers")));
    EXPECT_EQ(NO, Send<BOOL>(scrollView, S("hasVerticalScroller")));
    EXPECT_EQ(7.0, Send<CGFloat>(scrollView, S("verticalLineScroll")));
    EXPECT_EQ(1.0, Send<CGFloat>(scrollView, S("horizontalLineScroll")));
    pane.SetHorizontalLineScroll(3);
    pane.SetHasVerticalScroller(true);
    pane.SetHasHorizontalScroller(true);
    EXPECT_EQ(3.0, Send<CGFloat>(scrollView, S("horizontalLineScroll")));
    EXPECT_EQ(YES, Send<BOOL>(scrollView, S("hasVerticalScroller")));
    EXPECT_EQ(YES, Send<BOOL>(scrollView, S("hasHorizontalScroller")));

    // Content made inside the pane, taller than it: shown from its top-left corner.
    CPageWidget content(CRGBColor(255, 0, 0));
    content.SetSize(C2DSize(60, 300));
    ASSERT_TRUE(content.CreateInWidget(pane));
    pane.SetContent(&content, false);
    EXPECT_EQ(content.GetNativeHandle(), Send<id>(scrollView, S("documentView")));
    EXPECT_EQ("0,0", Text(content.GetPosition()));
    EXPECT_EQ("255,0,0", Pixel(10, 10));
    EXPECT_EQ("255,255,255", Pixel(70, 10));

    // One wheel notch towards the user scrolls one line down: the scroll view handles the
    // wheel the content view and the pane pass on.
    Headless::InjectWheel(m_window, NSPoint{30, 120}, -1.0, 0, Headless::Delivery::Now);
    EXPECT_EQ("0,-7", Text(content.GetPosition()));
    pane.SetContent(nullptr, false);
}

TEST_F(ScrollablePaneTest, OwnedContentGoesWithThePaneOrWhenReplacedAndBorrowedContentNever)
{
    struct Case
    {
        const char* name;
        bool firstOwned;
        bool secondOwned;
        bool sameAgain; // the first content is set again instead of a second one
        int deletedByReplacing;
        int deletedWithPane;
    };
    const Case cases[] = {
        {"owned replaced by borrowed", true, false, false, 1, 0},
        {"borrowed replaced by owned", false, true, false, 0, 1},
        {"owned replaced by owned", true, true, false, 1, 1},
        {"borrowed replaced by borrowed", false, false, false, 0, 0},
        {"owned set again as owned", true, true, true, 0, 1},
        {"owned set again as borrowed", true, false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int deletions = 0;
        // The views go when nothing holds them any more.
        auto pool = std::make_unique<Tavro::GUI::CScopedAutoreleasePool>();
        auto pane = std::make_unique<CScrollablePane>();
        pane->SetSize(C2DSize(100, 80));
        ASSERT_TRUE(pane->CreateInWidget(*m_host));
        id scrollView = static_cast<id>(pane->GetNativeHandle());
        auto first = std::make_unique<CPageWidget>(CRGBColor(255, 0, 0), &deletions);
        auto second = std::make_unique<CPageWidget>(CRGBColor(0, 0, 255), &deletions);
        ASSERT_TRUE(first->CreateInWidget(*pane));
        ASSERT_TRUE(second->CreateInWidget(*pane));
        id secondView = second->View();

        pane->SetContent(first.get(), c.firstOwned);
        EXPECT_EQ(first->View(), Send<id>(scrollView, S("documentView")));
        CPageWidget* firstWidget = c.firstOwned ? first.release() : first.get();
        CPageWidget* next = c.sameAgain ? firstWidget : (c.secondOwned ? second.release() : second.get());
        pane->SetContent(next, c.secondOwned);
        EXPECT_EQ(c.deletedByReplacing, deletions);
        EXPECT_EQ(c.sameAgain ? next->View() : secondView, Send<id>(scrollView, S("documentView")));

        pane.reset();
        pool.reset();
        EXPECT_EQ(c.deletedByReplacing + c.deletedWithPane, deletions);
        // Borrowed content outlives the pane without its view, and may be made again.
        if (first != nullptr)
        {
            EXPECT_FALSE(first->IsCreated());
        }
        if (second != nullptr)
        {
            EXPECT_TRUE(second->CreateInWidget(*m_host));
        }
        if (c.sameAgain && !c.secondOwned && c.firstOwned)
            delete firstWidget; // borrowed at last: the test still owns it
    }
}

TEST_F(ScrollablePaneTest, BorrowedContentDeletedFirstLeavesThePaneEmpty)
{
    CScrollablePane pane;
    pane.SetSize(C2DSize(100, 80));
    ASSERT_TRUE(pane.CreateInWidget(*m_host));
    {
        CPageWidget content(CRGBColor(255, 0, 0));
        ASSERT_TRUE(content.CreateInWidget(pane));
        pane.SetContent(&content, false);
    }
    EXPECT_EQ(nullptr, Send<id>(static_cast<id>(pane.GetNativeHandle()), S("documentView")));
    EXPECT_EQ("255,255,255", Pixel(5, 5));
    // Content set before the pane has a view is held, not shown.
    CScrollablePane later;
    CPageWidget content(CRGBColor(0, 0, 255));
    ASSERT_TRUE(content.CreateInWidget(*m_host));
    later.SetContent(&content, false);
    ASSERT_TRUE(later.CreateInWidget(*m_host));
    EXPECT_EQ(nullptr, Send<id>(static_cast<id>(later.GetNativeHandle()), S("documentView")));
}

} // namespace
