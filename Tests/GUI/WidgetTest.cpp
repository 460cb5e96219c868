// The native widget's view: creation with the stored state and the events target's say,
// the run-time class, the events of the view's life, the release of the view, transparency,
// the offscreen bitmap, painting through a drawer into a window (directly and through the
// offscreen bitmap), and the plain custom and isolation widgets.
#include "Support/GUI/HeadlessFixtures.h"
#include "NativeWidgetFakes.h"

#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OSX/CIsolationWidget.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/ISharedBitmap.h"

#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CRGBColor;

namespace {

using Log = std::vector<std::string>;

// A shown key window, content 120 x 80 at (100, 100), with a pool and the virtual clock.
class WidgetTest : public HeadlessWindowTest
{
protected:
    // Each test gets a shown key window with this content rectangle from the base fixture.
    WidgetTest() : HeadlessWindowTest({{100, 100}, {120, 80}}) {}

    // The recording superclass answers not opaque unless a test sets it, and the log is emptied of
    // what the window's creation recorded.
    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        SuperclassOpaque() = NO;
        RecordLog().clear();
    }
    // The log is emptied after the window goes as well, so its tear-down records reach no later
    // test.
    void TearDown() override
    {
        HeadlessWindowTest::TearDown();
        RecordLog().clear();
    }

    // Counts the direct subviews by asking the view for its subviews array and that array for its
    // count.
    NSUInteger SubviewCount(id view) { return Send<NSUInteger>(Send<id>(view, S("subviews")), S("count")); }
};

// ---- creation

TEST_F(WidgetTest, CreationAppliesTheStoredStateAndTellsTheEventsTarget)
{
    // The position, size, hidden state, disabled state and opacity are all set while there is no
    // view yet, and CreateIn must apply them to the view it makes.
    CRecordingWidget widget;
    widget.SetPosition(C2DPoint(10, 20));
    widget.SetSize(C2DSize(40, 30));
    widget.Show(false);
    widget.SetEnabled(false);
    widget.SetOpacity(0.5f);
    // Made before CreateIn, so the size change that creation reports is counted.
    CEventCounter sizeChanged(widget.GetSizeChangedEvent());
    {
        // Frame notices hold the view until their pool drains.
        CScopedAutoreleasePool creation;
        // The pool drains at the end of this block, before retainCount is read below.
        ASSERT_TRUE(widget.CreateIn(m_content));
    }
    id view = widget.View();
    // The enabled state and the move into the window reach the events target while the
    // view is being made; then the creation, the size and the position.
    EXPECT_EQ((Log{"Enable 0", "Close", "Create 10,20 40x30", "Size 40x30", "Move"}), RecordLog());
    EXPECT_EQ(1, sizeChanged.count);
    EXPECT_TRUE(widget.IsCreated());
    EXPECT_EQ(m_content, Send<id>(view, S("superview")));
    EXPECT_EQ(1u, Send<NSUInteger>(view, S("retainCount"))) << "held by its superview only";
    // The frame is in the content's bottom-left coordinates. For a widget at top-left y 20 and 30
    // high, in a content 80 high, y is 80 - 20 - 30 = 30.
    const CGRect frame = Send<CGRect>(view, S("frame"));
    EXPECT_EQ((std::vector<double>{10, 30, 40, 30}),
              (std::vector<double>{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}));
    // The hidden, alpha and enabled states below are the ones stored before creation.
    EXPECT_EQ(YES, Send<BOOL>(view, S("isHidden")));
    EXPECT_EQ(0.5, Send<CGFloat>(view, S("alphaValue")));
    EXPECT_FALSE(widget.IsEnabled());

    // The view's class is the run-time class made under this name. MakeRuntimeClassName's result
    // is owned here and freed by the unique_ptr.
    std::unique_ptr<char[]> className(MakeRuntimeClassName("CWidgetTest_NSView"));
    EXPECT_EQ(className.get(), ClassName(view));
    // The view leads back to its widget both through FindViewWidget and through its
    // m_GUIWidgetMember instance variable, which holds the CWidget pointer.
    EXPECT_EQ(&widget, FindViewWidget(view));
    void* member = nullptr;
    object_getInstanceVariable(view, "m_GUIWidgetMember", &member);
    EXPECT_EQ(static_cast<CWidget*>(&widget), member);
    // While its widget holds it, the view accepts the first mouse click; a view let go by its
    // widget answers NO.
    EXPECT_EQ(YES, (Send<BOOL, id>(view, S("acceptsFirstMouse:"), nil)));
    // A widget that was given no cursor has the arrow cursor.
    ASSERT_NE(nullptr, widget.GetCursor());
    EXPECT_EQ("arrowCursor", Platform::AppKit::CursorName(static_cast<id>(widget.GetCursor()->GetNativeHandle())));

    // Creating again replaces the view; the old one leaves the window first.
    RecordLog().clear();
    // The widget is shown again before the second creation. The new view's part of the log still
    // starts with Enable 0 because the widget stays disabled.
    widget.Show(true);
    ASSERT_TRUE(widget.CreateIn(m_content));
    EXPECT_NE(view, widget.View());
    // The old view is gone from the content, and the only subview left is the new one.
    EXPECT_EQ(1u, SubviewCount(m_content));
    EXPECT_EQ((Log{"Close", "Destroy", "Enable 0", "Close", "Create 10,20 40x30", "Size 40x30", "Move"}), RecordLog());
}

