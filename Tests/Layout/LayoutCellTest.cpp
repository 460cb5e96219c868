// The update rule, the options' change rules, insertion points and ownership of group cells.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Layout/LayoutTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/ELayoutType.h"

namespace Tavro::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::eLayoutRow;

// A group that counts the updates that reach it.
class CCountingGroup : public CGroupLayoutCell
{
public:
    // Every numeric constructor argument is zero, so the positions asserted below carry no extra
    // offsets: the sibling starts at x 10, right after the 10-wide leaf.
    CCountingGroup() : CGroupLayoutCell(0, 0, 0, 0, 0, eLayoutRow) {}

    // The counter goes up before delegating, so it counts every Update that reaches the group,
    // including calls after which the base class changes nothing.
    void Update() override
    {
        ++m_updates;
        CGroupLayoutCell::Update();
    }

    // Public so the fixtures can zero it and read it directly.
    int m_updates = 0;
};

// ---- update propagation ------------------------------------------------------------------

class UpdateRule : public ::testing::Test
{
protected:
    // Builds a fixed 100 x 100 root holding an automatically sized middle group, which holds a 10
    // x 10 leaf and a 5 x 5 sibling. The last AddCell argument 1 gives each cell to its group, and
    // GroupOwnership shows that owned cells die with the group, so m_root's destruction deletes
    // all three and the raw pointers are never deleted here. Activation comes last so the whole
    // tree is laid out once, and ResetCounts then wipes that pass so each test counts only its own
    // updates.
    UpdateRule()
    {
        m_root.SetAutoSize(false);
        m_root.SetFixedSize(C2DSize(100, 100));
        m_middle = new CCountingGroup();
        m_leaf = new CRecordingLeaf(C2DSize(10, 10));
        m_sibling = new CRecordingLeaf(C2DSize(5, 5));
        m_middle->AddCell(m_leaf, m_options, 1);
        m_middle->AddCell(m_sibling, m_options, 1);
        m_root.AddCell(m_middle, m_options, 1);
        m_root.SetActive(true);
        ResetCounts();
    }

    void ResetCounts()
    {
        m_root.m_updates = 0;
        m_middle->m_updates = 0;
        m_leaf->ResetCounts();
        m_sibling->ResetCounts();
    }

    // Shared by every AddCell call: ReturnedOptionsReLayTheGroupOut shows that a group only reads
    // the record passed in, so one record can serve all three calls.
    CLayoutOptions m_options;
    CCountingGroup m_root;
    // Owned by the tree under m_root and valid until it is destroyed, unless a test removes the
    // cell first.
    CCountingGroup* m_middle;
    CRecordingLeaf* m_leaf;
    CRecordingLeaf* m_sibling;
};

TEST_F(UpdateRule, ActivationLaysOutTheWholeTree)
{
    // Middle (15 x 10) at the left of the fixed 100 x 100 root, centred vertically.
    EXPECT_EQ(m_middle->GetSize().cx, 15);
    // The leaf fills the middle's 10 height, so it sits at the middle's y, (100 - 10) / 2 = 45.
    // The 5-high sibling is centred inside that 10, at 45 + (10 - 5) / 2 = 47 in integer
    // arithmetic, and starts at x 10 right after the leaf.
    EXPECT_EQ(m_leaf->GetPosition(), C2DPoint(0, 45));
    EXPECT_EQ(m_sibling->GetPosition(), C2DPoint(10, 47));
    // The layout pass on activation left the leaf's dirty flag cleared.
    EXPECT_FALSE(m_leaf->IsDirty());
}

// Growing the leaf from 10 to 20 wide makes the auto-sized middle 25 wide, so the update climbs to
// the root. The root's fixed 100 x 100 does not change, so the climb stops there and the root
// arranges the subtree.
TEST_F(UpdateRule, SizeChangeClimbsWhileSizesChange)
{
    // SetNaturalSize only changes what the leaf's ComputeSize will apply; the explicit Update
    // starts the pass.
    m_leaf->SetNaturalSize(C2DSize(20, 10));
    m_leaf->Update();
    EXPECT_EQ(m_middle->m_updates, 1);
    EXPECT_EQ(m_root.m_updates, 1);
    // The root kept its size and arranged everything below it once.
    EXPECT_EQ(m_sibling->GetArranges(), 1);
    // The sibling moves from x 10 to x 20 behind the wider leaf. Its y of 47 stays because the
    // middle is still 10 high.
    EXPECT_EQ(m_sibling->GetPosition(), C2DPoint(20, 47));

    ResetCounts();
    m_leaf->Update(); // same size: the leaf arranges itself and nothing climbs
    EXPECT_EQ(m_middle->m_updates, 0);
    // Even with nothing climbing, the leaf itself is arranged once.
    EXPECT_EQ(m_leaf->GetArranges(), 1);
    EXPECT_EQ(m_sibling->GetArranges(), 0);
}

