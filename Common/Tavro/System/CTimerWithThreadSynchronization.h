#pragma once

#include <map>
#include <memory>

#include "Tavro/Core/ICommand.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace System {

// A timer provider whose ticks come from one provider (on its thread) and whose commands
// run through an invoker (on another thread, the target thread). A timer has at most one
// run waiting on the target thread: ticks that come while it waits are skipped, except that
// after 16 skipped ticks one more run is posted, so a slow target is not flooded.
//
// AddTimer, RemoveTimer, destruction and the runs all happen on the target thread. Runs
// still queued on the target invoker when this object is destroyed do nothing.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    // Runs on the tick provider's thread for one registered command: posts a run of it to
    // the target invoker unless one is still pending.
    class CThreadSyncCommandAdapter : public virtual Core::ICommand
    {
    public:
        CThreadSyncCommandAdapter(Core::ICommand* command, CTimerWithThreadSynchronization* owner);

        // The tick provider's thread.
        void Execute() override;

    private:
        friend class CTimerWithThreadSynchronization;

        Core::ICommand* m_command; // the registered command, not owned
        CTimerWithThreadSynchronization* m_owner;
        bool m_ready;            // no run pending on the target thread
        CCriticalSection m_lock; // guards m_ready and m_skippedTicks
        int m_skippedTicks;
    };

    // Neither provider nor invoker is owned.
    CTimerWithThreadSynchronization(ITimerProvider* ticks, IThreadInvoker* target);
    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;
    // Deletes every adapter: the tick provider must no longer tick them (stop it first).
    // Runs still queued on the target invoker become no-ops.
    ~CTimerWithThreadSynchronization() override;

    // ---- ITimerProvider (the target thread)

    // A null command is ignored. Registers the command's adapter (made on first use) on the
    // tick provider; for a message loop, registering again changes the period and restarts.
    void AddTimer(int periodMs, Core::ICommand* command) override;
    // Unregisters and deletes the command's adapter; with destroy the command is deleted and
    // the caller's pointer set to null (registered or not).
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

    // The target thread: runs the command when it is still registered, and lets its
    // adapter post again.
    void RunSyncCommand(Core::ICommand* command);

private:
    class CLiveness;
    class CPostedRun;

    void Post(Core::ICommand* command);

    ITimerProvider* m_ticks;
    IThreadInvoker* m_target;
    std::map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
    // Shared with every posted run, which checks it before touching this object.
    std::shared_ptr<CLiveness> m_liveness;
};

} // namespace System
} // namespace Tavro
