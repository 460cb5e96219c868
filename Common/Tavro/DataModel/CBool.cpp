/*
 * Implements the flag's setter, which skips an equal value so its listeners hear only real
 * changes.
 */
#include "Tavro/DataModel/CBool.h"

namespace Tavro::DataModel {

CBool::~CBool() = default;

Core::IEventProvider& CBool::GetChangedEvent() const
{
    return m_changedEvent;
}

void CBool::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_changedEvent.Notify();
}

} // namespace Tavro::DataModel
