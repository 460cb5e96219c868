// The 3-D objects: how redraw requests travel up a tree (and where a hidden object stops them),
// what a tree draws, seen through the GL feedback of an off-screen context, and what deleting
// a parent takes with it.

#include "OpenGLFakes.h"

#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"

#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace Tavro::Tests {
namespace {

using GUI::OpenGL::C3DCompositeObject;
using GUI::OpenGL::I3DObject;
using GUITest::CCurrentTestContext;
using GUITest::CDrawnMark;
using GUITest::CMarkerObject;
using GUITest::DrawnMarks;
using GUITest::Place;

// ---- redraw chain

// A root (what a viewer listens to) holding a parent, to which the child is attached by the
// case's set-up or action. Each object's redraw event has a counting listener.
struct CRedrawTree
{
    // Adds the listeners before the parent joins the root, then attaches only the parent. The
    // child waits in pendingChild, so each case decides whether and when it is attached, and
    // whether the parent is hidden first.
    CRedrawTree()
    {
        root->GetRedrawEvent().AddListener(&rootHeard);
        parent->GetRedrawEvent().AddListener(&parentHeard);
        child->GetRedrawEvent().AddListener(&childHeard);
        root->AddChild(parent);
    }

    // The release hands the child to the parent. If a case never attaches it, pendingChild still
    // owns it and deletes it when the tree goes away.
    void AttachChild() { parent->AddChild(pendingChild.release()); }

    void ResetCounts()
    {
        rootHeard.ResetCount();
        parentHeard.ResetCount();
        childHeard.ResetCount();
    }

