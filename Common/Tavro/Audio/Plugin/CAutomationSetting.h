#pragma once

#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/System/CMTEventProvider.h"

#include <atomic>

namespace Tavro::Audio::Plugin {

// The automation setting of one output parameter, persisted as the record
//
//   version (int, 1), enabled (bool)
//
// A new setting is enabled. The flag is atomic and both events are thread-safe providers.
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
    // ------------------------------------------------------------------------------------
    // Construction

    CAutomationSetting();
    // Copies the flag through IsEnabled; the listeners stay with the source.
    CAutomationSetting(const IAutomationSetting& source);
    CAutomationSetting(const CAutomationSetting& source);
    // Copy the flag without firing any event (used by the containers).
    CAutomationSetting& operator=(const IAutomationSetting& source);
    CAutomationSetting& operator=(const CAutomationSetting& source);
    ~CAutomationSetting() override;

    // ------------------------------------------------------------------------------------
    // The flag. Any thread reads; the main thread writes.

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;
    // A different flag is stored, then the enabled-changed event fires, then the changed
    // event.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetChangedEvent() const override;

    // ------------------------------------------------------------------------------------
    // Persistence. Main thread.

    // True when both values were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Applies "enabled" when present (both events fire when it changes the flag); true when
    // "version" and "enabled" were both read. The version is not otherwise used.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    std::atomic<bool> m_enabled{true};
    mutable System::CMTEventProvider m_enabledChangedEvent;
    mutable System::CMTEventProvider m_changedEvent;
};

} // namespace Tavro::Audio::Plugin
