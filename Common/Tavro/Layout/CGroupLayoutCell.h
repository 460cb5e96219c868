#pragma once

#include <list>

#include "Tavro/Layout/CBaseGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutChild.h"

namespace Tavro::Layout {

// A row (left to right), column (top to bottom) or stack (children on top of each other) of
// child cells inside margins, with a fixed spacing between neighbouring visible children of a
// row or column.
//
// Arrange runs three phases: children with a width or height ratio get that share of the inner
// size (inner width = width - 2 * margin x; float product truncated toward zero); in a row or
// column the free space along the direction is shared among the weighted children in
// proportion to their weights, each share rounded half away from zero with the rounding carried
// to the next child (a child's new size never goes below 0); then the children are placed, the
// whole block moved by the content alignment. Hidden children are arranged at (0, 0) and take
// no room (in a stack they are placed like the others). A child with an x offset (y in a
// column) starts a new run that the content alignment does not move.
//
// Skin values arrive unchecked: sums are made wide and saturated to the int range, an infinite
// ratio or weight product saturates, a NaN weight sum skips the weight phase.
// GUI thread only.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    // orientation: ELayoutType. Dialog panes use, for example, (0, 0, 2, 2, 5, eLayoutRow).
    CGroupLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY, int spacing, int orientation);
    // Deletes the owned children; clears none and runs no update.
    ~CGroupLayoutCell() override;

    // ---- children

    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int ownership) override;
    // An unknown cell changes nothing but moves the insertion point to the end, as a removal
    // does.
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    // An unknown child puts the insertion point at the end.
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;
    // Clears every child's own content, deletes the owned ones, empties the list and updates.
    void Clear() override;

    // ---- layout

    void Arrange(const Core::C2DPoint& position) override;
    // Children first, then the group itself.
    void SetActive(bool active) override;
    void ComputeContentSize(bool recompute) override;

    // ---- settings (update only on a change)

    void SetSpacing(int spacing);
    int GetSpacing() const { return m_spacing; }
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }

private:
    using CChildren = std::list<CLayoutChild>;

    // A row or a column, seen along its direction.
    class CAxes;

    void ComputeRunSize(const CAxes& axes, bool recompute);
    void ComputeStackSize(bool recompute);
    void ShareWeights(const CAxes& axes, float weightSum);
    void PlaceRun(const CAxes& axes, const Core::C2DPoint& position);
    void PlaceStack(const Core::C2DPoint& position);

    CChildren m_children;
    CChildren::iterator m_insertionPoint;
    int m_spacing;
    int m_orientation;
};

} // namespace Tavro::Layout
