// The light-widget host's input: native input injected as the window server delivers it, and
// the calls it makes on the light widgets of a small tree (routing scenarios as one table);
// the focus handed between the light widgets and the native view; light widgets removed or
// destroyed in the middle of a gesture (run under AddressSanitizer); the cursor of the widget
// under the pointer.
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetHostFakes.h"
#include "Support/GUI/NativeInputScript.h"

#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Platform::Headless::Delivery;

namespace {

using Log = std::vector<std::string>;

// The window's content is 200 x 120 at (100, 100) of the screen; the host lies at (20, 10) of
// it, inside a recording view that covers the content.
constexpr double kContentHeight = 120;
// Base adds these offsets to every script point; for example, host point (15, 15) becomes base
// (35, 120 - 1 - 25) = (35, 94).
constexpr double kHostX = 20;
constexpr double kHostY = 10;

// The tree, in host coordinates: the root R (160 x 100) holds A (10, 10, 40 x 30), B right
// beside it (50, 10, 40 x 30) and C (100, 10, 50 x 50), which holds D at its (10, 10), 20 x 20.
// Every widget records; the root owns its children, and the host owns the root unless told
// otherwise (the tree then deletes it after the host).
struct CTree
{
    // The ownership value goes straight to the adapter; with 1 the host deletes the root, and with
    // any other value ~CTree deletes it after the host has gone.
    explicit CTree(int ownership = 1) : ownership(ownership)
    {
        // The root is not entered in widgets, so Name and Widget treat "R" as a special case.
        root = new CRecordingLightWidget("R", C2DRectangle(0, 0, 160, 100));
        a = Add(root, "A", C2DRectangle(10, 10, 40, 30));
        b = Add(root, "B", C2DRectangle(50, 10, 40, 30));
        c = Add(root, "C", C2DRectangle(100, 10, 50, 50));
        d = Add(c, "D", C2DRectangle(10, 10, 20, 20));
        // The adapter is given the finished tree; its position must equal kHostX and kHostY, or
        // every point Base computes would land off by the difference.
        host = std::make_unique<CLightWidgetAdapter>(root, ownership);
        host->SetPosition(C2DPoint(int(kHostX), int(kHostY)));
    }

    // Each child is added with ownership 1 and recorded under its name, which is how Name and
    // Widget map between names and pointers.
    CRecordingLightWidget* Add(CRecordingLightWidget* parent, const std::string& name, const C2DRectangle& rectangle)
    {
        auto* widget = new CRecordingLightWidget(name, rectangle);
        parent->AddChild(widget, 1);
        widgets[name] = widget;
        return widget;
    }

    // The name of a widget of the tree ("" for null).
    std::string Name(ILightWidget* widget) const
    {
        // A null widget maps to "" so that it matches the empty strings the cases use for "no
        // focus, capture or hover".
        if (widget == nullptr)
            return "";
        if (widget == root)
            return "R";
        for (const auto& entry : widgets)
        {
            if (entry.second == widget)
                return entry.first;
        }
        // A pointer outside the tree yields "?", which no expectation uses, so such a widget shows
        // up as a mismatch rather than as a wrong name.
        return "?";
    }

    ~CTree()
    {
        // The host goes first, while the root it refers to still exists; only then may the tree
        // delete a root it kept.
        host.reset();
        if (ownership != 1)
            delete root;
    }
    // A copy would share the raw root pointer, and with ownership other than 1 both copies would
    // delete it.
    CTree(const CTree&) = delete;
    CTree& operator=(const CTree&) = delete;

    // widgets.at throws std::out_of_range for an unknown name, so a misspelt widget in a Focus or
    // Unfocus step fails loudly.
    CLightWidget* Widget(const std::string& name) { return name == "R" ? root : widgets.at(name); }

    int ownership;

    // These pointers own nothing: the root owns its children, and the host or the tree owns the
    // root as the constructor set up.
    CRecordingLightWidget* root = nullptr;
    CRecordingLightWidget* a = nullptr;
    CRecordingLightWidget* b = nullptr;
    CRecordingLightWidget* c = nullptr;
    CRecordingLightWidget* d = nullptr;
    std::map<std::string, CRecordingLightWidget*> widgets;
    std::unique_ptr<CLightWidgetAdapter> host;
};

// A key window holding the recording view and, once a test makes it, the host. Points of the
// scripts are in host coordinates.
class LightWidgetHostInputTest : public HeadlessWindowTest
{
protected:
    // The content rectangle is 200 x 120 at (100, 100) of the screen, the geometry that
    // kContentHeight and Base rely on.
    LightWidgetHostInputTest() : HeadlessWindowTest({{100, 100}, {200, kContentHeight}}) {}