TEST_F(WidgetTest, ACreateEventRefusedByTheEventsTargetLeavesNoView)
{
    CRecordingWidget widget;
    // The recording targets refuse the Create notice, which makes CreateIn give up the view it
    // made.
    widget.targets.acceptCreate = false;
    widget.SetPosition(C2DPoint(5, 6));
    widget.SetSize(C2DSize(40, 30));
    CEventCounter nativeDestroyed(widget.GetNativeDestroyedEvent());
    CEventCounter sizeChanged(widget.GetSizeChangedEvent());

    // Nothing remains: there is no handle and no subview, and the stored size is kept.
    EXPECT_FALSE(widget.CreateIn(m_content));
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(nullptr, widget.GetNativeHandle());
    EXPECT_EQ(0u, SubviewCount(m_content));
    // Taken out again: it leaves the window, then it is gone.
    EXPECT_EQ((Log{"Enable 1", "Close", "Create 5,6 40x30", "Close", "Destroy"}), RecordLog());
    // Taking the view out again counts as one native destruction and as no size change, since the
    // size notice never came.
    EXPECT_EQ(1, nativeDestroyed.count);
    EXPECT_EQ(0, sizeChanged.count);
    EXPECT_EQ("40x30", Text(widget.GetSize()));

    // Accepted the next time.
    widget.targets.acceptCreate = true;
    // The refusal leaves nothing behind that stops the same widget from being created again.
    EXPECT_TRUE(widget.CreateIn(m_content));
}

TEST_F(WidgetTest, NoViewIsMadeWithoutAParentView)
{
    // A nil parent and a window object, which is not a view, are both refused.
    for (id parent : {id(nullptr), m_window})
    {
        SCOPED_TRACE(parent == nullptr ? "nil" : "a window");
        CRecordingWidget widget;
        CEventCounter nativeDestroyed(widget.GetNativeDestroyedEvent());
        EXPECT_FALSE(widget.CreateIn(parent));
        EXPECT_FALSE(widget.IsCreated());
        // No view was made, so none is destroyed.
        EXPECT_EQ(0, nativeDestroyed.count);
        // Only the enabled state reached the events target before the parent was looked at.
        EXPECT_EQ(Log{"Enable 1"}, RecordLog());
        RecordLog().clear();
    }
}

