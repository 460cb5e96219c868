/*
 * Measures elapsed time in ticks of a replaceable clock: a process-wide atomic pointer selects the
 * clock, which defaults to CLOCK_MONOTONIC in nanoseconds, and each watch copies that clock's
 * timebase at construction to convert ticks to milliseconds.
 */
#include "Tavro/System/CPreciseCPUWatch.h"

#include <atomic>
#include <ctime>

namespace Tavro {
namespace System {

namespace {

class CMonotonicClock : public CPreciseCPUWatch::IClock
{
public:
    uint64_t GetTicks() const override
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Nanoseconds from an arbitrary start point, hence the 1/1 timebase below.
        return static_cast<uint64_t>(now.tv_sec) * 1000000000ULL + static_cast<uint64_t>(now.tv_nsec);
    }
    uint32_t GetTimebaseNumerator() const override { return 1; }
    uint32_t GetTimebaseDenominator() const override { return 1; }
};

const CMonotonicClock g_monotonicClock;
std::atomic<const CPreciseCPUWatch::IClock*> g_clock{&g_monotonicClock};

} // namespace

CPreciseCPUWatch::CPreciseCPUWatch() : m_startTime(0), m_stopTime(0), m_running(false), m_numerator(1), m_denominator(1)
{
    // The ratio is copied here once, while ticks are always read from whichever clock is current
    // at the time.
    const IClock& clock = GetClock();
    m_numerator = clock.GetTimebaseNumerator();
    m_denominator = clock.GetTimebaseDenominator();
    m_startTime = clock.GetTicks();
    m_stopTime = m_startTime;
}

void CPreciseCPUWatch::Start()
{
    m_startTime = GetAbsoluteTicks();
    m_running = true;
}

void CPreciseCPUWatch::Stop()
{
    m_stopTime = GetAbsoluteTicks();
    m_running = false;
}

void CPreciseCPUWatch::Reset()
{
    m_startTime = GetAbsoluteTicks();
    m_stopTime = m_startTime;
    m_running = false;
}

uint64_t CPreciseCPUWatch::GetElapsedTicks() const
{
    // While stopped, the span ends at the last Stop; after Reset, start and stop are equal, so the
    // result is 0.
    return (m_running ? GetAbsoluteTicks() : m_stopTime) - m_startTime;
}

int64_t CPreciseCPUWatch::MsToTicks(double ms) const
{
    // Example with the default 1/1 timebase: 2.5 ms gives 2500000 ticks; any fraction of a tick is
    // truncated.
    return static_cast<int64_t>(ms * 1000000.0 * static_cast<double>(m_denominator) / static_cast<double>(m_numerator));
}

int64_t CPreciseCPUWatch::TicksToMs(int64_t ticks) const
{
    // 128-bit so that a large tick count times the numerator cannot overflow.
    const __int128 scaled = static_cast<__int128>(ticks) * m_numerator;
    return static_cast<int64_t>(scaled / (static_cast<__int128>(m_denominator) * 1000000));
}

uint64_t CPreciseCPUWatch::GetAbsoluteTicks()
{
    return GetClock().GetTicks();
}

void CPreciseCPUWatch::SetClock(const IClock* clock)
{
    // Null restores the built-in monotonic clock.
    g_clock.store(clock != nullptr ? clock : &g_monotonicClock);
}

const CPreciseCPUWatch::IClock& CPreciseCPUWatch::GetClock()
{
    return *g_clock.load();
}

} // namespace System
} // namespace Tavro