    void SetUp() override
    {
        // The base fixture builds the window first; the behind view is then added over the whole
        // content so that input passed on by the host reaches a recorder.
        HeadlessWindowTest::SetUp();
        m_behind = AddBehindView(m_content, {{0, 0}, {200, kContentHeight}});
        // The pointer is parked at (900, 800), away from the window, so no widget starts out
        // hovered.
        Platform::Headless::MoveMouse(CGPoint{900, 800}, Delivery::Now);
        // Anything logged while the window and view were set up is dropped, so each log starts
        // with the test's own input.
        RecordLog().clear();
    }
    void TearDown() override
    {
        // The log is also cleared after the window is torn down, so nothing recorded during
        // teardown carries into the next test.
        HeadlessWindowTest::TearDown();
        RecordLog().clear();
    }

    // A host point in the window's base coordinates (origin at the bottom left).
    static CGPoint Base(double x, double y) { return CGPoint{kHostX + x, kContentHeight - 1 - (kHostY + y)}; }

    // ASSERT_TRUE in a helper returns only from the helper, so a test calling MakeHost goes on
    // even when the view could not be created.
    void MakeHost(CTree& tree) { ASSERT_TRUE(tree.host->CreateCustomView(m_behind)); }

    // No queued input, the pointer far from the window, no first responder.
    void StartAfresh()
    {
        // Events still queued from an earlier case are discarded so they cannot arrive during this
        // one.
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::MoveMouse(CGPoint{900, 800}, Delivery::Now);
        // A nil first responder leaves no view holding the keyboard focus, so focus cases start
        // with the native view unfocused.
        Send<BOOL, id>(m_window, S("makeFirstResponder:"), nil);
    }

    // A lone release goes to the host's view (to none once the host went).
    void Run(const InputStep& step, CTree& tree)
    {
        // Focus and Unfocus steps call SetFocus on the named light widget directly; every other
        // kind becomes injected native input.
        if (step.kind == InputStep::Kind::Focus || step.kind == InputStep::Kind::Unfocus)
        {
            tree.Widget(step.widget)->SetFocus(step.kind == InputStep::Kind::Focus);
            return;
        }
        // Once the host has been reset there is no view, and nil tells InjectStep that a lone
        // release has no target.
        const id hostView = tree.host != nullptr ? static_cast<id>(tree.host->GetNativeHandle()) : nil;
        // Base turns the step's host point into window base coordinates before injection.
        InjectStep(m_window, step, Base(step.x, step.y), hostView);
    }