    // Declared first: the objects' events go away before their listeners.
    CRecordingListener rootHeard;
    CRecordingListener parentHeard;
    CRecordingListener childHeard;
    // Once the constructor has run, the root owns the parent through AddChild, and the parent owns
    // the child after AttachChild. Destroying the root therefore takes down the whole subtree.
    std::unique_ptr<C3DCompositeObject> root = std::make_unique<C3DCompositeObject>();
    // This is a raw pointer on purpose: the root deletes the parent, so nothing here must delete
    // it too.
    CMarkerObject* parent = new CMarkerObject;
    std::unique_ptr<CMarkerObject> pendingChild = std::make_unique<CMarkerObject>();
    // This stays usable after AttachChild, because ownership moves to the parent and the object
    // itself stays where it is.
    CMarkerObject* child = pendingChild.get();
};

struct CRedrawCase
{
    const char* name;
    std::function<void(CRedrawTree&)> setUp; // before counting
    std::function<void(CRedrawTree&)> action;
    // These are the counts each listener must have heard from the action alone, since everything
    // the set-up fired is cleared before the action runs.
    int childFires;
    int parentFires;
    int rootFires;
};

// Lets gtest print a failing case by its name rather than as raw bytes of the struct.
void PrintTo(const CRedrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class RedrawChain : public ::testing::TestWithParam<CRedrawCase>
{
};

TEST_P(RedrawChain, FiresUpToTheFirstHiddenObject)
{
    const CRedrawCase& c = GetParam();
    CRedrawTree tree;
    c.setUp(tree);
    // Attaching or hiding in the set-up fires events of its own. Clearing the counts here keeps
    // them out of the expected numbers.
    tree.ResetCounts();
    c.action(tree);
    EXPECT_EQ(tree.childHeard.GetCount(), c.childFires);
    EXPECT_EQ(tree.parentHeard.GetCount(), c.parentFires);
    EXPECT_EQ(tree.rootHeard.GetCount(), c.rootFires);
}

// Each of these helpers can serve as a set-up or as an action. AddingFires uses Attached as its
// action, so attaching is what gets counted.
void Attached(CRedrawTree& tree)
{
    tree.AttachChild();
}

void ChildHidden(CRedrawTree& tree)
{
    tree.AttachChild();
    tree.child->SetVisible(false);
}

void ParentHidden(CRedrawTree& tree)
{
    tree.AttachChild();
    tree.parent->SetVisible(false);
}

// Each row lists the child, parent and root counts in that order. For example,
// AHiddenParentStopsTheRequestsOfItsChildren expects 1, 0, 0: the child fires its own event, but
// the hidden parent passes nothing up, so the root hears nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedrawChain,
    ::testing::Values(
        CRedrawCase{"HidingFiresOnce", Attached, [](CRedrawTree& t) { t.child->SetVisible(false); }, 1, 1, 1},
        CRedrawCase{"HidingAHiddenObjectFiresNothing", ChildHidden, [](CRedrawTree& t) { t.child->SetVisible(false); },
                    0, 0, 0},
        CRedrawCase{"ShowingFires", ChildHidden, [](CRedrawTree& t) { t.child->SetVisible(true); }, 1, 1, 1},
        CRedrawCase{"OpacityOfAVisibleObjectFires", Attached, [](CRedrawTree& t) { t.child->SetOpacity(0.5f); }, 1, 1,
                    1},
        CRedrawCase{"OpacityOfAHiddenObjectFiresNothing", ChildHidden,
                    [](CRedrawTree& t) { t.child->SetOpacity(0.5f); }, 0, 0, 0},
        CRedrawCase{"AnEqualOpacityFiresNothing", Attached, [](CRedrawTree& t) { t.child->SetOpacity(1.0f); }, 0, 0, 0},
        CRedrawCase{"ANaNOpacityFiresNothing", Attached,
                    [](CRedrawTree& t) { t.child->SetOpacity(std::numeric_limits<float>::quiet_NaN()); }, 0, 0, 0},
        CRedrawCase{"MovingToTheSamePositionFires", Attached, [](CRedrawTree& t) { Place(*t.child, 0, 0, 0); }, 1, 1,
                    1},
        CRedrawCase{"MovingAHiddenObjectFiresAndItsVisibleParentPassesItOn", ChildHidden,
                    [](CRedrawTree& t) { Place(*t.child, 1, 2, 3); }, 1, 1, 1},
        CRedrawCase{"MovingAHiddenParentFires", ParentHidden, [](CRedrawTree& t) { Place(*t.parent, 1, 2, 3); }, 0, 1,
                    1},
        CRedrawCase{"AHiddenObjectRequestsNothing", ChildHidden, [](CRedrawTree& t) { t.child->RequestRedraw(); }, 0, 0,
                    0},
        CRedrawCase{"AHiddenParentStopsTheRequestsOfItsChildren", ParentHidden,
                    [](CRedrawTree& t) { t.child->RequestRedraw(); }, 1, 0, 0},
        CRedrawCase{"AChildOfAHiddenParentStillFiresWhenMoved", ParentHidden,
                    [](CRedrawTree& t) { Place(*t.child, 1, 2, 3); }, 1, 0, 0},
        CRedrawCase{"AddingFires", [](CRedrawTree&) {}, Attached, 0, 1, 1},
        CRedrawCase{"AddingToAHiddenParentFires", [](CRedrawTree& t) { t.parent->SetVisible(false); }, Attached, 0, 1,
                    1},
        CRedrawCase{"LaterRequestsOfAChildAddedToAHiddenParentStopThere",
                    [](CRedrawTree& t) {
                        // The parent is hidden before the child joins it, so the test shows that a
                        // child added under a hidden parent is cut off from the start.
                        t.parent->SetVisible(false);
                        t.AttachChild();
                    },
                    [](CRedrawTree& t) {
                        // Both calls fire the child's own event, which makes its count 2, and the
                        // hidden parent stops both of them.
                        t.child->RequestRedraw();
                        t.child->SetOpacity(0.25f);
                    },
                    2, 0, 0},
        CRedrawCase{"AddingANullChildFiresNothing", Attached, [](CRedrawTree& t) { t.parent->AddChild(nullptr); }, 0, 0,
                    0}),
    [](const ::testing::TestParamInfo<CRedrawCase>& info) { return info.param.name; });

TEST(ThreeDObjects, StartVisibleAndOpaqueAndKeepAHiddenObjectsOpacity)
{
    CMarkerObject object;
    EXPECT_TRUE(object.IsVisible());
    EXPECT_EQ(object.GetOpacity(), 1.0f);
    object.SetVisible(false);
    object.SetOpacity(0.25f);
    EXPECT_EQ(object.GetOpacity(), 0.25f) << "stored even though nothing is redrawn";
    // A NaN opacity is ignored, so the earlier 0.25 survives.
    object.SetOpacity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(object.GetOpacity(), 0.25f);
}

// ---- deletion

TEST(ThreeDObjects, DeletingAParentDeletesItsSubtreeWithoutHearingIt)
{
    // The four markers share this counter, and the expected 4 shows each of them adds one as it is
    // deleted.
    int deletions = 0;
    auto root = std::make_unique<C3DCompositeObject>();
    auto* parent = new CMarkerObject(0, &deletions);
    auto* child = new CMarkerObject(0, &deletions);
    auto* grandchild = new CMarkerObject(0, &deletions);
    auto* sibling = new CMarkerObject(0, &deletions);
    root->AddChild(parent);
    root->AddChild(sibling);
    parent->AddChild(child);
    child->AddChild(grandchild);
    // Both descendants are set to request a redraw as they are deleted. The root's listener must
    // still hear nothing, because a parent stops listening to a child that is going away.
    grandchild->m_requestOnDeletion = true;
    child->m_requestOnDeletion = true;
    CRecordingListener rootHeard;
    root->GetRedrawEvent().AddListener(&rootHeard);

    // Deleting the root deletes parent, sibling, child and grandchild, which accounts for the
    // count of 4.
    root.reset();
    EXPECT_EQ(deletions, 4);
    EXPECT_EQ(rootHeard.GetCount(), 0) << "a child going away is not heard by its parent any more";
}

// ---- drawing

// An off-screen context on a view of 200 x 100 pixels with one unit per pixel: a point's
// feedback position is its model-view translation, its depth 0.5 - z / 20.
class ThreeDObjectsDrawing : public ::testing::Test
{
protected:
    // The orthographic box matches the 200 x 100 viewport one unit per pixel. Its z range of -10
    // to 10 gives the depth rule stated above.
    void SetUp() override
    {
        glViewport(0, 0, 200, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 200, 0, 100, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The objects that drew, in drawing order, each with the window position of its origin.
    static std::vector<CDrawnMark> Record(I3DObject& object)
    {
        return DrawnMarks([&] { object.Draw(); });
    }

    // Members are built before SetUp runs, so this context is already current when SetUp makes its
    // GL calls.
    CCurrentTestContext m_context{200, 100};
};

TEST_F(ThreeDObjectsDrawing, DrawsDepthFirstInsideTheTranslationsOfItsAncestors)
{
    // root (10, 5, 0)
    //   1 (1, 2, 0)
    //     2 (100, 0, 2)
    //   3 (20, 0, 0)
    //     4 (0, 30, 0)
    //   5 hidden (50, 50, 0)
    //     6 (1, 1, 0)
    //   7 (0, 60, 0)
    C3DCompositeObject root;
    // Returns the new marker by reference so the calls can nest, with each call adding a child to
    // the object the inner call returned. The parent takes ownership of every marker.
    auto add = [](I3DObject& parent, float mark, float x, float y, float z) -> CMarkerObject& {
        auto* object = new CMarkerObject(mark);
        Place(*object, x, y, z);
        parent.AddChild(object);
        return *object;
    };
    Place(root, 10, 5, 0);
    add(add(root, 1, 1, 2, 0), 2, 100, 0, 2);
    add(add(root, 3, 20, 0, 0), 4, 0, 30, 0);
    CMarkerObject& hidden = add(root, 5, 50, 50, 0);
    add(hidden, 6, 1, 1, 0);
    // Hiding 5 after 6 is added shows that a hidden object leaves out its whole subtree, even
    // though 6 itself is visible.
    hidden.SetVisible(false);
    add(root, 7, 0, 60, 0);

    // Positions add up through the ancestors. Mark 2 sits at root (10, 5) plus 1 (1, 2) plus (100,
    // 0), giving (111, 7), and its z of 2 gives depth 0.5 - 2 / 20 = 0.4. Mark 4 sits at (10 + 20
    // + 0, 5 + 0 + 30), giving (30, 35). Marks 5 and 6 are absent.
    const std::vector<CDrawnMark> expected = {
        {1, 11, 7, 0.5f}, {2, 111, 7, 0.4f}, {3, 30, 5, 0.5f}, {4, 30, 35, 0.5f}, {7, 10, 65, 0.5f}};
    const std::vector<CDrawnMark> drawn = Record(root);
    ASSERT_EQ(drawn.size(), expected.size()) << "a hidden parent draws none of its children";
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(drawn[i].mark, expected[i].mark) << "object " << i;
        EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << "object " << expected[i].mark;
        EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << "object " << expected[i].mark;
        EXPECT_NEAR(drawn[i].depth, expected[i].depth, 1e-6) << "object " << expected[i].mark;
    }

    // Drawing must undo every translation it applied, or whatever is drawn next would inherit the
    // root's offset.
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(matrix[i], identity[i]) << "the model-view matrix is left as it was, element " << i;
    }

    // The object's own visibility is its caller's business: a hidden root asked to draw draws.
    root.SetVisible(false);
    EXPECT_EQ(Record(root).size(), expected.size());
}

} // namespace
} // namespace Tavro::Tests
