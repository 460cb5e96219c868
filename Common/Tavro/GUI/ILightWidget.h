#pragma once

#include "Tavro/Containers/TI2WaysIterator.h"
#include "Tavro/Core/TIValue.h"
#include "Tavro/GUI/IWidgetBase.h"

namespace Tavro::Graphics {
class I2DGraphics;
}

namespace Tavro::GUI {

class IInputManager;

// A window-less widget: drawn by its host native widget into the host's drawing context and
// fed the input the host routes to it. Light widgets form trees; a root is attached to one
// host (AttachToHost), a child finds the host and its input manager through its root, and a
// widget that is neither (after RemoveChild) is detached: not really visible, and
// invalidations and focus requests do nothing.
//
// Positions are in the parent's coordinates (a root's in its host's); the size is the size of
// the widget's drawer. Ownership flags of children: 1 owned (deleted with the parent), any
// other value borrowed. Threads: the host's GUI thread; no lock.
class ILightWidget : public virtual IWidgetBase
{
public:
    // The native widget hosting the tree, found through the root; null when detached.
    virtual IWidget* GetHostWidget() const = 0;
    // The host's input manager, found through the root; null when detached.
    virtual IInputManager* GetInputManager() const = 0;
    // Makes this widget a root attached to the host and its input manager (both may be null,
    // which detaches it). Neither is owned.
    virtual void AttachToHost(IWidget* host, IInputManager* inputManager) = 0;

    // The parent, null for a root or a detached widget.
    virtual ILightWidget* GetParent() const = 0;
    // Leaves the old parent and joins the new one (null: none) with the ownership flag.
    virtual void SetParent(ILightWidget* parent, int ownership) = 0;
    // Adds the child on top of the others; a child already listed only gets the new flag.
    virtual void AddChild(ILightWidget* child, int ownership) = 0;
    // Removes the child without deleting it and returns its ownership flag; 0 when it is not
    // a child.
    virtual int RemoveChild(ILightWidget* child) = 0;
    // Releases every child: owned ones are deleted, borrowed ones detached.
    virtual void RemoveAllChildren() = 0;
    // A new iterator over the children in paint order (first = bottom), deleted by the caller.
    // The children must not change while it is used.
    virtual Containers::TI2WaysIterator<ILightWidget>* CreateChildrenIterator() = 0;

    // The drawer that paints the widget itself; its size is the widget's size.
    virtual Graphics::I2DGraphics* GetGraphics() = 0;
    // The drawer asked for hit tests, transparency and the size.
    virtual Graphics::I2DGraphics* GetDisplayGraphics() = 0;
    // The widget with its whole subtree as one drawer.
    virtual Graphics::I2DGraphics* GetRecursiveGraphics() = 0;

    virtual IKeyboardTarget* GetInternalKeyboardTarget() = 0;
    virtual IMouseTarget* GetInternalMouseTarget() = 0;
    // The display state: disabled, normal, focused or mouse over.
    virtual Core::TIValue<IWidgetBase::EWidgetState>& GetStateValue() = 0;

    // Paints the subtree through a kept offscreen bitmap, repainted only after an
    // invalidation inside the subtree or a size change.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
};

} // namespace Tavro::GUI
