#pragma once

#include "Tavro/Containers/TIIterator.h"
#include "Tavro/GUI/ISystemObject.h"
#include "Tavro/GUI/IWidgetBase.h"

namespace Tavro::GUI {

// A native widget: a native view with its framework object. Before the view exists and after
// it was destroyed the widget answers its stored state. Threads: the thread that created the
// view; no lock.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    // The widget's native view; null before creation and after destruction of the peer.
    virtual void* GetNativeHandle() const = 0;
    // Has no effect in this toolkit.
    virtual void UpdateRect(const Core::C2DRectangle& rectangle) = 0;
    // The widget of the native superview; null when the view is a window's content view or
    // has no superview.
    virtual IWidget* GetParent() const = 0;
    // Moves the native view into the parent's view, keeping its position.
    virtual void SetParent(IWidget& parent) = 0;
    // A new iterator over the widgets of the native subviews; the caller deletes it.
    virtual Containers::TIIterator<IWidget>* CreateChildrenIterator() = 0;
    // Puts the view just above a sibling in the z-order.
    virtual void PlaceAbove(IWidget& sibling) = 0;
    // Whether keyboard navigation may stop at the view.
    virtual bool CanBecomeKeyView() const = 0;
    virtual void SetCanBecomeKeyView(bool canBecome) = 0;
    // The position of the view in its superview.
    virtual Core::C2DPoint GetPositionInParent() const = 0;
    // The position of the view's top-left corner on the screen.
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    // Has no effect in any native widget of this toolkit; nobody passes it anything.
    virtual void ReservedHook() = 0;
    // 0 none, 1 card, 2 bitmap (the widget paints through an offscreen bitmap).
    virtual void SetOffscreenType(int type) = 0;
    // After an invalidation, also queue one asynchronous display pass on the widget's thread.
    virtual void SetImmediateRefresh(bool immediate) = 0;
};

} // namespace Tavro::GUI
