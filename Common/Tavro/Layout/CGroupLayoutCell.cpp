/*
 * Lays out a list of child cells as a row, a column or a stack inside margins. ComputeContentSize
 * finds the natural size: a run adds the children's sizes and spacing along the direction and
 * takes the widest across it, while a stack takes the largest extent on each axis. All sums are
 * made in 64 bits and saturated to int. Arrange then gives ratio children their share of the inner
 * size, shares any free space among weighted children of a run, and places every child; whenever a
 * child's size changes it recomputes the content size from current sizes. The insertion-point
 * iterator sets where AddCell puts the next child, and removals and Clear move it back to the end.
 * Each child's options copy has the update command attached in AddCell and detached again in
 * Release.
 */
#include "Tavro/Layout/CGroupLayoutCell.h"

#include <algorithm>
#include <cmath>

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Layout/ELayoutType.h"

namespace Tavro::Layout {

using Core::C2DPoint;
using Core::C2DSize;
using Core::CIntSaturation;

namespace {

// The extent a child needs across a run (or along either axis of a stack): with an offset,
// the offset, its size and one margin; without, its size and both margins.
int64_t ExtentNeeded(bool hasOffset, int64_t offset, int64_t margin, int64_t size)
{
    // With an offset only the far margin counts, because the offset already fixes the near edge.
    // Example: offset 10, margin 4, size 50 gives 64; the same child without an offset needs 50 +
    // 8 = 58.
    return hasOffset ? size + offset + margin : size + 2 * margin;
}

} // namespace

// A row or a column seen along its direction: "along" is x for a row and y for a column,
// "across" the other axis. One implementation then serves both orientations.
class CGroupLayoutCell::CAxes
{
public:
    // With row true, "along" is x; with row false, "along" is y.
    explicit CAxes(bool row) : m_row(row) {}

    int64_t Along(int64_t x, int64_t y) const { return m_row ? x : y; }
    int64_t Across(int64_t x, int64_t y) const { return m_row ? y : x; }
    int64_t Along(const C2DSize& size) const { return Along(size.cx, size.cy); }
    int64_t Across(const C2DSize& size) const { return Across(size.cx, size.cy); }
    int64_t Along(const C2DPoint& point) const { return Along(point.x, point.y); }
    int64_t Across(const C2DPoint& point) const { return Across(point.x, point.y); }

    bool HasAlongOffset(const CLayoutOptions& options) const { return m_row ? options.HasX() : options.HasY(); }
    // Reads the value whether or not it is in force, so callers check HasAlongOffset first.
    int64_t AlongOffset(const CLayoutOptions& options) const { return Along(options.GetX(), options.GetY()); }
    bool HasAcrossOffset(const CLayoutOptions& options) const { return m_row ? options.HasY() : options.HasX(); }
    int64_t AcrossOffset(const CLayoutOptions& options) const { return Across(options.GetX(), options.GetY()); }
    int AcrossAlignment(const CLayoutOptions& options) const
    {
        return m_row ? options.GetVerticalAlignment() : options.GetHorizontalAlignment();
    }

    C2DPoint Point(int64_t along, int64_t across) const
    {
        // The same x/y selection maps along/across back to x/y, because swapping twice restores
        // the order. In a column, Point(30, 5) gives x = 5, y = 30. Both coordinates are saturated
        // to int.
        return C2DPoint(CIntSaturation::Clamp(Along(along, across)), CIntSaturation::Clamp(Across(along, across)));
    }
    C2DSize Size(int64_t along, int64_t across) const
    {
        return C2DSize(CIntSaturation::Clamp(Along(along, across)), CIntSaturation::Clamp(Across(along, across)));
    }

private:
    bool m_row;
};

// m_children is declared before m_insertionPoint, so end() here is taken from a constructed list;
// children added before any SetInsertionPoint are appended.
CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY, int spacing,
                                   int orientation)
    : CBaseGroupLayoutCell(fixedWidth, fixedHeight, marginX, marginY),
      m_insertionPoint(m_children.end()),
      m_spacing(spacing),
      m_orientation(orientation)
{
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    for (CLayoutChild& child : m_children)
    {
        // Passing true deletes the owned children. Nothing is cleared and no update runs.
        child.Release(m_updateCommand, true);
    }
}

