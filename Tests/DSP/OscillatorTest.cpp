/*
 * Tests the LFO by reading its table and phase members directly. Construction rounds the point
 * count up to a power of two with a matching mask and zeroes everything. FillSine and FillTriangle
 * write one cycle into the table. SetRate turns hertz into table points per sample and a phase
 * fraction into a point offset. Advance and Wrap keep the phase within one period by truncation,
 * pinned bit for bit to phase - n * trunc(phase / n) by the last test.
 */
#include "Tavro/Audio/DSP/Algorithm/CLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using Tavro::Audio::DSP::Algorithm::CLFO;

TEST(Oscillator, ConstructionRoundsThePointsAndStartsAtRest)
{
    // 3000 points round up to 4096, the next power of two, and the mask 4095 is size - 1 for index
    // wrapping.
    CLFO lfo(3000);
    EXPECT_EQ(lfo.m_table.m_size, 4096);
    EXPECT_EQ(lfo.m_table.m_mask, 4095);
    EXPECT_EQ(lfo.m_phase, 0.0);
    EXPECT_EQ(lfo.m_increment, 0.0);
    EXPECT_EQ(lfo.m_phaseOffset, 0.0f);
    for (int32_t i = 0; i < lfo.m_table.m_size; ++i)
        ASSERT_EQ(lfo.m_table.m_data[i], 0.0f);
}

TEST(Oscillator, SineTablePoints)
{
    CLFO lfo(4096);
    // At the quarter points, index 1024 holds the peak and 3072 the trough. Index 2048 is only
    // near zero, since sin(pi) in floats is not exactly 0. Index 1 is sin(2 * pi / 4096), about
    // 0.00153.
    lfo.FillSine(-1.0f, 1.0f);
    const float* t = lfo.m_table.m_data;
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_EQ(t[1024], 1.0f);
    EXPECT_NEAR(t[2048], 0.0f, 1e-7f);
    EXPECT_EQ(t[3072], -1.0f);
    EXPECT_FLOAT_EQ(t[1], 0.0015339851f);
    EXPECT_FLOAT_EQ(t[512], std::sqrt(0.5f));

    // Another range: the table runs between the minimum and the maximum.
    CLFO unipolar(16);
    // With range 0..4, the sine is centred at 2 with amplitude 2. Over 16 points that gives 2 at
    // index 0, 4 at the quarter point 4 and 0 at index 12.
    unipolar.FillSine(0.0f, 4.0f);
    EXPECT_EQ(unipolar.m_table.m_data[0], 2.0f);
    EXPECT_EQ(unipolar.m_table.m_data[4], 4.0f);
    EXPECT_EQ(unipolar.m_table.m_data[12], 0.0f);
}

TEST(Oscillator, TriangleTablePoints)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    const float* t = lfo.m_table.m_data;
    struct Point
    {
        int32_t index;
        float value;
    };
    // Each quarter of 1024 points moves by 1/1024 per point. The wave rises from 0 to 1 at 1024,
    // falls through 0 at 2048 to -1 at 3072, then climbs back toward 0, ending at -1/1024 at index
    // 4095.
    const Point points[] = {{0, 0.0f},     {1, 1.0f / 1024},        {512, 0.5f},         {1023, 1023.0f / 1024},
                            {1024, 1.0f},  {1025, 1023.0f / 1024},  {2048, 0.0f},        {2560, -0.5f},
                            {3072, -1.0f}, {3073, -1023.0f / 1024}, {4095, -1.0f / 1024}};
    for (const Point& p : points)
        EXPECT_EQ(t[p.index], p.value) << p.index;

    CLFO tiny(4);
    // Four points is the smallest table that holds the four corners 0, 1, 0, -1.
    tiny.FillTriangle();
    EXPECT_EQ(tiny.m_table.m_data[0], 0.0f);
    EXPECT_EQ(tiny.m_table.m_data[1], 1.0f);
    EXPECT_EQ(tiny.m_table.m_data[2], 0.0f);
    EXPECT_EQ(tiny.m_table.m_data[3], -1.0f);

    // Too small for a triangle: left as it was.
    CLFO two(2);
    two.FillTriangle();
    EXPECT_EQ(two.m_table.m_data[0], 0.0f);
    EXPECT_EQ(two.m_table.m_data[1], 0.0f);
}

