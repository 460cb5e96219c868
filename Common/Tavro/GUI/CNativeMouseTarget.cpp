/*
 * Ends each mouse event of a native widget in one of two ways: the override either passes the
 * event's native event to the window procedure through the private CallDefault, or does nothing.
 * No override changes the event or looks at its position.
 */
#include "Tavro/GUI/CNativeMouseTarget.h"

#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/IWindowProc.h"

namespace Tavro::GUI {

void CNativeMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    CallDefault(event);
}

// The left click is forwarded like the buttons, unlike the right click below.
void CNativeMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    CallDefault(event);
}

// The right button's down and up were forwarded already; nothing is sent for the click.
void CNativeMouseTarget::OnRightClick(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnMouseEnter(const IMouseEvent&)
{
}

// Moves produce no native call at all; only drags and hovers are forwarded.
void CNativeMouseTarget::OnMouseMove(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnMouseLeave(const IEvent&)
{
}

void CNativeMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    CallDefault(event);
}

void CNativeMouseTarget::CallDefault(const IEvent& event)
{
    // With a null window procedure every forwarding override behaves like the empty ones.
    if (m_windowProc != nullptr)
        m_windowProc->CallDefault(event.GetNativeEvent());
}

} // namespace Tavro::GUI
