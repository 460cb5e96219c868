// The 3-D viewer: redraw requests from anywhere in its tree reach the widget's invalidation
// (and through it the view's next display), the tree is drawn as the scene through the
// camera (seen through the GL feedback recorder), and deleting the viewer deletes the tree.

#include "Support/GUI/HeadlessFixtures.h"
#include "OpenGLFakes.h"
#include "TestWidget.h"

#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"
#include "Tavro/GUI/OpenGL/CGUI3DObjectViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace GUITest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::GUI::OpenGL::C3DCompositeObject;
using Tavro::GUI::OpenGL::CGUI3DObjectViewer;

namespace {

// The viewer with its hooks reachable and its invalidations counted.
class CProbeViewer : public CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;
    using CGUI3DObjectViewer::Render;
    using CGUI3DObjectViewer::SetupView;

    // Counts before forwarding, so the real invalidation, and with it the view's needsDisplay,
    // still happens in the window tests.
    void Invalidate() override
    {
        ++invalidations;
        CGUI3DObjectViewer::Invalidate();
    }

    int invalidations = 0;
};

// A viewer over a root holding one marker, which holds another; the root and both markers
// stay reachable.
struct CViewedTree
{
    // Members initialise in declaration order, so root, parent and child all exist before viewer
    // is built from root. The struct deletes none of them, because destroying the viewer deletes
    // the tree, as the deletion tests show.
    CViewedTree() : root(new C3DCompositeObject), viewer(root)
    {
        root->AddChild(parent);
        parent->AddChild(child);
        Place(*parent, 1.0f, 0.0f, 0.0f);
        Place(*child, 0.0f, 1.0f, 0.0f);
        // The camera is placed five units back and the transform is reset to match the drawing
        // tests. The invalidations caused by this setup are then zeroed.
        viewer.SetInitialTranslationZ(-5.0f);
        viewer.ResetTransform();
        viewer.invalidations = 0;
    }

    // Declared before the markers, which hold its address. The viewer is declared last, so it is
    // destroyed first and deletes the markers while this counter is still alive.
    int deletions = 0;
    C3DCompositeObject* root;
    CMarkerObject* parent = new CMarkerObject(1.0f, &deletions);
    CMarkerObject* child = new CMarkerObject(2.0f, &deletions);
    CProbeViewer viewer;
};

// ---- redraw requests

struct CInvalidationCase
{
    const char* name;
    std::function<void(CViewedTree&)> setUp;
    std::function<void(CViewedTree&)> action;
    int invalidations;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const CInvalidationCase& c, std::ostream* out)
{
    *out << c.name;
}

class ViewerInvalidation : public ::testing::TestWithParam<CInvalidationCase>
{
};

TEST_P(ViewerInvalidation, FollowsTheRedrawRequestsThatReachTheRoot)
{
    const CInvalidationCase& c = GetParam();
    CViewedTree tree;
    c.setUp(tree);
    // Zeroed again after setUp, so that only the case's action is counted.
    tree.viewer.invalidations = 0;
    c.action(tree);
    EXPECT_EQ(tree.viewer.invalidations, c.invalidations);
}

void Nothing(CViewedTree&)
{
}

// Each request that reaches the root gives one invalidation. A request that starts under a hidden
// object, or under a hidden ancestor, gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerInvalidation,
    ::testing::Values(
        CInvalidationCase{"ADeepChildRequestingARedraw", Nothing, [](CViewedTree& t) { t.child->RequestRedraw(); }, 1},
        CInvalidationCase{"ADeepChildMoving", Nothing, [](CViewedTree& t) { Place(*t.child, 3, 2, 1); }, 1},
        CInvalidationCase{"HidingAChild", Nothing, [](CViewedTree& t) { t.child->SetVisible(false); }, 1},
        CInvalidationCase{"TheOpacityOfAHiddenChild", [](CViewedTree& t) { t.child->SetVisible(false); },
                          [](CViewedTree& t) { t.child->SetOpacity(0.5f); }, 0},
        CInvalidationCase{"HidingTheRoot", Nothing, [](CViewedTree& t) { t.root->SetVisible(false); }, 1},
        CInvalidationCase{"AChildUnderAHiddenRoot", [](CViewedTree& t) { t.root->SetVisible(false); },
                          [](CViewedTree& t) { t.child->RequestRedraw(); }, 0},
        CInvalidationCase{"AddingToTheRoot", Nothing, [](CViewedTree& t) { t.root->AddChild(new CMarkerObject(3)); },
                          1}),
    [](const ::testing::TestParamInfo<CInvalidationCase>& info) { return info.param.name; });

