#pragma once

#include "Tavro/Layout/ILayoutCell.h"

namespace Tavro::Layout {

class CLayoutOptions;
class ILayoutOptions;

// A cell that places child cells: a row, column or stack (CGroupLayoutCell), a table
// (CTableLayoutCell) or a widget cell. Every setter compares with the stored value and
// updates the layout only on a change. GUI thread only.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    // Both content alignments at once.
    struct CContentAlignment
    {
        int h; // Core::Align::EHAlign
        int v; // Core::Align::EVAlign
    };

    // Adds a child at the insertion point with the group's own copy of the options and
    // returns that copy (null, and nothing added, for a null cell). ownership 1: the group
    // deletes the child; any other value: borrowed. Changing the returned options re-lays the
    // group out. A table adds to its current row.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int ownership) = 0;
    // Removes the child; deletes it when it is owned and deleteIfOwned is true. The child's
    // parent pointer is left to the child (RemoveFromParent).
    virtual void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) = 0;
    // Following AddCell calls insert right after this child; null: at the front.
    virtual void SetInsertionPoint(ILayoutCell* after) = 0;
    // The child after which the next cell goes; null for the front and for an empty group.
    virtual ILayoutCell* GetInsertionPoint() const = 0;
    // true: the width follows the content; false: the fixed width.
    virtual void SetAutoWidth(bool autoWidth) = 0;
    virtual void SetAutoHeight(bool autoHeight) = 0;
    // The size used where automatic sizing is off.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    virtual void SetContentAlignment(const CContentAlignment& alignment) = 0;
    // Placement of the whole block of children inside the cell.
    virtual void SetHorizontalContentAlignment(int alignment) = 0;
    virtual int GetHorizontalContentAlignment() const = 0;
    virtual void SetVerticalContentAlignment(int alignment) = 0;
    virtual int GetVerticalContentAlignment() const = 0;
    // Left and right margin.
    virtual void SetMarginX(int margin) = 0;
    virtual int GetMarginX() const = 0;
    // Top and bottom margin.
    virtual void SetMarginY(int margin) = 0;
    virtual int GetMarginY() const = 0;
};

} // namespace Tavro::Layout
