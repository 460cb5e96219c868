// Foreign views as widgets: adoption through GetWidgetForView (one adapter per view, the
// view's own class under a run-time subclass), the view's own class back before its own
// dealloc, the widget tree seen from the views (parents, children both ways), re-parenting of
// native views, and the default and forwarding targets.
#include "Support/GUI/HeadlessFixtures.h"
#include "TestWidget.h"

#include "Tavro/GUI/CNativeKeyboardTarget.h"
#include "Tavro/GUI/CNativeMouseTarget.h"
#include "Tavro/GUI/CNativeWidgetEventsHandler.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/IEnableEvent.h"
#include "Tavro/GUI/IPositionEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/IWindowCreateEvent.h"
#include "Tavro/GUI/IWindowProc.h"
#include "Tavro/GUI/OSX/CEvent.h"
#include "Tavro/GUI/OSX/COSXEnableEvent.h"
#include "Tavro/GUI/OSX/COSXKeyEvent.h"
#include "Tavro/GUI/OSX/COSXMouseEvent.h"
#include "Tavro/GUI/OSX/COSXMouseWheelEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"
#include "Tavro/GUI/OSX/COSXOpenEvent.h"
#include "Tavro/GUI/OSX/COSXPositionEvent.h"
#include "Tavro/GUI/OSX/COSXSizeEvent.h"
#include "Tavro/GUI/OSX/CRegisteredObjects.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CViewAdapterMap.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/CWidgetIterator.h"
#include "Tavro/GUI/OSX/GUIUtils.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;

