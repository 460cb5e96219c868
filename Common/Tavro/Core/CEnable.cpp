/*
 * Implements the enabled flag and its change event; listeners run synchronously inside SetEnabled
 * and already see the new value through IsEnabled.
 */
#include "Tavro/Core/CEnable.h"

namespace Tavro {
namespace Core {

CEnable::~CEnable() = default;

bool CEnable::IsEnabled() const
{
    return m_enabled;
}

IEventProvider& CEnable::GetEnabledChangedEvent() const
{
    return m_enabledChanged;
}

void CEnable::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_enabledChanged.Notify();
}

} // namespace Core
} // namespace Tavro
