#include "Tavro/System/CMessageLoop.h"

#include <algorithm>
#include <climits>

#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/TCommand.h"

namespace Tavro {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

namespace {

// Lets std::condition_variable_any release and retake a critical section held once.
class CSectionRef
{
public:
    explicit CSectionRef(CCriticalSection& section) : m_section(section) {}
    void lock() { m_section.Lock(); }
    void unlock() { m_section.Unlock(); }

private:
    CCriticalSection& m_section;
};

} // namespace

CMessageLoop::CMessageLoop()
    : m_running(false),
      m_active(false),
      m_wakeUp(false),
      m_started(false),
      m_thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false),
      m_nextWaitMs(-1),
      m_timerSerializer(static_cast<ITimerProvider*>(this)),
      m_loopThread(pthread_t()),
      m_hasLoopThread(false)
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    // A loop stopped from one of its own commands ended without being joined.
    m_thread.Join(-1);

    m_queue.clear();
    for (auto& timer : m_timers)
    {
        delete timer.second;
    }
    m_timers.clear();
    m_dueTimers.clear();
}

// ---- life cycle

bool CMessageLoop::Start()
{
    if (m_active.load())
    {
        return true;
    }
    // The previous thread may have left on its own (Stop from inside): reap it first.
    m_thread.Join(-1);
    m_running = true;
    // Cleared here rather than when the loop leaves: a loop stopped by its first command
    // could otherwise clear it before this thread has seen it, and Start would never return.
    m_started.Reset();
    // The first pass scans the timers at once: timers that became due while the loop was
    // stopped, or were added just before it stopped, must not wait for the next wake-up.
    m_nextWaitMs = 0;
    if (m_thread.Start() != 0)
    {
        m_running = false;
        return false;
    }
    m_started.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (!m_active.load())
    {
        return;
    }
    m_running = false;
    m_wakeUp.Set();
    if (!IsLoopThread())
    {
        m_thread.Join(-1);
    }
}

bool CMessageLoop::IsLoopThread() const
{
    return m_hasLoopThread.load() && pthread_equal(m_loopThread.load(), pthread_self()) != 0;
}

// ---- IThreadInvoker

bool CMessageLoop::InvokeSync(ICommand* command, bool owned)
{
    if (command == nullptr)
    {
        return false;
    }
    if (IsLoopThread())
    {
        Core::TOwnership<ICommand> holder(command, owned ? 1 : 0);
        command->Execute();
        return true;
    }
    CEvent done(false);
    {
        CAutoLock lock(m_queueLock);
        m_queue.push_front(SQueueEntry{Core::TOwnership<ICommand>(command, owned ? 1 : 0), &done});
    }
    m_wakeUp.Set();
    done.Wait(-1);
    return true;
}

bool CMessageLoop::InvokeAsync(ICommand* command, bool owned)
{
    if (command == nullptr)
    {
        return false;
    }
    {
        CAutoLock lock(m_queueLock);
        m_queue.push_back(SQueueEntry{Core::TOwnership<ICommand>(command, owned ? 1 : 0), nullptr});
    }
    m_wakeUp.Set();
    return true;
}

// ---- ITimerProvider

void CMessageLoop::AddTimer(int periodMs, ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    {
        CAutoLock lock(m_timerLock);
        auto found = m_timers.find(command);
        if (found != m_timers.end())
        {
            STimerEntry* entry = found->second;
            {
                CAutoLock entryLock(entry->lock);
                entry->periodTicks = entry->watch.MsToTicks(periodMs);
                entry->watch.Start();
            }
            RemoveFromDueList(entry);
        }
        else
        {
            STimerEntry* entry = new STimerEntry;
            entry->watch.Start();
            entry->periodTicks = entry->watch.MsToTicks(periodMs);
            entry->command = command;
            m_timers.emplace(command, entry);
        }
    }
    // The loop recomputes its wait.
    m_wakeUp.Set();
}

void CMessageLoop::RemoveTimer(ICommand*& command, bool destroy)
{
    if (command != nullptr)
    {
        CSectionRef timerLock(m_timerLock);
        timerLock.lock();
        auto found = m_timers.find(command);
        if (found != m_timers.end())
        {
            STimerEntry* entry = found->second;
            m_timers.erase(found);
            RemoveFromDueList(entry);
            if (entry->running && IsLoopThread())
            {
                // Removed by its own command: the loop frees the entry when it returns.
                entry->deleteWhenDone = true;
                entry = nullptr;
            }
            else
            {
                // A tick of this timer is finished first: the caller may delete the command
                // as soon as this returns.
                while (entry->running)
                {
                    m_timerIdle.wait(timerLock);
                }
            }
            delete entry;
        }
        timerLock.unlock();
    }
    if (destroy)
    {
        delete command;
        command = nullptr;
    }
}

