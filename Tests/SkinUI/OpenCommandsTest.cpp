// Deferred opening in a headless window: a widget opened in a native widget or in a light
// widget gets its view in the right host, just above the recorded sibling; a tooltip window
// opens in either parent; a collection item's record cancels the queued opens of its widgets
// once each, so nothing opens on a widget that is gone (AddressSanitizer).
#include "RecordingOpenList.h"
#include "Support/GUI/HeadlessFixtures.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"
#include "Tavro/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Tavro/SkinEngine/UI/TOpenWidgetCommand.h"
#include "Tavro/SkinEngine/UI/TOpenWindowCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::GUI::LightWidgets::CGraphicsLightWidget;
using Tavro::Graphics::CRGBColor;
using Tavro::SkinEngine::CGUISkinData;
using Tavro::SkinEngine::ISkinWidgetOpenList;
using Tavro::SkinEngine::TOpenWidgetCommand;
using Tavro::SkinEngine::TOpenWindowCommand;

using COpenList = SkinUITest::CRecordingOpenList;

// A shown window, content 200 x 120, holding a native parent widget of 150 x 100 at (10, 10).
class OpenCommands : public HeadlessWindowTest
{
protected:
    OpenCommands() : HeadlessWindowTest({{100, 100}, {200, 120}}) {}

    void SetUp() override
    {
        // The base SetUp runs first because it provides m_content, the content view that the
        // parent's view is created in.
        HeadlessWindowTest::SetUp();
        m_parent = std::make_unique<CCustomWidget>();
        // Position and size are set before the view exists, which is the same order each test
        // follows before it opens a widget.
        Place(*m_parent, 10, 10, 150, 100);
        // ASSERT_TRUE ends the test at once if the native view cannot be made, so no test runs
        // against a parent without a view.
        ASSERT_TRUE(m_parent->CreateCustomView(m_content));
    }
    void TearDown() override
    {
        // The parent is destroyed while the window it sits in still exists, because the base
        // TearDown runs only after it.
        m_parent.reset();
        HeadlessWindowTest::TearDown();
    }

    static void Place(CCustomWidget& widget, int x, int y, int width, int height)
    {
        widget.SetPosition(C2DPoint(x, y));
        widget.SetSize(C2DSize(width, height));
    }
    // Widgets are compared by the identity of their native views, with the handle cast to an
    // Objective-C object.
    static id View(IWidget& widget) { return static_cast<id>(widget.GetNativeHandle()); }
    // Copies the view's subviews array in its own back-to-front order, so the last entry is the
    // frontmost view.
    static std::vector<id> Subviews(id view)
    {
        std::vector<id> views;
        id subviews = Send<id>(view, S("subviews"));
        for (NSUInteger i = 0; i < Send<NSUInteger>(subviews, S("count")); ++i)
            views.push_back(Send<id, NSUInteger>(subviews, S("objectAtIndex:"), i));
        return views;
    }
    // Makes a light widget drawn by a flat colour drawer; its position is relative to its light
    // parent, as the (10, 12) sum in the light-parent test shows.
    static CGraphicsLightWidget* NewLightWidget(int x, int y)
    {
        auto* widget = new CGraphicsLightWidget(new Tavro::Graphics::CColorDrawer(CRGBColor(1, 2, 3), true), 1);
        widget->SetPosition(C2DPoint(x, y));
        return widget;
    }

    std::unique_ptr<CCustomWidget> m_parent;
};

TEST_F(OpenCommands, AWidgetOpensInANativeParentJustAboveItsSibling)
{
    // first and second are created in that order, so the parent's subviews start as [first,
    // second], and opening just above first must put the new view between them.
    CCustomWidget first, second, opened, onTop;
    for (CCustomWidget* sibling : {&first, &second})
    {
        Place(*sibling, 0, 0, 10, 10);
        ASSERT_TRUE(sibling->CreateInWidget(*m_parent));
    }
    Place(opened, 4, 5, 20, 10);
    // Execute creates opened's view in the parent and orders it directly above the sibling; the
    // placed (4, 5) stays relative to the parent.
    TOpenWidgetCommand<IWidget>(&opened, m_parent.get(), &first).Execute();
    EXPECT_EQ((std::vector<id>{View(first), View(opened), View(second)}), Subviews(View(*m_parent)));
    EXPECT_EQ("4,5", Text(opened.GetPosition()));

    // Without a sibling the view stays where its creation put it: on top.
    TOpenWidgetCommand<IWidget>(&onTop, m_parent.get(), nullptr).Execute();
    EXPECT_EQ(View(onTop), Subviews(View(*m_parent)).back());
}

