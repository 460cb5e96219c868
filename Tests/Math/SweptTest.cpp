/*
 * Tests two ring buffers of timed samples: CSweptValues holds floats and evaluates them as a
 * function of a time offset from the newest sample, and CSweptCurvesFunction holds its own clones
 * of curves and evaluates them at an offset x and a curve argument y. Both interpolate linearly
 * between the two samples around the offset, give the newest sample at or after offset zero, and
 * fall back to a default at or before the oldest held sample. Internal fields such as mask,
 * current index, point count, sampling rate and duration are read by serializing into a memory
 * object. The tests cover sizing, wraparound, refused samples, a brute-force reference for the
 * search, cloning, round trips and the rejection of damaged stored rings.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Math/CompositeTestSupport.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/CSweptCurvesFunction.h"
#include "Tavro/Math/CSweptValues.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IntToText.h"

using namespace Tavro::Math;
using MathTest::SameFloat;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::IReadDataStream;
using Tavro::Serialization::IWriteDataStream;

namespace {

namespace FL = FunctionsLibrary;

// Non-finite inputs used as offsets, sample times and stored rates.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Reads one stored field by serializing the whole object; the value starts at a sentinel so that a
// field which is not read shows up as an unlikely number.
int StoredInt(const Tavro::Serialization::ISerialize& object, const char* name)
{
    CMemDataObject stored;
    object.Serialize(stored);
    int value = -12345;
    stored.ReadInt(name, value);
    return value;
}

// The float counterpart of StoredInt, with the same sentinel.
float StoredFloat(const Tavro::Serialization::ISerialize& object, const char* name)
{
    CMemDataObject stored;
    object.Serialize(stored);
    float value = -12345.0f;
    stored.ReadFloat(name, value);
    return value;
}

// Time offsets from long before the oldest sample to after the newest, with the awkward ones.
std::vector<float> Offsets()
{
    // Steps of 0.05 from -7 to 1 (161 values), then negative zero, NaN, both infinities and very
    // large magnitudes.
    std::vector<float> offsets;
    for (int i = -140; i <= 20; ++i)
        offsets.push_back(static_cast<float>(i) * 0.05f);
    for (float t : {-0.0f, kNaN, -kInf, kInf, -1e30f, -1e9f, 1e30f})
        offsets.push_back(t);
    return offsets;
}

// Compares bit for bit through SameFloat, so a NaN, or a zero of the other sign, in one result
// must also appear in the other.
void ExpectSameValues(const IFunction& expected, const IFunction& actual)
{
    for (float t : Offsets())
        EXPECT_TRUE(SameFloat(expected.Evaluate(t), actual.Evaluate(t)))
            << "t = " << t << ": " << expected.Evaluate(t) << " vs " << actual.Evaluate(t);
}

// The same check over the offsets as x, with four y values passed to the curves.
void ExpectSameSurface(const IBinaryFunction& expected, const IBinaryFunction& actual)
{
    for (float x : Offsets())
        for (float y : {-1.0f, 0.0f, 0.5f, 2.0f})
            EXPECT_TRUE(SameFloat(expected.Evaluate(x, y), actual.Evaluate(x, y)))
                << "(" << x << ", " << y << "): " << expected.Evaluate(x, y) << " vs " << actual.Evaluate(x, y);
}

// Size 8, eleven unevenly spaced samples: the ring has wrapped.
void FillValues(CSweptValues& values)
{
    // Eight slots for eleven samples, so the three oldest are dropped.
    values.SetCapacity(8);
    values.SetDefaultValue(-3.5f);
    values.SetDuration(2.5f);
    float time = 10.0f;
    for (int i = 0; i < 11; ++i)
    {
        // The steps cycle through 0.1, 0.15 and 0.2 with i % 3, giving uneven spacing; values are
        // i * i - 20, so the newest (i = 10) is 80.
        time += 0.1f + 0.05f * static_cast<float>(i % 3);
        ASSERT_TRUE(values.AddValue(time, static_cast<float>(i * i) - 20.0f));
    }
}

// Four slots and five curves: the constant 1 at time 0 is dropped, and the newest is the constant
// 4 at time 1.5; the default curve is negation.
void FillCurves(CSweptCurvesFunction& curves)
{
    curves.SetCapacity(4);
    curves.SetDefaultCurve(TFunction<&FL::Negate>());
    curves.SetDuration(1.0f);
    ASSERT_TRUE(curves.AddCurve(CConstantFunction(1.0f), 0.0f));
    ASSERT_TRUE(curves.AddCurve(TFunction<&FL::Square>(), 0.25f));
    ASSERT_TRUE(curves.AddCurve(CConstantFunction(-2.0f), 0.75f));
    ASSERT_TRUE(curves.AddCurve(TFunction<&FL::Identity>(), 1.0f));
    ASSERT_TRUE(curves.AddCurve(CConstantFunction(4.0f), 1.5f));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sizing and sampling

TEST(SweptValues, SizingRoundsUpToAPowerOfTwoAndEmptiesTheRing)
{
    // Each requested size with the slot count it gives: 0 gives one slot, 1 gives two, and other
    // sizes round up to a power of two.
    const struct
    {
        int requested;
        int size;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {7, 8}, {100, 128}, {128, 128}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.requested);
        CSweptValues values;
        // A sized ring holding a sample, so the checks below show that resizing drops it.
        values.SetCapacity(16);
        values.AddValue(1.0f, 2.0f);
        values.SetCapacity(c.requested);
        // The mask is the slot count minus one: a request of 100 gives 128 slots and mask 127.
        EXPECT_EQ(c.size - 1, StoredInt(values, "mask"));
        EXPECT_EQ(-1, StoredInt(values, "currentIndex"));
        EXPECT_EQ(0, StoredInt(values, "pointsCount"));
        CMemDataObject stored;
        values.Serialize(stored);
        // Both stored lists have one entry per slot, whether empty or not.
        EXPECT_EQ(c.size, CompositeTest::ReadNestedInt(stored, "values", "valueCount"));
        EXPECT_EQ(c.size, CompositeTest::ReadNestedInt(stored, "times", "timeCount"));

        // The curves ring is sized by the same rule.
        CSweptCurvesFunction curves;
        curves.SetCapacity(c.requested);
        EXPECT_EQ(c.size - 1, StoredInt(curves, "mask"));
        EXPECT_EQ(-1, StoredInt(curves, "currentIndex"));
    }
}

TEST(SweptValues, EvaluatesTheHistoryBetweenItsSamples)
{
    // Three samples half a second apart, with values 0, 10 and 20.
    CSweptValues values;
    values.SetCapacity(4);
    values.SetDefaultValue(-1.0f);
    ASSERT_TRUE(values.AddValue(0.0f, 0.0f));
    ASSERT_TRUE(values.AddValue(0.5f, 10.0f));
    ASSERT_TRUE(values.AddValue(1.0f, 20.0f));
    EXPECT_EQ(3, StoredInt(values, "pointsCount"));
    // Two samples per second for half-second spacing.
    EXPECT_EQ(2.0f, StoredFloat(values, "pointsPerSecond"));

    // Offsets count from the newest sample at time 1: -0.25 targets time 0.75, halfway from 10 to
    // 20, giving 15; -1 lands on the oldest sample and gets the default, as does anything before
    // it and NaN; zero, negative zero and positive values give the newest, 20.
    const struct
    {
        float t;
        float expected;
    } cases[] = {
        {0.0f, 20.0f},  {-0.0f, 20.0f}, {5.0f, 20.0f}, {-0.25f, 15.0f}, {-0.5f, 10.0f},  {-0.75f, 5.0f},
        {-1.0f, -1.0f}, {-2.0f, -1.0f}, {kNaN, -1.0f}, {-kInf, -1.0f},  {-1e30f, -1.0f}, {kInf, 20.0f},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameFloat(c.expected, values.Evaluate(c.t))) << "t = " << c.t << " gives " << values.Evaluate(c.t);
}

TEST(SweptValues, RefusesSamplesThatAreNotLaterThanTheNewest)
{
    CSweptValues values;
    // Without SetCapacity there is no slot for the sample, and evaluation gives 0.
    EXPECT_FALSE(values.AddValue(0.0f, 1.0f)); // no ring yet
    EXPECT_EQ(0.0f, values.Evaluate(0.0f));

    values.SetCapacity(4);
    // NaN is refused even on an empty ring.
    EXPECT_FALSE(values.AddValue(kNaN, 1.0f));
    ASSERT_TRUE(values.AddValue(0.0f, 0.0f));
    ASSERT_TRUE(values.AddValue(1.0f, 20.0f));
    // An equal time, an earlier one, NaN and minus infinity are all refused, and each refusal
    // leaves the count, the index and the values as they were.
    for (float time : {1.0f, 0.9f, kNaN, -kInf})
    {
        EXPECT_FALSE(values.AddValue(time, 99.0f)) << time;
        EXPECT_EQ(2, StoredInt(values, "pointsCount"));
        EXPECT_EQ(1, StoredInt(values, "currentIndex"));
        EXPECT_EQ(20.0f, values.Evaluate(0.0f));
        EXPECT_EQ(10.0f, values.Evaluate(-0.5f));
    }
}

TEST(SweptValues, OneSampleGivesItselfAtZeroAndTheDefaultBefore)
{
    CSweptValues values;
    // Eight slots; before any sample the default comes back.
    values.SetCapacity(8);
    values.SetDefaultValue(7.0f);
    EXPECT_EQ(7.0f, values.Evaluate(0.0f)); // sized and empty
    ASSERT_TRUE(values.AddValue(3.0f, 2.0f));
    // Negative zero counts as zero, and later offsets also give the single sample.
    for (float t : {0.0f, -0.0f, 0.5f, 100.0f})
        EXPECT_EQ(2.0f, values.Evaluate(t)) << t;
    // Any negative offset, however small, or NaN gives the default: with one sample there is no
    // pair to interpolate.
    for (float t : {-0.001f, -1.0f, -100.0f, kNaN})
        EXPECT_EQ(7.0f, values.Evaluate(t)) << t;
}

TEST(SweptValues, AFullRingDropsTheOldestSample)
{
    // Four slots and five samples at times 0 to 4, with values 0 to 40.
    CSweptValues values;
    values.SetCapacity(4);
    values.SetDefaultValue(-1.0f);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(values.AddValue(static_cast<float>(i), 10.0f * static_cast<float>(i)));
    // The count stays at four once the ring is full.
    EXPECT_EQ(4, StoredInt(values, "pointsCount"));
    EXPECT_EQ(0, StoredInt(values, "currentIndex")); // the fifth went to slot 0
    EXPECT_EQ(1.0f, StoredFloat(values, "pointsPerSecond"));
    EXPECT_EQ(40.0f, values.Evaluate(0.0f));
    // Offset -2.5 targets time 1.5, halfway between 10 and 20.
    EXPECT_EQ(15.0f, values.Evaluate(-2.5f));
    // The oldest held sample is the second one added (time 1); the first is gone.
    EXPECT_EQ(-1.0f, values.Evaluate(-3.0f));
    // Before the oldest held time 1; the dropped sample at time 0 is not used.
    EXPECT_EQ(-1.0f, values.Evaluate(-3.5f));
    EXPECT_EQ(-1.0f, values.Evaluate(-4.0f));
}

TEST(SweptCurves, InterpolateTheStoredCurvesByTime)
{
    // Curves are evaluated as (offset, argument): the offset picks the samples and the argument
    // goes to the curves.
    CSweptCurvesFunction curves;
    curves.SetCapacity(4);
    curves.SetDefaultCurve(TFunction<&FL::Negate>());
    // Negation of 2.
    EXPECT_EQ(-2.0f, curves.Evaluate(0.0f, 2.0f)); // no sample: the default curve

    CConstantFunction one(1.0f);
    ASSERT_TRUE(curves.AddCurve(one, 0.0f));
    one.SetValue(100.0f); // the ring keeps its own clone
    // A later time is accepted; the duplicate time 1 below is refused, as with values.
    ASSERT_TRUE(curves.AddCurve(CConstantFunction(3.0f), 1.0f));
    EXPECT_FALSE(curves.AddCurve(CConstantFunction(5.0f), 1.0f));

    for (float y : {-1.0f, 0.0f, 2.0f})
    {
        // Offset -0.5 targets time 0.5, halfway between the constants 1 and 3.
        EXPECT_EQ(2.0f, curves.Evaluate(-0.5f, y)) << y;
        EXPECT_EQ(3.0f, curves.Evaluate(0.0f, y)) << y;
        // -1 reaches the oldest sample at time 0, so the default negation applies.
        EXPECT_EQ(-y, curves.Evaluate(-1.0f, y)) << y;
        EXPECT_EQ(-y, curves.Evaluate(kNaN, y)) << y;
    }

    CSweptCurvesFunction shaped;
    shaped.SetCapacity(2);
    // Square at time 2 and identity at time 3.
    ASSERT_TRUE(shaped.AddCurve(TFunction<&FL::Square>(), 2.0f));
    ASSERT_TRUE(shaped.AddCurve(TFunction<&FL::Identity>(), 3.0f));
    // Halfway between the two curves' results; for example, y = 3 gives (9 + 3) / 2 = 6.
    for (float y : {-1.0f, 0.5f, 3.0f})
        EXPECT_EQ((y * y + y) / 2.0f, shaped.Evaluate(-0.5f, y)) << y;
    // One sample and a negative offset: the default curve (constant 0).
    CSweptCurvesFunction single;
    single.SetCapacity(2);
    ASSERT_TRUE(single.AddCurve(CConstantFunction(9.0f), 0.0f));
    // With one sample any negative offset goes to the default, while a positive one gives the
    // sample.
    EXPECT_EQ(0.0f, single.Evaluate(-0.1f, 1.0f));
    EXPECT_EQ(9.0f, single.Evaluate(0.1f, 1.0f));
}

namespace {

// The history as the plain definition states it, by a search over every held sample: the
// linear interpolation between the last sample before T = t + newest time and the first one
// at or after it; the default at or before the oldest sample.
float Reference(const std::vector<float>& times, const std::vector<float>& values, float t, float defaultValue)
{
    const size_t n = times.size();
    if (n == 0)
        return defaultValue;
    // Any non-negative offset, including positive infinity, gives the newest value.
    if (t >= 0.0f)
        return values[n - 1];
    // One sample and a negative offset leave nothing to interpolate.
    if (n == 1)
        return defaultValue;
    // The absolute target time; for example, times 0, 0.5, 1 and t = -0.25 give target 0.75, k =
    // 2, f = 0.5 and a value halfway between values[1] and values[2].
    const float target = t + times[n - 1];
    size_t k = 0;
    // Written with a negated >= so that a NaN target never stops the loop; k then reaches n and
    // the default is returned.
    while (k < n && !(times[k] >= target))
        ++k;
    // k == 0 means the target is at or before the oldest sample.
    if (k == 0 || k == n)
        return defaultValue;
    const float f = (target - times[k - 1]) / (times[k] - times[k - 1]);
    return f * (values[k] - values[k - 1]) + values[k - 1];
}

struct SpacingCase
{
    const char* name;
    int ringSize;
    // Added in order; the rings keep the newest ringSize of them.
    std::vector<float> times;
};

} // namespace

TEST(SweptValues, TheResultDoesNotDependOnWhereTheSearchStarts)
{
    // Uneven spacing makes the estimated start land far from the right pair, on either side.
    std::vector<float> irregular;
    float time = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        // 7919 % 13 = 2, so i * 7919 % 13 is zero only for i = 0, 13, 26 and 39, and those steps
        // are 2 seconds; the others are 0.01 to 0.05 because i * 31 % 5 equals i % 5. Forty
        // samples wrap a ring of 16 more than twice.
        time += (i * 7919 % 13 == 0) ? 2.0f : 0.01f * static_cast<float>(1 + i * 31 % 5);
        irregular.push_back(time);
    }
    const SpacingCase cases[] = {
        {"even", 8, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
        {"dense old, one late", 8, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 10.0f}},
        {"one early, dense new", 8, {0.0f, 10.0f, 10.1f, 10.2f, 10.3f, 10.4f, 10.5f, 10.6f}},
        {"wrapped, irregular", 16, irregular},
        {"two samples", 2, {3.0f, 3.25f}},
    };

    for (const SpacingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSweptValues values;
        CSweptCurvesFunction curves;
        values.SetCapacity(c.ringSize);
        curves.SetCapacity(c.ringSize);
        values.SetDefaultValue(-100.0f);
        curves.SetDefaultCurve(CConstantFunction(-100.0f));
        std::vector<float> heldTimes;
        std::vector<float> heldValues;
        for (size_t i = 0; i < c.times.size(); ++i)
        {
            // Values cycle through -5 to 5; consecutive i differ by 37, which is 4 mod 11, so
            // neighbouring samples never share a value.
            const float value = static_cast<float>((i * 37) % 11) - 5.0f;
            ASSERT_TRUE(values.AddValue(c.times[i], value));
            // Constant curves with the same values, so the curves ring at y = 0 must match the
            // values ring.
            ASSERT_TRUE(curves.AddCurve(CConstantFunction(value), c.times[i]));
            heldTimes.push_back(c.times[i]);
            heldValues.push_back(value);
        }
        // Trims the expected history to the newest ringSize samples, the ones the rings keep.
        const size_t kept = std::min(heldTimes.size(), static_cast<size_t>(c.ringSize));
        heldTimes.erase(heldTimes.begin(), heldTimes.end() - static_cast<long>(kept));
        heldValues.erase(heldValues.begin(), heldValues.end() - static_cast<long>(kept));

        const float span = heldTimes.back() - heldTimes.front();
        for (int i = -1000; i <= 20; ++i)
        {
            // i from -1000 to 20 runs from about 1.11 spans before the newest sample to a little
            // after it, so the range passes the oldest sample and goes through zero.
            const float t = static_cast<float>(i) * span / 900.0f;
            const float expected = Reference(heldTimes, heldValues, t, -100.0f);
            EXPECT_TRUE(SameFloat(expected, values.Evaluate(t)))
                << "t = " << t << ": " << values.Evaluate(t) << " instead of " << expected;
            EXPECT_TRUE(SameFloat(expected, curves.Evaluate(t, 0.0f)))
                << "x = " << t << ": " << curves.Evaluate(t, 0.0f) << " instead of " << expected;
        }
        // Exactly at each held sample's time: that sample, except the oldest (the default).
        for (size_t k = 0; k < kept; ++k)
        {
            // An offset that should land exactly on held sample k; the next line skips it when
            // float rounding moves the target.
            const float t = heldTimes[k] - heldTimes.back();
            if (t + heldTimes.back() != heldTimes[k])
                continue; // not representable exactly
            // The oldest sample at its own time gives the default, as Reference does for k == 0.
            EXPECT_EQ(k == 0 ? -100.0f : heldValues[k], values.Evaluate(t)) << k;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Clones, writing and reading

TEST(SweptValues, ClonesAreIndependentCopies)
{
    CSweptValues values;
    FillValues(values);
    // The clone must match the source at every offset before either of them changes.
    std::unique_ptr<IFunction> clone(values.Clone());
    ExpectSameValues(values, *clone);
    // A sample added to the clone leaves the source's newest value, 80, in place.
    ASSERT_TRUE(dynamic_cast<CSweptValues&>(*clone).AddValue(100.0f, 1000.0f));
    EXPECT_EQ(1000.0f, clone->Evaluate(0.0f));
    EXPECT_EQ(80.0f, values.Evaluate(0.0f));

    std::unique_ptr<IBinaryFunction> curvesClone;
    {
        CSweptCurvesFunction curves;
        FillCurves(curves);
        // Cloned inside a block, so the source and its curves are destroyed before the checks
        // after it.
        curvesClone.reset(curves.Clone());
        ExpectSameSurface(curves, *curvesClone);
    }
    // The source and its curves are gone; the clone still evaluates its own.
    EXPECT_EQ(4.0f, curvesClone->Evaluate(0.0f, 1.0f));
    // Offset -10 is before every held sample, giving the negation of 3.
    EXPECT_EQ(-3.0f, curvesClone->Evaluate(-10.0f, 3.0f));
}

TEST(SweptValues, ReadBackEvaluatesAlikeAtEveryOffset)
{
    CSweptValues values;
    FillValues(values);
    CSweptValues sparse; // sized, two samples in eight slots
    // Six rounds up to eight slots.
    sparse.SetCapacity(6);
    sparse.AddValue(1.0f, 4.0f);
    sparse.AddValue(2.0f, 8.0f);
    CSweptValues empty;
    empty.SetCapacity(2);

    for (const CSweptValues* source : {&values, &sparse, &empty})
    {
        CMemDataObject stored;
        ASSERT_TRUE(source->Serialize(stored));
        // The stored list length equals the source's slot count.
        EXPECT_EQ(StoredInt(*source, "mask") + 1, CompositeTest::ReadNestedInt(stored, "values", "valueCount"));
        CSweptValues read;
        // A different size and a sample beforehand, so a match after the read shows that
        // DeSerialize replaced the whole state.
        read.SetCapacity(32);
        read.AddValue(0.0f, 1.0f);
        EXPECT_TRUE(read.DeSerialize(stored));
        ExpectSameValues(*source, read);
        EXPECT_EQ(StoredFloat(*source, "duration"), StoredFloat(read, "duration"));
        // The read ring keeps working: the next sample lands after the newest.
        std::unique_ptr<IFunction> clone(source->Clone());
        const bool added = dynamic_cast<CSweptValues&>(*clone).AddValue(500.0f, 3.0f);
        EXPECT_EQ(added, read.AddValue(500.0f, 3.0f));
        ExpectSameValues(*clone, read);
    }
}

TEST(SweptValues, AStoredSamplingRateOnlySteersTheSearch)
{
    // The rate only picks where the search starts; any stored value, even a negative or
    // huge one from a damaged file, leads to the same results.
    CSweptValues values;
    FillValues(values);
    CSweptCurvesFunction curves;
    FillCurves(curves);
    // Negative, zero, huge, infinite and NaN rates, written under the stored rate's name.
    for (float rate : {-2.0f, -1e9f, 0.0f, 1e9f, kInf, -kInf, kNaN})
    {
        SCOPED_TRACE(rate);
        CMemDataObject stored;
        values.Serialize(stored);
        stored.WriteFloat("pointsPerSecond", rate);
        CSweptValues read;
        // Still read successfully, and the values must match the source at every offset.
        EXPECT_TRUE(read.DeSerialize(stored));
        ExpectSameValues(values, read);

        CMemDataObject storedCurves;
        curves.Serialize(storedCurves);
        storedCurves.WriteFloat("pointsPerSecond", rate);
        CSweptCurvesFunction readCurves;
        EXPECT_TRUE(readCurves.DeSerialize(storedCurves));
        ExpectSameSurface(curves, readCurves);
    }
}

TEST(SweptCurves, ReadBackEvaluatesAlikeAtEveryOffset)
{
    CSweptCurvesFunction curves;
    FillCurves(curves);
    CMemDataObject stored;
    ASSERT_TRUE(curves.Serialize(stored));
    CSweptCurvesFunction read;
    EXPECT_TRUE(read.DeSerialize(stored));
    ExpectSameSurface(curves, read);
    // -100 is before every sample, so the result is the restored negation applied to 5.
    EXPECT_EQ(-5.0f, read.Evaluate(-100.0f, 5.0f)); // the default curve came back too

    // A ring that is not full stores its empty slots as null members and reads them back.
    CSweptCurvesFunction partial;
    // Eight slots and two curves, leaving six empty slots in the stored list.
    partial.SetCapacity(8);
    partial.AddCurve(CConstantFunction(1.0f), 0.0f);
    partial.AddCurve(TFunction<&FL::Square>(), 1.0f);
    CMemDataObject partialStored;
    ASSERT_TRUE(partial.Serialize(partialStored));
    CSweptCurvesFunction partialRead;
    EXPECT_TRUE(partialRead.DeSerialize(partialStored));
    ExpectSameSurface(partial, partialRead);
}

TEST(SweptValues, AMissingVersionFailsOnlyTheValues)
{
    CSweptValues values;
    FillValues(values);
    CMemDataObject stored;
    values.Serialize(stored);
    // Removes the version entry from an otherwise intact stored ring.
    stored.RemoveValue("version");
    CSweptValues read;
    // CSweptValues reports failure yet still installs the stored ring, while CSweptCurvesFunction
    // below reports success.
    EXPECT_FALSE(read.DeSerialize(stored));
    ExpectSameValues(values, read); // accepted all the same

    CSweptCurvesFunction curves;
    FillCurves(curves);
    CMemDataObject storedCurves;
    curves.Serialize(storedCurves);
    storedCurves.RemoveValue("version");
    CSweptCurvesFunction readCurves;
    EXPECT_TRUE(readCurves.DeSerialize(storedCurves));
    ExpectSameSurface(curves, readCurves);
}

TEST(SweptCurves, AnUnreadableDefaultCurveBecomesConstantZero)
{
    CSweptCurvesFunction curves;
    FillCurves(curves);
    // Once with a null default curve and once with an unknown class GUID.
    for (bool storedAsNull : {false, true})
    {
        CMemDataObject stored;
        curves.Serialize(stored);
        if (storedAsNull)
            CompositeTest::WriteMember(stored, "defaultValue", nullptr);
        else
            CompositeTest::WriteMemberOfType(stored, "defaultValue", CompositeTest::kUnknownGUID);
        CSweptCurvesFunction read;
        // Reported as a failure; the default becomes constant 0 while the newest curve, the
        // constant 4, is kept.
        EXPECT_FALSE(read.DeSerialize(stored));
        EXPECT_EQ(0.0f, read.Evaluate(-100.0f, 5.0f));
        EXPECT_EQ(4.0f, read.Evaluate(0.0f, 5.0f)); // the ring itself was accepted
    }
}

namespace {

// Writes a list object in the stored list format, with the count given apart.
void WriteFloatList(IWriteDataStream& stream, const char* name, const char* prefix, int count, int elements)
{
    // The count is written as given, apart from the number of elements, so a stored list can claim
    // more or fewer entries than it holds.
    MathTest::CWriteWith list([=](IWriteDataStream& values) {
        Tavro::Core::CCharString key;
        key.Assign(prefix, false);
        key.Append("Count", false);
        values.WriteInt(key.GetString(), count);
        for (int i = 0; i < elements; ++i)
        {
            // Element names are the prefix joined with the index, built by MakeIndexedName.
            Tavro::Serialization::MakeIndexedName(prefix, i, key);
            values.WriteFloat(key.GetString(), static_cast<float>(i));
        }
        return true;
    });
    stream.WriteObject(name, list);
}

struct DamageCase
{
    const char* name;
    std::function<void(CMemDataObject&)> damage;
};

// Damage that both classes reject, applied to a stored ring of size 4 holding three samples.
std::vector<DamageCase> CommonDamage()
{
    // Each entry damages one thing after a valid ring is stored: a mask that does not match the
    // list length, a ring of one slot, lists of different lengths, a length that is not a power of
    // two, an index or a count outside the ring, an index of -1 with samples held, a missing list,
    // or a list count that is negative or above a million.
    return {
        {"mask 2 with four-element lists", [](CMemDataObject& s) { s.WriteInt("mask", 2); }},
        {"one-element lists with mask 0",
         [](CMemDataObject& s) {
             WriteFloatList(s, "values", "value", 1, 1);
             WriteFloatList(s, "times", "time", 1, 1);
             s.WriteInt("mask", 0);
             s.WriteInt("currentIndex", 0);
             // Mask, index and count agree for one slot, and the ring is still refused.
             s.WriteInt("pointsCount", 1);
         }},
        {"times shorter than values", [](CMemDataObject& s) { WriteFloatList(s, "times", "time", 2, 2); }},
        {"six-element lists with mask 5",
         [](CMemDataObject& s) {
             WriteFloatList(s, "values", "value", 6, 6);
             WriteFloatList(s, "times", "time", 6, 6);
             s.WriteInt("mask", 5);
         }},
        {"huge mask", [](CMemDataObject& s) { s.WriteInt("mask", 0x7fffffff); }},
        {"current index past the ring", [](CMemDataObject& s) { s.WriteInt("currentIndex", 4); }},
        {"current index below -1", [](CMemDataObject& s) { s.WriteInt("currentIndex", -2); }},
        {"samples without a current index", [](CMemDataObject& s) { s.WriteInt("currentIndex", -1); }},
        {"point count above the ring", [](CMemDataObject& s) { s.WriteInt("pointsCount", 5); }},
        {"negative point count", [](CMemDataObject& s) { s.WriteInt("pointsCount", -1); }},
        {"no times list", [](CMemDataObject& s) { s.RemoveValue("times"); }},
        {"negative list count", [](CMemDataObject& s) { WriteFloatList(s, "times", "time", -4, 4); }},
        {"list count over a million", [](CMemDataObject& s) { WriteFloatList(s, "times", "time", 1000001, 4); }},
    };
}

} // namespace

TEST(SweptValues, CorruptStoredRingsAreRejected)
{
    std::vector<DamageCase> cases = CommonDamage();
    // Added here only; the curves test below adds its own damage to the values list instead.
    cases.push_back({"no values list", [](CMemDataObject& s) { s.RemoveValue("values"); }});

    CSweptValues source;
    source.SetCapacity(4);
    source.SetDefaultValue(-1.0f);
    source.SetDuration(3.0f);
    // Three samples in four slots, so slot 3 stays empty.
    source.AddValue(0.0f, 0.0f);
    source.AddValue(0.5f, 10.0f);
    source.AddValue(1.0f, 20.0f);

    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stored;
        source.Serialize(stored);
        c.damage(stored);

        CSweptValues read;
        // The reading ring starts sized, with its own default and a sample, so the checks below
        // show what rejection clears.
        read.SetCapacity(4);
        read.SetDefaultValue(5.0f);
        read.AddValue(0.0f, 9.0f);
        EXPECT_FALSE(read.DeSerialize(stored));
        // Rejection empties the ring and sets the mask to 0.
        EXPECT_EQ(0, StoredInt(read, "pointsCount"));
        EXPECT_EQ(0, StoredInt(read, "mask"));
        // Every offset gives 0, so the default of 5 set before the read was reset too.
        for (float t : Offsets())
            EXPECT_EQ(0.0f, read.Evaluate(t)) << t;
        // The duration read is kept; the ring must be sized again before adding.
        EXPECT_EQ(3.0f, StoredFloat(read, "duration"));
        // Refused until SetCapacity gives the ring slots again.
        EXPECT_FALSE(read.AddValue(10.0f, 1.0f));
        read.SetCapacity(2);
        EXPECT_TRUE(read.AddValue(10.0f, 1.0f));
        EXPECT_EQ(1.0f, read.Evaluate(0.0f));
    }

    // A ring of size 1 is written but cannot be read back.
    CSweptValues tiny;
    // A request of zero gives one slot, as in the sizing table.
    tiny.SetCapacity(0);
    tiny.AddValue(1.0f, 2.0f);
    CMemDataObject stored;
    EXPECT_TRUE(tiny.Serialize(stored));
    CSweptValues read;
    // Written without error but refused on reading, leaving the ring empty and evaluating to 0.
    EXPECT_FALSE(read.DeSerialize(stored));
    EXPECT_EQ(0.0f, read.Evaluate(0.0f));
}

TEST(SweptCurves, CorruptStoredRingsAreRejected)
{
    std::vector<DamageCase> cases = CommonDamage();
    // Three curves were added to four slots, so slots 0 to 2 are held and slot 3 stays null; here
    // the held slot 1 is null as well.
    cases.push_back({"null curve among the held samples", [](CMemDataObject& s) {
                         // Rewrites the list with slot 1 (held) stored as null.
                         MathTest::CWriteWith list([](IWriteDataStream& values) {
                             const CConstantFunction curve(1.0f);
                             values.WriteInt("valueCount", 4);
                             CompositeTest::WriteMember(values, "value0", &curve);
                             CompositeTest::WriteMember(values, "value1", nullptr);
                             CompositeTest::WriteMember(values, "value2", &curve);
                             CompositeTest::WriteMember(values, "value3", nullptr);
                             return true;
                         });
                         s.WriteObject("values", list);
                     }});
    // A held slot whose class GUID is unknown, so the curve cannot be built.
    cases.push_back({"unregistered curve class", [](CMemDataObject& s) {
                         MathTest::CWriteWith list([](IWriteDataStream& values) {
                             const CConstantFunction curve(1.0f);
                             values.WriteInt("valueCount", 4);
                             CompositeTest::WriteMemberOfType(values, "value0", CompositeTest::kUnknownGUID);
                             CompositeTest::WriteMember(values, "value1", &curve);
                             CompositeTest::WriteMember(values, "value2", &curve);
                             CompositeTest::WriteMember(values, "value3", nullptr);
                             return true;
                         });
                         s.WriteObject("values", list);
                     }});

    CSweptCurvesFunction source;
    source.SetCapacity(4);
    source.SetDefaultCurve(CConstantFunction(-1.0f));
    source.AddCurve(CConstantFunction(0.0f), 0.0f);
    source.AddCurve(CConstantFunction(10.0f), 0.5f);
    source.AddCurve(CConstantFunction(20.0f), 1.0f);

    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stored;
        source.Serialize(stored);
        c.damage(stored);

        CSweptCurvesFunction read;
        // Sized and holding one curve before the read, so rejection is seen to clear it.
        read.SetCapacity(4);
        read.AddCurve(CConstantFunction(9.0f), 0.0f);
        EXPECT_FALSE(read.DeSerialize(stored));
        EXPECT_EQ(0, StoredInt(read, "pointsCount"));
        // Every offset gives 0 after the rejection.
        for (float x : Offsets())
            EXPECT_EQ(0.0f, read.Evaluate(x, 3.0f)) << x;
        // Like the values ring, it refuses curves until it is sized again.
        EXPECT_FALSE(read.AddCurve(CConstantFunction(1.0f), 10.0f));
    }
}
