/*
 * Tests a timed link that glides a destination parameter toward its source's value over a
 * duration, stepping on each tick of a timer provider. The fixture drives the link by hand: Tick
 * advances a fake clock and then ticks a manual timer. It records every value the destination
 * takes, together with whether the link was stepping at that moment. Both parameters range from 0
 * to 1, and the link starts enabled with the default duration of 250 ms and refresh period of 50
 * ms. Gestures on the source are forwarded to the destination, and their end is held back until a
 * transition finishes.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "Support/FakeClock.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamTimeLink.h"

using namespace Tavro::DataModel::Objects;
using DataModelTest::CParam;
using Tavro::Testing::FakeClock;
using Tavro::Testing::ManualTimerProvider;
using Tavro::Tests::CRecordingListener;

namespace {

// A timed link from m_source to m_destination on a manual timer and a fake clock, enabled,
// with every value the destination takes recorded. The clock is made first and goes last.
class ParamTimeLinkTest : public ::testing::Test
{
protected:
    ParamTimeLinkTest()
    {
        // Records each destination value together with IsStepping, which tells the link's own
        // writes from others.
        m_recorder.SetAction([this] {
            m_values.push_back(m_destination.GetValue());
            m_stepping.push_back(m_link.IsStepping());
        });
        m_destination.GetValueChangedEvent().AddListener(&m_recorder);
        m_link.SetEnabled(true);
    }
    // Detaches the recorder before the destination is destroyed.
    ~ParamTimeLinkTest() override { m_destination.GetValueChangedEvent().DetachListener(&m_recorder); }

    void Clear()
    {
        m_values.clear();
        m_stepping.clear();
    }

    // Advances the clock by one refresh period and ticks.
    void Tick(double ms = 50)
    {
        // The clock is moved before the tick, so the link reads the elapsed time at the tick.
        m_clock.AdvanceMs(ms);
        m_timer.Tick();
    }

    FakeClock m_clock;
    ManualTimerProvider m_timer;
    CParam m_source{0, 1, 0};
    CParam m_destination{0, 1, 0};
    // Declared after the timer and both parameters, which are therefore constructed before the
    // link takes their addresses.
    CCaptureParamTimeLink m_link{&m_timer, &m_source, &m_destination};
    CRecordingListener m_recorder;
    std::vector<float> m_values;
    std::vector<bool> m_stepping;
};

TEST_F(ParamTimeLinkTest, GlidesLinearlyInTimeAndEndsExactlyOnTheTarget)
{
    m_destination.SetValue(0.1f);
    ASSERT_EQ(std::vector<bool>{false}, m_stepping) << "a write from elsewhere is not the link's";
    Clear();
    m_source.SetValue(0.7f);
    // SetValue on the source only starts the transition; the ticks do the writing.
    EXPECT_TRUE(m_values.empty()) << "nothing is written before the first tick";
    EXPECT_TRUE(m_link.IsTransitionRunning());

    for (int step = 1; step <= 4; ++step)
    {
        Tick();
        // Progress is elapsed time over 250 ms; at tick 2, 100/250 = 0.4 gives 0.1 + 0.4 × 0.6 =
        // 0.34.
        const float p = static_cast<float>(step * 50.0 / 250.0);
        EXPECT_FLOAT_EQ(0.1f + p * (0.7f - 0.1f), m_destination.GetValue()) << "tick " << step;
        EXPECT_TRUE(m_link.IsTransitionRunning());
    }
    Tick();
    EXPECT_EQ(0.7f, m_destination.GetValue()) << "the last step writes the target itself";
    EXPECT_FALSE(m_link.IsTransitionRunning());

    Tick();
    // Five values from the five ticks that ran the glide; the sixth tick added none.
    EXPECT_EQ(5u, m_values.size()) << "an ended transition writes nothing";
    for (bool stepping : m_stepping)
        EXPECT_TRUE(stepping) << "the link's own writes are marked";
    // Outside its own writes the link reports no stepping.
    EXPECT_FALSE(m_link.IsStepping());
}

TEST_F(ParamTimeLinkTest, ProgressKeepsFractionsOfAMillisecondAndLateTicksCatchUp)
{
    m_source.SetValue(1);
    Tick(12.5);
    // 12.5 ms of 250 is 0.05 of the way from 0 to 1.
    EXPECT_FLOAT_EQ(0.05f, m_destination.GetValue());
    Tick(0.25);
    // 12.75 ms of 250 is 0.051, so the quarter millisecond was counted.
    EXPECT_FLOAT_EQ(0.051f, m_destination.GetValue());
    Tick(1000); // a tick that comes long after the end completes the glide
    EXPECT_EQ(1.0f, m_destination.GetValue());
    EXPECT_FALSE(m_link.IsTransitionRunning());
}

TEST_F(ParamTimeLinkTest, DurationOfZeroOrLessWritesTheTargetAtOnce)
{
    for (int duration : {0, -5})
    {
        // The first pass sets 0.5 and the second 0.25, so each pass changes the source and writes
        // once.
        m_link.SetDuration(duration);
        Clear();
        const float target = duration == 0 ? 0.5f : 0.25f;
        m_source.SetValue(target);
        EXPECT_EQ(target, m_destination.GetValue()) << "duration " << duration;
        EXPECT_FALSE(m_link.IsTransitionRunning());
        ASSERT_EQ(1u, m_values.size());
        // Even the immediate write is marked as the link's own step.
        EXPECT_TRUE(m_stepping[0]);
    }
}

TEST_F(ParamTimeLinkTest, TargetOutsideTheDestinationsRangeGlidesToTheNearestLimit)
{
    CParam wide(-10, 10, 0);
    CParam narrow(0, 0.5f, 0);
    // A second link on the same timer, so the fixture's Tick drives it as well.
    CCaptureParamTimeLink link(&m_timer, &wide, &narrow);
    link.SetDuration(100);
    link.SetEnabled(true);
    // Both ends sit at 0, so enabling gives the link nothing to glide to.
    EXPECT_FALSE(link.IsTransitionRunning());

    wide.SetValue(8);
    Tick();
    // The target 8 is clamped to the destination's 0.5; 50 ms of the 100 ms duration gives 0.25.
    EXPECT_FLOAT_EQ(0.25f, narrow.GetValue());
    Tick();
    EXPECT_EQ(0.5f, narrow.GetValue());

    wide.SetValue(-3);
    Tick(100);
    // -3 is clamped to 0, and one 100 ms tick completes the glide.
    EXPECT_EQ(0.0f, narrow.GetValue());
}

TEST_F(ParamTimeLinkTest, SourceEqualToTheDestinationStartsNoTransition)
{
    m_destination.SetValue(0.3f);
    Clear();
    m_source.SetValue(0.3f);
    EXPECT_FALSE(m_link.IsTransitionRunning());
    Tick();
    // No transition was started, so the tick writes nothing.
    EXPECT_TRUE(m_values.empty());
}

TEST_F(ParamTimeLinkTest, NewSourceValueRestartsFromWhereTheDestinationIs)
{
    m_source.SetValue(1);
    // 125 of 250 ms is halfway from 0 to 1.
    Tick(125); // halfway: 0.5
    ASSERT_FLOAT_EQ(0.5f, m_destination.GetValue());

    m_source.SetValue(0);
    Tick(50); // 0.5 + 0.2 x (0 - 0.5)
    EXPECT_FLOAT_EQ(0.4f, m_destination.GetValue());

    // A new target equal to where the destination is stops the glide there.
    m_source.SetValue(m_destination.GetValue());
    EXPECT_FALSE(m_link.IsTransitionRunning());
    Clear();
    Tick();
    EXPECT_TRUE(m_values.empty());
}

TEST_F(ParamTimeLinkTest, RunningTransitionEndsEvenWhenDisabledOrPaused)
{
    m_source.SetValue(1);
    Tick();
    m_link.SetEnabled(false);
    Tick(250);
    // Disabling stops no running glide; the 250 ms tick completes it to 1.
    EXPECT_EQ(1.0f, m_destination.GetValue());

    m_link.SetEnabled(true);
    m_source.SetValue(0);
    Tick();
    m_link.Pause(true);
    m_source.SetValue(0.5f); // ignored while paused
    Tick(250);
    // The glide toward 0 still finishes, and the 0.5 written while paused starts none.
    EXPECT_EQ(0.0f, m_destination.GetValue());
}

TEST_F(ParamTimeLinkTest, EndOfTheSourcesGestureWaitsForTheTransition)
{
    m_source.BeginCapture();
    // The begin of a gesture is forwarded at once.
    EXPECT_TRUE(m_destination.IsCaptured());
    m_source.SetValue(1);
    // The end comes while the glide runs, so it is held back.
    m_source.EndCapture();
    Tick();
    EXPECT_TRUE(m_destination.IsCaptured()) << "the glide is still running";
    Tick(200);
    EXPECT_EQ(1.0f, m_destination.GetValue());
    // 250 ms have passed in all, the glide has ended, and the held-back end has been passed on.
    EXPECT_FALSE(m_destination.IsCaptured());
}

TEST_F(ParamTimeLinkTest, GestureEndedWhileIdleClosesWithTheNextTransition)
{
    m_source.BeginCapture();
    m_source.EndCapture();
    Tick();
    // With no transition running, the end stays held back.
    EXPECT_TRUE(m_destination.IsCaptured());

    m_source.SetValue(0.5f);
    Tick(250);
    // The next glide's completion closes the gesture that was left open.
    EXPECT_FALSE(m_destination.IsCaptured());
}

// With no transition running, nothing would bring a deferred end once the link stops: so
// disabling, Disconnect and destruction end the gesture at once, paused or not.
TEST_F(ParamTimeLinkTest, AnEndDeferredWhileIdleHappensWhenTheLinkStops)
{
    struct CCase
    {
        const char* what;
        // Takes the owning pointer by reference so that the destroy case can reset it.
        std::function<void(std::unique_ptr<CCaptureParamTimeLink>&)> stop;
    };
    const CCase cases[] = {
        {"disable", [](std::unique_ptr<CCaptureParamTimeLink>& link) { link->SetEnabled(false); }},
        {"disconnect", [](std::unique_ptr<CCaptureParamTimeLink>& link) { link->Disconnect(); }},
        {"destroy", [](std::unique_ptr<CCaptureParamTimeLink>& link) { link.reset(); }},
    };
    for (const CCase& c : cases)
    {
        for (bool paused : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (paused ? ", paused" : ""));
            CParam source(0, 1, 0);
            CParam destination(0, 1, 0);
            // Logs each begin and end of a capture on the destination.
            DataModelTest::CObserver observer(destination);
            auto link = std::make_unique<CCaptureParamTimeLink>(&m_timer, &source, &destination);
            link->SetEnabled(true);
            source.BeginCapture();
            source.EndCapture();
            link->Pause(paused);
            Tick();
            ASSERT_TRUE(destination.IsCaptured()) << "the end waits for a transition";
            c.stop(link);
            // Stopping the link passes on the held-back end exactly once.
            EXPECT_EQ("begin end", observer.Log());
            Tick(250);
            // Later ticks add nothing, whichever way the link was stopped.
            EXPECT_EQ("begin end", observer.Log());
        }
    }
}

TEST_F(ParamTimeLinkTest, NewGestureCancelsAPendingEnd)
{
    m_source.BeginCapture();
    m_source.SetValue(1);
    m_source.EndCapture();
    // A new begin before the glide ends drops the end held from the first gesture.
    m_source.BeginCapture();
    Tick(250);
    EXPECT_TRUE(m_destination.IsCaptured()) << "the second gesture is still open";
    // Closes the second gesture.
    m_source.EndCapture();
}

TEST_F(ParamTimeLinkTest, ModifyOnlyStartsNoTransitionWhenEnabled)
{
    CParam destination(0, 1, 0);
    m_source.SetValue(0.8f);
    CCaptureParamTimeLink link(&m_timer, nullptr, nullptr);
    link.m_modifyOnly = true;
    link.SetSource(&m_source);
    link.SetDestination(&destination);
    link.SetEnabled(true);
    // Enabling with the source at 0.8 and the destination at 0 starts nothing while m_modifyOnly
    // is set.
    EXPECT_FALSE(link.IsTransitionRunning());

    m_source.SetValue(0.6f);
    // A later change of the source does start a glide.
    EXPECT_TRUE(link.IsTransitionRunning());
}

// ---- registration on the timer provider

TEST(ParamTimeLinkTimerTest, TickIsRegisteredForTheLinksWholeLife)
{
    FakeClock clock;
    ManualTimerProvider timer;
    {
        CCaptureParamTimeLink link(&timer, nullptr, nullptr);
        // The constructor registers one timer at the default 50 ms period.
        EXPECT_EQ(1, timer.GetTimerCount());
        EXPECT_EQ(std::vector<int>{50}, timer.GetAddedPeriods());
        EXPECT_EQ(50, link.GetRefreshTime());

        link.SetRefreshTime(20);
        link.SetRefreshTime(20);
        EXPECT_EQ(20, link.GetRefreshTime());
        // Two calls with the same period add only one registration, and the count stays at 1.
        EXPECT_EQ((std::vector<int>{50, 20}), timer.GetAddedPeriods());
        EXPECT_EQ(1, timer.GetTimerCount());
        EXPECT_EQ(250.0, link.GetDuration());
    }
    // Destroying the link removes its timer.
    EXPECT_EQ(0, timer.GetTimerCount());
}

} // namespace
