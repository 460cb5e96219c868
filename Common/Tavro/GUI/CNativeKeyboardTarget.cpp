/*
 * Hands every key and focus event of a native widget back to its native handling through one
 * private CallDefault, and claims no key, so keys are left to the native class.
 */
#include "Tavro/GUI/CNativeKeyboardTarget.h"

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IWindowProc.h"

namespace Tavro::GUI {

void CNativeKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    CallDefault(event);
}

void CNativeKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    CallDefault(event);
}

void CNativeKeyboardTarget::OnModifierKey(const IKeyEvent& event)
{
    CallDefault(event);
}

bool CNativeKeyboardTarget::WantsKey(const IKeyEvent&)
{
    return false;
}

void CNativeKeyboardTarget::OnFocusGained(const IEvent& event)
{
    CallDefault(event);
}

void CNativeKeyboardTarget::OnFocusLost(const IEvent& event)
{
    CallDefault(event);
}

void CNativeKeyboardTarget::CallDefault(const IEvent& event)
{
    // A target built with a null window procedure drops every event instead of forwarding it.
    if (m_windowProc != nullptr)
        m_windowProc->CallDefault(event.GetNativeEvent());
}

} // namespace Tavro::GUI