void CMessageLoop::RemoveFromDueList(STimerEntry* entry)
{
    auto found = std::find(m_dueTimers.begin(), m_dueTimers.end(), entry);
    if (found != m_dueTimers.end())
    {
        m_dueTimers.erase(found);
    }
}

// ---- the loop thread

void CMessageLoop::Run()
{
    m_active = true;
    m_loopThread = pthread_self();
    m_hasLoopThread = true;
    m_started.Set();

    while (m_running.load())
    {
        m_wakeUp.Wait(m_nextWaitMs);

        // Work phase: a pass runs the first queued command, then the first due timer. It
        // goes on while a pass finds either, and leaves at once when asked to stop.
        bool stopped = false;
        for (;;)
        {
            if (!m_running.load())
            {
                stopped = true;
                break;
            }
            const bool ranQueued = RunFirstQueued();
            const bool ranTimer = RunFirstDueTimer();
            if (!ranQueued && !ranTimer)
            {
                break;
            }
        }
        if (stopped || !m_running.load())
        {
            break;
        }
        ScanTimers();
    }

    m_hasLoopThread = false;
    m_active = false;
}

bool CMessageLoop::RunFirstQueued()
{
    SQueueEntry entry;
    {
        CAutoLock lock(m_queueLock);
        if (m_queue.empty())
        {
            return false;
        }
        entry = std::move(m_queue.front());
        m_queue.pop_front();
    }
    entry.command.Get()->Execute();
    if (entry.completion != nullptr)
    {
        entry.completion->Set();
    }
    // Leaving the scope deletes an owned command.
    return true;
}

bool CMessageLoop::RunFirstDueTimer()
{
    STimerEntry* entry;
    {
        CAutoLock lock(m_timerLock);
        if (m_dueTimers.empty())
        {
            return false;
        }
        entry = m_dueTimers.front();
        m_dueTimers.pop_front();
        entry->running = true;
        CAutoLock entryLock(entry->lock);
        entry->watch.Start();
    }
    // No loop lock is held while the command runs: it may add or remove timers (its own
    // included) while another thread removes this one.
    entry->command->Execute();
    {
        CAutoLock lock(m_timerLock);
        entry->running = false;
        if (entry->deleteWhenDone)
        {
            delete entry;
        }
        m_timerIdle.notify_all();
    }
    return true;
}

void CMessageLoop::ScanTimers()
{
    CPreciseCPUWatch scan;
    scan.Start();
    bool anyTimer = false;
    bool anyDue = false;
    int64_t nearest = 0;
    {
        CAutoLock lock(m_timerLock);
        for (auto& timer : m_timers)
        {
            STimerEntry* entry = timer.second;
            CAutoLock entryLock(entry->lock);
            int64_t remaining = entry->periodTicks - static_cast<int64_t>(entry->watch.GetElapsedTicks());
            if (remaining < 1)
            {
                // Counts nothing while it waits to run.
                entry->watch.Reset();
                m_dueTimers.push_back(entry);
                remaining = 0;
            }
            const int64_t candidate = remaining + static_cast<int64_t>(scan.GetElapsedTicks());
            if (!anyTimer || candidate < nearest)
            {
                nearest = candidate;
            }
            anyTimer = true;
        }
        anyDue = !m_dueTimers.empty();
    }

    if (!anyTimer)
    {
        m_nextWaitMs = -1;
    }
    else if (anyDue)
    {
        m_nextWaitMs = 0;
    }
    else
    {
        const int64_t ticks = std::max<int64_t>(0, nearest - static_cast<int64_t>(scan.GetElapsedTicks()));
        // Rounded up to whole milliseconds: a wait cut down to 0 would turn the loop again
        // and again, without sleeping, through the rest of the period.
        int64_t ms = scan.TicksToMs(ticks);
        if (ticks > 0 && scan.MsToTicks(static_cast<double>(ms)) < ticks)
            ++ms;
        m_nextWaitMs = static_cast<int>(std::min<int64_t>(ms, INT_MAX));
    }
}

} // namespace System
} // namespace Tavro
