#pragma once

#include "Tavro/Core/IEnable.h"
#include "Tavro/System/CMTEventProvider.h"
#include "Tavro/System/CMessageLoop.h"
#include "Tavro/System/CTimerWithThreadSynchronization.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace System {

// Precise ticks from a private message-loop thread, commands run on the owner's thread
// (through the owner invoker, with the backlog bound of CTimerWithThreadSynchronization).
// AddTimer, RemoveTimer, SetEnabled and destruction happen on the owner's thread.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // The owner invoker is not owned. With enabled, the private thread starts at once.
    CThreadedTimer(IThreadInvoker* owner, bool enabled);
    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;
    // Stops the private thread first; runs still queued on the owner do nothing.
    ~CThreadedTimer() override;

    // ---- ITimerProvider

    void AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

    // ---- IEnable

    // Disabling stops the private thread, enabling starts it again; timers stay registered
    // and their stopwatches keep counting meanwhile. The event fires on a change only.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

private:
    IThreadInvoker* m_owner;
    CMessageLoop m_loop;
    CTimerWithThreadSynchronization m_synchronizer;
    bool m_enabled;
    mutable CMTEventProvider m_enabledChanged;
};

} // namespace System
} // namespace Tavro
