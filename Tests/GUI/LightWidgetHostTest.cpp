// The light-widget host itself: the search for the light widget under a point, the links
// between the host and its root (attachment, size and enabled state both ways, mouse
// sensitivity, what the host hands to the root), and the tree painted into a window, checked
// against a golden picture.
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetHostFakes.h"

#include "Support/GoldenImage.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/Graphics/CColorDrawer.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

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
using Tavro::Graphics::CColorDrawer;
using Tavro::Graphics::CRGBColor;

namespace {

using Log = std::vector<std::string>;

// ---- the search

// The root (100 x 80) holds P (10, 10, 40 x 30) with Q at its (5, 5), 10 x 10, then S (60, 10,
// 30 x 30) and, after it, T (70, 20, 20 x 20) over part of S. The root is attached to a
// recording host; nothing else is native.
struct CSearchTree
{
    CSearchTree()
        : root("R", C2DRectangle(0, 0, 100, 80)),
          p("P", C2DRectangle(10, 10, 40, 30)),
          q("Q", C2DRectangle(5, 5, 10, 10)),
          s("S", C2DRectangle(60, 10, 30, 30)),
          t("T", C2DRectangle(70, 20, 20, 20))
    {
        root.AttachToHost(&host, nullptr);
        p.AddChild(&q, 0);
        root.AddChild(&p, 0);
        root.AddChild(&s, 0);
        root.AddChild(&t, 0);
    }
    ~CSearchTree()
    {
        p.RemoveAllChildren();
        root.RemoveAllChildren();
    }

    std::string Find(C2DPoint point)
    {
        const ILightWidget* found = FindLightWidgetAt(root, point);
        return found == nullptr ? "-"
               : found == &root ? "R"
               : found == &p    ? "P"
               : found == &q    ? "Q"
               : found == &s    ? "S"
               : found == &t    ? "T"
                                : "?";
    }

