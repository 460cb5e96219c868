/*
 * Tests a linearly interpolating lookup table that samples a function at evenly spaced points
 * between a minimum and a maximum. A shared decibel-to-gain table checks the entry layout, the
 * accuracy between points, and clamping of out-of-range and non-finite inputs to the end entries.
 * Small tables of squares check exact interpolation, equal bounds and resizing through SetCount.
 */
#include "Tavro/Core/TLinearInterpolator.h"
#include "Tavro/Core/TLookupTable.h"
#include "Tavro/Math/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using CTable = Tavro::Core::TLookupTable<float, Tavro::Core::TLinearInterpolator<float, float>>;

float Square(float x)
{
    return x * x;
}

CTable& DecibelTable()
{
    // Built once and shared by the tests below: 1024 points over -60..60 dB, so the scale is 1023
    // / 120, about 8.525 points per dB.
    static CTable table(1024, &Tavro::Math::FunctionsLibrary::FromdB, -60.0f, 60.0f);
    return table;
}

} // namespace

TEST(LookupTable, DecibelTableHoldsOneEntryMoreThanItsPoints)
{
    const CTable& table = DecibelTable();
    EXPECT_EQ(table.GetCount(), 1024);
    EXPECT_EQ(table.GetScale(), 1023.0f / 120.0f);
    const float* e = table.GetEntries();
    EXPECT_EQ(e[0], Tavro::Math::FunctionsLibrary::FromdB(-60.0f));
    EXPECT_EQ(e[1023], Tavro::Math::FunctionsLibrary::FromdB(60.0f));
    EXPECT_EQ(e[1024], e[1023]) << "the extra entry repeats the value at the maximum";
    // Point i sits at ((max - min) * (1 / (N - 1))) * i + min, in single precision.
    const float step = 120.0f * (1.0f / 1023.0f);
    // Entry 511 is compared exactly with FromdB at the same single-precision position. Any other
    // rounding order in building the table would break this equality.
    EXPECT_EQ(e[511], Tavro::Math::FunctionsLibrary::FromdB(step * 511.0f + -60.0f));
}

TEST(LookupTable, DecibelLookupPoints)
{
    const CTable& table = DecibelTable();
    struct Case
    {
        float dB;
        float gain;
    };
    // 0 dB falls between the points at -0.059 and +0.059 dB, hence slightly above 1.
    const Case cases[] = {{0.0f, 1.0000224f},   {20.0f, 10.0f},        {-20.0f, 0.1f},
                          {-3.0f, 0.70795006f}, {-15.0f, 0.17783163f}, {60.0f, 999.99921f}};
    // The tolerance is relative, 2e-7 of the expected gain. The 60 dB case lands on the last point
    // and is expected to give 999.99921 rather than exactly 1000.
    for (const Case& c : cases)
        EXPECT_NEAR(table.Lookup(c.dB), c.gain, c.gain * 2e-7f) << c.dB;
}

TEST(LookupTable, LookupClampsToTheInterval)
{
    const CTable& table = DecibelTable();
    EXPECT_EQ(table.Lookup(100.0f), table.Lookup(60.0f));
    EXPECT_EQ(table.Lookup(-60.0f), table.GetEntries()[0]);
    EXPECT_EQ(table.Lookup(-1000.0f), table.GetEntries()[0]);
    EXPECT_EQ(table.Lookup(std::numeric_limits<float>::infinity()), table.Lookup(60.0f));
    EXPECT_EQ(table.Lookup(-std::numeric_limits<float>::infinity()), table.GetEntries()[0]);
    EXPECT_EQ(table.Lookup(std::numeric_limits<float>::quiet_NaN()), table.GetEntries()[0])
        << "NaN reads as the minimum, never outside the table";
}

TEST(LookupTable, InterpolatesLinearlyBetweenPoints)
{
    CTable table(11, &Square, 0.0f, 10.0f);
    EXPECT_EQ(table.GetScale(), 1.0f);
    // With scale 1, each integer input hits a point exactly. 2.5 lies halfway between 4 and 9,
    // giving 6.5.
    EXPECT_EQ(table.Lookup(3.0f), 9.0f);
    EXPECT_EQ(table.Lookup(2.5f), 6.5f);
    EXPECT_EQ(table.Lookup(10.0f), 100.0f);

    // Equal bounds: scale 0, every lookup gives the single value.
    CTable flat(4, &Square, 3.0f, 3.0f);
    EXPECT_EQ(flat.GetScale(), 0.0f);
    EXPECT_EQ(flat.Lookup(-5.0f), 9.0f);
    EXPECT_EQ(flat.Lookup(50.0f), 9.0f);
}

TEST(LookupTable, SetCountKeepsEntriesAndRescales)
{
    CTable table(11, &Square, 0.0f, 10.0f);
    // Resizing to 21 over the same 0..10 range doubles the scale to 2 points per unit. The first
    // eleven entries keep their old squares rather than being recomputed.
    table.SetCount(21);
    EXPECT_EQ(table.GetCount(), 21);
    EXPECT_EQ(table.GetScale(), 2.0f);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(table.GetEntries()[i], static_cast<float>(i * i)) << i;

    // Shrinking to 6 points gives a scale of 5 / 10 = 0.5, and entry 5 still holds the old value
    // 25.
    table.SetCount(6);
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table.GetScale(), 0.5f);
    EXPECT_EQ(table.GetEntries()[5], 25.0f);
}