// ---- children ---------------------------------------------------------------------------

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int ownership)
{
    if (cell == nullptr)
    {
        return nullptr;
    }
    // Emplacing before the insertion point leaves the point just after the new child, so
    // consecutive adds keep their call order. List iterators stay valid when other entries are
    // inserted.
    const CChildren::iterator added = m_children.emplace(m_insertionPoint, cell, options, ownership);
    cell->SetParentCell(this);
    // The update runs before the listener is attached, so the options copy is not yet connected
    // while this first relayout runs.
    Update();
    added->GetOptions().GetChangedEvent().AttachListener(&m_updateCommand);
    // The pointer is to the group's own copy of the options, not to the caller's. Changes made
    // through it fire the attached update command.
    return &added->GetOptions();
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned)
{
    const CChildren::iterator found = std::find_if(
        m_children.begin(), m_children.end(), [cell](const CLayoutChild& child) { return child.GetCell() == cell; });
    if (found == m_children.end())
    {
        m_insertionPoint = m_children.end();
        return;
    }
    // Release must run while the entry still exists, because erase destroys the CLayoutChild that
    // holds the options and the cell pointer.
    found->Release(m_updateCommand, deleteIfOwned);
    m_children.erase(found);
    // Before the update: the erased entry may have been the insertion point.
    m_insertionPoint = m_children.end();
    Update();
}

void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    // The test uses GetInsertionPoint, so asking for the child the point already follows changes
    // nothing.
    if (after == GetInsertionPoint())
    {
        return;
    }
    if (after == nullptr)
    {
        // A null argument means "before the first child", so the next AddCell puts its cell at the
        // front.
        m_insertionPoint = m_children.begin();
        return;
    }
    const CChildren::iterator found = std::find_if(
        m_children.begin(), m_children.end(), [after](const CLayoutChild& child) { return child.GetCell() == after; });
    // Example: with children A, B, C, SetInsertionPoint(A) points at B. AddCell(D) then gives A,
    // D, B, C, and GetInsertionPoint returns D.
    m_insertionPoint = found == m_children.end() ? found : std::next(found);
}

ILayoutCell* CGroupLayoutCell::GetInsertionPoint() const
{
    if (m_insertionPoint == m_children.begin())
    {
        return nullptr;
    }
    // Returns the child just before the point. At end() on a non-empty list this is the last
    // child; on an empty list begin equals end, so the function returns null.
    return std::prev(CChildren::const_iterator(m_insertionPoint))->GetCell();
}

void CGroupLayoutCell::Clear()
{
    // Unlink the entries first: clearing a child group updates it, and its update may climb
    // back into this group, which must then see no child that is already deleted.
    CChildren removed;
    // After the splice m_children is empty, so end() below is also begin().
    removed.splice(removed.end(), m_children);
    m_insertionPoint = m_children.end();
    for (CLayoutChild& child : removed)
    {
        // Every child, owned or not, so that the whole subtree is emptied.
        child.GetCell()->Clear();
        // Passing true deletes the owned children once their content is cleared; unowned ones are
        // only detached.
        child.Release(m_updateCommand, true);
    }
    removed.clear();
    // A single update runs for the now-empty group, after every child has been handled.
    Update();
}

// ---- layout -----------------------------------------------------------------------------

void CGroupLayoutCell::SetActive(bool active)
{
    for (CLayoutChild& child : m_children)
    {
        child.GetCell()->SetActive(active);
    }
    // The children are activated first, so if the group's own activation triggers an update, the
    // arrangement reaches children that are already active.
    CLayoutCell::SetActive(active);
}

void CGroupLayoutCell::ComputeContentSize(bool recompute)
{
    switch (m_orientation)
    {
    case eLayoutRow:
    case eLayoutColumn:
        ComputeRunSize(CAxes(m_orientation == eLayoutRow), recompute);
        break;
    case eLayoutStack:
        ComputeStackSize(recompute);
        break;
    default:
        // An unknown orientation counts each margin once and no children. Example: margins (2, 3)
        // give a size of (2, 3).
        m_contentSize = C2DSize(GetMarginX(), GetMarginY());
        break;
    }
}