    Tavro::Test::CRecordingHost host;
    CRecordingLightWidget root, p, q, s, t;
};

TEST(LightWidgetHostSearch, FindsTheDeepestTopmostWidgetThatTakesThePointInsideStrictEdges)
{
    struct Case
    {
        const char* what;
        C2DPoint point;
        std::string expected;
        std::function<void(CSearchTree&)> change = nullptr;
    };
    const Case cases[] = {
        {"the root itself", C2DPoint(5, 5), "R"},
        {"a child", C2DPoint(12, 12), "P"},
        {"a grandchild", C2DPoint(20, 20), "Q"},
        {"a child's left edge belongs to its parent", C2DPoint(10, 20), "R"},
        {"one pixel right of it, the child", C2DPoint(11, 20), "P"},
        {"a child's top edge belongs to its parent", C2DPoint(20, 10), "R"},
        {"a grandchild's left edge belongs to its parent", C2DPoint(15, 20), "P"},
        {"the far corner pixel is inside", C2DPoint(49, 39), "P"},
        {"just past the far side is outside", C2DPoint(50, 20), "R"},
        {"the later of two overlapping siblings", C2DPoint(80, 30), "T"},
        {"the earlier one where the later is not", C2DPoint(65, 15), "S"},
        {"a point outside the root's drawer", C2DPoint(150, 5), "-"},
        {"a disabled child passes the point to its own child", C2DPoint(20, 20), "Q",
         [](CSearchTree& tree) { tree.p.SetEnabled(false); }},
        {"and takes none itself", C2DPoint(12, 12), "R", [](CSearchTree& tree) { tree.p.SetEnabled(false); }},
        {"an insensitive child passes the point to its own child", C2DPoint(20, 20), "Q",
         [](CSearchTree& tree) { tree.p.SetMouseSensitive(false); }},
        {"and takes none itself", C2DPoint(12, 12), "R", [](CSearchTree& tree) { tree.p.SetMouseSensitive(false); }},
        {"a hidden child hides its children too", C2DPoint(20, 20), "R", [](CSearchTree& tree) { tree.p.Show(false); }},
        {"a child whose drawer misses the point leaves it to the parent", C2DPoint(20, 20), "P",
         [](CSearchTree& tree) { tree.q.drawer.hitAnywhere = false; }},
        {"where the topmost sibling's drawer misses, the search goes on below", C2DPoint(80, 30), "S",
         [](CSearchTree& tree) { tree.t.drawer.hitAnywhere = false; }},
        {"an insensitive root takes nothing itself", C2DPoint(5, 5), "-",
         [](CSearchTree& tree) { tree.root.SetMouseSensitive(false); }},
        {"but its children still take the point", C2DPoint(12, 12), "P",
         [](CSearchTree& tree) { tree.root.SetMouseSensitive(false); }},
        {"a root whose host is hidden finds nothing", C2DPoint(12, 12), "-",
         [](CSearchTree& tree) { tree.host.reallyVisible = false; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + " at " + Text(c.point));
        CSearchTree tree;
        if (c.change)
            c.change(tree);
        EXPECT_EQ(c.expected, tree.Find(c.point));
    }

    // Detached: no host, nothing is really visible.
    CRecordingLightWidget lone("L", C2DRectangle(0, 0, 10, 10));
    EXPECT_EQ(nullptr, FindLightWidgetAt(lone, C2DPoint(5, 5)));
}

// ---- the host and its root

// A shown key window, content 120 x 80 at (100, 100).
class LightWidgetHostTest : public HeadlessWindowTest
{
protected:
    LightWidgetHostTest() : HeadlessWindowTest({{100, 100}, {120, 80}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        RecordLog().clear();
    }
    void TearDown() override
    {
        HeadlessWindowTest::TearDown();
        RecordLog().clear();
    }
};

TEST_F(LightWidgetHostTest, TheRootIsAttachedAndGivesTheHostItsSizeAndEnabledState)
{
    CRecordingLightWidget root("R", C2DRectangle(7, 9, 40, 30));
    root.SetEnabled(false);
    {
        CLightWidgetAdapter host(&root, 0);
        EXPECT_EQ(&host, root.GetHostWidget());
        EXPECT_EQ(&host.GetInputManager(), root.GetInputManager());
        EXPECT_EQ(&root, host.GetLightWidget());
        EXPECT_EQ(root.GetRecursiveGraphics(), host.GetGraphics());
        EXPECT_EQ("40x30", Text(host.GetSize()));
        EXPECT_FALSE(host.IsEnabled());
        EXPECT_EQ(static_cast<IWidgetEventsTarget*>(static_cast<CWidgetEventsTarget*>(&host)), &host.GetEventsTarget());

        // Before the view exists the host follows the root.
        root.drawer.SetSize(C2DSize(50, 20));
        EXPECT_EQ("50x20", Text(host.GetSize()));
        root.SetEnabled(true);
        EXPECT_TRUE(host.IsEnabled());

        // With the view, both ways: the view takes the drawer's size and the drawer the view's.
        ASSERT_TRUE(host.CreateCustomView(m_content));
        EXPECT_EQ("50x20", Text(host.GetSize()));
        root.drawer.SetSize(C2DSize(60, 25));
        EXPECT_EQ("60x25", Text(host.GetSize()));
        EXPECT_EQ("60x25", Text(host.GetFrameSize()));
        host.SetSize(C2DSize(30, 15));
        EXPECT_EQ("30x15", Text(root.drawer.GetSize()));
        root.SetEnabled(false);
        EXPECT_FALSE(host.IsEnabled());
        host.SetEnabled(true);
        EXPECT_TRUE(root.IsEnabled()) << "the view's enabled state reaches the root";
    }
    EXPECT_EQ(nullptr, root.GetHostWidget());
    EXPECT_EQ(nullptr, root.GetInputManager());
    // The host no longer listens.
    root.drawer.SetSize(C2DSize(10, 10));
    root.SetEnabled(false);
}

TEST_F(LightWidgetHostTest, TheHostTakesTheMouseOnlyWhereALightWidgetDoes)
{
    auto* root = new CRecordingLightWidget("R", C2DRectangle(0, 0, 60, 40));
    auto* child = new CRecordingLightWidget("A", C2DRectangle(10, 10, 20, 20));
    root->AddChild(child, 1);
    root->SetMouseSensitive(false);
    CLightWidgetAdapter host(root, 1);
    EXPECT_FALSE(host.HitTestPoint(C2DPoint(5, 5)));
    EXPECT_TRUE(host.HitTestPoint(C2DPoint(15, 15)));

    // Sensitivity set on the host goes to the root as well.
    host.SetMouseSensitive(true);
    EXPECT_TRUE(root->IsMouseSensitive());
    EXPECT_TRUE(host.HitTestPoint(C2DPoint(5, 5)));
    host.SetMouseSensitive(false);
    EXPECT_FALSE(root->IsMouseSensitive());
    EXPECT_FALSE(host.IsMouseSensitive());
    EXPECT_FALSE(host.HitTestPoint(C2DPoint(15, 15))) << "an insensitive host takes nothing";
}

TEST_F(LightWidgetHostTest, HoversAndModifierKeysThatNoNativeEventMakesAreRoutedAsWell)
{
    auto* root = new CRecordingLightWidget("R", C2DRectangle(0, 0, 60, 40));
    auto* a = new CRecordingLightWidget("A", C2DRectangle(10, 10, 20, 20));
    auto* b = new CRecordingLightWidget("B", C2DRectangle(30, 10, 20, 20));
    root->AddChild(a, 1);
    root->AddChild(b, 1);
    CLightWidgetAdapter host(root, 1);
    host.GetInputManager().SetCapture(b);
    host.GetInputManager().SetFocus(a);
    RecordLog().clear();

    // A hover goes to the widget under the pointer whatever the capture; the native clicks are
    // ignored (the release handling makes them).
    Tavro::Test::CPlainMouseEvent over(C2DPoint(15, 16));
    host.GetMouseTarget().OnMouseHover(over);
    host.GetMouseTarget().OnLeftClick(over);
    host.GetMouseTarget().OnRightClick(over);
    Private::CDummyEvent native;
    struct CModifier : IKeyEvent
    {
        explicit CModifier(const INativeEvent& native) : m_native(native) {}
        const INativeEvent& GetNativeEvent() const override { return m_native; }
        int GetKey() const override { return 5; }
        int GetCharacter() const override { return -1; }
        bool IsModifierKeyDown(int) const override { return false; }
        int GetCount() const override { return 1; }
        const INativeEvent& m_native;
    } shift(native);
    host.GetKeyboardTarget().OnModifierKey(shift);
    EXPECT_EQ((Log{"A Hover 5,6 -", "A ModifierKey 5"}), RecordLog());
    EXPECT_TRUE(a->IsMouseOver());

    // Without a focus widget the keyboard is nobody's.
    host.GetInputManager().SetFocus(nullptr);
    RecordLog().clear();
    host.GetKeyboardTarget().OnModifierKey(shift);
    EXPECT_FALSE(host.GetKeyboardTarget().WantsKey(shift));
    EXPECT_EQ(Log{}, RecordLog());
}

// ---- painting

// The root (48 x 32, grey) at the host's origin, the host at (8, 8) of the window's white
// content; a blue child at (4, 4), 16 x 12, whose red child at its (10, 6), 12 x 10, is cut
// at the blue's edge; a green child at (24, 4), 20 x 12, at opacity 0.5; a yellow child at
// (4, 20), 40 x 8, hidden.
TEST_F(LightWidgetHostTest, TheTreeIsPaintedIntoTheWindowAndRepaintedWhereItChanges)
{
    auto* white = new CColorDrawer(CRGBColor(255, 255, 255), false);
    white->SetSize(C2DSize(120, 80));
    LightWidgets::CGraphicsLightWidget background(white, 1);
    CLightWidgetAdapter backgroundHost(&background, 0);
    ASSERT_TRUE(backgroundHost.CreateCustomView(m_content));

    auto make = [](CRGBColor color, C2DRectangle rectangle) {
        auto* drawer = new CColorDrawer(color, true);
        drawer->SetSize(C2DSize(rectangle.cx, rectangle.cy));
        auto* widget = new LightWidgets::CGraphicsLightWidget(drawer, 1);
        widget->SetPosition(C2DPoint(rectangle.x, rectangle.y));
        return widget;
    };
    auto* root = make(CRGBColor(200, 200, 200), C2DRectangle(0, 0, 48, 32));
    auto* blue = make(CRGBColor(0, 0, 255), C2DRectangle(4, 4, 16, 12));
    auto* redDrawer = new CColorDrawer(CRGBColor(255, 0, 0), true);
    redDrawer->SetSize(C2DSize(12, 10));
    auto* red = new LightWidgets::CGraphicsLightWidget(redDrawer, 1);
    red->SetPosition(C2DPoint(10, 6));
    auto* green = make(CRGBColor(0, 255, 0), C2DRectangle(24, 4, 20, 12));
    auto* yellow = make(CRGBColor(255, 255, 0), C2DRectangle(4, 20, 40, 8));
    blue->AddChild(red, 1);
    root->AddChild(blue, 1);
    root->AddChild(green, 1);
    root->AddChild(yellow, 1);
    green->SetOpacity(0.5f);
    yellow->Show(false);

    CLightWidgetAdapter host(root, 1);
    host.SetPosition(C2DPoint(8, 8));
    ASSERT_TRUE(host.CreateCustomView(m_content));
    Platform::Headless::DisplayWindowsNeedingDisplay();

    CGImageRef image = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "LightWidgetHost", Tavro::Test::kExactGolden));
    CGImageRelease(image);

    struct Probe
    {
        int x, y;
        const char* rgb;
    };
    const Probe probes[] = {
        {7, 7, "255,255,255"},   // beside the host
        {8, 8, "200,200,200"},   // the root at the host's origin
        {55, 39, "200,200,200"}, // its last pixel
        {56, 40, "255,255,255"}, // past it
        {12, 12, "0,0,255"},     // blue
        {22, 18, "255,0,0"},     // red inside blue
        {27, 18, "255,0,0"},     // red on blue's last column
        {28, 18, "200,200,200"}, // past blue: red is cut at blue's edge
        {21, 18, "0,0,255"},     // blue beside red
        {22, 24, "200,200,200"}, // below blue: red is cut there too
        {20, 30, "200,200,200"}, // yellow is hidden
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(probe.rgb, Pixel(probe.x, probe.y)) << probe.x << "," << probe.y;
    // Green at alpha 128 over grey.
    EXPECT_EQ("100,228,100", Pixel(40, 16));

    // A drawer's change climbs the tree to the host, whose view repaints that part.
    redDrawer->SetColor(CRGBColor(0, 255, 255));
    Platform::Headless::DisplayWindowsNeedingDisplay();
    EXPECT_EQ("0,255,255", Pixel(22, 18));
    EXPECT_EQ("200,200,200", Pixel(28, 18));
    yellow->Show(true);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    EXPECT_EQ("255,255,0", Pixel(20, 30));
}

} // namespace
