#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>

#include <pthread.h>

#include "Tavro/Core/TOwnership.h"
#include "Tavro/System/CCommandThread.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/CEvent.h"
#include "Tavro/System/CPreciseCPUWatch.h"
#include "Tavro/System/CTimerSerializer.h"
#include "Tavro/System/CWaitableEvent.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace System {

// A worker thread with a queue of commands and a set of periodic timers. Other threads hand
// it work through IThreadInvoker and register periodic commands through ITimerProvider; the
// loop thread runs every queued command and every timer command, one at a time, with no
// lock of the loop held, so a command may call back into the loop (InvokeSync runs inline,
// AddTimer and RemoveTimer work, Stop returns at once).
//
// Timing: a timer's period counts from when its command last began (or from AddTimer);
// lateness is not made up and a timer never runs twice for one period. A queued command
// runs before a timer that is due at the same moment, and while both wait, queued commands
// and due timers alternate one for one. The loop sleeps in one timed wait on the nearest
// timer (without limit when there is none). Time comes from CPreciseCPUWatch, whose clock
// tests may replace.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    // Builds the loop; its thread is not started.
    CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;
    // Not on the loop thread. Stops and joins the thread, then deletes every queued entry
    // without running it (owned commands are deleted) and every timer entry (their commands
    // are not). No thread may be waiting in InvokeSync.
    ~CMessageLoop() override;

    // ---- life cycle (any thread but the loop's)

    // Starts the loop thread and returns once it runs; true then. Does nothing when the loop
    // is already active; false when the thread cannot be created. Queued commands and
    // timers that survived a Stop are served again.
    bool Start();
    // When active: asks the loop to leave and, unless called on the loop thread, waits
    // until its thread has ended. On the loop thread it returns at once and the loop leaves
    // before its next pass, running nothing more.
    void Stop();
    // True while the loop thread is inside its loop.
    bool IsActive() const { return m_active.load(); }
    // True when called on the loop thread while it runs.
    bool IsLoopThread() const;

    // ---- IThreadInvoker (any thread)

    // On the loop thread the command runs at once. Elsewhere it is queued ahead of every
    // waiting entry and the caller waits until it has run (so sync calls that queue up at
    // the same time run last-come first). With owned the command is deleted after it ran.
    // False, and nothing run, for a null command.
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Queues the command at the back and returns at once (also on the loop thread).
    bool InvokeAsync(Core::ICommand* command, bool owned) override;

    // ---- ITimerProvider (any thread)

    // Registers the command to run every periodMs milliseconds (a period of 0 or less runs
    // it on every turn of the loop), first one period from now. Registering it again sets
    // the new period and restarts the timer from now. A null command is ignored.
    void AddTimer(int periodMs, Core::ICommand* command) override;
    // Unregisters the command. When its command is running on the loop thread and this is
    // called from another thread, waits until it has returned; when called from that
    // command itself, the entry goes when the command returns. With destroy the command
    // is deleted (registered or not) and the caller's pointer set to null.
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

    // Multiplexes any number of timers onto one registration on this loop (10 ms steps).
    // Use it on the loop thread only.
    CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }

private:
    struct SQueueEntry
    {
        Core::TOwnership<Core::ICommand> command;
        CEvent* completion = nullptr; // the waiting InvokeSync caller's, or null
    };

    struct STimerEntry
    {
        CPreciseCPUWatch watch;
        int64_t periodTicks = 0;
        Core::ICommand* command = nullptr;
        CCriticalSection lock;       // guards watch and period; taken inside the timer lock
        bool running = false;        // its command is running; guarded by the timer lock
        bool deleteWhenDone = false; // removed by its own command; guarded by the timer lock
    };

    void Run();
    bool RunFirstQueued();
    bool RunFirstDueTimer();
    void ScanTimers();
    void RemoveFromDueList(STimerEntry* entry);

    CCriticalSection m_queueLock;
    std::deque<SQueueEntry> m_queue;
    std::map<Core::ICommand*, STimerEntry*> m_timers;
    std::deque<STimerEntry*> m_dueTimers;
    CCriticalSection m_timerLock;
    // Signalled, under the timer lock, whenever a timer command has returned.
    std::condition_variable_any m_timerIdle;
    std::atomic<bool> m_running;
    std::atomic<bool> m_active;
    CWaitableEvent m_wakeUp;
    CEvent m_started;
    CCommandThread m_thread;
    int m_nextWaitMs;
    CTimerSerializer m_timerSerializer;
    std::atomic<pthread_t> m_loopThread;
    std::atomic<bool> m_hasLoopThread;
};

} // namespace System
} // namespace Tavro