void CGroupLayoutCell::ComputeRunSize(const CAxes& axes, bool recompute)
{
    const int64_t alongMargin = axes.Along(GetMarginX(), GetMarginY());
    const int64_t acrossMargin = axes.Across(GetMarginX(), GetMarginY());
    // The run begins after the leading margin. A child with an offset restarts it at that offset,
    // which is measured from the group's origin and not from the margin.
    int64_t along = alongMargin;
    int64_t across = 0;
    bool anyVisible = false;
    for (const CLayoutChild& child : m_children)
    {
        if (!child.IsVisible())
        {
            continue;
        }
        anyVisible = true;
        const C2DSize size = child.ReadSize(recompute);
        const CLayoutOptions& options = child.GetOptions();
        const int64_t start = axes.HasAlongOffset(options) ? axes.AlongOffset(options) : along;
        // Spacing is added after every visible child, and the last one is taken off below.
        // Example: a row with margins (2, 2), spacing 5 and children 30x10 and 40x20 goes 2, 37,
        // 82; removing the spacing gives 77, and the far margin gives 79. The height is max(14,
        // 24) = 24, so the size is (79, 24).
        along = start + axes.Along(size) + m_spacing;
        across = std::max(across, ExtentNeeded(axes.HasAcrossOffset(options), axes.AcrossOffset(options), acrossMargin,
                                               axes.Across(size)));
    }
    if (anyVisible)
    {
        // No visible child means no spacing was added, so nothing is taken off and the size is the
        // two margins along and 0 across.
        along -= m_spacing;
    }
    along += alongMargin;
    m_contentSize = axes.Size(along, across);
}

void CGroupLayoutCell::ComputeStackSize(bool recompute)
{
    int64_t width = 0;
    int64_t height = 0;
    for (const CLayoutChild& child : m_children)
    {
        if (!child.IsVisible())
        {
            continue;
        }
        const C2DSize size = child.ReadSize(recompute);
        const CLayoutOptions& options = child.GetOptions();
        // Each axis keeps the largest extent any visible child needs. With no visible child the
        // size stays (0, 0), without margins.
        width = std::max(width, ExtentNeeded(options.HasX(), options.GetX(), GetMarginX(), size.cx));
        height = std::max(height, ExtentNeeded(options.HasY(), options.GetY(), GetMarginY(), size.cy));
    }
    m_contentSize = C2DSize(CIntSaturation::Clamp(width), CIntSaturation::Clamp(height));
}

void CGroupLayoutCell::Arrange(const C2DPoint& position)
{
    m_position = position;

    const C2DSize size = GetSize();
    // The inner size can be negative when the margins exceed the size; ApplyRatios receives it
    // unchanged.
    const int64_t innerWidth = int64_t(size.cx) - 2 * int64_t(GetMarginX());
    const int64_t innerHeight = int64_t(size.cy) - 2 * int64_t(GetMarginY());
    float weightSum = 0.0f;
    bool changed = false;
    for (CLayoutChild& child : m_children)
    {
        if (!child.IsVisible())
        {
            continue;
        }
        // Only visible children add to the weight sum, which matches the children ShareWeights
        // later resizes.
        weightSum += child.GetOptions().GetWeight();
        // Ratios apply in every orientation, stacks included.
        if (child.ApplyRatios(innerWidth, innerHeight))
        {
            changed = true;
        }
    }
    if (changed)
    {
        // Without recompute, ReadSize returns the sizes the ratios just set, so ratio children now
        // count in the content size.
        ComputeContentSize(false);
    }

    switch (m_orientation)
    {
    case eLayoutRow:
    case eLayoutColumn: {
        const CAxes axes(m_orientation == eLayoutRow);
        // Weights are shared before placement so that PlaceRun sees the final sizes and content
        // size.
        ShareWeights(axes, weightSum);
        PlaceRun(axes, position);
        break;
    }
    case eLayoutStack:
        PlaceStack(position);
        break;
    default:
        break;
    }
}