TEST_F(WidgetTest, InALightWidgetTheViewGoesIntoTheTreesHostOffsetByTheLightWidgetsPlace)
{
    using Tavro::GUI::LightWidgets::CGraphicsLightWidget;
    // The host is a plain custom widget at (10, 20), 100 x 50, whose view the light tree lives on.
    CCustomWidget host;
    host.SetPosition(C2DPoint(10, 20));
    host.SetSize(C2DSize(100, 50));
    ASSERT_TRUE(host.CreateCustomView(m_content));
    CGraphicsLightWidget root(new Tavro::Graphics::CColorDrawer(CRGBColor(1, 2, 3), true), 1);
    root.SetPosition(C2DPoint(2, 1));
    auto* child = new CGraphicsLightWidget(new Tavro::Graphics::CColorDrawer(CRGBColor(1, 2, 3), true), 1);
    child->SetPosition(C2DPoint(5, 7));
    root.AddChild(child, 1);
    // The tree is attached with no input manager, since only the host's view matters here.
    root.AttachToHost(&host, nullptr);

    CRecordingWidget widget;
    widget.SetPosition(C2DPoint(3, 4));
    widget.SetSize(C2DSize(20, 10));
    // The widget's view goes into the host's view. Its stored position is offset by the places of
    // the light widgets from the child up to the root.
    ASSERT_TRUE(widget.CreateInLightWidget(*child));
    EXPECT_EQ(host.GetNativeHandle(), Send<id>(widget.View(), S("superview")));
    EXPECT_EQ("10,12", Text(widget.GetPosition())) << "(3, 4) + (2, 1) + (5, 7)";

    // Without a host nothing changes.
    CGraphicsLightWidget detached(new Tavro::Graphics::CColorDrawer(CRGBColor(1, 2, 3), true), 1);
    detached.SetPosition(C2DPoint(5, 7));
    CRecordingWidget orphan;
    orphan.SetPosition(C2DPoint(3, 4));
    RecordLog().clear();
    EXPECT_FALSE(orphan.CreateInLightWidget(detached));
    EXPECT_FALSE(orphan.IsCreated());
    EXPECT_EQ("3,4", Text(orphan.GetPosition()));
    EXPECT_EQ(Log{}, RecordLog());
    // The tree is detached from the host before the locals are destroyed.
    root.AttachToHost(nullptr, nullptr);
}

TEST_F(WidgetTest, CreateInWindowMakesNoViewYetTheWindowTakesTheWidgetAsItsContent)
{
    CRecordingWidget widget;
    widget.SetSize(C2DSize(40, 30));
    CPlainWindow window;
    window.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
    // The window's content view, reached by a message send on its native handle.
    id contentView = Send<id>(static_cast<id>(window.GetNativeHandle()), S("contentView"));
    RecordLog().clear();

    // A window's handle is no view: there is no widget to create the view in.
    EXPECT_FALSE(widget.CreateInWindow(window));
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(Log{}, RecordLog());
    // Nothing was put into the window's content.
    EXPECT_EQ(0u, SubviewCount(contentView));

    // The window follows the widget's size from now on.
    ASSERT_TRUE(widget.CreateIn(contentView));
    widget.SetSize(C2DSize(60, 50));
    EXPECT_EQ("60x50", Text(window.GetFrameSize()));
}

