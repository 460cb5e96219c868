// The tree of light widgets: the child list with its ownership flags and paint order, the
// root, child and detached states, the announcements to the input manager on every way out of
// a tree, and removal and destruction in every order (run under AddressSanitizer).
#include "LightWidgetFakes.h"

#include "Tavro/Containers/TI2WaysIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Tavro;
using namespace Tavro::Test;
using GUI::ILightWidget;

namespace {

// A root 100 x 100 on a recording host, with children a (owned), b (borrowed) and c (owned)
// at (0, 0), (20, 0) and (40, 0), 10 x 10 each, and a stranger s that belongs to no tree.
// Whatever survives a test is deleted at the end; every widget says when it is destroyed.
struct CTree
{
    // The root is attached before the children are added so that they join an attached tree; a and
    // c are added as owned (flag 1) and b as borrowed (flag 0), in paint order a, b, c.
    CTree()
    {
        root.AttachToHost(&host, &manager);
        // Each widget writes into its own map entry when destroyed, and std::map entries keep
        // their address, so the flag stays reachable for the widget's whole life.
        for (auto* w : {a, b, c, s})
            w->destroyed = &destroyed[w];
        root.AddChild(a, 1);
        root.AddChild(b, 0);
        root.AddChild(c, 1);
        // Adding the children made the host record repaints, so the list is emptied and each test
        // counts only the rectangles its own operation causes.
        host.invalidated.clear();
    }
    // RemoveAllChildren deletes the children still listed as owned and sets their flags; the loop
    // then deletes only widgets whose flag is still false, so no widget is freed twice.
    ~CTree()
    {
        root.RemoveAllChildren();
        for (auto* w : {s, a, b, c})
            if (!destroyed[w])
                delete w;
    }

    // Joins the names with single spaces in the given order, so {a, c} gives "a c" and an empty
    // vector gives "".
    std::string Names(const std::vector<ILightWidget*>& widgets)
    {
        std::string text;
        for (ILightWidget* w : widgets)
            text += (text.empty() ? "" : " ") + names[w];
        return text;
    }
    // Walks the children from First until IsDone, which gives paint order from bottom to top; the
    // unique_ptr frees the iterator that CreateChildrenIterator returns.
    std::string Children(ILightWidget& parent)
    {
        std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.CreateChildrenIterator());
        std::vector<ILightWidget*> children;
        for (it->First(); !it->IsDone(); it->Next())
            children.push_back(it->Current());
        return Names(children);
    }

    CRecordingHost host;
    CRecordingInputManager manager;
    CFlatLightWidget root{C2DSize(100, 100)};
    CFlatLightWidget* a = new CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(0, 0));
    CFlatLightWidget* b = new CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(20, 0));
    CFlatLightWidget* c = new CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(40, 0));
    CFlatLightWidget* s = new CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(60, 0));
    std::map<CFlatLightWidget*, bool> destroyed;
    std::map<ILightWidget*, std::string> names{{&root, "root"}, {a, "a"}, {b, "b"}, {c, "c"}, {s, "s"}};
};

