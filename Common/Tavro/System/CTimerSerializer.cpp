/*
 * Keeps a list of records, each with a command, a rounded period and the time elapsed, and
 * registers itself once on the provider at the GCD of the periods. Each provider tick adds the
 * base to every record and runs those that reach their period. Adding or removing records
 * recomputes the base, and a changed base is applied by unregistering and registering again.
 */
#include "Tavro/System/CTimerSerializer.h"

#include <cstddef>

namespace Tavro {
namespace System {

using Core::ICommand;

namespace {

// Euclid's algorithm; with a = 0 it returns |b|. Example: (30, 20) gives (20, 10), then (10, 0),
// so 10.
int GreatestCommonDivisor(int a, int b)
{
    while (b != 0)
    {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a < 0 ? -a : a;
}

int RoundPeriod(int periodMs)
{
    if (periodMs <= 10)
    {
        return 10;
    }
    // Rounds up to a multiple of 10: 25 gives 34 / 10 = 3, so 30; 30 gives 39 / 10 = 3, so 30.
    return ((periodMs + 9) / 10) * 10;
}

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider) : m_basePeriodMs(-1), m_provider(provider), m_enabled(true)
{
}

CTimerSerializer::~CTimerSerializer() = default;

void CTimerSerializer::Execute()
{
    // By index, re-reading the size: a command that removes records mid-tick must not leave
    // this walk on a freed record.
    for (std::size_t i = 0; i < m_timers.size(); ++i)
    {
        SRecord& record = m_timers[i];
        // Example: base 10 with periods 20 and 30 runs the first command every 2nd tick and the
        // second every 3rd.
        record.elapsedMs += m_basePeriodMs;
        if (record.elapsedMs >= record.periodMs)
        {
            // Resets to 0 instead of subtracting the period, so any overshoot is dropped.
            record.elapsedMs = 0;
            record.command->Execute();
        }
    }
}

void CTimerSerializer::AddTimer(int periodMs, ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    const int period = RoundPeriod(periodMs);
    m_timers.push_back(SRecord{command, 0, period});

    // The first timer after an empty list takes its own period as the base.
    int base = m_basePeriodMs == -1 ? period : GreatestCommonDivisor(m_basePeriodMs, period);
    if (base == 0)
    {
        base = 10;
    }
    if (base != m_basePeriodMs)
    {
        m_basePeriodMs = base;
        if (m_enabled)
        {
            Reregister();
        }
    }
}

void CTimerSerializer::RemoveTimer(ICommand*& command, bool destroy)
{
    bool removedOne = false;
    for (auto record = m_timers.begin(); record != m_timers.end();)
    {
        // Without destroy only the first match goes; with destroy every match goes.
        if (record->command == command && (destroy || !removedOne))
        {
            record = m_timers.erase(record);
            removedOne = true;
        }
        else
        {
            ++record;
        }
    }

    if (m_timers.empty())
    {
        if (m_provider != nullptr)
        {
            ICommand* self = this;
            m_provider->RemoveTimer(self, false);
        }
        // Reset to -1 so the next AddTimer uses its own period as the base.
        m_basePeriodMs = -1;
    }
    else
    {
        // Folds the GCD from 0, which yields the first period, then narrows it.
        int base = 0;
        for (const SRecord& record : m_timers)
        {
            base = GreatestCommonDivisor(base, record.periodMs);
        }
        if (base < 10)
        {
            base = 10;
        }
        if (base != m_basePeriodMs)
        {
            m_basePeriodMs = base;
            if (m_enabled)
            {
                Reregister();
            }
        }
    }

    if (destroy)
    {
        delete command;
        command = nullptr;
    }
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (m_provider != nullptr)
    {
        ICommand* self = this;
        // Disabled, or with no timers, it unregisters instead.
        if (enabled && m_basePeriodMs != -1)
        {
            m_provider->AddTimer(m_basePeriodMs, self);
        }
        else
        {
            m_provider->RemoveTimer(self, false);
        }
    }
    m_enabledChanged.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
    // Unregisters from the old provider before the pointer changes; enabling then registers on the
    // new one.
    SetEnabled(false);
    m_provider = provider;
    SetEnabled(true);
}

void CTimerSerializer::ResetCounters()
{
    for (SRecord& record : m_timers)
    {
        record.elapsedMs = 0;
    }
}

void CTimerSerializer::Reregister()
{
    // Applies a new base by unregistering and registering again, so the enabled-changed event
    // fires twice.
    SetEnabled(false);
    SetEnabled(true);
}

} // namespace System
} // namespace Tavro