TEST_F(WidgetTest, TheViewsFrameEnabledStateAndDepartureReachTheEventsTarget)
{
    // Each action runs on a freshly created widget at (10, 20), 40 x 30, with the log cleared
    // after creation.
    struct Case
    {
        const char* what;
        std::function<void(CRecordingWidget&)> action;
        Log expected;
    };
    // A move reports the unchanged size 40x30 as well as Move, and hiding sends no notice at all.
    // Destruction reports Close before Destroy.
    const Case cases[] = {
        {"SetSize", [](CRecordingWidget& w) { w.SetSize(C2DSize(50, 20)); }, {"Size 50x20", "Move"}},
        {"SetPosition", [](CRecordingWidget& w) { w.SetPosition(C2DPoint(3, 4)); }, {"Size 40x30", "Move"}},
        {"SetEnabled(false)", [](CRecordingWidget& w) { w.SetEnabled(false); }, {"Enable 0"}},
        {"Show(false): no show notice", [](CRecordingWidget& w) { w.Show(false); }, {}},
        {"DestroyNative: out of the window, then gone",
         [](CRecordingWidget& w) { w.DestroyNative(); },
         {"Close", "Destroy"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingWidget widget;
        widget.SetPosition(C2DPoint(10, 20));
        widget.SetSize(C2DSize(40, 30));
        ASSERT_TRUE(widget.CreateIn(m_content));
        RecordLog().clear();
        c.action(widget);
        EXPECT_EQ(c.expected, RecordLog());
        RecordLog().clear();
    }
}

TEST_F(WidgetTest, AViewLetGoByItsWidgetAnswersItsNativeClassAndReachesNoWidget)
{
    // The native class answers opaque here, so a changed answer below shows which side is
    // answering.
    SuperclassOpaque() = YES;
    // Counts the drawer's draws; none may come once the widget has let its view go.
    CCountingColorDrawer drawer(CRGBColor(255, 0, 0));
    id view = nullptr;
    {
        // Scoped, so the widget is destroyed at the end of the block while the view lives on.
        CRecordingWidget widget(RecordingSuperclass());
        widget.graphics = &drawer;
        widget.SetSize(C2DSize(40, 30));
        widget.SetOpacity(0.5f); // the widget would answer transparent
        ASSERT_TRUE(widget.CreateIn(m_content));
        // An extra retain keeps the view alive after DestroyNative and after the widget itself;
        // the release at the end balances it.
        view = Send<id>(widget.View(), S("retain"));
        // While the widget holds the view the widget answers, and its opacity of 0.5 makes it
        // transparent.
        EXPECT_EQ(NO, Send<BOOL>(view, S("isOpaque")));
        widget.DestroyNative();
        EXPECT_EQ(YES, Send<BOOL>(view, S("isOpaque"))) << "the native class answers";
        RecordLog().clear();
    }
    // The widget is gone; its view lives on.
    EXPECT_EQ(YES, Send<BOOL>(view, S("isOpaque")));
    // A view that was let go no longer accepts the first mouse click.
    EXPECT_EQ(NO, (Send<BOOL, id>(view, S("acceptsFirstMouse:"), nil)));
    // Drawing, a move into a window and re-adding to the content reach neither the drawer nor the
    // events target.
    Send<void, CGRect>(view, S("drawRect:"), CGRect{{0, 0}, {40, 30}});
    Send<void>(view, S("viewDidMoveToWindow"));
    Send<void, id>(m_content, S("addSubview:"), view);
    EXPECT_EQ(0, drawer.draws);
    EXPECT_EQ(Log{}, RecordLog());
    // The view is removed, and the retain taken above is given back.
    Send<void>(view, S("removeFromSuperview"));
    Send<void>(view, S("release"));
}

// ---- transparency and size

TEST_F(WidgetTest, TransparencyComesFromTheOpacityTheDrawerOrTheNativeClass)
{
    CCountingColorDrawer opaque(CRGBColor(1, 2, 3));
    CLeftPartDrawer transparent(CRGBColor(1, 2, 3));
    // Each row is one widget: its drawer, its opacity, the native class's opaque answer, whether a
    // view is made, and the transparency expected.
    struct Case
    {
        const char* what;
        Tavro::Graphics::I2DGraphics* graphics;
        float opacity;
        BOOL superclassOpaque;
        bool created;
        bool transparent;
    };
    // Opacity below 1 makes even an opaque drawer transparent, and a transparent drawer wins over
    // an opaque native class. Without a drawer, the native class decides once a view exists; with
    // no view either, the widget counts as transparent. An opaque drawer makes the widget opaque
    // without a view.
    const Case cases[] = {
        {"an opaque drawer", &opaque, 1.0f, NO, true, false},
        {"an opaque drawer at opacity 0.99", &opaque, 0.99f, YES, true, true},
        {"a transparent drawer", &transparent, 1.0f, YES, true, true},
        {"no drawer, an opaque native class", nullptr, 1.0f, YES, true, false},
        {"no drawer, a transparent native class", nullptr, 1.0f, NO, true, true},
        {"no drawer, no view", nullptr, 1.0f, YES, false, true},
        {"an opaque drawer, no view", &opaque, 1.0f, NO, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The native class's answer is set before the widget is made.
        SuperclassOpaque() = c.superclassOpaque;
        CRecordingWidget widget(RecordingSuperclass());
        widget.graphics = c.graphics;
        widget.SetOpacity(c.opacity);
        widget.SetSize(C2DSize(10, 10));
        if (c.created)
        {
            ASSERT_TRUE(widget.CreateIn(m_content));
            // The view's isOpaque answer is the inverse of the widget's transparency.
            EXPECT_EQ(c.transparent ? NO : YES, Send<BOOL>(widget.View(), S("isOpaque")));
        }
        EXPECT_EQ(c.transparent, widget.IsTransparent());
    }
}

TEST_F(WidgetTest, TheDrawerTakesTheSizeOnlyBeforeTheViewExists)
{
    CCountingColorDrawer drawer(CRGBColor(1, 2, 3));
    CRecordingWidget widget;
    widget.graphics = &drawer;
    // Before a view exists, SetSize resizes the drawer too.
    widget.SetSize(C2DSize(40, 30));
    EXPECT_EQ("40x30", Text(drawer.GetSize()));
    ASSERT_TRUE(widget.CreateIn(m_content));
    widget.SetSize(C2DSize(50, 20));
    EXPECT_EQ("40x30", Text(drawer.GetSize())) << "the widget's owner follows the view from here";
    EXPECT_EQ("50x20", Text(widget.GetSize()));
}

// ---- the offscreen bitmap

TEST_F(WidgetTest, TheOffscreenBitmapFollowsTheSizeAndGoesWithAnyTypeButTwo)
{
    CRecordingWidget widget;
    widget.SetSize(C2DSize(40, 30));
    // The bitmap is made at the widget's size, here without any view.
    Tavro::Graphics::IBitmap* bitmap = widget.GetOffscreenBitmap();
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ("40x30", Text(bitmap->GetSize()));
    EXPECT_EQ(bitmap, widget.GetOffscreenBitmap()) << "kept while the size stays";
    // A share of our own shows how many hold the pixels.
    std::unique_ptr<Tavro::Graphics::ISharedBitmap> share(
        dynamic_cast<Tavro::Graphics::ISharedBitmap&>(*bitmap).Share());
    EXPECT_EQ(2, share->GetShareCount());

    // Type 2 leaves the widget's bitmap in place.
    widget.SetOffscreenType(2);
    EXPECT_EQ(2, share->GetShareCount());
    widget.SetOffscreenType(1);
    EXPECT_EQ(1, share->GetShareCount()) << "type 1 deletes the bitmap";

    widget.SetOffscreenType(2);
    // Back at type 2 a new bitmap is made, and it is shared again to watch its count.
    share.reset(dynamic_cast<Tavro::Graphics::ISharedBitmap&>(*widget.GetOffscreenBitmap()).Share());
    widget.SetSize(C2DSize(20, 30));
    EXPECT_EQ("20x30", Text(widget.GetOffscreenBitmap()->GetSize()));
    EXPECT_EQ(1, share->GetShareCount()) << "a new size makes a new bitmap";
    widget.SetOffscreenType(0);
    // With type 0 and a width of 0, GetOffscreenBitmap returns nullptr.
    widget.SetSize(C2DSize(0, 30));
    EXPECT_EQ(nullptr, widget.GetOffscreenBitmap());
}

// ---- painting

// Paints the widget's view by sending drawRect: with a current context over a bitmap, as a
// display pass outside the window server would.
void DrawOutsideAWindow(id view)
{
    // A 10 x 10, 32-bit bitmap to draw into.
    Tavro::Graphics::CDIBBitmap target(C2DSize(10, 10), 32);
    // A graphics context over the bitmap's platform context is made current for the drawRect:
    // call.
    id context = Platform::AppKit::CreateGraphicsContext(target.GetPlatformContext());
    // The current context is saved and restored afterwards, so later drawing in the test does not
    // go into this bitmap.
    id previous = Send<id>(objc_getClass("NSGraphicsContext"), S("currentContext"));
    Send<void, id>(objc_getClass("NSGraphicsContext"), S("setCurrentContext:"), context);
    Send<void, CGRect>(view, S("drawRect:"), CGRect{{0, 0}, {10, 10}});
    Send<void, id>(objc_getClass("NSGraphicsContext"), S("setCurrentContext:"), previous);
    // The context made above is released once it is no longer current.
    Send<void>(context, S("release"));
}

TEST_F(WidgetTest, AZeroSizedWidgetPaintsNothingThroughTheOffscreenBitmap)
{
    struct Case
    {
        int offscreenType;
        C2DSize size;
        bool drawer;
        int draws;
        Log log;
    };
    // Through type 2, a zero width or height means no draw at all, while types 1 and 0 still call
    // the drawer once for a zero width. Without a drawer, drawRect: goes to the native superclass,
    // which logs it.
    const Case cases[] = {
        {2, C2DSize(0, 10), true, 0, {}},
        {2, C2DSize(10, 0), true, 0, {}},
        {2, C2DSize(10, 10), true, 1, {}},
        {1, C2DSize(0, 10), true, 1, {}},
        {0, C2DSize(0, 10), true, 1, {}},
        {2, C2DSize(10, 10), false, 0, {"super drawRect:"}}, // the native class paints
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.offscreenType) + " " + Text(c.size) + (c.drawer ? "" : " without a drawer"));
        CCountingColorDrawer drawer(CRGBColor(255, 0, 0));
        CRecordingWidget widget(RecordingSuperclass());
        widget.graphics = c.drawer ? &drawer : nullptr;
        widget.SetOffscreenType(c.offscreenType);
        widget.SetSize(c.size);
        ASSERT_TRUE(widget.CreateIn(m_content));
        // The log is cleared after creation so only what the drawing records is compared.
        RecordLog().clear();
        DrawOutsideAWindow(widget.View());
        EXPECT_EQ(c.draws, drawer.draws);
        EXPECT_EQ(c.log, RecordLog());
    }
}

// A blue widget filling the content and, in front of it, the widget under test at (10, 20),
// 40 x 30, painting with a drawer of the test through an offscreen type; both made in the
// content by Create.
struct CPaintScene
{
    CPaintScene(Tavro::Graphics::I2DGraphics& drawer, int offscreenType)
    {
        // The back widget fills the whole 120 x 80 content with blue.
        back.graphics = &blue;
        back.SetSize(C2DSize(120, 80));
        widget.graphics = &drawer;
        widget.SetOffscreenType(offscreenType);
        widget.SetPosition(C2DPoint(10, 20));
        widget.SetSize(C2DSize(40, 30));
    }

    // The back widget is created first, so the widget under test is added after it and lies in
    // front. If the back fails, the widget is not created.
    bool Create(id content) { return back.CreateIn(content) && widget.CreateIn(content); }

    // Declared before the widgets, so the blue drawer outlives the back widget that points at it.
    CCountingColorDrawer blue{CRGBColor(0, 0, 255)};
    CRecordingWidget back;
    CRecordingWidget widget;
};

TEST_F(WidgetTest, TheDrawerPaintsTheRectanglesBeingDrawnDirectlyOrThroughTheBitmap)
{
    // After the first pass the drawer turns green without asking for a redraw, and only a
    // 10 x 10 square at the widget's (5, 5) is invalidated: the rest stays red.
    for (int type : {0, 1, 2})
    {
        SCOPED_TRACE("offscreen type " + std::to_string(type));
        CCountingColorDrawer drawer(CRGBColor(255, 0, 0));
        CPaintScene scene(drawer, type);
        ASSERT_TRUE(scene.Create(m_content));
        // A display pass over the windows that need it; the first pass draws the whole widget with
        // a clip of 0,0 40x30.
        Platform::Headless::DisplayWindowsNeedingDisplay();
        EXPECT_EQ(1, drawer.draws);
        ASSERT_EQ(1u, drawer.clips.size());
        EXPECT_EQ("0,0 40x30", Text(drawer.clips[0]));

        drawer.SetColor(CRGBColor(0, 255, 0));
        scene.widget.InvalidateRect(C2DRectangle(5, 5, 10, 10));
        Platform::Headless::DisplayWindowsNeedingDisplay();
        ASSERT_EQ(2, drawer.draws);
        // The second pass clips the drawer to the invalidated square only.
        EXPECT_EQ("5,5 10x10", Text(drawer.clips[1]));

        struct Probe
        {
            int x, y;
            const char* rgb;
        };
        // The probes are content points. The widget covers x 10..49 and y 20..49, and its (5, 5)
        // square is content 15..24 by 25..34, painted green. Points just outside that square, such
        // as (25, 34), (24, 35) and (14, 25), stay red, and points outside the widget, such as (9,
        // 20) and (50, 20), show blue.
        const Probe probes[] = {
            {10, 20, "255,0,0"}, {49, 49, "255,0,0"}, {15, 25, "0,255,0"}, {24, 34, "0,255,0"},
            {25, 34, "255,0,0"}, {24, 35, "255,0,0"}, {14, 25, "255,0,0"}, {9, 20, "0,0,255"},
            {50, 20, "0,0,255"}, {10, 19, "0,0,255"}, {10, 50, "0,0,255"}, {0, 0, "0,0,255"},
        };
        for (const Probe& probe : probes)
            EXPECT_EQ(probe.rgb, Pixel(probe.x, probe.y)) << probe.x << "," << probe.y;
    }
}

TEST_F(WidgetTest, ATransparentWidgetLetsWhatLiesBehindShowWhereItsDrawerPaintsNothing)
{
    // Only offscreen types 1 and 2 are run here.
    for (int type : {1, 2})
    {
        SCOPED_TRACE("offscreen type " + std::to_string(type));
        CLeftPartDrawer half(CRGBColor(255, 0, 0));
        CPaintScene scene(half, type);
        ASSERT_TRUE(scene.Create(m_content));
        Platform::Headless::DisplayWindowsNeedingDisplay();
        // The drawer first paints 20 columns, content x 10..29, so x 29 is red and x 30 shows the
        // blue behind.
        EXPECT_EQ("255,0,0", Pixel(29, 49));
        EXPECT_EQ("0,0,255", Pixel(30, 49));
        // The drawer now paints less: the offscreen bitmap, cleared first, shows none of
        // what the first pass left in it.
        half.part = 10;
        // The whole widget is invalidated after the drawer narrows to 10 columns.
        scene.widget.Invalidate();
        Platform::Headless::DisplayWindowsNeedingDisplay();
        EXPECT_EQ(2, half.draws);
        EXPECT_EQ("255,0,0", Pixel(10, 20));
        EXPECT_EQ("255,0,0", Pixel(19, 49));
        // Content x 20..29 was red after the first pass and now shows blue, so nothing of the
        // earlier paint remains there.
        EXPECT_EQ("0,0,255", Pixel(20, 20));
        EXPECT_EQ("0,0,255", Pixel(29, 49));
        EXPECT_EQ("0,0,255", Pixel(49, 49));
    }
}

TEST_F(WidgetTest, AWidgetBelowFullOpacityIsBlendedOverWhatLiesBehind)
{
    for (int type : {1, 2})
    {
        SCOPED_TRACE("offscreen type " + std::to_string(type));
        CCountingColorDrawer red(CRGBColor(255, 0, 0));
        CPaintScene scene(red, type);
        // At half opacity, each pixel of the widget is its red blended half and half with the blue
        // back.
        scene.widget.SetOpacity(0.5f);
        ASSERT_TRUE(scene.Create(m_content));
        Platform::Headless::DisplayWindowsNeedingDisplay();
        EXPECT_EQ(1, red.draws);
        // Half of each, give or take the rounding of the blend.
        const std::string mixed = Pixel(30, 35);
        int r = 0, g = 0, b = 0;
        ASSERT_EQ(3, std::sscanf(mixed.c_str(), "%d,%d,%d", &r, &g, &b)) << mixed;
        EXPECT_NEAR(128, r, 1) << mixed;
        EXPECT_EQ(0, g) << mixed;
        EXPECT_NEAR(128, b, 1) << mixed;
        // A point just left of the widget shows the back unblended.
        EXPECT_EQ("0,0,255", Pixel(9, 20));
    }
}

// ---- plain widgets

TEST_F(WidgetTest, ACustomWidgetMakesAPlainViewInItsParentWidget)
{
    CCustomWidget outer;
    outer.SetPosition(C2DPoint(5, 5));
    outer.SetSize(C2DSize(100, 60));
    // The outer custom widget's view sits in the content at (5, 5), 100 x 60.
    ASSERT_TRUE(outer.CreateCustomView(m_content));
    // The run-time class name that the views of plain custom widgets carry, which differs from the
    // recording widget's.
    std::unique_ptr<char[]> plain(MakeRuntimeClassName("CWidget_NSView"));
    EXPECT_EQ(plain.get(), ClassName(static_cast<id>(outer.GetNativeHandle())));

    CCustomWidget inner;
    inner.SetPosition(C2DPoint(10, 10));
    inner.SetSize(C2DSize(20, 20));
    // Created inside outer, the inner widget has outer as its parent and outer's view as its
    // superview, and its position stays relative to outer.
    ASSERT_TRUE(inner.CreateInWidget(outer));
    EXPECT_EQ(&outer, inner.GetParent());
    EXPECT_EQ(outer.GetNativeHandle(), Send<id>(static_cast<id>(inner.GetNativeHandle()), S("superview")));
    EXPECT_EQ("10,10", Text(inner.GetPosition()));
    EXPECT_EQ(plain.get(), ClassName(static_cast<id>(inner.GetNativeHandle())));

    // A parent without a view holds nothing.
    CCustomWidget orphan;
    CCustomWidget child;
    // The orphan has no view, so the child cannot be created in it.
    EXPECT_FALSE(child.CreateInWidget(orphan));
}

TEST_F(WidgetTest, AnIsolationWidgetsViewMovesIntoANewHostViewWithWhatItHolds)
{
    // A second window at (300, 300), 200 x 150, whose content holds the second host view.
    id otherWindow = MakeWindow({{300, 300}, {200, 150}});
    id firstHost = AddView(m_content, {{0, 0}, {120, 80}});
    id secondHost = AddView(Send<id>(otherWindow, S("contentView")), {{0, 0}, {200, 150}});

    CIsolationWidget isolation;
    isolation.SetPosition(C2DPoint(4, 6));
    isolation.SetSize(C2DSize(50, 40));
    ASSERT_TRUE(isolation.CreateCustomView(firstHost));
    CRecordingWidget skin;
    skin.SetSize(C2DSize(50, 40));
    // The skin's view is created inside the isolation widget's view.
    ASSERT_TRUE(skin.CreateInWidget(isolation));
    id view = static_cast<id>(isolation.GetNativeHandle());
    RecordLog().clear();

    // The view is moved into the host in the other window.
    SetNativeParent(view, secondHost);
    EXPECT_EQ(view, isolation.GetNativeHandle()) << "the same view, not a new one";
    EXPECT_EQ(secondHost, Send<id>(view, S("superview")));
    // The isolation widget and the skin inside it now report the other window, while the position
    // and the skin's parent stay as they were.
    EXPECT_EQ(otherWindow, isolation.GetNativeWindow());
    EXPECT_EQ("4,6", Text(isolation.GetPosition()));
    EXPECT_EQ(otherWindow, skin.GetNativeWindow());
    EXPECT_EQ(&isolation, skin.GetParent());
    // The view inside learns that it left its window and entered the new one; nothing is
    // created again.
    EXPECT_EQ((Log{"Close", "Close"}), RecordLog());
    // The first host is left with no subview.
    EXPECT_EQ(0u, SubviewCount(firstHost));

    // The window made by this test is closed before the fixture's tear-down.
    CloseWindow(otherWindow);
}

} // namespace
