#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace System {

// Collects asynchronous invocations from any thread and runs them in batches on the ticks of
// a timer provider, so that many small updates reach the timer's thread in one go.
// Synchronous invocations go straight to the target invoker. Lock order: run lock, then
// queue lock; no lock of the queue is held while a command runs.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    // Stopped, empty. Neither the target nor the timer provider is owned.
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timers, int periodMs);
    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;
    // Deletes queued commands unrun (ClearQueue). Does not unregister: call Stop first.
    ~CThreadInvokerSerializer() override;

    // ---- registration (the owner's thread)

    // Registers on the timer provider at the period.
    void Start();
    // Unregisters; queued commands wait, and a tick that still arrives runs nothing.
    void Stop();

    // ---- IThreadInvoker (any thread)

    // Passed straight to the target invoker; returns its result.
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Appended to the queue; runs on the next tick while started. False for a null command.
    bool InvokeAsync(Core::ICommand* command, bool owned) override;

    // ---- IRefreshTime

    // A new period re-registers a started serializer.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override { return m_periodMs; }

    // ---- the timer thread

    // One tick: while started, runs queued commands in order until the queue is empty
    // (commands queued meanwhile run in the same tick).
    void Execute() override;

    // Any thread: deletes every queued command without running it; waits for a running
    // batch to end.
    void ClearQueue();

private:
    std::deque<Core::TOwnership<Core::ICommand>> m_queue;
    ITimerProvider* m_timers;
    IThreadInvoker* m_target;
    CCriticalSection m_queueLock;
    CCriticalSection m_runLock;
    int32_t m_periodMs;
    std::atomic<bool> m_registered;
};

} // namespace System
} // namespace Tavro
