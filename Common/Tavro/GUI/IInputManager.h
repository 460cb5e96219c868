#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// The keyboard focus and the mouse capture inside one tree of light widgets, kept by the
// tree's host. Light widgets reach it through their root (ILightWidget::GetInputManager).
// None of the widget pointers are owned. Threads: the host's GUI thread; no lock.
class IInputManager
{
public:
    // Makes the widget (null: none) the focus widget and returns the previous one.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    // Makes the widget (null: none) the capture widget and returns the previous one.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    // Whether the widget is the capture widget.
    virtual bool IsCaptured(const ILightWidget* widget) const = 0;

    virtual ~IInputManager() = default;

    // The widget leaves the tree of this manager's host, or is being destroyed: forget the
    // focus, capture and pointer-over (hover) widgets that are this widget or lie below it,
    // so that no later input reaches a widget outside the tree or freed memory.
    //
    // Called by the light widgets, once per leaving widget (its subtree leaves with it and is
    // not announced child by child), on every path out of the tree:
    // - RemoveChild (also through SetParent to another parent and through AttachToHost of a
    //   child), by way of OnLightWidgetLeaving, and RemoveAllChildren for each child;
    // - a root leaving its host: AttachToHost with another input manager, or SetParent;
    // - the destruction of a widget that is still in a tree (a root still attached, or a child
    //   still listed by its parent).
    // BringToFront is not a departure and calls nothing.
    //
    // At the call the widget is still linked as before (still listed by its parent, the
    // parent links of its subtree intact), but it may be in its destructor with only its
    // light-widget part left. So the manager only compares pointers: a kept widget w lies
    // below the leaving one when walking w, w->GetParent(), ... reaches it; GetParent is
    // called only on widgets below the leaving one, which are whole. The manager calls
    // nothing else on the leaving widget or its subtree (no OnFocusLost, no OnMouseLeave: they
    // are leaving and may be half destroyed). A widget that holds none of the three is
    // ignored.
    virtual void OnLightWidgetRemoved(ILightWidget& widget) = 0;

    // A whole widget leaves the tree through RemoveChild (also through SetParent to another
    // parent and AttachToHost of a child); called in place of OnLightWidgetRemoved, while the
    // widget is still linked. The widgets that are it or lie below it lose the pointer and
    // the focus as if the pointer and the keyboard focus left them: the hover widget gets
    // OnMouseLeave, the capture is released and the focus widget gets OnFocusLost (the host
    // then holds no keyboard focus for the tree); then everything is forgotten as by
    // OnLightWidgetRemoved. By default only OnLightWidgetRemoved.
    virtual void OnLightWidgetLeaving(ILightWidget& widget) { OnLightWidgetRemoved(widget); }
};

} // namespace Tavro::GUI