    id m_behind = nullptr;
};

// ---- routing

TEST_F(LightWidgetHostInputTest, NativeInputReachesTheLightWidgetsInTheirOwnCoordinates)
{
    struct Case
    {
        const char* what;
        std::vector<InputStep> steps;
        Log expected;
        // After the script: the focus widget, the capture widget, the hover widget ("" none).
        std::string focus, capture, hover;
        // When set, prepare runs before MakeHost, so the tree is changed before the native view
        // exists.
        std::function<void(CTree&)> prepare = nullptr;
    };
    // Logged points are in each widget's own coordinates: host (61, 15) is B's (11, 5) since B
    // starts at (50, 10), and (115, 25) is D's (5, 5) after subtracting C's (100, 10) and D's (10,
    // 10).
    const Case cases[] = {
        {"press on A, drag out of it and release over B",
         {MoveTo(15, 15), Press(15, 15), Drag(30, 15), Drag(60, 15), Release(60, 15), MoveTo(61, 15)},
         {"A Enter 5,5 -", "A Move 5,5 -", "A LeftButtonDown 5,5 L", "A FocusGained", "A Drag 20,5 L", "A Drag 50,5 L",
          "A Leave 50,5", "A LeftButtonUp 50,5 -", "A LeftClick 50,5 -", "B Enter 11,5 -"},
         "A",
         "",
         "B"},
        {"the right button released during a left drag keeps the capture",
         {MoveTo(15, 15), Press(15, 15), Drag(20, 15), RightPress(60, 15), RightRelease(60, 15), Drag(62, 15)},
         {"A Enter 5,5 -", "A Move 5,5 -", "A LeftButtonDown 5,5 L", "A FocusGained", "A Drag 10,5 L",
          "A RightButtonDown 50,5 L", "A FocusGained", "A RightButtonUp 50,5 L", "A RightClick 50,5 L", "A Drag 52,5 L",
          "A Leave 52,5"},
         "A",
         "A",
         ""},
        {"a point on a child's left edge is its parent's, one pixel right of it the child's",
         {Press(50, 15), Release(50, 15), Press(51, 15), Release(51, 15)},
         {"R LeftButtonDown 50,15 L", "R FocusGained", "R LeftButtonUp 50,15 -", "R LeftClick 50,15 -",
          "B LeftButtonDown 1,5 L", "R FocusLost", "B FocusGained", "B LeftButtonUp 1,5 -", "B LeftClick 1,5 -"},
         "B",
         "",
         ""},
        {"the top edge is outside, the far corner inside",
         {Press(20, 10), Release(20, 10), Press(49, 39), Release(49, 39)},
         {"R LeftButtonDown 20,10 L", "R FocusGained", "R LeftButtonUp 20,10 -", "R LeftClick 20,10 -",
          "A LeftButtonDown 39,29 L", "R FocusLost", "A FocusGained", "A LeftButtonUp 39,29 -", "A LeftClick 39,29 -"},
         "A",
         "",
         ""},
        {"moving from A to B leaves A before entering B; leaving the host leaves B",
         {MoveTo(15, 15), MoveTo(20, 16), MoveTo(60, 15), MoveTo(61, 15), MoveTo(170, 15)},
         {"A Enter 5,5 -", "A Move 5,5 -", "A Move 10,6 -", "A Leave", "B Enter 10,5 -", "B Move 11,5 -", "B Leave"},
         "",
         "",
         ""},
        {"a press focuses the pressed widget and the old focus hears of its loss first",
         {Press(15, 15), Release(15, 15), RightPress(60, 15), RightRelease(60, 15)},
         {"A LeftButtonDown 5,5 L", "A FocusGained", "A LeftButtonUp 5,5 -", "A LeftClick 5,5 -",
          "B RightButtonDown 10,5 -", "A FocusLost", "B FocusGained", "B RightButtonUp 10,5 -", "B RightClick 10,5 -"},
         "B",
         "",
         ""},
        {"the wheel goes to the focus widget wherever the pointer is",
         {Press(15, 15), Release(15, 15), Wheel(60, 15, -1.2), Wheel(115, 25, 2)},
         {"A LeftButtonDown 5,5 L", "A FocusGained", "A LeftButtonUp 5,5 -", "A LeftClick 5,5 -", "A Wheel -1",
          "A Wheel 2"},
         "A",
         "",
         ""},
        {"the wheel is dropped without a focus widget", {Wheel(15, 15, 1), Wheel(115, 25, -1)}, {}, "", "", ""},
        {"SetFocus while the native view lacks the focus asks the view, which reports it",
         {Focus("A"), Focus("B"), Focus("B")},
         {"A FocusGained", "A FocusLost", "B FocusGained", "B FocusGained"},
         "B",
         "",
         ""},
        {"the native view losing the focus takes it from the focus widget",
         {Press(15, 15), Release(15, 15), NativeUnfocus(), Key(NSEventTypeKeyDown, u'a')},
         {"A LeftButtonDown 5,5 L", "A FocusGained", "A LeftButtonUp 5,5 -", "A LeftClick 5,5 -", "A FocusLost"},
         "",
         "",
         ""},
        {"a light widget giving up the focus makes the native view give it up",
         {Focus("D"), Unfocus("D"), Key(NSEventTypeKeyDown, u'a')},
         {"D FocusGained", "D FocusLost"},
         "",
         "",
         ""},
        {"keys go to the focus widget when it wants them, else to the native handling",
         {Focus("B"), Key(NSEventTypeKeyDown, u'a'), Key(NSEventTypeKeyUp, u'a'), Key(NSEventTypeKeyDown, u'\r'),
          Flags(NSEventModifierFlagShift), Flags(0)},
         {"B FocusGained", "B KeyDown 0", "B KeyUp 0", "behind keyDown:", "B KeyDown 5",
          "behind flagsChanged:", "B KeyUp 5", "behind flagsChanged:"},
         "B",
         "",
         ""},
        {"a double click: the second press captures nothing and its release gives no click",
         {Press(15, 15), Release(15, 15), Press(15, 15, 2), Release(15, 15, 2)},
         {"A LeftButtonDown 5,5 L", "A FocusGained", "A LeftButtonUp 5,5 -", "A LeftClick 5,5 -",
          "A LeftButtonUp 5,5 -", "A LeftDoubleClick 5,5 -"},
         "A",
         "",
         ""},
        {"a release without capture reaches the widget under the pointer without a click",
         {LoneRelease(60, 15)},
         {"B LeftButtonUp 10,5 -"},
         "",
         "",
         ""},
        {"a nested widget gets the point in its own coordinates",
         {MoveTo(115, 25), Press(115, 25), Drag(105, 45), Release(105, 45)},
         {"D Enter 5,5 -", "D Move 5,5 -", "D LeftButtonDown 5,5 L", "D FocusGained", "D Drag -5,25 L", "D Leave -5,25",
          "D LeftButtonUp -5,25 -", "D LeftClick -5,25 -"},
         "D",
         "",
         ""},
        {"a disabled widget passes the mouse to its children and to what lies below it",
         {Press(115, 25), Release(115, 25), Press(140, 50), Release(140, 50)},
         {"D LeftButtonDown 5,5 L", "D FocusGained", "D LeftButtonUp 5,5 -", "D LeftClick 5,5 -",
          "R LeftButtonDown 140,50 L", "D FocusLost", "R FocusGained", "R LeftButtonUp 140,50 -",
          "R LeftClick 140,50 -"},
         "R",
         "",
         "",
         [](CTree& tree) { tree.c->SetEnabled(false); }},
        {"where no light widget takes the pointer the click goes behind the host",
         {Press(5, 5), Release(5, 5), Press(15, 15), Release(15, 15)},
         {"behind mouseDown:", "behind mouseUp:", "A LeftButtonDown 5,5 L", "A FocusGained", "A LeftButtonUp 5,5 -",
          "A LeftClick 5,5 -"},
         "A",
         "",
         "",
         [](CTree& tree) { tree.root->SetMouseSensitive(false); }},
        {"the topmost of overlapping siblings takes the point",
         {Press(45, 15), Release(45, 15)},
         {"B LeftButtonDown 5,5 L", "B FocusGained", "B LeftButtonUp 5,5 -", "B LeftClick 5,5 -"},
         "B",
         "",
         "",
         [](CTree& tree) { tree.b->SetPosition(C2DPoint(40, 10)); }},
    };
    // Every case gets a new tree and host; StartAfresh runs before the tree is built so that an
    // earlier case's events and first responder cannot reach it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartAfresh();
        CTree tree;
        if (c.prepare)
            c.prepare(tree);
        MakeHost(tree);
        // Clearing after MakeHost keeps whatever creating the view logged out of the expected
        // lists.
        RecordLog().clear();

        for (const InputStep& step : c.steps)
            Run(step, tree);
        EXPECT_EQ(c.expected, RecordLog());
        EXPECT_EQ(c.focus, tree.Name(tree.host->GetInputManager().GetFocus()));
        // The native view holds the keyboard focus exactly while a light widget has it.
        EXPECT_EQ(!c.focus.empty(), tree.host->HasFocus());
        EXPECT_EQ(c.capture, tree.Name(tree.host->GetInputManager().GetCapture()));
        // The cast assumes the host's mouse target is a CLightWidgetAdapter::CMouseTarget, the
        // only way to reach GetHoverWidget.
        EXPECT_EQ(
            c.hover,
            tree.Name(static_cast<CLightWidgetAdapter::CMouseTarget&>(tree.host->GetMouseTarget()).GetHoverWidget()));
        // The log is cleared per case because TearDown clears it only once the whole test is over.
        RecordLog().clear();
    }
}

