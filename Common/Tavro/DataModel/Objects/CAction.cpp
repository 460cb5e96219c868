/*
 * Implements an action that runs its command, which may be owned, only while it is enabled. The
 * enabled flag fires its event only on a real change.
 */
#include "Tavro/DataModel/Objects/CAction.h"

namespace Tavro::DataModel::Objects {

CAction::CAction(Core::ICommand* command, bool owned)
    : m_info(nullptr, nullptr, nullptr, false),
      m_command(command, owned ? 1 : 0)
{
}

CAction::~CAction() = default;

Core::IEventProvider& CAction::GetEnabledChangedEvent() const
{
    return m_enabledChangedEvent;
}

void CAction::SetEnabled(bool enabled)
{
    // Setting the same value returns early, so listeners never hear a non-change.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The event fires after the store, so listeners read the new flag.
    m_enabledChangedEvent.Notify();
}

void CAction::Execute()
{
    if (m_enabled && m_command.Get() != nullptr)
        m_command.Get()->Execute();
}

} // namespace Tavro::DataModel::Objects
