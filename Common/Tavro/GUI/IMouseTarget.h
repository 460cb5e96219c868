#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// The receiver of a widget's mouse input. The events are values valid only during the call.
// The click counts are the native event's; the third click of a triple click produces
// neither a button-down nor a click. Threads: the GUI thread.
class IMouseTarget
{
public:
    // Left button pressed, click count below 2.
    virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
    // Left button released.
    virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
    // Left button released after a press on this widget, click count below 2.
    virtual void OnLeftClick(const IMouseEvent& event) = 0;
    // Left button released after a press on this widget, click count 2.
    virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
    // Right button pressed, click count below 2.
    virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
    // Right button released.
    virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
    // Right button released after a press on this widget, click count below 2.
    virtual void OnRightClick(const IMouseEvent& event) = 0;
    // Right button released after a press on this widget, click count 2.
    virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
    // The first movement that hits the widget after it was not under the pointer.
    virtual void OnMouseEnter(const IMouseEvent& event) = 0;
    // The pointer moved over the widget with no button pressed.
    virtual void OnMouseMove(const IMouseEvent& event) = 0;
    // A positional event that hosts route by hit test; the native dispatch never produces it.
    virtual void OnMouseHover(const IMouseEvent& event) = 0;
    // The pointer left the widget; it may come without a mouse position.
    virtual void OnMouseLeave(const IEvent& event) = 0;
    // The pointer moved with a button pressed.
    virtual void OnMouseDrag(const IMouseEvent& event) = 0;
    // The scroll wheel turned.
    virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;

    virtual ~IMouseTarget() = default;
};

} // namespace Tavro::GUI