void CGroupLayoutCell::ShareWeights(const CAxes& axes, float weightSum)
{
    // A zero sum means no weighted child. A NaN sum would make every share NaN, so the phase is
    // skipped.
    if (weightSum == 0.0f || std::isnan(weightSum))
    {
        return;
    }
    const int64_t extent = axes.Along(GetSize());
    const int64_t content = axes.Along(m_contentSize);
    if (content == extent)
    {
        return;
    }
    // The free space is negative when the content exceeds the group, and then the weighted
    // children shrink.
    const float perUnit = static_cast<float>(extent - content) / weightSum;
    float carry = 0.0f;
    bool changed = false;
    for (CLayoutChild& child : m_children)
    {
        const float weight = child.GetOptions().GetWeight();
        if (!child.IsVisible() || weight == 0.0f)
        {
            continue;
        }
        // Example: free space 50 with weights 1 and 2 gives 16.67 per unit. The first share,
        // 16.67, rounds to 17 and leaves a carry of -0.33. The second share is 33.33 - 0.33 = 33,
        // which rounds to 33. Together they hand out exactly 50.
        const float share = perUnit * weight + carry;
        // Half away from zero, in double, as the carry below expects.
        const double shifted = share < 0.0f ? double(share) - 0.5 : double(share) + 0.5;
        // Truncate saturates to the int32 range, so an infinite share becomes the int extreme
        // instead of overflowing.
        const int32_t rounded = CIntSaturation::Truncate(shifted);
        carry = share - static_cast<float>(rounded);
        const C2DSize current = child.GetCell()->GetSize();
        // Negative free space never pushes a child below 0; the carry stays as computed.
        const int64_t along = std::max<int64_t>(0, axes.Along(current) + rounded);
        const C2DSize resized = axes.Size(along, axes.Across(current));
        if (resized != current)
        {
            // SetSize only stores the size, marks the child dirty and fires its event; the child
            // is not re-laid out here.
            child.GetCell()->SetSize(resized);
            changed = true;
        }
    }
    if (changed)
    {
        // PlaceRun aligns the block by m_contentSize, so the content size has to reflect the new
        // sizes first.
        ComputeContentSize(false);
    }
}

void CGroupLayoutCell::PlaceRun(const CAxes& axes, const C2DPoint& position)
{
    const C2DSize size = GetSize();
    const int64_t alongMargin = axes.Along(GetMarginX(), GetMarginY());
    const int64_t acrossMargin = axes.Across(GetMarginX(), GetMarginY());
    // A row aligns its content horizontally and a column vertically, matching the run direction.
    const int contentAlignment =
        static_cast<int>(axes.Along(GetHorizontalContentAlignment(), GetVerticalContentAlignment()));
    // The run starts after the leading margin, at the position that AlignContent returns for this
    // content size.
    int64_t run =
        AlignContent(axes.Along(position) + alongMargin, contentAlignment, axes.Along(size), axes.Along(m_contentSize));
    for (CLayoutChild& child : m_children)
    {
        ILayoutCell* cell = child.GetCell();
        if (!child.IsVisible())
        {
            // Hidden children take no room and do not advance the run.
            cell->Arrange(C2DPoint(0, 0));
            continue;
        }
        const C2DSize childSize = cell->GetSize();
        const CLayoutOptions& options = child.GetOptions();
        // An offset child is placed at position + offset, not moved by the content alignment.
        // Because the run continues from it, the children after it follow it.
        const int64_t along = axes.HasAlongOffset(options) ? axes.Along(position) + axes.AlongOffset(options) : run;
        const int64_t across =
            axes.HasAcrossOffset(options)
                ? axes.Across(position) + axes.AcrossOffset(options)
                : CLayoutChild::PlaceByAlignment(axes.AcrossAlignment(options), axes.Across(position), acrossMargin,
                                                 axes.Across(size), axes.Across(childSize));
        cell->Arrange(axes.Point(along, across));
        // The next child starts right after this one plus the spacing, whether this one was placed
        // by an offset or by the run.
        run = along + axes.Along(childSize) + m_spacing;
    }
}

void CGroupLayoutCell::PlaceStack(const C2DPoint& position)
{
    const C2DSize size = GetSize();
    for (CLayoutChild& child : m_children)
    {
        ILayoutCell* cell = child.GetCell();
        const C2DSize childSize = cell->GetSize();
        const CLayoutOptions& options = child.GetOptions();
        // Every child is placed here, hidden ones included, each on each axis by its offset or
        // else by its alignment within the whole group.
        const int64_t x = options.HasX() ? int64_t(position.x) + options.GetX()
                                         : CLayoutChild::PlaceByAlignment(options.GetHorizontalAlignment(), position.x,
                                                                          GetMarginX(), size.cx, childSize.cx);
        const int64_t y = options.HasY() ? int64_t(position.y) + options.GetY()
                                         : CLayoutChild::PlaceByAlignment(options.GetVerticalAlignment(), position.y,
                                                                          GetMarginY(), size.cy, childSize.cy);
        // The coordinates are computed in 64 bits and saturated to int only when stored.
        cell->Arrange(C2DPoint(CIntSaturation::Clamp(x), CIntSaturation::Clamp(y)));
    }
}

// ---- settings ---------------------------------------------------------------------------

void CGroupLayoutCell::SetSpacing(int spacing)
{
    SetInt(m_spacing, spacing);
}

void CGroupLayoutCell::SetOrientation(int orientation)
{
    SetInt(m_orientation, orientation);
}

} // namespace Tavro::Layout
