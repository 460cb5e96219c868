/*
 * Relays each widget event down a chain of targets through m_next; the two events that answer
 * return the next target's reply, or a fixed default.
 */
#include "Tavro/GUI/CWidgetEventsTarget.h"

namespace Tavro::GUI {

void CWidgetEventsTarget::OnSize(const ISizeEvent& event)
{
    if (m_next != nullptr)
        m_next->OnSize(event);
}

void CWidgetEventsTarget::OnMove(const IPositionEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMove(event);
}

void CWidgetEventsTarget::OnEnable(const IEnableEvent& event)
{
    if (m_next != nullptr)
        m_next->OnEnable(event);
}

void CWidgetEventsTarget::OnShow(const IEvent& event)
{
    if (m_next != nullptr)
        m_next->OnShow(event);
}

bool CWidgetEventsTarget::OnCreate(const IWindowCreateEvent& event)
{
    // The reply passes back unchanged, so a chain of these targets answers with whatever its last
    // real handler decides.
    return m_next != nullptr ? m_next->OnCreate(event) : true;
}

void CWidgetEventsTarget::OnDestroy(const IEvent& event)
{
    if (m_next != nullptr)
        m_next->OnDestroy(event);
}

bool CWidgetEventsTarget::OnClose(const IEvent& event)
{
    return m_next != nullptr ? m_next->OnClose(event) : false;
}

} // namespace Tavro::GUI