TEST_F(OpenCommands, AWidgetOpensInTheHostOfALightParentAtItsPlaceAboveItsSibling)
{
    CGraphicsLightWidget root(new Tavro::Graphics::CColorDrawer(CRGBColor(1, 2, 3), true), 1);
    root.SetPosition(C2DPoint(2, 1));
    CGraphicsLightWidget* container = NewLightWidget(5, 7);
    root.AddChild(container, 1);
    // Attaching the root makes m_parent's view the host, so native widgets opened anywhere in this
    // light tree get their views there, offset by the light positions above them.
    root.AttachToHost(m_parent.get(), nullptr);
    CCustomWidget sibling, opened, tooltip;
    Place(sibling, 0, 0, 10, 10);
    ASSERT_TRUE(sibling.CreateInWidget(*m_parent));
    // later is created after sibling, so it is the upper neighbour that shows opened goes just
    // above sibling rather than on top.
    CCustomWidget later;
    ASSERT_TRUE(later.CreateInWidget(*m_parent));

    Place(opened, 3, 4, 20, 10);
    TOpenWidgetCommand<ILightWidget>(&opened, container, &sibling).Execute();
    EXPECT_EQ(View(*m_parent), Send<id>(View(opened), S("superview"))) << "the light tree's host";
    EXPECT_EQ("10,12", Text(opened.GetPosition())) << "(3, 4) + (2, 1) + (5, 7)";
    EXPECT_EQ((std::vector<id>{View(sibling), View(opened), View(later)}), Subviews(View(*m_parent)));

    // A window command takes no sibling, and it too lands in the host of the light container.
    TOpenWindowCommand<ILightWidget>(&tooltip, container).Execute();
    EXPECT_EQ(View(*m_parent), Send<id>(View(tooltip), S("superview")));
    root.AttachToHost(nullptr, nullptr);
}

TEST_F(OpenCommands, AWindowOpensInANativeParentWithoutMovingAmongSiblings)
{
    CCustomWidget tooltip;
    TOpenWindowCommand<IWidget>(&tooltip, m_parent.get()).Execute();
    EXPECT_EQ((std::vector<id>{View(tooltip)}), Subviews(View(*m_parent)));
}

TEST_F(OpenCommands, ARecordCancelsTheQueuedOpensOfItsWidgetsOnceEach)
{
    // The recording list keeps the queued (key, command) pairs and logs every key handed to
    // RemoveOpenListItem, whether it is queued or not.
    COpenList openList;
    CCustomWidget outer;
    auto item = std::make_unique<CGUISkinData>(nullptr, nullptr, nullptr);
    auto* first = new CCustomWidget;
    auto* second = new CCustomWidget;
    auto* unqueued = new CCustomWidget;
    // The record holds first, a null entry, second and unqueued; only first and second have queued
    // opens, and outer's open belongs to no record.
    item->AddWidget(first);
    item->AddWidget(nullptr);
    item->AddWidget(second);
    item->AddWidget(unqueued);
    openList.AddOpenListItem(first, new TOpenWidgetCommand<IWidget>(first, m_parent.get(), nullptr));
    openList.AddOpenListItem(&outer, new TOpenWidgetCommand<IWidget>(&outer, m_parent.get(), nullptr));
    // second's open names first as its sibling, so left queued it would reach two freed widgets.
    openList.AddOpenListItem(second, new TOpenWidgetCommand<IWidget>(second, m_parent.get(), first));

    // Cancelling removes first's and second's opens and leaves outer's; unqueued is still handed
    // over even though nothing is queued for it.
    item->CancelWidgetOpens(openList);
    EXPECT_EQ((std::vector<IChildCreate*>{first, second, unqueued}), openList.cancelled)
        << "each widget of the record once, in order, null entries skipped";

    // The item goes before the build: its widgets with it.
    item.reset();
    // Only outer's command is left to run; a cancelled one would run on a deleted widget, which
    // AddressSanitizer reports.
    openList.Build();
    EXPECT_EQ((std::vector<id>{View(outer)}), Subviews(View(*m_parent)));
}

} // namespace