// ---- focus

TEST_F(LightWidgetHostInputTest, AFocusAskedForBeforeTheViewHasItReachesTheWidgetWhenTheViewReportsIt)
{
    CTree tree;
    // The widget asks for the focus before MakeHost, so no native view exists yet.
    tree.a->SetFocus(true);
    EXPECT_EQ(tree.a, tree.host->GetInputManager().GetFocus()) << "recorded at once";
    EXPECT_EQ(Log{}, RecordLog()) << "no view yet, nothing reported";
    MakeHost(tree);
    EXPECT_EQ(Log{}, RecordLog());

    // The host's SetFocus(true) stands for the view getting the keyboard focus; only then is the
    // focus already held by A reported to it.
    tree.host->SetFocus(true);
    EXPECT_EQ(Log{"A FocusGained"}, RecordLog());
    EXPECT_TRUE(tree.a->HasFocus());
}

TEST_F(LightWidgetHostInputTest, AFocusHandedOnByTheWidgetLosingItIsNotOverriddenAfterwards)
{
    CTree tree;
    MakeHost(tree);
    // A is given the focus before its hook is set, so A's first FocusGained does not trigger a
    // handover.
    tree.a->SetFocus(true);
    // A hands the focus to C while it hears that B takes it: B, the focus widget for that
    // moment, loses it again, and C keeps it.
    tree.a->targets.after = [&tree](const std::string& what) {
        if (what == "FocusLost")
            tree.c->SetFocus(true);
    };
    RecordLog().clear();
    // A hears FocusLost first and its hook moves the focus to C; B, the focus widget at that
    // moment, hears FocusLost instead of FocusGained, and C ends as the focus widget.
    tree.b->SetFocus(true);
    EXPECT_EQ((Log{"A FocusLost", "B FocusLost", "C FocusGained"}), RecordLog());
    EXPECT_EQ(tree.c, tree.host->GetInputManager().GetFocus());
}

// ---- light widgets leaving the tree in the middle of a gesture

