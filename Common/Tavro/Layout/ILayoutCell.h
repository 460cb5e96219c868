#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Graphics/I2DSize.h"

namespace Tavro::Layout {

class IGroupLayoutCell;

// A node of a layout tree: a leaf bound to one widget or a group that places child cells.
// Positions are in the coordinates of the widget that hosts the tree (origin top-left, y
// downwards). GUI thread only; no lock.
//
// A change marks the cell dirty and ends in Update(), which re-runs the layout from the
// lowest cell whose size did not change. Nothing is laid out while a cell is inactive.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    // Removes every child (groups and tables; leaves have none).
    virtual void Clear() = 0;
    // ComputeSize(), then Arrange(position).
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    // SetPosition with the stored position.
    virtual void RefreshPosition() = 0;
    // Brings the size up to date when the cell is dirty; nothing when it is clean.
    virtual void ComputeSize() = 0;
    // Stores the position and places the content there.
    virtual void Arrange(const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    // Stores the parent (not owned); nothing else.
    virtual void SetParentCell(IGroupLayoutCell* parent) = 0;
    // With a parent: the parent's RemoveCell(this, false), then no parent. Without: nothing.
    virtual void RemoveFromParent() = 0;
    // Whether the cell takes part in its group's layout; a change updates the layout.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Visible and, with a parent, the parent effectively visible.
    virtual bool IsEffectivelyVisible() const = 0;
    // Turning a dirty cell active updates it; groups pass the flag to their whole subtree.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // Marks the cell dirty and, when active, recomputes its size and arranges it, climbing to
    // the parent while the size or the visibility changed.
    virtual void Update() = 0;
};

} // namespace Tavro::Layout