// A shown key window, content 120 x 90 at (100, 100), filled by a plain host widget.
class ViewerInWindow : public HeadlessWindowTest
{
protected:
    ViewerInWindow() : HeadlessWindowTest({{100, 100}, {120, 90}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        m_host.SetSize(C2DSize(120, 90));
        // An ASSERT in SetUp keeps the test body from running if the host view cannot be created.
        ASSERT_TRUE(m_host.CreateCustomView(m_content));
    }
    void TearDown() override
    {
        // The host's native view is destroyed before the base TearDown takes the window.
        m_host.DestroyNative();
        HeadlessWindowTest::TearDown();
    }

    Tavro::GUI::CCustomWidget m_host;
};

TEST_F(ViewerInWindow, ARedrawRequestMarksTheViewForTheNextDisplay)
{
    CViewedTree tree;
    tree.viewer.SetSize(C2DSize(100, 80));
    ASSERT_TRUE(tree.viewer.CreateInWidget(m_host));
    id view = static_cast<id>(tree.viewer.GetNativeHandle());
    // Displaying first clears any need left from creation, so a later YES can only come from the
    // redraw request.
    Send<void>(m_window, S("displayIfNeeded"));
    EXPECT_EQ(NO, Send<BOOL>(view, S("needsDisplay")));
    tree.child->RequestRedraw();
    EXPECT_EQ(YES, Send<BOOL>(view, S("needsDisplay")));
    Send<void>(m_window, S("displayIfNeeded"));
    EXPECT_EQ(NO, Send<BOOL>(view, S("needsDisplay")));
}

// ---- drawing

// What Render sends to the rasteriser for the viewer of a 200 x 100 view, camera 5 units back:
// the marks in drawing order and the window position of each marked point.
std::vector<CDrawnMark> RenderMarks(CProbeViewer& viewer)
{
    CCurrentTestContext context(200, 100);
    viewer.SetSize(C2DSize(200, 100));
    // SetupView runs after the size is set, so the projection matches the 200 x 100 context.
    viewer.SetupView();
    return DrawnMarks([&] { viewer.Render(); });
}

TEST(ViewerDrawing, DrawsItsTreeThroughTheCameraInsteadOfTheTestScene)
{
    CViewedTree tree;
    const std::vector<CDrawnMark> marks = RenderMarks(tree.viewer);
    ASSERT_EQ(marks.size(), 2u);
    // One unit at 5 units' distance is 50 / (5 tan(22.5 degrees)) pixels.
    const float unit = static_cast<float>(50.0 / (5.0 * std::tan(22.5 * 3.14159265358979 / 180.0)));
    EXPECT_EQ(marks[0].mark, 1.0f);
    // The parent at x = 1 lands one unit right of the centre (100, 50). The child adds y = 1
    // inside the parent, so it lands at (100 + unit, 50 + unit).
    EXPECT_NEAR(marks[0].x, 100.0f + unit, 1e-3);
    EXPECT_NEAR(marks[0].y, 50.0f, 1e-3);
    EXPECT_EQ(marks[1].mark, 2.0f) << "the child inside its parent's translation";
    EXPECT_NEAR(marks[1].x, 100.0f + unit, 1e-3);
    EXPECT_NEAR(marks[1].y, 50.0f + unit, 1e-3);
}

TEST(ViewerDrawing, AHiddenRootOrAHiddenParentDrawsNothingOfItsSubtree)
{
    CViewedTree tree;
    tree.parent->SetVisible(false);
    EXPECT_TRUE(RenderMarks(tree.viewer).empty());
    tree.parent->SetVisible(true);
    tree.root->SetVisible(false);
    EXPECT_TRUE(RenderMarks(tree.viewer).empty());
}

TEST(ViewerDrawing, WithoutAnObjectTheSceneIsEmpty)
{
    // A null object is accepted, and drawing it sends no marks.
    CProbeViewer viewer(nullptr);
    EXPECT_TRUE(RenderMarks(viewer).empty());
}

// ---- deletion

TEST(ViewerDeletion, DeletingTheViewerDeletesTheWholeTree)
{
    int deletions = 0;
    {
        auto* root = new C3DCompositeObject;
        auto* parent = new CMarkerObject(1, &deletions);
        auto* child = new CMarkerObject(2, &deletions);
        root->AddChild(parent);
        root->AddChild(new CMarkerObject(3, &deletions));
        parent->AddChild(child);
        child->AddChild(new CMarkerObject(4, &deletions));
        CGUI3DObjectViewer viewer(root);
    }
    // The root is a plain composite without a counter, so a count of 4 means every marker at every
    // depth was deleted.
    EXPECT_EQ(deletions, 4);
}

TEST_F(ViewerInWindow, AViewerWithItsViewInAWindowDeletesItsTreeToo)
{
    int deletions = 0;
    {
        auto viewer = std::make_unique<CGUI3DObjectViewer>(new CMarkerObject(1, &deletions));
        viewer->SetSize(C2DSize(60, 40));
        ASSERT_TRUE(viewer->CreateInWidget(m_host));
        Send<void>(m_window, S("displayIfNeeded"));
    }
    EXPECT_EQ(deletions, 1);
    // The view was a subview of the host; the host's subview count falling to zero shows it left
    // with the viewer.
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(static_cast<id>(m_host.GetNativeHandle()), S("subviews")), S("count")))
        << "the view went with the viewer";
}

} // namespace
