// The stopwatch over the absolute tick counter, driven by the fake clock.
#include <gtest/gtest.h>

#include "Support/FakeClock.h"
#include "Tavro/System/CPreciseCPUWatch.h"

namespace {

using Tavro::System::CPreciseCPUWatch;
using Tavro::Testing::FakeClock;

TEST(PreciseCPUWatch, ElapsedCountsWhileRunningAndFreezesWhenStopped)
{
    FakeClock clock;
    CPreciseCPUWatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks());

    watch.Start();
    clock.AdvanceMs(5);
    EXPECT_TRUE(watch.IsRunning());
    // The fake clock's default timebase is 1/1, so a tick is a nanosecond and 5 ms reads as
    // 5,000,000 ticks while the watch runs.
    EXPECT_EQ(5000000u, watch.GetElapsedTicks());
    EXPECT_EQ(5, watch.GetElapsedMs());

    watch.Stop();
    clock.AdvanceMs(100);
    // Once stopped, the 100 ms that pass afterwards are not counted.
    EXPECT_EQ(5000000u, watch.GetElapsedTicks()) << "stop - start once stopped";

    watch.Start();
    clock.AdvanceMs(2.5);
    EXPECT_EQ(2500000u, watch.GetElapsedTicks()) << "Start restarts from now";
    // 2,500,000 ticks is 2.5 ms, and GetElapsedMs returns 2.
    EXPECT_EQ(2, watch.GetElapsedMs()) << "milliseconds are truncated";

    watch.Reset();
    clock.AdvanceMs(50);
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks()) << "a reset watch counts nothing";
    // After Reset, start and stop hold the same time, which is why the elapsed count is zero.
    EXPECT_EQ(watch.GetStartTime(), watch.GetStopTime());
}

TEST(PreciseCPUWatch, ConvertsWithTheClockTimebase)
{
    struct SCase
    {
        uint32_t numerator;
        uint32_t denominator;
        double ms;
        // Example for 125/3 at 25 ms: 25 x 1e6 x 3 / 125 = 600000.
        int64_t ticks;     // ms x 1e6 x den / num, truncated
        int64_t ticksBack; // a tick count to convert back
        int64_t msBack;    // ticksBack x num / (den x 1e6), truncated
    };
    // Back conversions truncate toward zero. For 125/3, 599999 x 125 / 3e6 = 24.99 gives 24. For
    // 3/125, 83333333 x 3 / 125e6 = 1.99 gives 1. Negative milliseconds convert with their sign
    // kept.
    const SCase cases[] = {
        {1, 1, 25, 25000000, 25999999, 25},     {1, 1, 0.5, 500000, 999999, 0},
        {1, 1, -10, -10000000, -10000000, -10}, {125, 3, 25, 600000, 599999, 24}, // a clock of 24 ticks per microsecond
        {125, 3, 1, 24000, 24000, 1},           {3, 125, 2, 83333333, 83333333, 1},
    };
    for (const SCase& c : cases)
    {
        // The watch is built with no clock argument, yet it is expected to report this fake
        // clock's timebase.
        FakeClock clock(0, c.numerator, c.denominator);
        CPreciseCPUWatch watch;
        EXPECT_EQ(c.numerator, watch.GetTimebaseNumerator());
        EXPECT_EQ(c.denominator, watch.GetTimebaseDenominator());
        EXPECT_EQ(c.ticks, watch.MsToTicks(c.ms)) << c.ms << " ms at " << c.numerator << "/" << c.denominator;
        EXPECT_EQ(c.msBack, watch.TicksToMs(c.ticksBack))
            << c.ticksBack << " ticks at " << c.numerator << "/" << c.denominator;
    }
}

TEST(PreciseCPUWatch, RealClockIsMonotonicNanoseconds)
{
    CPreciseCPUWatch watch;
    // With no fake clock in scope, the timebase is 1/1, so ticks are nanoseconds.
    EXPECT_EQ(1u, watch.GetTimebaseNumerator());
    EXPECT_EQ(1u, watch.GetTimebaseDenominator());
    const uint64_t first = CPreciseCPUWatch::GetAbsoluteTicks();
    const uint64_t second = CPreciseCPUWatch::GetAbsoluteTicks();
    // The two reads may be equal, so the test checks only that the second is not smaller.
    EXPECT_LE(first, second);
}

} // namespace
