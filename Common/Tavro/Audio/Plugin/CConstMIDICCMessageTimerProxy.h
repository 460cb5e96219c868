#pragma once

#include "Tavro/Audio/Plugin/IConstMIDICCMessage.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IRefreshTime.h"

#include <atomic>
#include <cstdint>

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::Audio::Plugin {

// Lets a GUI thread observe a MIDI CC message that changes on another thread (the audio
// thread for an instance's last message). The source's change only latches a flag; the
// timer, on the timer provider's thread, clears the flag and fires the proxy's own event, so
// listeners see at most one notification per period however often the source changed.
// The getters read the source directly.
//
// The source and the timer provider are not owned and must outlive the proxy. The proxy is
// created and destroyed on the timer provider's thread (the GUI thread).
class CConstMIDICCMessageTimerProxy : public IConstMIDICCMessage, public Core::IRefreshTime
{
public:
    // Listens to the source's changed event and registers a 50 ms timer. A null source or
    // provider leaves that side unconnected.
    CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source, System::ITimerProvider* timerProvider);
    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
    // Stops listening to the source, removes the timer, and deletes both commands.
    ~CConstMIDICCMessageTimerProxy() override;

    // ------------------------------------------------------------------------------------
    // The source's values, read at the time of the call (0 without a source).
    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    // The proxy's own event, fired from the timer. Single-threaded provider.
    Core::IEventProvider& GetChangedEvent() const override;

    // ------------------------------------------------------------------------------------
    // Timer. The timer provider's thread.

    // Stores the period and registers a new timer command with it in place of the old one.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override;
    // The timer callback: when the source changed since the last call, clears the flag and
    // fires the own event; otherwise nothing.
    void Refresh();

private:
    // Runs on the source's thread (the audio thread): sets the flag, nothing else.
    void OnSourceChanged();

    mutable Core::CEventProvider m_changedEvent;
    std::atomic<bool> m_changed{false};
    const IConstMIDICCMessage* m_source;
    System::ITimerProvider* m_timerProvider;
    Core::ICommand* m_listener = nullptr;
    Core::ICommand* m_timer = nullptr;
    int32_t m_refreshTime = 50;
};

} // namespace Tavro::Audio::Plugin