namespace {

// A class of views made elsewhere: it records its mouseDown: and the class it has when its
// own dealloc runs.
struct ForeignLog
{
    // Entries in call order: "mouseDown:" for each click and "dealloc as <class>" for each
    // dealloc; the fixture's SetUp empties it.
    std::vector<std::string> entries;
};

// A function-local static, so it is shared by every test and still exists whenever a view's
// dealloc runs.
ForeignLog& Foreign()
{
    static ForeignLog log;
    return log;
}

void ForeignMouseDown(id, SEL)
{
    Foreign().entries.push_back("mouseDown:");
}

// The class name is read before NSView's dealloc runs, so the entry shows which class the view had
// when its own dealloc was reached; the explicit NSView superclass in objc_super makes the super
// call go to NSView's dealloc, which frees the view.
void ForeignDealloc(id self, SEL selector)
{
    Foreign().entries.push_back("dealloc as " + ClassName(self));
    const objc_super super = {self, objc_getClass("NSView")};
    SendSuper<void>(&super, selector);
}

// The class is built and registered on first use only, since a second objc_allocateClassPair with
// the same name would fail; it overrides just mouseDown: and dealloc and inherits the rest from
// NSView.
Class ForeignViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "WidgetAdapterTestForeignView", 0);
        class_addMethod(c, S("mouseDown:"), reinterpret_cast<IMP>(&ForeignMouseDown), "v@:@");
        class_addMethod(c, S("dealloc"), reinterpret_cast<IMP>(&ForeignDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// Tests read this count before and after adopting or freeing a foreign view to see exactly one
// adapter listed or unlisted.
size_t ListedAdapters()
{
    return GetRegisteredObjects().GetObjects().size();
}

// A shown key window, content 300 x 200 at (100, 100).
class WidgetAdapterTest : public HeadlessWindowTest
{
protected:
    WidgetAdapterTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        // The log is static, so entries left by an earlier test would otherwise show up here.
        Foreign().entries.clear();
    }

    // A foreign view in the content, held by the content only once the pool of its making
    // has drained.
    id AddForeignView(CGRect frame, id superview = nullptr)
    {
        // Because the pool drains on return, a later removeFromSuperview drops the last reference
        // and deallocates the view at once, which the dealloc checks rely on.
        CScopedAutoreleasePool pool;
        return AddView(superview != nullptr ? superview : m_content, frame, ForeignViewClass());
    }
};

// ---- adoption

TEST_F(WidgetAdapterTest, AForeignViewIsAdoptedOnceAndAnOwnedViewAnswersItsWidget)
{
    // A null view has no widget, and a window is refused because only views are adopted.
    EXPECT_EQ(nullptr, GetWidgetForView(nullptr));
    EXPECT_EQ(nullptr, GetWidgetForView(m_window)) << "views only";

    id view = AddForeignView({{10, 20}, {40, 30}});
    // The baseline count, so the check below shows adoption adds one entry and a second lookup
    // adds none.
    const size_t listed = ListedAdapters();
    IWidget* adapter = GetWidgetForView(view);
    ASSERT_NE(nullptr, adapter);
    // A second lookup returns the same adapter rather than adopting the view again.
    EXPECT_EQ(adapter, GetWidgetForView(view));
    EXPECT_EQ(listed + 1, ListedAdapters());
    EXPECT_EQ(view, adapter->GetNativeHandle());
    EXPECT_EQ(adapter, FindViewWidget(view));
    EXPECT_EQ(static_cast<IWidget*>(GetViewAdapterMap().Find(view)), adapter);
    // The adopted class's name is built from the foreign class's name; MakeRuntimeClassName hands
    // back an owned array, freed by the unique_ptr.
    std::unique_ptr<char[]> expected(MakeRuntimeClassName("GUIWidgetAdapter_WidgetAdapterTestForeignView"));
    EXPECT_EQ(expected.get(), ClassName(view));
    // The view's class is swapped for a run-time subclass whose superclass is the foreign class,
    // so the foreign methods are still inherited.
    EXPECT_EQ(ForeignViewClass(), class_getSuperclass(object_getClass(view)));
    EXPECT_EQ("40x30", Text(adapter->GetSize()));
    EXPECT_TRUE(adapter->IsCreated());

    CTestWidget widget;
    widget.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(widget.CreateIn(m_content));
    // A view the toolkit made itself answers its own widget, and the unchanged count shows no
    // adapter was made for it.
    EXPECT_EQ(static_cast<IWidget*>(&widget), GetWidgetForView(widget.View()));
    EXPECT_EQ(listed + 1, ListedAdapters());
}

TEST_F(WidgetAdapterTest, AnAdoptedViewKeepsItsOwnHandlingAfterTheToolkitSawIt)
{
    id view = AddForeignView({{0, 0}, {100, 100}});
    IWidget* adapter = GetWidgetForView(view);
    ASSERT_NE(nullptr, adapter);
    CEventRecorder events(*adapter);

    Platform::AppKit::EventRecord record;
    record.type = NSEventTypeLeftMouseDown;
    id event = Platform::AppKit::MakeEvent(record);
    // The message goes straight to the view: the foreign mouseDown: must still run once, and the
    // adapter must see the click once.
    Send<void, id>(view, S("mouseDown:"), event);
    Send<void>(event, S("release"));
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, Foreign().entries);
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, events.seen);

    // Its subviews keep their distance from the top edge through one shift, not two.
    id inner = AddView(view, {{0, 90}, {10, 10}});
    events.seen.clear();
    // The host is not flipped, so y counts from the bottom: the inner view starts 0 from the top
    // edge (100 - 90 - 10), and after growing to 120 it must sit at 110 to stay 0 from it; 130
    // would mean it was shifted twice.
    adapter->SetSize(C2DSize(100, 120));
    EXPECT_EQ(110.0, Send<CGRect>(inner, S("frame")).origin.y);
    EXPECT_EQ(std::vector<std::string>{"-"}, events.seen);
}

TEST_F(WidgetAdapterTest, AForeignViewGetsItsOwnClassBackBeforeItsOwnDeallocAndTheAdapterGoes)
{
    id view = AddForeignView({{0, 0}, {50, 50}});
    const size_t listed = ListedAdapters();
    // The cast reaches the destroyed events of the adapter; it is null if the adapter is some
    // other kind of widget.
    auto* adapter = dynamic_cast<CWidgetRoot*>(GetWidgetForView(view));
    ASSERT_NE(nullptr, adapter);
    CEventCounter destroyed(adapter->GetDestroyedEvent());
    CEventCounter nativeDestroyed(adapter->GetNativeDestroyedEvent());
    EXPECT_EQ(listed + 1, ListedAdapters());

    // The dealloc entry names the foreign class, so the view got its own class back before the
    // foreign dealloc ran.
    Send<void>(view, S("removeFromSuperview")); // the content held the only reference
    EXPECT_EQ(std::vector<std::string>{"dealloc as WidgetAdapterTestForeignView"}, Foreign().entries);
    EXPECT_EQ(1, nativeDestroyed.count);
    EXPECT_EQ(1, destroyed.count) << "the adapter deleted itself";
    EXPECT_EQ(nullptr, GetViewAdapterMap().Find(view));
    // The count back at the baseline shows the adapter was unlisted as it deleted itself.
    EXPECT_EQ(listed, ListedAdapters());
    // The adapter whose events the counters listened to has deleted itself, so the counters are
    // abandoned before they go out of scope.
    destroyed.Abandon();
    nativeDestroyed.Abandon();
}

