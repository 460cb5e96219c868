#pragma once

#include "Tavro/Audio/Plugin/IMIDICCMessage.h"
#include "Tavro/Core/CEventProvider.h"

#include <atomic>

namespace Tavro::Audio::Plugin {

// The last received control change of a plug-in instance, written by the host adapter on
// the audio thread. A new message holds channel 0, number 0, value 0.
//
// Its event provider is not thread-safe: only the writing thread fires it, and listeners on
// other threads observe the message through a CConstMIDICCMessageTimerProxy. The values are
// atomics, so the proxy's getters may read them from the observing thread at any time.
// Audio thread for the writes: no lock, no allocation, unless a listener does either.
class CMIDICCMessage : public IMIDICCMessage
{
public:
    CMIDICCMessage();
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
    ~CMIDICCMessage() override;

    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangedEvent() const override;

    void SetChannel(int channel) override;
    void SetNumber(int number) override;
    void SetValue(int value) override;
    void CopyFrom(const IConstMIDICCMessage& source, bool force) override;

private:
    std::atomic<int> m_channel{0};
    std::atomic<int> m_number{0};
    std::atomic<int> m_value{0};
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Tavro::Audio::Plugin
