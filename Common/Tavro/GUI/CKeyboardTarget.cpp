/*
 * Each handler forwards the same event to the next target when there is one. A subclass that
 * overrides a handler bypasses this forwarding unless it calls the base version itself.
 */
#include "Tavro/GUI/CKeyboardTarget.h"

namespace Tavro::GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (m_next)
        m_next->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (m_next)
        m_next->OnKeyUp(event);
}

void CKeyboardTarget::OnModifierKey(const IKeyEvent& event)
{
    if (m_next)
        m_next->OnModifierKey(event);
}

bool CKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    return m_next ? m_next->WantsKey(event) : false;
}

void CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (m_next)
        m_next->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event)
{
    if (m_next)
        m_next->OnFocusLost(event);
}

} // namespace Tavro::GUI
