#pragma once

#include <vector>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro {
namespace System {

// Multiplexes any number of periodic commands onto one registration on another timer
// provider, at a base period that is the greatest common divisor of their periods. Periods
// are rounded up to whole 10 ms (at least 10), so 25 becomes 30. Adding a command that is
// already present adds a second record: it then runs for both (unlike a message loop, which
// restarts the timer).
//
// No lock: use it on the thread of the provider that ticks it (AddTimer, RemoveTimer and the
// ticks on one thread). A timer's command should not add or remove timers of the same
// serializer during a tick; when one does, the tick goes on safely with the records left.
class CTimerSerializer : public virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // Enabled, no timers, nothing registered yet. The provider is not owned.
    explicit CTimerSerializer(ITimerProvider* provider);
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;
    // Does not unregister itself: the owner stops the provider first.
    ~CTimerSerializer() override;

    // One tick of the provider: every record's elapsed time grows by the base period; a
    // record that reaches its period restarts from 0 and its command runs (records in the
    // order added).
    void Execute() override;

    // ---- ITimerProvider

    // Appends a record for the command (a null command is ignored). When the base changes
    // and the serializer is enabled, it re-registers on the provider at the new base (the
    // enabled-changed event fires twice: off, then on).
    void AddTimer(int periodMs, Core::ICommand* command) override;
    // Removes the first record of the command, or with destroy every record of it (a deleted
    // command must not stay registered); with destroy the command is then deleted and the
    // caller's pointer set to null. With no record left the serializer unregisters from the
    // provider; otherwise the base is recomputed and, when it changed, re-registered.
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

    // ---- IEnable

    // On a change: enabling registers at the base period (when there are timers), disabling
    // unregisters; then the enabled-changed event fires.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

    // ---- provider

    // Moves the registration to another provider; the serializer ends enabled.
    void SetTimerProvider(ITimerProvider* provider);
    // Every record starts its period again from 0.
    void ResetCounters();

private:
    struct SRecord
    {
        Core::ICommand* command; // not owned
        int elapsedMs;
        int periodMs;
    };

    void Reregister();

    std::vector<SRecord> m_timers;
    int m_basePeriodMs;
    ITimerProvider* m_provider;
    bool m_enabled;
    mutable Core::CEventProvider m_enabledChanged;
};

} // namespace System
} // namespace Tavro