TEST_F(LightWidgetHostInputTest, AWidgetLeavingTheTreeMidGestureGetsNoFurtherInput)
{
    // The gesture: the pointer over D, a press on it, a drag; D is then the hover, the capture
    // and the focus widget. Something leaves; the gesture goes on.
    const std::vector<InputStep> before = {MoveTo(115, 25), Press(115, 25), Drag(116, 26)};
    // The drag and release check the capture, the move checks the hover, and the wheel and the key
    // check the focus.
    const std::vector<InputStep> after = {Drag(117, 27), Release(117, 27), MoveTo(118, 28), Wheel(118, 28, 1),
                                          Key(NSEventTypeKeyDown, u'a')};
    struct Case
    {
        const char* what;
        std::function<void(CTree&)> leave;
        Log expected;                      // from the departure on
        std::string focus, capture, hover; // right after the departure
    };
    const Case cases[] = {
        {"D removed",
         [](CTree& t) {
             // RemoveChild reports the departure, so D hears Leave and FocusLost before it is
             // deleted; the release then goes to C at (117, 27) minus C's (100, 10), which is (17,
             // 17).
             t.c->RemoveChild(t.d);
             delete t.d;
         },
         {"D Leave", "D FocusLost", "C LeftButtonUp 17,17 -", "C Enter 18,18 -"},
         "",
         "",
         ""},
        {"D destroyed",
         [](CTree& t) { delete t.d; },
         {"C LeftButtonUp 17,17 -", "C Enter 18,18 -", "behind keyDown:"},
         "",
         "",
         ""},
        {"D's parent removed",
         [](CTree& t) {
             // With C gone there is nothing between the pointer and the root, which lies at (0,
             // 0), so the root gets the host point (117, 27) unchanged.
             t.root->RemoveChild(t.c);
             delete t.c;
         },
         {"D Leave", "D FocusLost", "R LeftButtonUp 117,27 -", "R Enter 118,28 -"},
         "",
         "",
         ""},
        {"D's parent destroyed",
         [](CTree& t) { delete t.c; },
         {"R LeftButtonUp 117,27 -", "R Enter 118,28 -", "behind keyDown:"},
         "",
         "",
         ""},
        {"every child of the root released",
         [](CTree& t) { t.root->RemoveAllChildren(); },
         {"R LeftButtonUp 117,27 -", "R Enter 118,28 -", "behind keyDown:"},
         "",
         "",
         ""},
        {"the focus widget alone removed",
         [](CTree& t) {
             // B takes the focus from D first, so D keeps only the capture and the hover; after B
             // leaves, D still gets the drag, the release and the click, but no widget is left to
             // take the focus.
             t.b->SetFocus(true);
             t.root->RemoveChild(t.b);
             delete t.b;
         },
         {"D FocusLost", "B FocusGained", "B FocusLost", "D Drag 7,7 L", "D LeftButtonUp 7,7 -", "D LeftClick 7,7 -",
          "D Move 8,8 -"},
         "",
         "D",
         "D"},
        {"the focus widget alone destroyed",
         [](CTree& t) {
             // Deleting B without RemoveChild tells it nothing, so its FocusLost never appears,
             // and the key goes behind the host.
             t.b->SetFocus(true);
             delete t.b;
         },
         {"D FocusLost", "B FocusGained", "D Drag 7,7 L", "D LeftButtonUp 7,7 -", "D LeftClick 7,7 -", "D Move 8,8 -",
          "behind keyDown:"},
         "",
         "D",
         "D"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartAfresh();
        CTree tree;
        MakeHost(tree);
        for (const InputStep& step : before)
            Run(step, tree);
        // The log is cleared after the shared gesture, so each expected list starts at the
        // departure.
        RecordLog().clear();

        c.leave(tree);
        CLightWidgetAdapter::CInputManager& manager = tree.host->GetInputManager();
        auto& mouse = static_cast<CLightWidgetAdapter::CMouseTarget&>(tree.host->GetMouseTarget());
        // These three are read right after the departure and before any further input, so they
        // show what the departure itself dropped.
        EXPECT_EQ(c.focus, tree.Name(manager.GetFocus()));
        EXPECT_EQ(c.capture, tree.Name(manager.GetCapture()));
        EXPECT_EQ(c.hover, tree.Name(mouse.GetHoverWidget()));
        for (const InputStep& step : after)
            Run(step, tree);
        EXPECT_EQ(c.expected, RecordLog());
        RecordLog().clear();
    }
}

// A hovered, focused widget taken out whole (itself, or its parent) hears that the pointer and
// the focus left it; added back it starts afresh: the next move over it enters it once.
TEST_F(LightWidgetHostInputTest, AWidgetRemovedWholeLosesPointerAndFocusAndIsEnteredAfreshWhenBack)
{
    struct Case
    {
        const char* what;
        const char* hovered; // over it, at (115, 25) of the host
        const char* removed;
        Log expected;
    };
    const Case cases[] = {
        {"the widget itself",
         "D",
         "D",
         {"D Enter 5,5 -", "D Move 5,5 -", "D FocusGained", "removed", "D Leave", "D FocusLost", "added back",
          "D Enter 6,6 -", "D Leave"}},
        {"its parent",
         "D",
         "C",
         {"D Enter 5,5 -", "D Move 5,5 -", "D FocusGained", "removed", "D Leave", "D FocusLost", "added back",
          "D Enter 6,6 -", "D Leave"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartAfresh();
        CTree tree;
        MakeHost(tree);
        RecordLog().clear();
        CLightWidget* hovered = tree.Widget(c.hovered);
        CLightWidget* removed = tree.Widget(c.removed);
        ILightWidget* parent = removed->GetParent();
        // The pointer moves to (115, 25) of the host, which is D's (5, 5) and lies inside C as
        // well.
        Run(MoveTo(115, 25), tree);
        Run(Focus(c.hovered), tree);
        ASSERT_TRUE(hovered->IsMouseOver());
        ASSERT_TRUE(tree.host->HasFocus());

        RecordLog().push_back("removed");
        // RemoveChild returns the ownership it held, so AddChild can hand the same ownership back
        // below.
        const int ownership = parent->RemoveChild(removed);
        auto& mouse = static_cast<CLightWidgetAdapter::CMouseTarget&>(tree.host->GetMouseTarget());
        EXPECT_EQ(nullptr, mouse.GetHoverWidget());
        EXPECT_EQ(nullptr, tree.host->GetInputManager().GetFocus());
        EXPECT_EQ(nullptr, tree.host->GetInputManager().GetCapture());
        EXPECT_FALSE(tree.host->HasFocus()) << "the view keeps no focus for a tree without a focus widget";
        EXPECT_FALSE(hovered->IsMouseOver());
        // The state returns to kNormal, so neither the hover nor the focus state survives the
        // removal.
        EXPECT_EQ(IWidgetBase::kNormal, hovered->GetStateValue().GetValue());

        RecordLog().push_back("added back");
        parent->AddChild(removed, ownership);
        // The first move after the widget comes back enters it again at D's (6, 6), and leaving
        // the host then leaves it.
        Run(MoveTo(116, 26), tree);
        Run(MoveTo(170, 15), tree);
        EXPECT_EQ(c.expected, RecordLog());
        RecordLog().clear();
    }
}

TEST_F(LightWidgetHostInputTest, TheHoverWidgetLeavingBetweenMovesIsNotLeftAgain)
{
    for (bool destroyed : {false, true})
    {
        SCOPED_TRACE(destroyed ? "destroyed" : "removed");
        CTree tree;
        MakeHost(tree);
        // The pointer now rests over B, which becomes the hover widget.
        Run(MoveTo(60, 15), tree);
        if (destroyed)
        {
            delete tree.b;
        }
        else
        {
            tree.root->RemoveChild(tree.b);
            delete tree.b;
        }
        RecordLog().clear();
        Run(MoveTo(61, 15), tree);
        // Only the root is entered at its (61, 15); no Leave is sent to the B that is gone.
        EXPECT_EQ(Log{"R Enter 61,15 -"}, RecordLog());
        Run(MoveTo(170, 15), tree);
        RecordLog().clear();
    }
}

TEST_F(LightWidgetHostInputTest, AWidgetThatLeavesWhileItIsHandedAnEventGetsNoMoreOfIt)
{
    {
        SCOPED_TRACE("B destroyed by the leave of A, which the pointer left for B");
        CTree tree;
        MakeHost(tree);
        Run(MoveTo(15, 15), tree);
        // The hook deletes B while A is told the pointer left it for B, so B is never entered and
        // no hover widget remains.
        tree.a->targets.after = [&tree](const std::string& what) {
            if (what == "Leave")
                delete tree.b;
        };
        RecordLog().clear();
        Run(MoveTo(60, 15), tree);
        EXPECT_EQ(Log{"A Leave"}, RecordLog());
        EXPECT_EQ(nullptr,
                  static_cast<CLightWidgetAdapter::CMouseTarget&>(tree.host->GetMouseTarget()).GetHoverWidget());
    }
    {
        SCOPED_TRACE("A removed from the tree by its own release gets no click, only the loss of its focus");
        CTree tree;
        MakeHost(tree);
        // The hook runs after A logs its release, so A leaves the tree before any click could be
        // sent to it.
        tree.a->targets.after = [&tree](const std::string& what) {
            if (what == "LeftButtonUp")
                tree.root->RemoveChild(tree.a);
        };
        Run(Press(15, 15), tree);
        RecordLog().clear();
        Run(Release(15, 15), tree);
        EXPECT_EQ((Log{"A LeftButtonUp 5,5 -", "A FocusLost"}), RecordLog());
        EXPECT_EQ(nullptr, tree.host->GetInputManager().GetCapture());
        // Once removed, A is no longer in the root's tree, so the block deletes it itself.
        delete tree.a;
    }
    {
        SCOPED_TRACE("the capture widget removed by its own enter during a drag is left at once");
        CTree tree;
        MakeHost(tree);
        // The press comes with no earlier move, so A is captured but not yet hovered.
        Run(Press(15, 15), tree);
        tree.a->targets.after = [&tree](const std::string& what) {
            if (what == "Enter")
                tree.root->RemoveChild(tree.a);
        };
        RecordLog().clear();
        // The drag first enters A at (6, 6) with the left button down; the hook removes A at once,
        // so A hears Leave and FocusLost and no Drag.
        Run(Drag(16, 16), tree);
        EXPECT_EQ((Log{"A Enter 6,6 L", "A Leave", "A FocusLost"}), RecordLog()) << "no drag once it left";
        delete tree.a;
    }
}

TEST_F(LightWidgetHostInputTest, TheHostGoingAwayMidGestureLeavesNothingBehind)
{
    {
        SCOPED_TRACE("an owned root goes with the host");
        auto tree = std::make_unique<CTree>();
        MakeHost(*tree);
        for (const InputStep& step : {MoveTo(115, 25), Press(115, 25), Drag(116, 26)})
            Run(step, *tree);
        RecordLog().clear();
        // The owned root, and with it the tree, is deleted together with the host here.
        tree->host.reset();
        for (const InputStep& step : {Drag(117, 27), Release(117, 27), MoveTo(118, 28), Wheel(118, 28, 1)})
            Run(step, *tree);
        // With the view gone, only the wheel reaches a recorder, the behind view; the drag,
        // release and move produce no entry.
        EXPECT_EQ((Log{"behind scrollWheel:"}), RecordLog()) << "the view went with the host";
    }
    {
        SCOPED_TRACE("a borrowed root is detached and can be hosted again");
        // Ownership 0 leaves the root to the tree, so it outlives the host.
        CTree tree(0);
        MakeHost(tree);
        for (const InputStep& step : {MoveTo(15, 15), Press(15, 15)})
            Run(step, tree);
        RecordLog().clear();
        tree.host.reset();
        ILightWidget* root = tree.root;
        // After the reset the root keeps no host and no input manager, so the SetFocus and
        // Invalidate below must reach nobody.
        EXPECT_EQ(nullptr, root->GetHostWidget());
        EXPECT_EQ(nullptr, root->GetInputManager());
        EXPECT_EQ(nullptr, tree.a->GetInputManager());
        EXPECT_FALSE(tree.a->IsReallyVisible());
        tree.a->SetFocus(true);
        tree.a->Invalidate();
        EXPECT_EQ(Log{}, RecordLog());

        // The new adapter is declared after the tree, so it is destroyed first and never outlives
        // the root it borrows.
        CLightWidgetAdapter again(root, 0);
        again.SetPosition(C2DPoint(int(kHostX), int(kHostY)));
        ASSERT_TRUE(again.CreateCustomView(m_behind));
        // The release of the press whose view went is nobody's.
        for (const InputStep& step : {Release(15, 15), Press(60, 15), Release(60, 15)})
            Run(step, tree);
        // The first release logs nothing, because its press belonged to the view that is gone.
        EXPECT_EQ((Log{"B LeftButtonDown 10,5 L", "B FocusGained", "B LeftButtonUp 10,5 -", "B LeftClick 10,5 -"}),
                  RecordLog());
    }
}

// ---- the search a press makes

// A recording widget that counts the hit tests asked of it: a search of the tree for a point
// inside it asks it once, since it has no child.
class CCountingLightWidget : public CRecordingLightWidget
{
public:
    using CRecordingLightWidget::CRecordingLightWidget;
    // HitTest is const, so the counter it raises is declared mutable.
    bool HitTest(const C2DPoint& point) const override
    {
        ++hitTests;
        return CRecordingLightWidget::HitTest(point);
    }

    mutable int hitTests = 0;
};

// E: a counting widget at C's (30, 30), 15 x 15 (the host's 130..145, 40..55), owned by C.
CCountingLightWidget* AddCounting(CTree& tree)
{
    // E sits at C's (30, 30); adding C's (100, 10) places it at the host's (130, 40) to (145, 55).
    auto* e = new CCountingLightWidget("E", C2DRectangle(30, 30, 15, 15));
    tree.c->AddChild(e, 1);
    // E is recorded under its name so that Name and Widget can find it.
    tree.widgets["E"] = e;
    return e;
}

TEST_F(LightWidgetHostInputTest, ANativePressSearchesTheTreeOnce)
{
    struct Case
    {
        const char* what;
        std::vector<InputStep> before;
        InputStep press;
        Log expected;
    };
    // The pointer is over the widget before each press: its arrival is a search of its own.
    const Case cases[] = {
        {"a left press", {MoveTo(135, 45)}, Press(135, 45), {"E LeftButtonDown 5,5 L", "E FocusGained"}},
        {"a right press", {MoveTo(135, 45)}, RightPress(135, 45), {"E RightButtonDown 5,5 -", "E FocusGained"}},
        {"a press after one elsewhere",
         {Press(15, 15), Release(15, 15), MoveTo(136, 46)},
         Press(136, 46),
         {"E LeftButtonDown 6,6 L", "A FocusLost", "E FocusGained"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartAfresh();
        CTree tree;
        CCountingLightWidget* e = AddCounting(tree);
        MakeHost(tree);
        for (const InputStep& step : c.before)
            Run(step, tree);
        RecordLog().clear();
        // The count is reset after the moves, since each move makes a search of its own.
        e->hitTests = 0;

        Run(c.press, tree);
        EXPECT_EQ(c.expected, RecordLog());
        // Exactly one hit test of E for each press: the search for the press does not test E a
        // second time.
        EXPECT_EQ(1, e->hitTests) << "searches of the tree for the press";
        RecordLog().clear();
    }
}

// The hit test's answer is kept for the press at its point only while the tree cannot have
// outgrown it; otherwise the press searches afresh and reaches what lies there now.
TEST_F(LightWidgetHostInputTest, APressTakesNoHitTestAnswerTheTreeHasOutgrown)
{
    struct Case
    {
        const char* what;
        std::function<void(CTree&, CCountingLightWidget&)> between;
        C2DPoint press;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing in between", nullptr, C2DPoint(135, 45), "E LeftButtonDown 5,5 -"},
        {"a press at another point", nullptr, C2DPoint(15, 15), "A LeftButtonDown 5,5 -"},
        {"the widget removed", [](CTree& tree, CCountingLightWidget& e) { tree.c->RemoveChild(&e); }, C2DPoint(135, 45),
         "C LeftButtonDown 35,35 -"},
        {"the widget hidden", [](CTree&, CCountingLightWidget& e) { e.Show(false); }, C2DPoint(135, 45),
         "C LeftButtonDown 35,35 -"},
        {"the widget moved away", [](CTree&, CCountingLightWidget& e) { e.SetPosition(C2DPoint(0, 0)); },
         C2DPoint(135, 45), "C LeftButtonDown 35,35 -"},
        // A change of sensitivity draws nothing: only the move drops the answer.
        {"a move, then the widget made insensitive",
         [](CTree& tree, CCountingLightWidget& e) {
             // A move sent straight to the mouse target drops the kept answer, so the insensitive
             // E is searched past and C gets (135, 45) minus C's (100, 10), which is (35, 35).
             Tavro::Test::CPlainMouseEvent move(C2DPoint(15, 15));
             tree.host->GetMouseTarget().OnMouseMove(move);
             e.SetMouseSensitive(false);
         },
         C2DPoint(135, 45), "C LeftButtonDown 35,35 -"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartAfresh();
        CTree tree;
        CCountingLightWidget* e = AddCounting(tree);
        MakeHost(tree);
        // This hit test leaves an answer that the press at the same point may reuse if nothing
        // changed in between.
        ASSERT_TRUE(tree.host->HitTestPoint(C2DPoint(135, 45)));
        if (c.between)
            c.between(tree, *e);
        RecordLog().clear();

        Tavro::Test::CPlainMouseEvent press(c.press);
        // The press goes straight to the host's mouse target with a plain event, so no button is
        // reported down and the log shows "-".
        tree.host->GetMouseTarget().OnLeftButtonDown(press);
        ASSERT_FALSE(RecordLog().empty());
        EXPECT_EQ(c.expected, RecordLog().front());
        // An E removed by its case is owned by no parent, so the test deletes it; otherwise C
        // deletes it with the tree.
        if (!e->GetParent())
            delete e;
        RecordLog().clear();
    }
}

// ---- cursor

TEST_F(LightWidgetHostInputTest, TheCursorIsThatOfTheWidgetUnderThePointerOneMoveLate)
{
    CTree tree;
    std::unique_ptr<ICursor> hand(CResourcesManager::CreateCursor(1));
    std::unique_ptr<ICursor> crosshair(CResourcesManager::CreateCursor(2));
    tree.a->SetCursor(crosshair.get());
    tree.b->SetCursor(hand.get());
    // The root has no cursor, so moves over it leave the host with none.
    tree.root->SetCursor(nullptr);
    MakeHost(tree);
    id arrow = static_cast<id>(OSXGUIUtils::GetSystemCursor(0));
    id handCursor = static_cast<id>(OSXGUIUtils::GetSystemCursor(1));
    id crosshairCursor = static_cast<id>(OSXGUIUtils::GetSystemCursor(2));

    struct Move
    {
        const char* what;
        double x, y;
        std::string hoverCursor; // the host's GetCursor afterwards: "hand", "crosshair", "none"
        id shown;                // the cursor set by the move
    };
    // Each move shows the cursor its previous move found: moving into A shows the arrow, and only
    // the next move within A shows A's crosshair.
    const Move moves[] = {
        {"into A", 15, 15, "crosshair", arrow},
        {"within A", 16, 15, "crosshair", crosshairCursor},
        {"onto B", 60, 15, "hand", crosshairCursor},
        {"within B", 61, 15, "hand", handCursor},
        {"onto the root, which has no cursor", 95, 50, "none", handCursor},
        {"within the root", 96, 50, "none", arrow},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.what);
        Run(MoveTo(move.x, move.y), tree);
        ICursor* cursor = tree.host->GetCursor();
        const id native = cursor != nullptr ? static_cast<id>(cursor->GetNativeHandle()) : nil;
        // The host's cursor is compared by its native handle, mapped to the names the table uses.
        EXPECT_EQ(move.hoverCursor, native == handCursor        ? "hand"
                                    : native == crosshairCursor ? "crosshair"
                                    : native == nil             ? "none"
                                                                : "other");
        EXPECT_EQ(move.shown, Platform::Headless::CurrentCursor());
    }

    // The host keeps no cursor of its own: it hands one to the root.
    tree.host->SetCursor(hand.get());
    ASSERT_NE(nullptr, tree.root->GetCursor());
    EXPECT_EQ(handCursor, static_cast<id>(tree.root->GetCursor()->GetNativeHandle()));
    EXPECT_EQ(tree.root->GetCursor(), tree.host->GetCursor());
    Run(MoveTo(170, 15), tree);
    // Once the pointer is past the host's 160 x 100 root, the host reports no cursor.
    EXPECT_EQ(nullptr, tree.host->GetCursor()) << "over no light widget";
}

} // namespace
