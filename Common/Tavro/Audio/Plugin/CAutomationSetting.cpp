/*
 * Holds one atomic enabled flag with two thread-safe events and persists it as a two-field record.
 * SetEnabled and DeSerialize are the only paths that fire events, and both fire only on a real
 * change, enabled-changed first and then changed; construction and assignment copy the flag
 * silently.
 */
#include "Tavro/Audio/Plugin/CAutomationSetting.h"

#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Audio::Plugin {

CAutomationSetting::CAutomationSetting() = default;

CAutomationSetting::CAutomationSetting(const IAutomationSetting& source) : m_enabled(source.IsEnabled())
{
}

CAutomationSetting::CAutomationSetting(const CAutomationSetting& source)
    : IConstEnable(),
      IEnable(),
      IAutomationSetting(),
      ISerialize(),
      IDeSerialize(),
      ISerializable(),
      m_enabled(source.IsEnabled())
{
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& source)
{
    m_enabled.store(source.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& source)
{
    return operator=(static_cast<const IAutomationSetting&>(source));
}

CAutomationSetting::~CAutomationSetting() = default;

bool CAutomationSetting::IsEnabled() const
{
    return m_enabled.load(std::memory_order_relaxed);
}

Core::IEventProvider& CAutomationSetting::GetEnabledChangedEvent() const
{
    return m_enabledChangedEvent;
}

void CAutomationSetting::SetEnabled(bool enabled)
{
    // Returning on an equal value keeps repeated calls, such as SetEnabled(true) on a new setting,
    // from firing either event.
    if (enabled == IsEnabled())
        return;
    m_enabled.store(enabled, std::memory_order_relaxed);
    m_enabledChangedEvent.Notify();
    m_changedEvent.Notify();
}

Core::IEventProvider& CAutomationSetting::GetChangedEvent() const
{
    return m_changedEvent;
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The two writes go into separate constants, so the second runs even when the first fails.
    const bool versionOk = stream.WriteInt("version", 1);
    const bool enabledOk = stream.WriteBool("enabled", IsEnabled());
    return versionOk && enabledOk;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool before = IsEnabled();
    int version = 1;
    const bool versionOk = stream.ReadInt("version", version);
    // Seeded with the current flag, so a record without "enabled" leaves the flag unchanged.
    bool enabled = before;
    const bool enabledOk = stream.ReadBool("enabled", enabled);
    if (enabledOk)
        m_enabled.store(enabled, std::memory_order_relaxed);
    // Compared against the flag read before any store, so a record holding the current value fires
    // nothing.
    if (IsEnabled() != before)
    {
        m_enabledChangedEvent.Notify();
        m_changedEvent.Notify();
    }
    return versionOk && enabledOk;
}

} // namespace Tavro::Audio::Plugin
