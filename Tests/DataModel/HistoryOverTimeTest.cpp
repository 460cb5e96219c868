/*
 * Runs one typed test suite over two history objects: one records a parameter's value over time as
 * a curve, the other records a curve over time as a surface. Tests for each kind alone follow.
 * Every fixture builds its history on a manual timer provider and a fake clock. Tick moves the
 * clock and then fires the timer, and each tick the history samples its input at the clock's
 * elapsed time. The stored state, read back through serialization, exposes the ring size and the
 * duration. The time axis runs from minus the duration up to zero seconds, so Read(0) gives the
 * newest sample.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/FakeClock.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Tavro/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/DataModel/Objects/OverTimeHistory.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Serialization/CMemDataObject.h"

using namespace Tavro::DataModel::Objects;
using DataModelTest::Str;
using Tavro::Math::CConstantFunction;
using Tavro::Serialization::CMemDataObject;
using Tavro::Testing::FakeClock;
using Tavro::Testing::ManualTimerProvider;
using Tavro::Tests::CRecordingListener;

namespace {

// A value the history function keeps in its stored state ("mask" is the ring size - 1).
int StoredInt(const Tavro::Serialization::ISerialize& history, const char* name)
{
    // Serializes the whole history into memory and reads one named value back; the sentinel -12345
    // stays when the name is absent.
    CMemDataObject stored;
    history.Serialize(stored);
    int value = -12345;
    stored.ReadInt(name, value);
    return value;
}

float StoredFloat(const Tavro::Serialization::ISerialize& history, const char* name)
{
    CMemDataObject stored;
    history.Serialize(stored);
    float value = -12345.0f;
    stored.ReadFloat(name, value);
    return value;
}

// ---- the two histories behind one face

struct SCurveHistory
{
    // Each kind gives the history type, its default timer period in ms and ring size, and static
    // helpers, so the typed tests reach both histories in the same way.
    typedef CCurveFromParamOverTime History;
    static constexpr int kPeriod = 50;
    static constexpr int kRing = 256;

    // Raises the input's maximum to 1 so that test inputs up to 1 are not clamped by it.
    SCurveHistory() { input.GetParamInfo().SetMaxValue(1.0f); }
    void SetInput(float value) { input.SetValue(value); }
    void CaptureInput() { input.BeginCapture(); }
    std::unique_ptr<History> Make(ManualTimerProvider& timer) { return std::make_unique<History>(&input, &timer); }
    static float Read(const History& history, float t) { return history.GetValue().Evaluate(t); }
    static const IConstParamInfo& TimeAxis(const History& history) { return history.GetInfo().GetXInfo(); }

    CCaptureParam input;
};

struct SSurfaceHistory
{
    typedef CCaptureSurfaceFromCurveOverTime History;
    static constexpr int kPeriod = 100;
    static constexpr int kRing = 128;

    // The input curve is a constant function, so every sample reads the same at any point of the
    // curve's own axis.
    void SetInput(float value) { input.SetValue(CConstantFunction(value)); }
    void CaptureInput() { input.BeginCapture(); }
    std::unique_ptr<History> Make(ManualTimerProvider& timer) { return std::make_unique<History>(&input, &timer); }
    // The first coordinate is time, the second a point on the sampled curve; with a constant
    // input, 0.5 is as good as any point.
    static float Read(const History& history, float t) { return history.GetValue().Evaluate(t, 0.5f); }
    static const IConstParamInfo& TimeAxis(const History& history) { return history.GetInfo().GetXInfo(); }

    CCaptureCurve input;
};

// A history on a manual timer and a fake clock, its value changes counted. The clock is
// made first and goes last.
template <class K>
class HistoryOverTimeTest : public ::testing::Test
{
protected:
    HistoryOverTimeTest()
    {
        // The history is made after the timer and the kind it points at, and it registers its
        // timer here, as the first typed test checks.
        history = kind.Make(timer);
        history->GetValueChangedEvent().AddListener(&changes);
    }

    // Advances the clock by ms and ticks.
    void Tick(double ms)
    {
        clock.AdvanceMs(ms);
        timer.Tick();
    }

    float Read(float t) const { return K::Read(*history, t); }
    // The stored mask is the ring size minus one, hence the + 1; every ring size the tests expect
    // is a power of two.
    int Ring() const { return StoredInt(history->GetValue(), "mask") + 1; }

    FakeClock clock;
    ManualTimerProvider timer;
    K kind;
    // Before the history: the surface history still fires while it is destroyed.
    CRecordingListener changes;
    // Declared last, so it is destroyed first, while the timer it is registered with and the clock
    // still exist.
    std::unique_ptr<typename K::History> history;
};

class HistoryNames
{
public:
    template <class K>
    static std::string GetName(int index)
    {
        // The index follows the order in HistoryKinds: 0 is the parameter history, any other index
        // the curve history.
        return index == 0 ? "CurveFromParam" : "SurfaceFromCurve";
    }
};

typedef ::testing::Types<SCurveHistory, SSurfaceHistory> HistoryKinds;
TYPED_TEST_SUITE(HistoryOverTimeTest, HistoryKinds, HistoryNames);

TYPED_TEST(HistoryOverTimeTest, NewHistorySamplesOverTenSecondsOnATimeAxis)
{
    // Defaults are 50 ms and 256 entries for the parameter history, and 100 ms and 128 for the
    // curve history. Ten seconds over those periods asks for 200 and 100 entries, each rounded up
    // to a power of two.
    EXPECT_EQ(TypeParam::kPeriod, this->history->GetRefreshTime());
    EXPECT_EQ(std::vector<int>{TypeParam::kPeriod}, this->timer.GetAddedPeriods());
    EXPECT_EQ(1, this->timer.GetTimerCount());
    EXPECT_EQ(TypeParam::kRing, this->Ring());
    EXPECT_EQ(10.0f, StoredFloat(this->history->GetValue(), "duration"));

    const IConstParamInfo& time = TypeParam::TimeAxis(*this->history);
    EXPECT_EQ(2, time.GetType());
    EXPECT_EQ("time", Str(time.GetName()));
    EXPECT_EQ("s", Str(time.GetUnit()));
    // The axis spans the duration in the past up to now, -10 s ... 0 s, with now as its default.
    EXPECT_FLOAT_EQ(-10.0f, time.GetMinValue());
    EXPECT_EQ(0.0f, time.GetMaxValue());
    EXPECT_EQ(0.0f, time.GetDefaultValue());

    EXPECT_FALSE(this->history->IsPaused());
    EXPECT_EQ("", Str(this->history->GetInfo().GetName()));
}

TYPED_TEST(HistoryOverTimeTest, RingFollowsDurationOverPeriodWithinBounds)
{
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    struct SCase
    {
        int32_t durationMs;
        int32_t periodMs;
        int32_t registeredPeriod;
        int32_t ring; // requested entries rounded up to a power of two
    };
    // For example, 2500 ms over 50 ms asks for 50 entries, rounded up to 64. A period of 0 or
    // below is registered as 1 ms, so 1000 ms then asks for 1000 entries, rounded up to 1024.
    const SCase cases[] = {
        {2500, 50, 50, 64},                         // 50 entries
        {2500, 100, 100, 32},                       // 25 entries
        {1000, 0, 1, 1024},                         // a period below 1 ms is 1 ms: 1000 entries
        {1000, -20, 1, 1024},   {0, 50, 50, 1},     // no entry asked: the ring's minimum
        {3600000, 1, 1, 65536},                     // an hour at 1 ms: bounded
        {kMax, 1, 1, 65536},    {-5000, 50, 50, 1}, // a negative duration asks for nothing
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.durationMs << " ms at " << c.periodMs << " ms");
        // Both orders of setting must end in the same ring.
        this->history->SetRefreshTime(c.periodMs);
        // Each change of period registers the timer anew, so the last added period is the one in
        // use.
        this->history->SetDuration(c.durationMs);
        EXPECT_EQ(c.registeredPeriod, this->timer.GetAddedPeriods().back());
        EXPECT_EQ(c.registeredPeriod, this->history->GetRefreshTime());
        EXPECT_EQ(c.ring, this->Ring());
        // The axis minimum follows the duration in seconds, negative durations included: -5000 ms
        // puts the minimum at +5 s.
        EXPECT_FLOAT_EQ(static_cast<float>(-(c.durationMs * 0.001)), TypeParam::TimeAxis(*this->history).GetMinValue());

        // Going back to 1000 ms first makes the next call a real change of duration, and the final
        // SetRefreshTime must not end in a second timer.
        this->history->SetDuration(1000);
        this->history->SetRefreshTime(c.periodMs);
        this->history->SetDuration(c.durationMs);
        this->history->SetRefreshTime(c.periodMs);
        EXPECT_EQ(c.ring, this->Ring());
        EXPECT_EQ(1, this->timer.GetTimerCount()) << "one registration at a time";
    }
}

TYPED_TEST(HistoryOverTimeTest, EachTickSamplesAtTheElapsedTimeAndNotifies)
{
    // SetInput only changes the input; the sample is taken at the next tick, so 0.25 is stamped at
    // 50 ms and 0.75 at 100 ms.
    this->kind.SetInput(0.25f);
    this->Tick(50);
    this->kind.SetInput(0.75f);
    EXPECT_EQ(0.25f, this->Read(0.0f)) << "the input is read at the tick";
    this->Tick(50);

    // -0.04 s is 60 ms, a fifth of the way from 0.25 to 0.75: 0.25 + 0.5 * 0.2 = 0.35. -0.025 s is
    // 75 ms, halfway, so 0.5.
    EXPECT_EQ(0.75f, this->Read(0.0f));
    // Samples at 50 and 100 ms: linear in between.
    EXPECT_NEAR(0.35f, this->Read(-0.04f), 1e-4);
    EXPECT_NEAR(0.5f, this->Read(-0.025f), 1e-4);
    EXPECT_EQ(2, this->changes.GetCount());
}

TYPED_TEST(HistoryOverTimeTest, PauseSkipsTicksAndTheNextSampleCarriesTheRealTime)
{
    this->kind.SetInput(0.25f);
    this->Tick(50);
    this->history->SetPaused(true);
    EXPECT_TRUE(this->history->IsPaused());
    // Counting restarts after the sample taken before the pause, so only notifications during the
    // pause would show.
    this->changes.ResetCount();
    for (int i = 0; i < 10; ++i)
        this->Tick(50);
    this->kind.SetInput(0.75f);
    EXPECT_EQ(0, this->changes.GetCount());
    // The 0.75 written during the pause has not been sampled yet.
    EXPECT_EQ(0.25f, this->Read(0.0f));

    this->history->SetPaused(false);
    // The clock stood at 550 ms on resuming, so this sample is taken at 600 ms. The paused ticks
    // left no entries in between.
    this->Tick(50);
    EXPECT_EQ(1, this->changes.GetCount());
    // Read(-0.5) is 100 ms, 50 ms into the 550 ms segment, giving 0.25 + 0.5 * 0.05 / 0.55.
    // Read(-0.275) is 325 ms, the segment's middle, giving 0.5.
    EXPECT_EQ(0.75f, this->Read(0.0f));
    // One straight segment from the sample at 50 ms to the one at 600 ms.
    EXPECT_NEAR(0.25f + 0.5f * 0.05f / 0.55f, this->Read(-0.5f), 1e-4);
    EXPECT_NEAR(0.5f, this->Read(-0.275f), 1e-4);
}

TYPED_TEST(HistoryOverTimeTest, NewDurationOrPeriodEmptiesTheHistory)
{
    this->kind.SetInput(0.5f);
    this->Tick(50);
    this->Tick(50);
    this->history->SetDuration(5000);
    // The samples at 50 and 100 ms are dropped; with none left, the value falls back to the
    // input's default, 0 here.
    EXPECT_EQ(0.0f, this->Read(0.0f)) << "the default";

    this->Tick(50);
    EXPECT_EQ(0.5f, this->Read(0.0f));
    EXPECT_EQ(0.0f, this->Read(-0.01f)) << "a single sample only answers from now on";

    // Setting the period it already has still registers the timer again and empties the ring. The
    // added periods are then the constructor's and this one, since SetDuration added none.
    this->history->SetRefreshTime(this->history->GetRefreshTime());
    EXPECT_EQ(0.0f, this->Read(0.0f)) << "the same period still empties";
    EXPECT_EQ(2, this->timer.GetAddedPeriods().size());
}

TYPED_TEST(HistoryOverTimeTest, NeverCapturedAndDisconnectedHistoriesTakeNoSample)
{
    // Capturing the input does not make the history captured.
    this->kind.CaptureInput();
    EXPECT_FALSE(this->history->IsCaptured());

    this->kind.SetInput(0.5f);
    this->Tick(50);
    // Through the face the skin model holds.
    Tavro::Core::IDisconnect& wrapper = *this->history;
    // After Disconnect, a tick neither samples the new input 1.0 nor notifies.
    wrapper.Disconnect();
    this->changes.ResetCount();
    this->kind.SetInput(1.0f);
    this->Tick(50);
    EXPECT_EQ(0, this->changes.GetCount());
    EXPECT_EQ(0.5f, this->Read(0.0f)) << "the samples stay";
    EXPECT_EQ(1, this->timer.GetTimerCount()) << "the timer stays registered";
}

TYPED_TEST(HistoryOverTimeTest, DestructionRemovesTheTimer)
{
    // The tick after destruction must reach no history, since the destructor took its timer off
    // the provider.
    this->history.reset();
    EXPECT_EQ(0, this->timer.GetTimerCount());
    this->timer.Tick();
}

// ---- the parameter history

class CurveFromParamOverTimeTest : public HistoryOverTimeTest<SCurveHistory>
{
};

TEST_F(CurveFromParamOverTimeTest, DescriptionAndDefaultComeFromTheParameter)
{
    CCaptureParam other;
    other.GetParamInfo().SetName("gain");
    other.GetParamInfo().SetMaxValue(2.0f);
    other.GetParamInfo().SetDefaultValue(0.4f);
    // A second history on the same timer provider; its value axis is copied from the parameter
    // when it is built.
    CCurveFromParamOverTime fresh(&other, &timer);
    EXPECT_EQ(0.4f, fresh.GetValue().Evaluate(0.0f)) << "no sample yet: the parameter's default";
    EXPECT_EQ("gain", Str(fresh.GetInfo().GetYInfo().GetName()));
    EXPECT_EQ(2.0f, fresh.GetInfo().GetYInfo().GetMaxValue());
    // GetObjectInfo hands out the very same info object as GetInfo.
    EXPECT_EQ(&fresh.GetInfo(), &fresh.GetObjectInfo());

    other.GetParamInfo().SetMaxValue(3.0f);
    EXPECT_EQ(2.0f, fresh.GetInfo().GetYInfo().GetMaxValue()) << "a copy, not followed";

    fresh.Disconnect();
    // Disconnected, it answers 0 instead of the parameter's default.
    EXPECT_EQ(0.0f, fresh.GetValue().Evaluate(0.0f));
}

TEST_F(CurveFromParamOverTimeTest, AnotherParameterContinuesTheSameHistory)
{
    kind.SetInput(0.25f);
    Tick(50);

    CCaptureParam other;
    other.GetParamInfo().SetName("other");
    other.GetParamInfo().SetMaxValue(1.0f);
    other.GetParamInfo().SetDefaultValue(0.625f);
    other.SetValue(0.875f);
    changes.ResetCount();
    // Switching the parameter neither clears the samples nor notifies.
    history->SetParam(&other);
    EXPECT_EQ(0, changes.GetCount());
    EXPECT_EQ(0.25f, Read(0.0f)) << "the former parameter's sample stays";
    // -20 s lies before the oldest sample, so the answer is the default of the parameter now
    // connected.
    EXPECT_EQ(0.625f, Read(-20.0f)) << "the new default";
    EXPECT_EQ("other", Str(history->GetInfo().GetYInfo().GetName()));

    Tick(50);
    EXPECT_EQ(0.875f, Read(0.0f));
    // From 0.25 at 50 ms to 0.875 at 100 ms, 60 ms gives 0.25 + 0.625 * 0.2 = 0.375.
    EXPECT_NEAR(0.375f, Read(-0.04f), 1e-4) << "a line from the former parameter's sample";
}

TEST_F(CurveFromParamOverTimeTest, DisconnectAndDurationFireNothing)
{
    // The parameter history notifies neither on Disconnect nor on a duration change, unlike the
    // curve history tested below.
    history->SetDuration(2000);
    history->Disconnect();
    EXPECT_EQ(0, changes.GetCount());
}

// ---- the curve history

class CaptureSurfaceFromCurveOverTimeTest : public HistoryOverTimeTest<SSurfaceHistory>
{
};

TEST_F(CaptureSurfaceFromCurveOverTimeTest, AxesAndDefaultComeFromTheCurve)
{
    CCaptureCurve curve;
    CParamInfo x(2, "frequency", "Hz", "", nullptr, true, 20.0f, 20000.0f, 1000.0f);
    CParamInfo y(2, "level", "dB", "", nullptr, true, -60.0f, 0.0f, -30.0f);
    curve.GetCurveInfo().SetXInfo(x);
    curve.GetCurveInfo().SetYInfo(y);
    // The surface takes time as x, the curve's x as y and the curve's y as z, so each axis
    // description moves one place on.
    CCaptureSurfaceFromCurveOverTime fresh(&curve, &timer);

    EXPECT_EQ("time", Str(fresh.GetInfo().GetXInfo().GetName()));
    EXPECT_EQ("frequency", Str(fresh.GetInfo().GetYInfo().GetName()));
    EXPECT_EQ(20000.0f, fresh.GetInfo().GetYInfo().GetMaxValue());
    EXPECT_EQ("level", Str(fresh.GetInfo().GetZInfo().GetName()));
    EXPECT_EQ(-60.0f, fresh.GetInfo().GetZInfo().GetMinValue());
    // No sample yet, so the surface answers with the curve's default level, -30, here at 500 Hz.
    EXPECT_EQ(-30.0f, fresh.GetValue().Evaluate(0.0f, 500.0f)) << "the default curve";

    fresh.Disconnect();
    EXPECT_EQ(0.0f, fresh.GetValue().Evaluate(0.0f, 500.0f));
}

TEST_F(CaptureSurfaceFromCurveOverTimeTest, SamplesAreCopiesOfTheCurve)
{
    // The sample must be a copy: changing the input after the tick must not change what was
    // recorded.
    kind.SetInput(0.25f);
    Tick(100);
    kind.SetInput(0.75f);
    EXPECT_EQ(0.25f, Read(0.0f));
}

TEST_F(CaptureSurfaceFromCurveOverTimeTest, DisconnectDurationAndDestructionEachFireOnce)
{
    // Each of the four calls notifies exactly once. SetCurve counts once because it disconnects
    // first, and the reset's notification reaches changes, which outlives history.
    history->Disconnect();
    EXPECT_EQ(1, changes.GetCount());
    history->SetDuration(2000);
    EXPECT_EQ(2, changes.GetCount());
    history->SetCurve(&kind.input);
    EXPECT_EQ(3, changes.GetCount()) << "connecting disconnects first";
    history.reset();
    EXPECT_EQ(4, changes.GetCount());
}

} // namespace