TEST_F(WidgetAdapterTest, DestroyNativeOfAnAdapterGivesTheViewBackBeforeRemovingIt)
{
    id view = AddForeignView({{0, 0}, {50, 50}});
    auto* adapter = dynamic_cast<CWidgetRoot*>(GetWidgetForView(view));
    ASSERT_NE(nullptr, adapter);
    CEventCounter destroyed(adapter->GetDestroyedEvent());
    CEventCounter nativeDestroyed(adapter->GetNativeDestroyedEvent());

    // Unlike the case above, the adapter is asked to let go of the view; the view is still given
    // its own class before the removal frees it.
    adapter->DestroyNative(); // the removal deallocates the view
    EXPECT_EQ(std::vector<std::string>{"dealloc as WidgetAdapterTestForeignView"}, Foreign().entries);
    EXPECT_EQ(1, nativeDestroyed.count);
    // The destroyed event stays silent: only the native side went.
    EXPECT_EQ(0, destroyed.count) << "the adapter stays, without a view, until unload";
    EXPECT_FALSE(adapter->IsCreated());
    EXPECT_EQ(nullptr, GetViewAdapterMap().Find(view));
}

// ---- the tree seen from the views

TEST_F(WidgetAdapterTest, ChildrenAreIteratedBothWaysInTheNativeOrder)
{
    CTestWidget parent;
    parent.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(parent.CreateIn(m_content));
    // Foreign and toolkit views are mixed in one superview so the iterator must find widgets for
    // both kinds, in subview order.
    id first = AddForeignView({{0, 0}, {10, 10}}, parent.View());
    CTestWidget second;
    second.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(second.CreateIn(parent.View()));
    id third = AddForeignView({{40, 0}, {10, 10}}, parent.View());

    std::unique_ptr<Tavro::Containers::TIIterator<IWidget>> children(parent.CreateChildrenIterator());
    auto* iterator = dynamic_cast<CWidgetIterator*>(children.get());
    ASSERT_NE(nullptr, iterator);
    const std::vector<id> expected = {first, second.View(), third};
    // A freshly made iterator is at the end until First or Last places it.
    EXPECT_TRUE(iterator->IsEnd()) << "nothing before First";

    std::vector<id> forward;
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
        forward.push_back(static_cast<id>(iterator->GetCurrent().GetNativeHandle()));
    EXPECT_EQ(expected, forward);
    std::vector<id> backward;
    for (iterator->Last(); !iterator->IsEnd(); iterator->Previous())
        backward.push_back(static_cast<id>(iterator->GetCurrent().GetNativeHandle()));
    EXPECT_EQ(std::vector<id>(expected.rbegin(), expected.rend()), backward);
    iterator->First();
    iterator->Next();
    // After First and one Next the current item is the toolkit widget itself, not an adapter for
    // its view.
    EXPECT_EQ(static_cast<IWidget*>(&second), &iterator->GetCurrent());
    // Reset leaves the iterator at the end again, as it was before First.
    iterator->Reset();
    EXPECT_TRUE(iterator->IsEnd());

    // A widget that was never created has no view, and iterating its children finds nothing either
    // way.
    CTestWidget viewless;
    CWidgetIterator none(viewless);
    none.First();
    EXPECT_TRUE(none.IsEnd());
    none.Last();
    EXPECT_TRUE(none.IsEnd());
}

