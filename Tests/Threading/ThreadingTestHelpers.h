#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Support/FunctionCommand.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro {
namespace Testing {

// Counts its runs; any thread.
class CCountingCommand : public Core::ICommand
{
public:
    void Execute() override { ++m_count; }
    int GetCount() const { return m_count.load(); }

private:
    std::atomic<int> m_count{0};
};

// An ordered record of what ran, shared by threads.
class CTrace
{
public:
    void Add(std::string entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_entries.size());
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Polls until the condition holds or the generous limit passes; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The bound of every wait in these tests: far longer than any wait should last on a loaded
// machine, far shorter than the test's own timeout, so a lost signal fails the test with a
// message instead of hanging it.
constexpr int32_t kWaitBoundMs = 10000;

// Waits at most kWaitBoundMs for the event; on time-out records a failure naming what was
// awaited (from any thread) and returns false. The caller goes on either way, so a thread
// held by this wait is never left blocked for good.
// Takes either kind of event (manual or automatic reset).
template <class TEvent>
bool WaitFor(TEvent& event, const char* what)
{
    if (event.Wait(kWaitBoundMs))
        return true;
    ADD_FAILURE() << "gave up after " << kWaitBoundMs << " ms waiting for " << what;
    return false;
}

// An invoker whose thread is "blocked": asynchronous commands wait until the test runs them
// (RunPending); synchronous ones run at once and are counted.
class CHeldInvoker : public System::IThreadInvoker
{
public:
    bool InvokeSync(Core::ICommand* command, bool owned) override
    {
        ++m_syncCalls;
        Core::TOwnership<Core::ICommand> holder(command, owned ? 1 : 0);
        command->Execute();
        return true;
    }
    bool InvokeAsync(Core::ICommand* command, bool owned) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.emplace_back(command, owned ? 1 : 0);
        return true;
    }
    int GetPendingCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_pending.size());
    }
    int GetSyncCalls() const { return m_syncCalls; }
    // Runs, then drops, everything pending, in order.
    void RunPending()
    {
        std::vector<Core::TOwnership<Core::ICommand>> pending;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            pending.swap(m_pending);
        }
        for (auto& command : pending)
        {
            command.Get()->Execute();
        }
    }
    // Drops everything pending without running it.
    void DropPending()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Core::TOwnership<Core::ICommand>> m_pending;
    int m_syncCalls = 0;
};

inline void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace Testing
} // namespace Tavro