TEST(LightWidgetTree, ChildListKeepsPaintOrderAndOwnership)
{
    struct Case
    {
        const char* name;
        // Only the RemoveChild cases return a real result: 1 when an owned child is removed, 0
        // otherwise; every other case returns -1 to match the result column.
        std::function<int(CTree&)> operation; // answers RemoveChild's result, or -1
        int result;
        const char* order;
        int repaints;                // rectangles the host received
        // Read after the operation, so it shows which children were owned at that point:
        // AddChild(a, 0) turns a into a borrowed child and leaves only "c".
        const char* deletedWithTree; // the children RemoveAllChildren deletes
    };
    const Case cases[] = {
        {"add a listed child with another flag",
         [](CTree& t) {
             t.root.AddChild(t.b, 1);
             return -1;
         },
         -1, "a b c", 0, "a b c"},
        {"add a listed child keeps its place",
         [](CTree& t) {
             t.root.AddChild(t.a, 0);
             return -1;
         },
         -1, "a b c", 0, "c"},
        {"bring the first to front",
         [](CTree& t) {
             t.a->BringToFront();
             return -1;
         },
         -1, "b c a", 3, "a c"},
        {"bring a borrowed child to front",
         [](CTree& t) {
             t.b->BringToFront();
             return -1;
         },
         -1, "a c b", 3, "a c"},
        {"remove an owned child", [](CTree& t) { return t.root.RemoveChild(t.a); }, 1, "b c", 1, "c"},
        {"remove a borrowed child", [](CTree& t) { return t.root.RemoveChild(t.b); }, 0, "a c", 1, "a c"},
        {"remove a stranger", [](CTree& t) { return t.root.RemoveChild(t.s); }, 0, "a b c", 0, "a c"},
        {"remove null", [](CTree& t) { return t.root.RemoveChild(nullptr); }, 0, "a b c", 0, "a c"},
        {"add a stranger on top",
         [](CTree& t) {
             t.root.AddChild(t.s, 1);
             return -1;
         },
         -1, "a b c s", 1, "a c s"},
        {"a stranger joins by SetParent",
         [](CTree& t) {
             t.s->SetParent(&t.root, 0);
             return -1;
         },
         -1, "a b c s", 1, "a c"},
        {"a child leaves by SetParent",
         [](CTree& t) {
             t.c->SetParent(nullptr, 1);
             return -1;
         },
         -1, "a b", 1, "a"},
        {"SetParent to the current parent",
         [](CTree& t) {
             t.a->SetParent(&t.root, 0);
             return -1;
         },
         -1, "a b c", 0, "a c"},
        {"add null or the widget itself",
         [](CTree& t) {
             t.root.AddChild(nullptr, 1);
             t.root.AddChild(&t.root, 1);
             return -1;
         },
         -1, "a b c", 0, "a c"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A fresh tree for each case, so no case sees another's repaints, flags or deletions.
        CTree t;
        EXPECT_EQ(test.result, test.operation(t));
        EXPECT_EQ(test.order, t.Children(t.root));
        EXPECT_EQ(test.repaints, int(t.host.invalidated.size())) << Text(t.host.invalidated);
        // None of the operations may delete a widget, not even when it removes an owned child;
        // deletion is left to RemoveAllChildren and to the CTree destructor.
        for (auto* w : {t.a, t.b, t.c, t.s})
            EXPECT_FALSE(t.destroyed[w]) << t.names[w] << " was deleted by the operation";

        // Deletes the children still listed as owned, so the widgets destroyed here show each
        // child's final flag.
        t.root.RemoveAllChildren();
        std::vector<ILightWidget*> deleted;
        for (auto* w : {t.a, t.b, t.c, t.s})
            if (t.destroyed[w])
                deleted.push_back(w);
        EXPECT_EQ(test.deletedWithTree, t.Names(deleted));
    }
}

TEST(LightWidgetTree, RootChildAndDetachedStates)
{
    CRecordingHost otherHost;
    CRecordingInputManager otherManager;
    CTree t;
    // A null pointer of GetParent's type, so that EXPECT_EQ compares two pointers of the same
    // type.
    ILightWidget* none = nullptr;
    // A child finds host and manager through its root.
    EXPECT_EQ(&t.root, t.a->GetParent());
    EXPECT_EQ(&t.host, t.a->GetHostWidget());
    EXPECT_EQ(&t.manager, t.a->GetInputManager());

    // Removed: neither parent nor host; not really visible, invalidations and focus do nothing.
    t.root.RemoveChild(t.b);
    EXPECT_EQ(none, t.b->GetParent());
    EXPECT_EQ(nullptr, t.b->GetHostWidget());
    EXPECT_EQ(nullptr, t.b->GetInputManager());
    EXPECT_FALSE(t.b->IsReallyVisible());
    // Removal itself may repaint the old parent, so the list is cleared first; only b's own
    // Invalidate could add anything here.
    t.host.invalidated.clear();
    t.b->Invalidate();
    t.b->SetFocus(true);
    EXPECT_TRUE(t.host.invalidated.empty());
    EXPECT_EQ(none, t.manager.GetFocus());

    // Attached as the root of another host; made a child again, it forgets that host.
    t.b->AttachToHost(&otherHost, &otherManager);
    EXPECT_EQ(&otherHost, t.b->GetHostWidget());
    // As the root of a host, b's real visibility follows the host, as the next two lines check by
    // switching the host's flag.
    EXPECT_TRUE(t.b->IsReallyVisible());
    t.b->Invalidate();
    // As a root, b reports its rectangle from the host's origin, (0,0 10x10), not from its stored
    // position (20, 0).
    EXPECT_EQ("(0,0 10x10)", Text(otherHost.invalidated));
    otherHost.reallyVisible = false;
    EXPECT_FALSE(t.b->IsReallyVisible());
    // Joining a parent replaces the host b was attached to as a root; from here on it finds host
    // and manager through t.root.
    t.b->SetParent(&t.root, 0);
    EXPECT_EQ(&t.host, t.b->GetHostWidget());
    EXPECT_EQ(&t.manager, t.b->GetInputManager());

    // A child attached to a host leaves its parent first.
    t.c->AttachToHost(&otherHost, &otherManager);
    EXPECT_EQ(none, t.c->GetParent());
    EXPECT_EQ("a b", t.Children(t.root));
    EXPECT_EQ(&otherManager, t.c->GetInputManager());
    // SetParent with the current parent (none) only forgets the stored host.
    t.c->SetParent(nullptr, 1);
    EXPECT_EQ(nullptr, t.c->GetHostWidget());
    EXPECT_EQ(nullptr, t.c->GetInputManager());
}

// The host position adds up the positions from the widget up to the root: root (1, 2) + b (20, 0)
// + grandchild (3, 4) = (24, 6).
TEST(LightWidgetTree, HostPositionSumsTheAncestors)
{
    CTree t;
    t.root.SetPosition(C2DPoint(1, 2));
    CFlatLightWidget grandchild(C2DSize(4, 4), {}, C2DPoint(3, 4));
    t.b->AddChild(&grandchild, 0);
    EXPECT_EQ(C2DPoint(24, 6), grandchild.GetHostPosition());
    // A detached widget has no ancestors, so its host position is its own position, (60, 0).
    EXPECT_EQ(C2DPoint(60, 0), t.s->GetHostPosition());
    EXPECT_EQ(C2DPoint(0, 0), t.s->GetScreenPosition()); // no host
    // The grandchild lives on the stack and is borrowed, so it is taken out of b's list before the
    // test ends.
    t.b->RemoveChild(&grandchild);
}

TEST(LightWidgetTree, ChildIteratorWalksBothWays)
{
    CTree t;
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(t.root.CreateChildrenIterator());
    std::vector<ILightWidget*> backwards;
    // Last and Previous walk the list in reverse paint order, from the top child down to the
    // bottom one.
    for (it->Last(); !it->IsDone(); it->Previous())
        backwards.push_back(it->Current());
    EXPECT_EQ("c b a", t.Names(backwards));
    it->First();
    EXPECT_EQ(t.a, it->Current());
    // A widget without children gives an iterator that is done at once, with nothing to read.
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> empty(t.s->CreateChildrenIterator());
    EXPECT_TRUE(empty->IsDone());
}

// Every way out of a tree is announced once to the manager of the tree left, with the widget
// that leaves; moves inside the list and changes of flag are not.
TEST(LightWidgetTree, EveryWayOutOfTheTreeIsAnnounced)
{
    struct Case
    {
        const char* name;
        // The second and third arguments are a host and a manager that are not part of the tree,
        // for the cases that move a widget to another host.
        std::function<void(CTree&, CRecordingHost&, CRecordingInputManager&)> operation;
        const char* announced;      // to the tree's manager
        const char* announcedOther; // to the other host's manager
    };
    const Case cases[] = {
        {"RemoveChild", [](CTree& t, auto&, auto&) { t.root.RemoveChild(t.b); }, "b", ""},
        {"RemoveAllChildren", [](CTree& t, auto&, auto&) { t.root.RemoveAllChildren(); }, "a b c", ""},
        {"SetParent away", [](CTree& t, auto&, auto&) { t.b->SetParent(nullptr, 0); }, "b", ""},
        {"SetParent to a detached widget", [](CTree& t, auto&, auto&) { t.b->SetParent(t.s, 0); }, "b", ""},
        {"AddChild to a detached widget", [](CTree& t, auto&, auto&) { t.s->AddChild(t.b, 0); }, "b", ""},
        {"AttachToHost of a child", [](CTree& t, auto& h, auto& m) { t.b->AttachToHost(&h, &m); }, "b", ""},
        {"root to another host", [](CTree& t, auto& h, auto& m) { t.root.AttachToHost(&h, &m); }, "root", ""},
        {"root detached from its host", [](CTree& t, auto&, auto&) { t.root.AttachToHost(nullptr, nullptr); }, "root",
         ""},
        {"root becomes a child", [](CTree& t, auto&, auto&) { t.root.SetParent(t.s, 0); }, "root", ""},
        {"root SetParent to none", [](CTree& t, auto&, auto&) { t.root.SetParent(nullptr, 0); }, "root", ""},
        {"listed borrowed child destroyed", [](CTree& t, auto&, auto&) { delete t.b; }, "b", ""},
        {"root of another host joins the tree",
         [](CTree& t, auto& h, auto& m) {
             // s first becomes the root of the other host; joining the tree then counts as leaving
             // that host's tree, so only otherManager hears of s.
             t.s->AttachToHost(&h, &m);
             t.root.AddChild(t.s, 0);
         },
         "", "s"},
        {"root attached again to its own host",
         [](CTree& t, auto&, auto&) { t.root.AttachToHost(&t.host, &t.manager); }, "", ""},
        {"BringToFront", [](CTree& t, auto&, auto&) { t.a->BringToFront(); }, "", ""},
        {"AddChild of a listed child", [](CTree& t, auto&, auto&) { t.root.AddChild(t.b, 1); }, "", ""},
        {"RemoveChild of a stranger", [](CTree& t, auto&, auto&) { t.root.RemoveChild(t.s); }, "", ""},
        {"a detached widget leaves nothing", [](CTree& t, auto&, auto&) { t.s->SetParent(nullptr, 1); }, "", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CRecordingHost otherHost;
        CRecordingInputManager otherManager;
        CTree t;
        // Each case starts from a fresh tree and fresh other host, so the removal lists hold only
        // what this operation announced.
        test.operation(t, otherHost, otherManager);
        EXPECT_EQ(test.announced, t.Names(t.manager.removed));
        EXPECT_EQ(test.announcedOther, t.Names(otherManager.removed));
    }
}

// The focus and the capture held by a widget below the one that leaves are dropped by the
// manager at the moment of the announcement, also when that widget is being destroyed.
TEST(LightWidgetTree, FocusAndCaptureBelowALeavingWidgetAreDropped)
{
    CTree t;
    auto* grandchild = new CFlatLightWidget(C2DSize(4, 4));
    // The grandchild is owned by b, which is borrowed by the root, so deleting b also deletes the
    // grandchild.
    t.b->AddChild(grandchild, 1);
    grandchild->SetFocus(true);
    ASSERT_TRUE(grandchild->HasFocus());

    // a is outside b's subtree, so its focus must survive while b's subtree is torn down.
    t.a->SetFocus(true); // a focus outside the leaving subtree survives
    t.manager.SetCapture(grandchild);
    // The grandchild holds the capture and dies with b; the manager has to drop it during the
    // announcement, before the widget is freed.
    delete t.b;
    EXPECT_EQ(nullptr, t.manager.GetCapture());
    EXPECT_TRUE(t.a->HasFocus());

    t.c->SetFocus(true);
    t.manager.SetCapture(t.c);
    t.root.RemoveChild(t.c);
    EXPECT_EQ(nullptr, t.manager.GetFocus());
    EXPECT_EQ(nullptr, t.manager.GetCapture());
    EXPECT_FALSE(t.c->HasFocus());
    // c is given back to the root as an owned child, so the CTree destructor frees it through
    // RemoveAllChildren.
    t.root.AddChild(t.c, 1);
}

// Each scenario ends with every widget deleted; AddressSanitizer reports any access to a freed
// widget or list entry on the way.
TEST(LightWidgetLifetime, RemovalAndDestructionInEveryOrder)
{
    struct Scenario
    {
        const char* name;
        std::function<void(CRecordingHost&, CRecordingInputManager&)> run;
    };
    const Scenario scenarios[] = {
        {"parent destroyed before its borrowed child",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             auto* parent = new CFlatLightWidget(C2DSize(50, 50));
             parent->AttachToHost(&host, &manager);
             // The child lives on the stack and is borrowed, so it outlives the parent; every
             // later call must act on a widget that now has no parent.
             CFlatLightWidget child;
             parent->AddChild(&child, 0);
             delete parent;
             EXPECT_EQ(nullptr, child.GetParent());
             child.Invalidate();
             child.SetFocus(true);
             child.BringToFront();
             EXPECT_EQ(nullptr, child.GetHostWidget());
         }},
        {"borrowed child destroyed before its parent",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             CFlatLightWidget parent(C2DSize(50, 50));
             parent.AttachToHost(&host, &manager);
             auto* child = new CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(5, 5));
             CFlatLightWidget sibling;
             parent.AddChild(child, 0);
             parent.AddChild(&sibling, 0);
             child->SetFocus(true);
             host.invalidated.clear();
             delete child;
             // Deleting a listed child repaints its parent's whole rectangle on the host, (0,0
             // 50x50).
             EXPECT_EQ("(0,0 50x50)", Text(host.invalidated)); // its parent repaints
             EXPECT_EQ(nullptr, manager.GetFocus());
             // The sibling's Invalidate goes through the parent's list, which would reach freed
             // memory if the deleted child's entry were still in it.
             sibling.Invalidate(); // walks the parent's list
             std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.CreateChildrenIterator());
             EXPECT_EQ(&sibling, it->Current());
             it->Next();
             EXPECT_TRUE(it->IsDone());
             // The iterator is released before the list changes again.
             it.reset();
             parent.RemoveChild(&sibling);
         }},
        {"owned subtree released while attached",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             CFlatLightWidget root(C2DSize(50, 50));
             root.AttachToHost(&host, &manager);
             // Every widget in this subtree is owned, so RemoveAllChildren must free first, its
             // two children and the second child, with nothing left to leak.
             auto* first = new CFlatLightWidget(C2DSize(20, 20));
             first->AddChild(new CFlatLightWidget(C2DSize(5, 5)), 1);
             first->AddChild(new CFlatLightWidget(C2DSize(5, 5), {}, C2DPoint(5, 5)), 1);
             root.AddChild(first, 1);
             root.AddChild(new CFlatLightWidget(C2DSize(20, 20), {}, C2DPoint(20, 0)), 1);
             root.RemoveAllChildren();
         }},
        {"borrowed grandchild outlives an owned child",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             auto* root = new CFlatLightWidget(C2DSize(50, 50));
             root->AttachToHost(&host, &manager);
             auto* child = new CFlatLightWidget(C2DSize(20, 20));
             // A borrowed grandchild on the stack, under a child that the root owns: deleting the
             // root frees the child, but the grandchild must outlive it, detached and without
             // focus.
             CFlatLightWidget grandchild;
             child->AddChild(&grandchild, 0);
             root->AddChild(child, 1);
             grandchild.SetFocus(true);
             delete root;
             EXPECT_EQ(nullptr, grandchild.GetParent());
             EXPECT_EQ(nullptr, manager.GetFocus());
             grandchild.Invalidate();
         }},
        {"borrowed children left by RemoveAllChildren",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             auto* parent = new CFlatLightWidget(C2DSize(50, 50));
             parent->AttachToHost(&host, &manager);
             CFlatLightWidget first, second;
             parent->AddChild(&first, 0);
             parent->AddChild(&second, 0);
             // The borrowed children are only unlisted, not deleted; after the parent is gone they
             // can still form a small tree of their own.
             parent->RemoveAllChildren();
             delete parent;
             first.BringToFront();
             second.SetParent(&first, 0);
             first.RemoveChild(&second);
         }},
        {"child destroyed while a hovered sibling is moved to front",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             CFlatLightWidget root(C2DSize(50, 50));
             root.AttachToHost(&host, &manager);
             auto* below = new CFlatLightWidget();
             CFlatLightWidget above;
             root.AddChild(below, 1);
             root.AddChild(&above, 0);
             // The capture is held by the sibling above, which must keep it through the
             // BringToFront of the widget below and through that widget's deletion.
             manager.SetCapture(&above);
             below->BringToFront();
             EXPECT_EQ(&above, manager.GetCapture());
             delete below;
             above.BringToFront();
             root.RemoveChild(&above);
         }},
        {"root destroyed while attached",
         [](CRecordingHost& host, CRecordingInputManager& manager) {
             auto* root = new CFlatLightWidget(C2DSize(50, 50));
             root->AttachToHost(&host, &manager);
             // The root owns one child, so deleting the root deletes the child as well.
             root->AddChild(new CFlatLightWidget(), 1);
             root->SetFocus(true);
             delete root;
             EXPECT_EQ(nullptr, manager.GetFocus());
             // Only one removal is announced when the root is destroyed while attached, even
             // though its owned child is destroyed with it.
             EXPECT_EQ(1u, manager.removed.size());
         }},
    };
    for (const Scenario& scenario : scenarios)
    {
        // Each scenario gets its own host and manager, which outlive every widget the scenario
        // creates.
        SCOPED_TRACE(scenario.name);
        CRecordingHost host;
        CRecordingInputManager manager;
        scenario.run(host, manager);
    }
}

} // namespace