TEST(Oscillator, SetRateConvertsHertzAndPhaseToTablePoints)
{
    CLFO lfo(4096);
    // The increment is size * rate / sampleRate = 4096 * 0.4 / 44100, about 0.03715 points per
    // sample. A phase of 0.25 becomes 0.25 * 4096 = 1024 points.
    lfo.SetRate(0.4, 0.25f, 44100.0);
    EXPECT_EQ(lfo.m_increment, 4096 * 0.4 / 44100.0);
    EXPECT_NEAR(lfo.m_increment, 0.03715, 1e-5);
    EXPECT_EQ(lfo.m_phaseOffset, 1024.0f);

    // The new phase of 0.5 is dropped along with the rate, so the offset stays at 1024.
    lfo.SetRate(5.0, 0.5f, 0.0);
    EXPECT_EQ(lfo.m_increment, 4096 * 0.4 / 44100.0) << "a sample rate of 0 changes nothing";
    EXPECT_EQ(lfo.m_phaseOffset, 1024.0f);
}

TEST(Oscillator, AdvanceMovesByTablePointsAndWraps)
{
    CLFO lfo(4096);
    lfo.SetRate(13.0, 0.0f, 44100.0);
    // 5000 points wrap once, 5000 - 4096 = 904, whatever the 13 Hz increment is.
    lfo.Advance(5000);
    EXPECT_EQ(lfo.m_phase, 904.0) << "n points, not n increments";
    lfo.Advance(4096 * 3);
    EXPECT_EQ(lfo.m_phase, 904.0);
    lfo.Advance(0);
    EXPECT_EQ(lfo.m_phase, 904.0);

    // 8192.5 is two whole periods plus 0.5.
    lfo.m_phase = 8192.5;
    lfo.Wrap();
    EXPECT_EQ(lfo.m_phase, 0.5);
    lfo.m_phase = -10.0;
    lfo.Wrap();
    EXPECT_EQ(lfo.m_phase, -10.0) << "truncation keeps a small negative phase";
    // Truncation removes one period toward zero, so -4106 + 4096 = -10, and negative phases stay
    // negative.
    lfo.m_phase = -4106.0;
    lfo.Wrap();
    EXPECT_EQ(lfo.m_phase, -10.0);

    lfo.ResetPhase();
    EXPECT_EQ(lfo.m_phase, 0.0);
}

// Wrap skips its division for phases inside the period: every phase must come out bit for
// bit as the truncating formula gives it, the signed zeros, the ends of the period and
// non-finite phases included.
TEST(Oscillator, WrapEqualsTheTruncatingFormulaBitForBit)
{
    // Each point count is read back as the table size actually used, so the expected formula runs
    // with that period.
    for (const int32_t points : {4096, 3, 1000})
    {
        const double n = CLFO(points).m_table.m_size;
        // The phases include the smallest subnormals, values one step below and above the period
        // end, huge magnitudes and non-finite values. These are the inputs where the sign of the
        // result and NaN handling decide the outcome.
        const double phases[] = {0.0,
                                 -0.0,
                                 5e-324,
                                 1e-300,
                                 0.5,
                                 n / 2,
                                 std::nextafter(n, 0.0),
                                 n,
                                 std::nextafter(n, 2 * n),
                                 2 * n - 0.25,
                                 -5e-324,
                                 -0.5,
                                 -std::nextafter(n, 0.0),
                                 -n,
                                 1e18,
                                 -1e18,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
        for (const double phase : phases)
        {
            CLFO lfo(points);
            lfo.m_phase = phase;
            lfo.Wrap();
            const double expected = phase - n * std::trunc(phase / n);
            // Comparing bit patterns through memcpy tells -0.0 apart from 0.0 and lets NaN match
            // NaN, neither of which == would do.
            uint64_t gotBits = 0;
            uint64_t expectedBits = 0;
            std::memcpy(&gotBits, &lfo.m_phase, sizeof gotBits);
            std::memcpy(&expectedBits, &expected, sizeof expectedBits);
            EXPECT_EQ(expectedBits, gotBits) << "phase " << phase << " in a period of " << n;
        }
    }
}