TEST_F(WidgetAdapterTest, ParentsAreTheWidgetsOfTheSuperviewsUpToTheContentView)
{
    CTestWidget parent;
    parent.SetSize(C2DSize(200, 100));
    // A widget without a view has no parent.
    EXPECT_EQ(nullptr, parent.GetParent());
    ASSERT_TRUE(parent.CreateIn(m_content));
    CTestWidget child;
    child.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(child.CreateIn(parent.View()));

    EXPECT_EQ(static_cast<IWidget*>(&parent), child.GetParent());
    // The content view is answered by a widget whose handle is the content view, and asking twice
    // gives the same one.
    IWidget* content = parent.GetParent();
    ASSERT_NE(nullptr, content);
    EXPECT_EQ(m_content, content->GetNativeHandle());
    EXPECT_EQ(content, parent.GetParent());
    EXPECT_EQ(nullptr, content->GetParent()) << "a window's content view has no parent widget";
}

class CReparentedWidget : public CTestWidget
{
public:
    // Logs each SetParent, so a case can tell whether SetNativeParent went through the widget.
    void SetParent(IWidget& parent) override
    {
        log.push_back("SetParent");
        CTestWidget::SetParent(parent);
    }
};

TEST_F(WidgetAdapterTest, SetNativeParentGoesThroughTheWidgetsWhenBothViewsHaveOne)
{
    CTestWidget left;
    CTestWidget right;
    left.SetSize(C2DSize(100, 100));
    right.SetPosition(C2DPoint(150, 0));
    right.SetSize(C2DSize(100, 100));
    ASSERT_TRUE(left.CreateIn(m_content));
    ASSERT_TRUE(right.CreateIn(m_content));
    id foreignParent = AddForeignView({{0, 0}, {100, 100}});
    struct Case
    {
        const char* what;
        bool widgetChild;
        id parent;
        bool throughSetParent;
    };
    // Only when both the child's view and the new parent have widgets does the move go through
    // SetParent; a foreign view has none, and the class check below shows none is made for it.
    const Case cases[] = {
        {"widget into widget", true, right.View(), true},
        {"widget into a foreign view", true, foreignParent, false},
        {"foreign view into a widget", false, left.View(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CReparentedWidget child;
        id childView = nullptr;
        if (c.widgetChild)
        {
            child.SetPosition(C2DPoint(10, 20));
            child.SetSize(C2DSize(20, 20));
            // The child starts under the other widget, so every case really moves it to a new
            // superview.
            ASSERT_TRUE(child.CreateIn(c.parent == right.View() ? left.View() : right.View()));
            childView = child.View();
        }
        else
        {
            childView = AddForeignView({{10, 60}, {20, 20}}, right.View());
        }
        // The position in the parent is taken before the move: reparenting must keep it, whatever
        // path it takes.
        const C2DPoint before = OSXGUIUtils::GetViewPositionInParent(childView);
        const std::string childClass = ClassName(childView);
        child.log.clear();

        SetNativeParent(childView, c.parent);
        EXPECT_EQ(c.parent, Send<id>(childView, S("superview")));
        EXPECT_EQ(before, OSXGUIUtils::GetViewPositionInParent(childView));
        EXPECT_EQ(c.throughSetParent, child.log == std::vector<std::string>{"SetParent"});
        EXPECT_EQ(childClass, ClassName(childView)) << "no view is adopted on the way";
        // The foreign child is removed from its superview at the end of its case.
        if (!c.widgetChild)
            Send<void>(childView, S("removeFromSuperview"));
    }
}

TEST_F(WidgetAdapterTest, ZOrderFollowsBringToFrontAndPlaceAbove)
{
    CTestWidget a;
    CTestWidget b;
    CTestWidget c;
    for (CTestWidget* w : {&a, &b, &c})
    {
        w->SetSize(C2DSize(10, 10));
        ASSERT_TRUE(w->CreateIn(m_content));
    }
    // Lists the content's subviews in array order, back to front.
    auto order = [&] {
        std::vector<id> views;
        id subviews = Send<id>(m_content, S("subviews"));
        for (NSUInteger i = 0; i < Send<NSUInteger>(subviews, S("count")); ++i)
            views.push_back(Send<id, NSUInteger>(subviews, S("objectAtIndex:"), i));
        return views;
    };
    // BringToFront moves a to the end of the list, so it is drawn over b and c.
    a.BringToFront();
    EXPECT_EQ((std::vector<id>{b.View(), c.View(), a.View()}), order());
    // PlaceAbove puts b right after c, leaving a in front.
    b.PlaceAbove(c);
    EXPECT_EQ((std::vector<id>{c.View(), b.View(), a.View()}), order());
}

// ---- default and forwarding targets

// Records the native events handed back to the native handling.
class CRecordingWindowProc : public IWindowProc
{
public:
    // Keeps the address of each event, so a test can check the very object it passed was handed
    // on.
    void CallDefault(const INativeEvent& event) override { calls.push_back(&event); }
    std::vector<const INativeEvent*> calls;
};

// Each default target either hands its event back to the window procedure or drops it; the table
// fixes which.
TEST(DefaultTargets, EachOperationPassesItsEventToTheNativeHandlingOrDropsIt)
{
    NSApplicationLoad();
    CScopedAutoreleasePool pool;
    Platform::AppKit::EventRecord record;
    record.type = NSEventTypeLeftMouseUp;
    id nsEvent = Platform::AppKit::MakeEvent(record);
    // Every typed event below wraps this one native event, so a forwarded call always records its
    // address.
    Private::COSXNativeNSEvent native(nil, S("mouseUp:"), nsEvent);
    Private::COSXMouseEvent mouse(native, false, false, false);
    Private::COSXMouseWheelEvent wheel(native);
    Private::COSXKeyEvent key(native);
    Private::CEvent plain(native);
    Private::COSXNativeBoolEvent enableNative(nil, S("setEnabled:"), YES);
    Private::COSXEnableEvent enable(enableNative);
    Private::COSXSizeEvent size(C2DSize(1, 2));
    Private::COSXPositionEvent position(CGPoint{1, 2});
    Private::COSXOpenEvent open(Tavro::Core::C2DRectangle(0, 0, 1, 1));

    CRecordingWindowProc proc;
    CNativeMouseTarget mouseTarget(&proc);
    CNativeKeyboardTarget keyboardTarget(&proc);
    CNativeWidgetEventsHandler eventsHandler(&proc);
    struct Case
    {
        const char* what;
        std::function<void()> call;
        // Null means the operation must call CallDefault not at all.
        const INativeEvent* passed; // null: dropped
    };
    const Case cases[] = {
        {"OnLeftButtonDown", [&] { mouseTarget.OnLeftButtonDown(mouse); }, &native},
        {"OnLeftButtonUp", [&] { mouseTarget.OnLeftButtonUp(mouse); }, &native},
        {"OnLeftClick", [&] { mouseTarget.OnLeftClick(mouse); }, &native},
        {"OnLeftDoubleClick", [&] { mouseTarget.OnLeftDoubleClick(mouse); }, &native},
        {"OnRightButtonDown", [&] { mouseTarget.OnRightButtonDown(mouse); }, &native},
        {"OnRightButtonUp", [&] { mouseTarget.OnRightButtonUp(mouse); }, &native},
        {"OnRightClick", [&] { mouseTarget.OnRightClick(mouse); }, nullptr},
        {"OnRightDoubleClick", [&] { mouseTarget.OnRightDoubleClick(mouse); }, &native},
        {"OnMouseEnter", [&] { mouseTarget.OnMouseEnter(mouse); }, nullptr},
        {"OnMouseMove", [&] { mouseTarget.OnMouseMove(mouse); }, nullptr},
        {"OnMouseHover", [&] { mouseTarget.OnMouseHover(mouse); }, &native},
        {"OnMouseLeave", [&] { mouseTarget.OnMouseLeave(plain); }, nullptr},
        {"OnMouseDrag", [&] { mouseTarget.OnMouseDrag(mouse); }, &native},
        {"OnMouseWheel", [&] { mouseTarget.OnMouseWheel(wheel); }, &native},
        {"OnKeyDown", [&] { keyboardTarget.OnKeyDown(key); }, &native},
        {"OnKeyUp", [&] { keyboardTarget.OnKeyUp(key); }, &native},
        {"OnModifierKey", [&] { keyboardTarget.OnModifierKey(key); }, &native},
        {"OnFocusGained", [&] { keyboardTarget.OnFocusGained(plain); }, &native},
        {"OnFocusLost", [&] { keyboardTarget.OnFocusLost(plain); }, &native},
        {"OnSize", [&] { eventsHandler.OnSize(size); }, nullptr},
        {"OnMove", [&] { eventsHandler.OnMove(position); }, nullptr},
        {"OnEnable", [&] { eventsHandler.OnEnable(enable); }, nullptr},
        {"OnShow", [&] { eventsHandler.OnShow(plain); }, nullptr},
        {"OnDestroy", [&] { eventsHandler.OnDestroy(plain); }, nullptr},
        {"OnClose", [&] { EXPECT_FALSE(eventsHandler.OnClose(plain)); }, &native},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared each time, so a case sees only its own calls.
        proc.calls.clear();
        c.call();
        EXPECT_EQ(c.passed != nullptr ? std::vector<const INativeEvent*>{c.passed} : std::vector<const INativeEvent*>{},
                  proc.calls);
    }
    proc.calls.clear();
    // Neither the key query nor OnCreate reaches the window procedure; OnCreate still answers
    // true.
    EXPECT_FALSE(keyboardTarget.WantsKey(key));
    EXPECT_TRUE(eventsHandler.OnCreate(open));
    EXPECT_TRUE(proc.calls.empty());
    Send<void>(nsEvent, S("release"));
}

// An events target that records and answers as told.
class CRecordingEventsTarget : public IWidgetEventsTarget
{
public:
    void OnSize(const ISizeEvent& event) override { Record("OnSize", event); }
    void OnMove(const IPositionEvent& event) override { Record("OnMove", event); }
    void OnEnable(const IEnableEvent& event) override { Record("OnEnable", event); }
    void OnShow(const IEvent& event) override { Record("OnShow", event); }
    bool OnCreate(const IWindowCreateEvent& event) override
    {
        Record("OnCreate", event);
        return answer;
    }
    void OnDestroy(const IEvent& event) override { Record("OnDestroy", event); }
    bool OnClose(const IEvent& event) override
    {
        Record("OnClose", event);
        return answer;
    }

    bool answer = false;
    std::vector<std::pair<std::string, const IEvent*>> calls;

private:
    void Record(const char* what, const IEvent& event) { calls.emplace_back(what, &event); }
};

TEST(WidgetEventsTarget, EveryEventGoesOnToTheNextTargetWithItsAnswer)
{
    Private::CDummyEvent dummy;
    Private::CEvent plain(dummy);
    Private::COSXNativeBoolEvent enableNative(nil, S("setEnabled:"), NO);
    Private::COSXEnableEvent enable(enableNative);
    Private::COSXSizeEvent size(C2DSize(1, 2));
    Private::COSXPositionEvent position(CGPoint{1, 2});
    Private::COSXOpenEvent open(Tavro::Core::C2DRectangle(0, 0, 1, 1));
    // Running with both answers shows OnCreate and OnClose return the next target's answer rather
    // than a constant.
    for (bool answer : {false, true})
    {
        SCOPED_TRACE(answer);
        CRecordingEventsTarget next;
        next.answer = answer;
        CWidgetEventsTarget target(&next);
        target.OnSize(size);
        target.OnMove(position);
        target.OnEnable(enable);
        target.OnShow(plain);
        EXPECT_EQ(answer, target.OnCreate(open));
        target.OnDestroy(plain);
        EXPECT_EQ(answer, target.OnClose(plain));
        const std::vector<std::pair<std::string, const IEvent*>> expected = {
            {"OnSize", &size},   {"OnMove", &position}, {"OnEnable", &enable}, {"OnShow", &plain},
            {"OnCreate", &open}, {"OnDestroy", &plain}, {"OnClose", &plain}};
        // Each event reaches the next target once, in call order, as the very object passed in.
        EXPECT_EQ(expected, next.calls);
    }
    // Without a next target OnCreate answers true and OnClose answers false.
    CWidgetEventsTarget alone(nullptr); // no next target: dropped
    alone.OnShow(plain);
    EXPECT_TRUE(alone.OnCreate(open));
    EXPECT_FALSE(alone.OnClose(plain));
}

} // namespace
