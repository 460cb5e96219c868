#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

#include "Tavro/Core/ICommand.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace Testing {

// A timer provider that ticks only on demand and records what was asked of it. Behaves like
// a message loop for registrations: adding a registered command again changes its period
// (it stays registered once); RemoveTimer with destroy deletes the command and nulls the
// pointer. Tick runs every registered command once, in registration order; a command
// removed during the tick (by itself or another) is not run afterwards, and commands added
// during the tick wait for the next one.
//
// Registration calls may come from any thread; Tick runs the commands with no lock held.
class ManualTimerProvider : public System::ITimerProvider
{
public:
    struct STimer
    {
        Core::ICommand* command;
        int periodMs;
    };

    ~ManualTimerProvider() override = default;

    void AddTimer(int periodMs, Core::ICommand* command) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_addedPeriods.push_back(periodMs);
        ++m_addCount;
        for (STimer& timer : m_timers)
        {
            if (timer.command == command)
            {
                timer.periodMs = periodMs;
                return;
            }
        }
        m_timers.push_back(STimer{command, periodMs});
    }

    void RemoveTimer(Core::ICommand*& command, bool destroy) override
    {
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            ++m_removeCount;
            m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                          [&](const STimer& timer) { return timer.command == command; }),
                           m_timers.end());
        }
        if (destroy)
        {
            delete command;
            command = nullptr;
        }
    }

    // Runs every registered command once.
    void Tick()
    {
        std::vector<Core::ICommand*> snapshot;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            for (const STimer& timer : m_timers)
            {
                snapshot.push_back(timer.command);
            }
        }
        for (Core::ICommand* command : snapshot)
        {
            if (IsRegistered(command))
            {
                command->Execute();
            }
        }
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }

    // ---- what was asked

    bool IsRegistered(const Core::ICommand* command) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (const STimer& timer : m_timers)
        {
            if (timer.command == command)
            {
                return true;
            }
        }
        return false;
    }

    // The registered period of the command, -1 when it is not registered.
    int GetPeriod(const Core::ICommand* command) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (const STimer& timer : m_timers)
        {
            if (timer.command == command)
            {
                return timer.periodMs;
            }
        }
        return -1;
    }

    int GetTimerCount() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return static_cast<int>(m_timers.size());
    }

    // Every period passed to AddTimer, in call order.
    std::vector<int> GetAddedPeriods() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_addedPeriods;
    }

    int GetAddCount() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_addCount;
    }

    int GetRemoveCount() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_removeCount;
    }

private:
    mutable std::recursive_mutex m_mutex;
    std::vector<STimer> m_timers;
    std::vector<int> m_addedPeriods;
    int m_addCount = 0;
    int m_removeCount = 0;
};

} // namespace Testing
} // namespace Tavro
