#pragma once

#include <atomic>
#include <cstdint>

#include "Tavro/System/CPreciseCPUWatch.h"

namespace Tavro {
namespace Testing {

// A monotonic clock that moves only when told. While one exists, every CPreciseCPUWatch
// (and everything timed on it: message loops, timed links, histories) reads it. Make it
// before the objects and threads that read the clock, destroy it after them. Advance may be
// called from any thread.
//
// The timebase defaults to 1/1 (ticks are nanoseconds); another ratio exercises the
// conversions (nanoseconds = ticks x numerator / denominator).
class FakeClock : public System::CPreciseCPUWatch::IClock
{
public:
    explicit FakeClock(uint64_t startTicks = 1000000000ULL, uint32_t numerator = 1, uint32_t denominator = 1)
        : m_ticks(startTicks),
          m_numerator(numerator),
          m_denominator(denominator)
    {
        System::CPreciseCPUWatch::SetClock(this);
    }

    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    ~FakeClock() override { System::CPreciseCPUWatch::SetClock(nullptr); }

    uint64_t GetTicks() const override { return m_ticks.load(); }
    uint32_t GetTimebaseNumerator() const override { return m_numerator; }
    uint32_t GetTimebaseDenominator() const override { return m_denominator; }

    void AdvanceTicks(uint64_t ticks) { m_ticks.fetch_add(ticks); }
    // Whole and fractional milliseconds, converted with the timebase.
    void AdvanceMs(double ms) { AdvanceTicks(static_cast<uint64_t>(ms * 1000000.0 * m_denominator / m_numerator)); }
    void SetTicks(uint64_t ticks) { m_ticks.store(ticks); }

private:
    std::atomic<uint64_t> m_ticks;
    const uint32_t m_numerator;
    const uint32_t m_denominator;
};

} // namespace Testing
} // namespace Tavro
