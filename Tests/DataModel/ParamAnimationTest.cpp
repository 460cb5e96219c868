/*
 * Tests the animator that takes over a capture parameter and glides it toward requested values,
 * one step per timer tick. The fixture drives time by hand: Tick advances a fake clock and then
 * fires a manual timer, so each step lands on known numbers. The animator copies its target's
 * value and description when it connects. It follows later changes to that description. An outside
 * write to the target stops any glide and becomes the animator's goal. The tests also cover
 * clamping, disabling, capture gestures, pausing, the refresh period, disconnecting, and
 * destroying the animator while the target lives on.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/FakeClock.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamAnimation.h"

using namespace Tavro::DataModel::Objects;
using DataModelTest::Str;
using Tavro::Testing::FakeClock;
using Tavro::Testing::ManualTimerProvider;
using Tavro::Tests::CRecordingListener;

namespace {

// An animator on a manual timer and a fake clock, connected to a target from 0 to 1 that
// stands at 0.2; every value the target takes is recorded. The clock is made first and goes
// last.
class ParamAnimationTest : public ::testing::Test
{
protected:
    // The target is given its range and value before the listeners attach, so these writes are not
    // recorded. Connect comes last, so the animator takes the final value of 0.2 and the final
    // description.
    ParamAnimationTest()
    {
        target.GetParamInfo().SetName("depth");
        target.GetParamInfo().SetMaxValue(1.0f);
        target.SetValue(0.2f);
        // Records every value the target takes, including writes from the glide and writes from
        // the test itself.
        targetWrites.SetAction([this] { targetValues.push_back(target.GetValue()); });
        target.GetValueChangedEvent().AddListener(&targetWrites);
        animator.GetValueChangedEvent().AddListener(&animatorChanges);
        animator.Connect(&target);
    }

    // Both listeners are detached while the events and listeners still exist.
    ~ParamAnimationTest() override
    {
        target.GetValueChangedEvent().DetachListener(&targetWrites);
        animator.GetValueChangedEvent().DetachListener(&animatorChanges);
    }

    // The default of 50 ms matches the animator's default refresh time, so one Tick is one refresh
    // period. The clock moves first, so the timer callback sees the new time.
    void Tick(double ms = 50)
    {
        clock.AdvanceMs(ms);
        timer.Tick();
    }

    // The target's values at each of count ticks.
    std::vector<float> Glide(int count)
    {
        // Only writes made during these ticks are returned. An empty result means the target was
        // not written.
        targetValues.clear();
        for (int i = 0; i < count; ++i)
            Tick();
        return targetValues;
    }

    FakeClock clock;
    ManualTimerProvider timer;
    CCaptureParam target;
    CRecordingListener targetWrites;
    CRecordingListener animatorChanges;
    std::vector<float> targetValues;
    // Declared after timer and target, so it is built last and destroyed first, while both still
    // exist.
    CCaptureParamAnimation animator{&timer};
};

void ExpectValues(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // The sizes are checked with ASSERT, so a wrong number of writes stops the check before
    // indexing past the end.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-6) << "at tick " << i + 1;
}

// A fresh animator is enabled, not captured, refreshes every 50 ms, and has a type-2 description
// with an empty name and a maximum of 0.
TEST_F(ParamAnimationTest, NewAnimatorIsEnabledAtZeroWithABlankDescription)
{
    CCaptureParamAnimation fresh(&timer);
    EXPECT_EQ(0.0f, fresh.GetValue());
    EXPECT_TRUE(fresh.IsEnabled());
    EXPECT_FALSE(fresh.IsCaptured());
    EXPECT_EQ(50, fresh.GetRefreshTime());
    EXPECT_EQ(2, fresh.GetInfo().GetType());
    EXPECT_EQ("", Str(fresh.GetInfo().GetName()));
    EXPECT_EQ(0.0f, fresh.GetInfo().GetMaxValue());
    EXPECT_EQ(&fresh.GetInfo(), &fresh.GetObjectInfo());

    fresh.SetValue(0.5f);
    // The range of 0 to 0 clamps the request of 0.5 down to 0.
    EXPECT_EQ(0.0f, fresh.GetValue()) << "a blank description's range is 0 to 0";

    CCaptureParamAnimation bound(&timer, &target);
    // When built with a target, the animator takes the target's value at once.
    EXPECT_EQ(0.2f, bound.GetValue());
}

TEST_F(ParamAnimationTest, ConnectTakesTheTargetsValueAndDescriptionWithoutAGlide)
{
    EXPECT_EQ(0.2f, animator.GetValue());
    EXPECT_EQ("depth", Str(animator.GetInfo().GetName()));
    EXPECT_EQ(1.0f, animator.GetInfo().GetMaxValue());
    // Connecting writes nothing to the target.
    EXPECT_TRUE(Glide(3).empty());

    // The animator reflects later description changes on the target instead of keeping a snapshot.
    target.GetParamInfo().SetMaxValue(0.5f);
    EXPECT_EQ(0.5f, animator.GetInfo().GetMaxValue()) << "the description is followed";
}

TEST_F(ParamAnimationTest, WriteGlidesTheTargetOverTheDurationOneStepPerTick)
{
    // Worked numbers: the glide goes from 0.2 to 0.8 over five 50 ms ticks, in steps of 0.12.
    // GetValue already reports the goal before the first tick.
    animator.SetValue(0.8f);
    EXPECT_EQ(0.8f, animator.GetValue());
    EXPECT_EQ(0.2f, target.GetValue()) << "nothing moves before the first tick";
    // Only five of the seven ticks write, because nothing is written once the goal is reached.
    ExpectValues({0.32f, 0.44f, 0.56f, 0.68f, 0.8f}, Glide(7));
    EXPECT_EQ(0.8f, animator.GetValue()) << "the glide's own writes are not taken over";

    const int changes = animatorChanges.GetCount();
    // Requesting the current goal again fires nothing and starts no glide.
    animator.SetValue(0.8f);
    EXPECT_EQ(changes, animatorChanges.GetCount());
    EXPECT_TRUE(Glide(2).empty());
}

TEST_F(ParamAnimationTest, RequestsOutsideTheRangeAreClampedAndStillNotifyOnce)
{
    // The first request glides the target up to the maximum of 1.0.
    animator.SetValue(1.0f);
    Glide(5);
    const int changes = animatorChanges.GetCount();
    // The request of 5.0 clamps to 1.0, which equals the stored value, yet it still notifies once
    // because the unclamped request is compared before clamping. No glide starts, since the target
    // is already at 1.0.
    animator.SetValue(5.0f);
    EXPECT_EQ(1.0f, animator.GetValue());
    EXPECT_EQ(changes + 1, animatorChanges.GetCount()) << "compared before clamping";
    EXPECT_TRUE(Glide(2).empty());
}

TEST_F(ParamAnimationTest, DisabledAnimatorMovesTheTargetAtOnce)
{
    CRecordingListener enabledChanges;
    animator.GetEnabledChangedEvent().AddListener(&enabledChanges);
    // Disabling twice fires the enabled event only once.
    animator.SetEnabled(false);
    animator.SetEnabled(false);
    EXPECT_EQ(1, enabledChanges.GetCount());
    EXPECT_FALSE(animator.IsEnabled());

    targetValues.clear();
    // While disabled, a request is written to the target at once, as a single write.
    animator.SetValue(0.9f);
    EXPECT_EQ(std::vector<float>{0.9f}, targetValues);
    EXPECT_EQ(0.9f, animator.GetValue());

    // The duration set meanwhile waits for the ramp to be back on.
    animator.SetDuration(100);
    animator.SetValue(0.5f);
    EXPECT_EQ(0.5f, target.GetValue());
    animator.SetEnabled(true);
    animator.SetValue(0.1f);
    // Once re-enabled, the 100 ms duration set earlier applies. Going from 0.5 to 0.1 takes two 50
    // ms ticks of 0.2 each, and the third tick writes nothing.
    ExpectValues({0.3f, 0.1f}, Glide(3));
    animator.GetEnabledChangedEvent().DetachListener(&enabledChanges);
}

TEST_F(ParamAnimationTest, OutsideChangeOfTheTargetStopsTheGlideAndBecomesTheGoal)
{
    animator.SetValue(0.8f);
    Glide(2);
    // After two ticks the target stands at 0.44. The outside write of 0.1 replaces the goal and
    // cancels the glide.
    target.SetValue(0.1f);
    EXPECT_EQ(0.1f, animator.GetValue());
    EXPECT_TRUE(Glide(5).empty());
    EXPECT_EQ(0.1f, target.GetValue());
}

TEST_F(ParamAnimationTest, TargetGestureBeginsAtOnceAndEndsWithTheGlide)
{
    CRecordingListener begins;
    animator.GetCaptureBeginEvent().AddListener(&begins);
    // A second BeginCapture is ignored. The first captures the target immediately.
    animator.BeginCapture();
    animator.BeginCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_TRUE(animator.IsCaptured());
    EXPECT_TRUE(target.IsCaptured());

    animator.SetValue(0.8f);
    Tick();
    // The animator releases its own capture here, but the target stays captured while the glide is
    // still moving.
    animator.EndCapture();
    EXPECT_FALSE(animator.IsCaptured());
    EXPECT_TRUE(target.IsCaptured()) << "held until the glide ends";
    Glide(3);
    EXPECT_TRUE(target.IsCaptured());
    // This is the fifth tick since the request. It reaches 0.8, ends the glide and releases the
    // target's capture.
    Tick();
    EXPECT_EQ(0.8f, target.GetValue());
    EXPECT_FALSE(target.IsCaptured());
    animator.GetCaptureBeginEvent().DetachListener(&begins);
}

TEST_F(ParamAnimationTest, WriteWhilePausedGlidesOnResumption)
{
    // Through the face the skin model pauses its objects with.
    Tavro::DataModel::IDisconnectAndPause& pausable = animator;
    pausable.Pause(true);
    // While paused, the request is kept but no tick writes to the target.
    animator.SetValue(0.6f);
    EXPECT_TRUE(Glide(6).empty());

    pausable.Pause(false);
    // On resume, the glide runs from 0.2 to 0.6 in five steps of 0.08.
    ExpectValues({0.28f, 0.36f, 0.44f, 0.52f, 0.6f}, Glide(5));
}

TEST_F(ParamAnimationTest, RefreshTimeIsTheGlidesTickPeriod)
{
    animator.SetRefreshTime(100);
    EXPECT_EQ(100, animator.GetRefreshTime());
    // The new period is registered with the timer provider, and the timer count stays at one.
    EXPECT_EQ(100, timer.GetAddedPeriods().back());
    EXPECT_EQ(1, timer.GetTimerCount());
}

TEST_F(ParamAnimationTest, DisconnectedAnimatorLeavesItsFormerTargetAlone)
{
    animator.Disconnect();
    // A maximum of 1 was copied, so 0.7 is kept unclamped even though no target is connected.
    animator.SetValue(0.7f);
    EXPECT_EQ(0.7f, animator.GetValue()) << "the copied range stays";
    EXPECT_TRUE(Glide(6).empty());
    target.SetValue(0.4f);
    EXPECT_EQ(0.7f, animator.GetValue()) << "the target is no longer followed";

    CCaptureParam other;
    other.GetParamInfo().SetMaxValue(10.0f);
    other.SetValue(7.0f);
    // Reconnecting takes the new target's value of 7 and its range up to 10.
    animator.Connect(&other);
    EXPECT_EQ(7.0f, animator.GetValue());
    animator.SetValue(9.0f);
    Glide(5);
    EXPECT_EQ(9.0f, other.GetValue());
    // The former target keeps its own value, untouched by the glide on the new one.
    EXPECT_EQ(0.4f, target.GetValue());
    animator.Disconnect();
}

TEST_F(ParamAnimationTest, DestroyedAnimatorNoLongerListensToItsTarget)
{
    // The animator is destroyed in the middle of a glide.
    auto local = std::make_unique<CCaptureParamAnimation>(&timer, &target);
    local->SetValue(0.9f);
    local.reset();
    // A listener left behind would run deleted here.
    target.SetValue(0.6f);
    // The value change, the description change and the timer ticks must not reach the destroyed
    // animator. The test passes by not crashing.
    target.GetParamInfo().SetMaxValue(2.0f);
    Glide(6);
}

} // namespace
