// Invalidation of light widgets: rectangles climbing the tree to the host, clipped by each
// parent and reduced by opaque visible siblings painted later, and the repaints and events of
// the setters.
#include "LightWidgetFakes.h"

#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Tavro;
using namespace Tavro::Test;
using Tests::CEventLog;
using Tests::CRecordingListener;
using Tests::TRecordingArgListener;

namespace {

// A root 100 x 100 on a recording host with a child c at (10, 10), 20 x 20.
struct CInvalidationTree
{
    // Attaching and adding a child already record invalidations at the host, so the list is
    // cleared and each test starts empty.
    CInvalidationTree()
    {
        root.AttachToHost(&host, &manager);
        root.AddChild(&child, 0);
        host.invalidated.clear();
    }
    // Unlinks every child, including a sibling a test added, before the widgets are destroyed.
    ~CInvalidationTree() { root.RemoveAllChildren(); }

    CRecordingHost host;
    CRecordingInputManager manager;
    CFlatLightWidget root{C2DSize(100, 100)};
    CFlatLightWidget child{C2DSize(20, 20), {}, C2DPoint(10, 10)};
};

TEST(LightWidgetInvalidation, RectanglesClimbToTheHost)
{
    struct Case
    {
        const char* name;
        // Sets up a sibling (added before or after the child, or not at all) and the rest.
        std::function<void(CInvalidationTree&, CFlatLightWidget& sibling)> setUp;
        C2DRectangle invalidated; // in the child
        const char* atHost;
    };
    // Builds a setUp that places and sizes the sibling, then adds it after the child, so it is
    // painted later.
    const auto after = [](C2DPoint position, C2DSize size) {
        return [position, size](CInvalidationTree& t, CFlatLightWidget& sibling) {
            sibling.SetPosition(position);
            sibling.drawer.SetSize(size);
            t.root.AddChild(&sibling, 0);
        };
    };
    // The child spans x 10 to 30. The sibling spans x 20 to 70 and y 0 to 50, so it hides x 20 to
    // 30 over the child's full height, leaving (10,10 10x20).
    const auto rightHalf = after(C2DPoint(20, 0), C2DSize(50, 50)); // covers the child's right half, full height
    const Case cases[] = {
        {"alone", [](auto&, auto&) {}, C2DRectangle(0, 0, 20, 20), "(10,10 20x20)"},
        {"a part of it", [](auto&, auto&) {}, C2DRectangle(5, 6, 3, 4), "(15,16 3x4)"},
        {"an opaque sibling painted later covers a strip", rightHalf, C2DRectangle(0, 0, 20, 20), "(10,10 10x20)"},
        {"the same sibling hidden",
         [&](CInvalidationTree& t, CFlatLightWidget& s) {
             rightHalf(t, s);
             s.Show(false);
         },
         C2DRectangle(0, 0, 20, 20), "(10,10 20x20)"},
        {"the same sibling at opacity 0.5",
         [&](CInvalidationTree& t, CFlatLightWidget& s) {
             rightHalf(t, s);
             s.SetOpacity(0.5f);
         },
         C2DRectangle(0, 0, 20, 20), "(10,10 20x20)"},
        {"the same sibling with a transparent drawer",
         [&](CInvalidationTree& t, CFlatLightWidget& s) {
             s.drawer.transparent = true;
             rightHalf(t, s);
         },
         C2DRectangle(0, 0, 20, 20), "(10,10 20x20)"},
        {"the same sibling painted before the child",
         [](CInvalidationTree& t, CFlatLightWidget& s) {
             s.SetPosition(C2DPoint(20, 0));
             s.drawer.SetSize(C2DSize(50, 50));
             t.root.AddChild(&s, 0);
             // Bringing the child to the front makes it paint after the sibling, so the sibling no
             // longer hides any of it.
             t.child.BringToFront();
         },
         C2DRectangle(0, 0, 20, 20), "(10,10 20x20)"},
        {"a sibling covering a corner only", after(C2DPoint(20, 20), C2DSize(50, 50)), C2DRectangle(0, 0, 20, 20),
         "(10,10 20x20)"},
        {"a sibling covering exactly", after(C2DPoint(10, 10), C2DSize(20, 20)), C2DRectangle(0, 0, 20, 20), ""},
        {"a sibling covering and overhanging", after(C2DPoint(0, 0), C2DSize(50, 50)), C2DRectangle(0, 0, 20, 20), ""},
        {"clipped by the parent", [](CInvalidationTree& t, auto&) { t.child.SetPosition(C2DPoint(90, 95)); },
         C2DRectangle(0, 0, 20, 20), "(90,95 10x5)"},
        {"outside the parent", [](CInvalidationTree& t, auto&) { t.child.SetPosition(C2DPoint(120, 0)); },
         C2DRectangle(0, 0, 20, 20), ""},
        {"empty width", [](auto&, auto&) {}, C2DRectangle(0, 0, 0, 20), ""},
        {"negative height", [](auto&, auto&) {}, C2DRectangle(0, 0, 20, -3), ""},
        {"the root without a host", [](CInvalidationTree& t, auto&) { t.root.AttachToHost(nullptr, nullptr); },
         C2DRectangle(0, 0, 20, 20), ""},
        {"a host that is not really visible", [](CInvalidationTree& t, auto&) { t.host.reallyVisible = false; },
         C2DRectangle(0, 0, 20, 20), ""},
        {"a hidden parent", [](CInvalidationTree& t, auto&) { t.root.Show(false); }, C2DRectangle(0, 0, 20, 20), ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The sibling is declared before the tree, so it outlives the tree, and the tree's
        // destructor can still unlink it.
        CFlatLightWidget sibling;
        CInvalidationTree t;
        test.setUp(t, sibling);
        // Cleared again because setUp moves, shows or adds widgets, and those record invalidations
        // of their own.
        t.host.invalidated.clear();
        t.child.InvalidateRect(test.invalidated);
        EXPECT_EQ(test.atHost, Text(t.host.invalidated));
    }
}

TEST(LightWidgetInvalidation, GrandchildRectanglesAreOffsetByEveryLevel)
{
    CInvalidationTree t;
    CFlatLightWidget grandchild(C2DSize(8, 8), {}, C2DPoint(5, 5));
    t.child.AddChild(&grandchild, 0);
    t.root.SetPosition(C2DPoint(7, 7)); // the host draws the root at its own origin
    t.host.invalidated.clear();
    // Offsets add up level by level: 10 + 5 + 1 = 16 and 10 + 5 + 2 = 17.
    grandchild.InvalidateRect(C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ("(16,17 3x4)", Text(t.host.invalidated));
    t.child.RemoveChild(&grandchild);
}

// The rectangle event fires with the widget's own rectangle before the plain event, at every
// level the invalidation reaches; nothing fires for a refused one.
TEST(LightWidgetInvalidation, EventsFireOnlyForAcceptedRectangles)
{
    CInvalidationTree t;
    CEventLog log;
    TRecordingArgListener<const C2DRectangle&, C2DRectangle> childRect("child rectangle", &log);
    CRecordingListener childPlain("child", &log);
    TRecordingArgListener<const C2DRectangle&, C2DRectangle> rootRect("root rectangle", &log);
    t.child.GetInvalidateRectEvent().AddListener(&childRect);
    t.child.GetInvalidateEvent().AddListener(&childPlain);
    t.root.GetInvalidateRectEvent().AddListener(&rootRect);

    t.child.InvalidateRect(C2DRectangle(1, 1, 2, 2));
    // The root's rectangle event fires before the child's, so the outer level is notified first.
    EXPECT_EQ("root rectangle child rectangle child", log.Joined());
    EXPECT_EQ("(1,1 2x2)", Text(childRect.GetArguments()));
    // At the root the child's rectangle is shifted by the child's position (10, 10).
    EXPECT_EQ("(11,11 2x2)", Text(rootRect.GetArguments()));

    log.Clear();
    // A zero-width rectangle and an invalidation with no host are both refused, and neither fires
    // any event.
    t.child.InvalidateRect(C2DRectangle(1, 1, 0, 2));
    t.root.AttachToHost(nullptr, nullptr);
    t.child.Invalidate();
    EXPECT_EQ("", log.Joined());

    t.child.GetInvalidateRectEvent().DetachListener(&childRect);
    t.child.GetInvalidateEvent().DetachListener(&childPlain);
    t.root.GetInvalidateRectEvent().DetachListener(&rootRect);
}

TEST(LightWidgetInvalidation, SettersRepaintAndNotifyOnlyOnAChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CFlatLightWidget&)> change;
        std::function<Core::IEventProvider&(CFlatLightWidget&)> event;
        const char* atHost;
        int events;
    };
    auto visibility = [](CFlatLightWidget& w) -> Core::IEventProvider& { return w.GetVisibilityChangedEvent(); };
    auto opacity = [](CFlatLightWidget& w) -> Core::IEventProvider& { return w.GetOpacityChangedEvent(); };
    auto enabled = [](CFlatLightWidget& w) -> Core::IEventProvider& { return w.GetEnabledChangedEvent(); };
    const Case cases[] = {
        {"hide repaints before hiding", [](auto& w) { w.Show(false); }, visibility, "(10,10 20x20)", 1},
        {"show again repaints after showing",
         [](auto& w) {
             w.Show(false);
             w.Show(true);
         },
         visibility, "(10,10 20x20) (10,10 20x20)", 2},
        {"show a visible widget", [](auto& w) { w.Show(true); }, visibility, "", 0},
        {"move", [](auto& w) { w.Move(C2DPoint(5, 0)); }, nullptr, "(10,10 20x20) (15,10 20x20)", 1},
        {"move by nothing", [](auto& w) { w.Move(C2DPoint(0, 0)); }, nullptr, "", 0},
        {"set the same position", [](auto& w) { w.SetPosition(C2DPoint(10, 10)); }, nullptr, "", 0},
        {"opacity", [](auto& w) { w.SetOpacity(0.25f); }, opacity, "(10,10 20x20)", 1},
        {"opacity stored unclamped", [](auto& w) { w.SetOpacity(-0.2f); }, opacity, "(10,10 20x20)", 1},
        {"the same opacity", [](auto& w) { w.SetOpacity(1.0f); }, opacity, "", 0},
        {"opacity not a number", [](auto& w) { w.SetOpacity(std::nanf("")); }, opacity, "", 0},
        {"disable: no repaint", [](auto& w) { w.SetEnabled(false); }, enabled, "", 1},
        {"enable an enabled widget", [](auto& w) { w.SetEnabled(true); }, enabled, "", 0},
        {"a redraw request of the drawer", [](auto& w) { w.drawer.RequestRedraw(C2DRectangle(2, 3, 4, 5)); }, nullptr,
         "(12,13 4x5)", 0},
        {"a size change of the drawer", [](auto& w) { w.drawer.SetSize(C2DSize(30, 5)); }, nullptr, "(10,10 30x5)", 0},
        {"SetSize goes to the drawer", [](auto& w) { w.SetSize(C2DSize(4, 4)); }, nullptr, "(10,10 4x4)", 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CInvalidationTree t;
        CRecordingListener listener;
        if (test.event)
            test.event(t.child).AddListener(&listener);
        // Both calls are no-ops on the fresh tree, as the "set the same position" case shows. They
        // make the starting point explicit without recording anything.
        t.child.SetPosition(C2DPoint(10, 10));
        t.child.Show(true);
        // A move repaints the old rectangle, then the new one. Disabling fires its event without
        // repainting. An opacity of -0.2 is a change, but a NaN opacity changes nothing. A
        // drawer's redraw request at (2, 3) reaches the host at (12, 13).
        test.change(t.child);
        // Hiding repaints while the widget is still visible, because invalidations from a hidden
        // widget are refused, as the hidden-parent case shows.
        EXPECT_EQ(test.atHost, Text(t.host.invalidated));
        if (test.event)
        {
            EXPECT_EQ(test.events, listener.GetCount());
            test.event(t.child).DetachListener(&listener);
        }
    }
}

} // namespace