// With the middle fixed at 50 x 10, the leaf's growth to 20 no longer changes the middle's size.
// The update therefore ends at the middle, which re-arranges both its children, and the root is
// never updated.
TEST_F(UpdateRule, ClimbingStopsAtAFixedSizeGroup)
{
    m_middle->SetAutoSize(false);
    m_middle->SetFixedSize(C2DSize(50, 10));
    // Discards the counts caused by the two setters on the already active tree, so only the leaf's
    // update is counted.
    ResetCounts();
    m_leaf->SetNaturalSize(C2DSize(20, 10));
    m_leaf->Update();
    EXPECT_EQ(m_middle->m_updates, 1);
    EXPECT_EQ(m_root.m_updates, 0);
    EXPECT_EQ(m_sibling->GetArranges(), 1);
}

// The fixture left the tree active and clean, so activating the leaf or the root again computes
// and arranges nothing.
TEST_F(UpdateRule, ActivatingACleanCellDoesNothing)
{
    m_leaf->SetActive(true);
    m_root.SetActive(true);
    EXPECT_EQ(m_root.m_updates, 0);
    EXPECT_EQ(m_middle->m_updates, 0);
    EXPECT_EQ(m_leaf->GetComputes() + m_leaf->GetArranges(), 0);
}

// While the root is inactive, hiding the sibling only marks it dirty: no update reaches the middle
// and the sibling is not arranged.
TEST_F(UpdateRule, ChangesWhileInactiveWaitForActivation)
{
    m_root.SetActive(false);
    m_sibling->SetVisible(false);
    EXPECT_EQ(m_middle->m_updates, 0);
    EXPECT_TRUE(m_sibling->IsDirty());
    EXPECT_EQ(m_sibling->GetArranges(), 0);

    // Same size, but the visibility changed: the middle group re-lays out its children.
    m_root.SetActive(true);
    // After reactivation the hidden sibling reads position (0, 0) instead of its old (10, 47). The
    // middle shrinks to the leaf's 10 width, and the leaf keeps (0, 45) because the middle's
    // height is still 10.
    EXPECT_EQ(m_sibling->GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(m_middle->GetSize().cx, 10);
    EXPECT_EQ(m_leaf->GetPosition(), C2DPoint(0, 45));
}

// SetSize with the current size neither fires the size-changed event nor marks the cell dirty. A
// real change fires once and marks the cell dirty but lays nothing out, so layout still needs an
// Update.
TEST_F(UpdateRule, SetSizeOnlyMarksDirtyAndFiresOnAChange)
{
    CRecordingListener listener;
    m_leaf->GetSizeChangedEvent().AddListener(&listener);
    m_leaf->SetSize(C2DSize(10, 10));
    EXPECT_EQ(listener.GetCount(), 0);
    EXPECT_FALSE(m_leaf->IsDirty());

    m_leaf->SetSize(C2DSize(11, 10));
    EXPECT_EQ(listener.GetCount(), 1);
    EXPECT_TRUE(m_leaf->IsDirty());
    EXPECT_EQ(m_middle->m_updates, 0); // no relayout
    // The listener is a local that dies before the fixture's tree, so it is detached from the
    // leaf's event first.
    m_leaf->GetSizeChangedEvent().DetachListener(&listener);
}

// IsVisible reports only the cell's own flag. IsEffectivelyVisible also turns false while an
// ancestor is hidden, and turns true again once that ancestor is shown.
TEST_F(UpdateRule, HiddenParentHidesEveryDescendant)
{
    m_middle->SetVisible(false);
    EXPECT_TRUE(m_leaf->IsVisible());
    EXPECT_FALSE(m_leaf->IsEffectivelyVisible());
    m_middle->SetVisible(true);
    EXPECT_TRUE(m_leaf->IsEffectivelyVisible());
}

// RemoveFromParent on a cell without a parent does nothing. On the leaf it detaches the cell, and
// the middle group shrinks to the sibling's 5 width.
TEST_F(UpdateRule, RemoveFromParent)
{
    CRecordingLeaf orphan;
    orphan.RemoveFromParent(); // no parent: nothing
    EXPECT_FALSE(orphan.HasParent());

    m_leaf->RemoveFromParent();
    EXPECT_FALSE(m_leaf->HasParent());
    EXPECT_EQ(m_middle->GetSize().cx, 5);
    delete m_leaf; // removed without deletion, so it is ours now
}

// AddCell returns the options record the group keeps for the child. The child is added borrowed
// (last argument 0) because it lives on the stack.
TEST_F(UpdateRule, ReturnedOptionsReLayTheGroupOut)
{
    Layout::ILayoutOptions* options = nullptr;
    CGroupLayoutCell row(0, 0, 0, 0, 0, eLayoutRow);
    row.SetAutoSize(false);
    row.SetFixedSize(C2DSize(30, 10));
    CRecordingLeaf child(C2DSize(10, 10));
    CLayoutOptions callers;
    options = row.AddCell(&child, callers, 0);
    row.SetActive(true);
    EXPECT_EQ(child.GetSize().cx, 10);

    callers.SetWeight(1.0f); // the caller's record was only read
    EXPECT_EQ(child.GetSize().cx, 10);
    options->SetWeight(1.0f);
    // A weight set through the returned record takes effect at once: the only child of the fixed
    // 30-wide row now gets the whole 30.
    EXPECT_EQ(child.GetSize().cx, 30);
    // Detaches the borrowed child without deleting it. The child is declared after the row, so it
    // is destroyed before the row.
    row.RemoveCell(&child, false);
}

// ---- options -----------------------------------------------------------------------------

TEST(LayoutOptions, Defaults)
{
    // A fresh record has both alignments at 1, no offset in force although GetX and GetY read 0,
    // both ratios at -1 and weight 0. HasX and HasY, not the zero values, tell whether an offset
    // applies.
    CLayoutOptions options;
    EXPECT_EQ(options.GetHorizontalAlignment(), 1);
    EXPECT_EQ(options.GetVerticalAlignment(), 1);
    EXPECT_EQ(options.GetX(), 0);
    EXPECT_EQ(options.GetY(), 0);
    EXPECT_FALSE(options.HasX());
    EXPECT_FALSE(options.HasY());
    EXPECT_EQ(options.GetWidthRatio(), -1.0f);
    EXPECT_EQ(options.GetHeightRatio(), -1.0f);
    EXPECT_EQ(options.GetWeight(), 0.0f);
}

// One step of the table-driven test below: a label printed on failure, the change to apply, how
// many change events it must fire, and an optional check of the record afterwards; a null check is
// skipped.
struct COptionStep
{
    const char* what;
    std::function<void(CLayoutOptions&)> change;
    int fires;
    std::function<bool(const CLayoutOptions&)> holds;
};

// The steps run in order on one record, so each expectation depends on the steps before it. The
// first SetX(0) fires because the offset was not yet in force, even though GetX already read 0;
// the second fires nothing. A NaN ratio or weight is refused without an event and the old value is
// kept. SetWeight(-0.0f) fires nothing because -0.0f == 0.0f in float comparison.
TEST(LayoutOptions, FireOnlyOnARealChange)
{
    // A quiet NaN, which compares unequal even to itself; the NaN steps expect no event and the
    // previous value kept.
    const float nan = std::nanf("");
    // Applied in order to one record.
    const std::vector<COptionStep> steps = {
        {"SetX(0) puts the offset in force", [](CLayoutOptions& o) { o.SetX(0); }, 1,
         [](const CLayoutOptions& o) { return o.HasX() && o.GetX() == 0; }},
        {"SetX(0) again", [](CLayoutOptions& o) { o.SetX(0); }, 0, nullptr},
        {"SetX(5)", [](CLayoutOptions& o) { o.SetX(5); }, 1, [](const CLayoutOptions& o) { return o.GetX() == 5; }},
        {"SetY(0) puts the offset in force", [](CLayoutOptions& o) { o.SetY(0); }, 1,
         [](const CLayoutOptions& o) { return o.HasY(); }},
        {"SetY(0) again", [](CLayoutOptions& o) { o.SetY(0); }, 0, nullptr},
        {"the default horizontal alignment", [](CLayoutOptions& o) { o.SetHorizontalAlignment(1); }, 0, nullptr},
        {"first setter is the vertical one", [](CLayoutOptions& o) { o.SetVerticalAlignment(2); }, 1,
         [](const CLayoutOptions& o) { return o.GetVerticalAlignment() == 2 && o.GetHorizontalAlignment() == 1; }},
        {"NaN width ratio", [nan](CLayoutOptions& o) { o.SetWidthRatio(nan); }, 0,
         [](const CLayoutOptions& o) { return o.GetWidthRatio() == -1.0f; }},
        {"width ratio", [](CLayoutOptions& o) { o.SetWidthRatio(0.5f); }, 1, nullptr},
        {"NaN keeps the width ratio", [nan](CLayoutOptions& o) { o.SetWidthRatio(nan); }, 0,
         [](const CLayoutOptions& o) { return o.GetWidthRatio() == 0.5f; }},
        {"NaN height ratio", [nan](CLayoutOptions& o) { o.SetHeightRatio(nan); }, 0,
         [](const CLayoutOptions& o) { return o.GetHeightRatio() == -1.0f; }},
        {"NaN weight", [nan](CLayoutOptions& o) { o.SetWeight(nan); }, 0,
         [](const CLayoutOptions& o) { return o.GetWeight() == 0.0f; }},
        {"equal weight", [](CLayoutOptions& o) { o.SetWeight(-0.0f); }, 0, nullptr},
        {"weight", [](CLayoutOptions& o) { o.SetWeight(2.0f); }, 1, nullptr},
    };
    CLayoutOptions options;
    CRecordingListener listener;
    options.GetChangedEvent().AddListener(&listener);
    for (const COptionStep& step : steps)
    {
        // Zeroed before each step so the count belongs to that step alone.
        listener.ResetCount();
        step.change(options);
        EXPECT_EQ(listener.GetCount(), step.fires) << step.what;
        // Steps whose check is null test only the event count.
        if (step.holds)
        {
            EXPECT_TRUE(step.holds(options)) << step.what;
        }
    }

    // A copy takes the values, not the listeners.
    CLayoutOptions copy(options);
    // The copy starts with weight 2, so SetWeight(3.0f) is a real change, yet the original's
    // listener hears nothing: the listeners stay with the original.
    listener.ResetCount();
    copy.SetWeight(3.0f);
    copy.SetX(5); // already in force in the copy
    EXPECT_EQ(listener.GetCount(), 0);
    EXPECT_TRUE(copy.HasX());
    // The 0.5 width ratio set by the steps came across with the copy.
    EXPECT_EQ(copy.GetWidthRatio(), 0.5f);
    options.GetChangedEvent().DetachListener(&listener);
}

// ---- insertion points --------------------------------------------------------------------

class GroupInsertion : public ::testing::Test
{
protected:
    // The row is active from the start, so each Add lays the row out at once and Order can read
    // current positions.
    GroupInsertion() { m_row.SetActive(true); }

    // Adds a 1 x 1 leaf at the row's insertion point. The fixture keeps ownership in m_leaves and
    // the row borrows the leaf (last argument 0); m_names holds the leaf's name at the same index.
    CRecordingLeaf* Add(const std::string& name)
    {
        m_leaves.push_back(std::make_unique<CRecordingLeaf>(C2DSize(1, 1)));
        m_names.push_back(name);
        m_row.AddCell(m_leaves.back().get(), m_options, 0);
        return m_leaves.back().get();
    }

    // The children's names from left to right.
    std::string Order() const
    {
        // Holds (x, name) pairs. std::sort on pairs orders by x first, so the string follows the
        // left-to-right placement of the 1-wide leaves.
        std::vector<std::pair<int, std::string>> placed;
        for (size_t i = 0; i < m_leaves.size(); ++i)
        {
            // Leaves without a parent are no longer in the row and are left out.
            if (m_leaves[i]->HasParent())
            {
                placed.emplace_back(m_leaves[i]->GetPosition().x, m_names[i]);
            }
        }
        std::sort(placed.begin(), placed.end());
        std::string order;
        for (const auto& entry : placed)
        {
            order += entry.second;
        }
        return order;
    }

    CGroupLayoutCell m_row{0, 0, 0, 0, 0, eLayoutRow};
    CLayoutOptions m_options;
    std::vector<std::unique_ptr<CRecordingLeaf>> m_leaves;
    std::vector<std::string> m_names;
};

// The insertion point is null for an empty group and otherwise names the cell after which the next
// AddCell inserts. Each add moves it to the new cell, so after a and b it is b. Null means the
// front: c goes first and d follows c, giving cdab. Pointing at a puts e between a and b, and a
// cell not in the group sends f to the end.
TEST_F(GroupInsertion, FrontAfterAChildAndTheEnd)
{
    EXPECT_EQ(m_row.GetInsertionPoint(), nullptr); // empty group
    CRecordingLeaf* a = Add("a");
    CRecordingLeaf* b = Add("b");
    EXPECT_EQ(m_row.GetInsertionPoint(), b);

    m_row.SetInsertionPoint(nullptr);
    EXPECT_EQ(m_row.GetInsertionPoint(), nullptr); // front
    CRecordingLeaf* c = Add("c");
    EXPECT_EQ(m_row.GetInsertionPoint(), c);
    Add("d");
    EXPECT_EQ(Order(), "cdab");

    m_row.SetInsertionPoint(a);
    Add("e");
    EXPECT_EQ(Order(), "cdaeb");

    CRecordingLeaf stranger;
    m_row.SetInsertionPoint(&stranger); // unknown: at the end
    Add("f");
    EXPECT_EQ(Order(), "cdaebf");
}

TEST_F(GroupInsertion, RemovalsAndClearReturnToTheEnd)
{
    CRecordingLeaf* a = Add("a");
    CRecordingLeaf* b = Add("b");
    m_row.SetInsertionPoint(a);
    CRecordingLeaf stranger;
    // RemoveCell with a cell that is not a child removes nothing but moves the insertion point to
    // the last child, b.
    m_row.RemoveCell(&stranger, true); // unknown: only the insertion point moves
    EXPECT_EQ(m_row.GetInsertionPoint(), b);
    EXPECT_EQ(Order(), "ab");

    m_row.SetInsertionPoint(nullptr);
    // With the point at the front, removing a leaves b as the point.
    m_row.RemoveCell(a, false);
    // Order lists only leaves that have a parent, so the parent link is cleared by hand here.
    a->SetParentCell(nullptr);
    EXPECT_EQ(m_row.GetInsertionPoint(), b);

    m_row.SetInsertionPoint(nullptr);
    // Clear does not delete the borrowed b, which m_leaves owns, and it empties the row. The point
    // is then null, and g and h start again from x 0.
    m_row.Clear();
    b->SetParentCell(nullptr);
    EXPECT_EQ(m_row.GetInsertionPoint(), nullptr);
    Add("g");
    Add("h");
    EXPECT_EQ(Order(), "gh");
}

// ---- ownership ---------------------------------------------------------------------------

TEST(GroupOwnership, OwnedChildrenGoWithTheGroupBorrowedOnesStay)
{
    CLayoutOptions options;
    bool ownedGone = false;
    bool borrowedGone = false;
    CRecordingLeaf borrowed(C2DSize(1, 1), &borrowedGone);
    {
        CGroupLayoutCell group(0, 0, 0, 0, 0, eLayoutRow);
        group.AddCell(new CRecordingLeaf(C2DSize(1, 1), &ownedGone), options, 1);
        group.AddCell(&borrowed, options, 0);
    }
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(borrowedGone);
    EXPECT_EQ(borrowed.GetClears(), 0); // destruction clears nothing

    CGroupLayoutCell group(0, 0, 0, 0, 0, eLayoutRow);
    bool keptGone = false;
    CRecordingLeaf* kept = new CRecordingLeaf(C2DSize(1, 1), &keptGone);
    group.AddCell(kept, options, 1);
    group.RemoveCell(kept, false);
    EXPECT_FALSE(keptGone);
    delete kept;

    bool removedGone = false;
    CRecordingLeaf* removed = new CRecordingLeaf(C2DSize(1, 1), &removedGone);
    group.AddCell(removed, options, 1);
    group.RemoveCell(removed, true);
    EXPECT_TRUE(removedGone);
}

// The root owns a 4 x 4 leaf and an inner group that owns a 5 x 5 leaf, and it borrows a 3 x 3
// leaf. Clear deletes the owned cells down the subtree and calls Clear once on the borrowed leaf,
// unlike the group destructor above. It then leaves the root at 2 x 0.
TEST(GroupOwnership, ClearEmptiesTheWholeSubtree)
{
    CLayoutOptions options;
    CGroupLayoutCell root(0, 0, 1, 1, 2, eLayoutRow);
    CRecordingLeaf borrowed(C2DSize(3, 3));
    bool innerLeafGone = false;
    root.AddCell(new CRecordingLeaf(C2DSize(4, 4)), options, 1);
    CGroupLayoutCell* inner = new CGroupLayoutCell(0, 0, 1, 1, 2, eLayoutRow);
    inner->AddCell(new CRecordingLeaf(C2DSize(5, 5), &innerLeafGone), options, 1);
    root.AddCell(inner, options, 1);
    root.AddCell(&borrowed, options, 0);
    root.SetActive(true);

    // Clearing the inner group resizes it, and its update reaches the root while the root is
    // clearing: the root must not see its deleted children then.
    root.Clear();
    EXPECT_TRUE(innerLeafGone);
    EXPECT_EQ(borrowed.GetClears(), 1);
    EXPECT_EQ(root.GetSize().cx, 2);
    EXPECT_EQ(root.GetSize().cy, 0);
}

} // namespace
} // namespace Tavro::Tests
