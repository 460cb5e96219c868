#pragma once

#include <cstdint>

namespace Tavro {
namespace System {

// A stopwatch on the system's absolute tick counter (CLOCK_MONOTONIC in nanoseconds, so the
// timebase is 1/1). Nanoseconds = ticks x numerator / denominator. Elapsed ticks are
// now - start while running, else stop - start. One watch belongs to one thread at a time;
// the clock itself may be read from any thread.
class CPreciseCPUWatch
{
public:
    // Where the ticks come from. Tests install a fake (see SetClock); production uses the
    // monotonic clock.
    class IClock
    {
    public:
        // Any thread.
        virtual uint64_t GetTicks() const = 0;
        virtual uint32_t GetTimebaseNumerator() const = 0;
        virtual uint32_t GetTimebaseDenominator() const = 0;

        virtual ~IClock() = default;
    };

    // Not running, nothing elapsed; the timebase is the current clock's.
    CPreciseCPUWatch();
    virtual ~CPreciseCPUWatch() = default;

    // ---- control

    // Restarts: start = now, running.
    void Start();
    // Freezes the elapsed time: stop = now, not running.
    void Stop();
    // Not running with start = stop = now: counts nothing until the next Start.
    void Reset();

    // ---- reading

    bool IsRunning() const { return m_running; }
    uint64_t GetStartTime() const { return m_startTime; }
    uint64_t GetStopTime() const { return m_stopTime; }
    uint64_t GetElapsedTicks() const;
    // Whole milliseconds elapsed, truncated.
    int64_t GetElapsedMs() const { return TicksToMs(static_cast<int64_t>(GetElapsedTicks())); }

    uint32_t GetTimebaseNumerator() const { return m_numerator; }
    uint32_t GetTimebaseDenominator() const { return m_denominator; }

    // ms x 1 000 000 x denominator / numerator, computed in double and truncated.
    int64_t MsToTicks(double ms) const;
    // ticks x numerator / (denominator x 1 000 000), truncated toward zero.
    int64_t TicksToMs(int64_t ticks) const;

    // ---- the clock

    // The current value of the absolute tick counter.
    static uint64_t GetAbsoluteTicks();
    // Installs a clock for every watch and every reading from now on; null restores the
    // monotonic clock. Watches made before keep their timebase. Install before the threads
    // that read the clock start, and remove after they end.
    static void SetClock(const IClock* clock);
    static const IClock& GetClock();

private:
    uint64_t m_startTime;
    uint64_t m_stopTime;
    bool m_running;
    uint32_t m_numerator;
    uint32_t m_denominator;
};

} // namespace System
} // namespace Tavro
