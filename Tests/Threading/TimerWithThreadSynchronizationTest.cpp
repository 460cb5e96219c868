// The timer with thread synchronisation: ticks on one provider, runs through an invoker,
// at most one pending run per timer (one more after 16 skipped ticks).
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "Support/ManualTimerProvider.h"
#include "Tavro/System/CMessageLoop.h"
#include "Tavro/System/CTimerWithThreadSynchronization.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::ICommand;
using System::CTimerWithThreadSynchronization;
using Testing::CCountingCommand;
using Testing::CFunctionCommand;
using Testing::CHeldInvoker;
using Testing::ManualTimerProvider;

class TimerWithThreadSynchronizationTest : public ::testing::Test
{
protected:
    ManualTimerProvider ticks;
    CHeldInvoker target; // a target thread that runs nothing until told
    // The timer is ticked on one provider and posts each run of a command to the target, which
    // holds it until RunPending.
    CTimerWithThreadSynchronization timer{&ticks, &target};
};

TEST_F(TimerWithThreadSynchronizationTest, BlockedTargetSkipsSixteenTicksThenPostsAgain)
{
    CCountingCommand command;
    timer.AddTimer(25, &command);
    // The period is registered as given, 25, not rounded.
    EXPECT_EQ((std::vector<int>{25}), ticks.GetAddedPeriods());

    // The first tick posts a run; while it is pending, ticks 2 to 17, sixteen ticks, post nothing.
    ticks.Tick();
    EXPECT_EQ(1, target.GetPendingCount());
    for (int tick = 2; tick <= 17; ++tick)
    {
        ticks.Tick();
        EXPECT_EQ(1, target.GetPendingCount()) << "tick " << tick << " is skipped";
    }
    ticks.Tick();
    EXPECT_EQ(2, target.GetPendingCount()) << "tick 18 posts a second run";
    // Tick 19 is skipped again: the count of skipped ticks restarted when tick 18 posted.
    ticks.Tick();
    EXPECT_EQ(2, target.GetPendingCount()) << "and the count of skipped ticks starts again";

    // Both posted runs execute; once a run has gone through, the timer is ready and the next tick
    // posts again.
    target.RunPending();
    EXPECT_EQ(2, command.GetCount());
    ticks.Tick();
    EXPECT_EQ(1, target.GetPendingCount()) << "a run made the timer ready: the next tick posts";
    target.RunPending();
    EXPECT_EQ(3, command.GetCount());

    ICommand* pointer = &command;
    timer.RemoveTimer(pointer, false);
}

TEST_F(TimerWithThreadSynchronizationTest, RegisteringAgainKeepsOneAdapterWithTheNewPeriod)
{
    CCountingCommand command;
    timer.AddTimer(25, &command);
    // The same command added again keeps its one registration and re-adds it with 50; the null
    // command is ignored, so the provider still holds one timer.
    timer.AddTimer(50, &command);
    timer.AddTimer(10, nullptr);
    EXPECT_EQ(1, ticks.GetTimerCount());
    EXPECT_EQ((std::vector<int>{25, 50}), ticks.GetAddedPeriods());
    ICommand* pointer = &command;
    timer.RemoveTimer(pointer, false);
    EXPECT_EQ(0, ticks.GetTimerCount());
    // Without destroy the caller's pointer is left as it was.
    EXPECT_EQ(&command, pointer);
}

TEST_F(TimerWithThreadSynchronizationTest, RunPostedBeforeRemovalDoesNothing)
{
    CCountingCommand command;
    timer.AddTimer(25, &command);
    ticks.Tick();
    ICommand* pointer = &command;
    timer.RemoveTimer(pointer, false);
    // The run posted by the tick before the removal finds no adapter for the command and runs
    // nothing.
    target.RunPending();
    EXPECT_EQ(0, command.GetCount());
    // A null command given to RunSyncCommand must be tolerated.
    timer.RunSyncCommand(nullptr);
}

TEST_F(TimerWithThreadSynchronizationTest, RemoveWithDestroyDeletesTheCommandRegisteredOrNot)
{
    std::atomic<int> destroyed{0};
    ICommand* registered = new CFunctionCommand([] {}, &destroyed);
    timer.AddTimer(25, registered);
    // With destroy the command is deleted and the pointer nulled; a command that was never added
    // is deleted too.
    timer.RemoveTimer(registered, true);
    EXPECT_EQ(nullptr, registered);
    EXPECT_EQ(0, ticks.GetTimerCount());
    ICommand* stranger = new CFunctionCommand([] {}, &destroyed);
    timer.RemoveTimer(stranger, true);
    EXPECT_EQ(nullptr, stranger);
    EXPECT_EQ(2, destroyed.load());
}

TEST(TimerWithThreadSynchronization, RunsStillQueuedWhenItIsDestroyedDoNothing)
{
    ManualTimerProvider ticks;
    CHeldInvoker target;
    CCountingCommand command;
    auto timer = std::make_unique<CTimerWithThreadSynchronization>(&ticks, &target);
    timer->AddTimer(25, &command);
    ticks.Tick();
    ASSERT_EQ(1, target.GetPendingCount());
    timer.reset(); // the manual provider is not ticked again: it still holds the adapter
    // The run queued before the timer was destroyed still executes on the target, but it must not
    // reach the command.
    target.RunPending();
    EXPECT_EQ(0, command.GetCount());
}

TEST(TimerWithThreadSynchronizationStress, TickLoopAndSlowTargetLoop)
{
    System::CMessageLoop tickLoop;
    System::CMessageLoop targetLoop;
    ASSERT_TRUE(tickLoop.Start());
    ASSERT_TRUE(targetLoop.Start());
    // Ticks come on tickLoop's thread and runs go to targetLoop's thread.
    CTimerWithThreadSynchronization timer(&tickLoop, &targetLoop);
    std::atomic<int> runs{0};
    CFunctionCommand slow([&] {
        ++runs;
        Testing::SleepMs(2); // slower than the ticks: the skip rule works
    });
    CCountingCommand fast;
    // Blocks until body has run on the target loop, so every add and remove happens on the
    // target's thread.
    auto onTarget = [&](std::function<void()> body) {
        targetLoop.InvokeSync(new CFunctionCommand(std::move(body)), true);
    };

    onTarget([&] {
        timer.AddTimer(1, &slow);
        // Periods of 1 and 0: the fast command is due on every tick.
        timer.AddTimer(0, &fast);
    });
    // Both commands must have run at least 20 times before the removal and re-adding starts.
    ASSERT_TRUE(Testing::WaitUntil([&] { return runs.load() >= 20 && fast.GetCount() >= 20; }));
    for (int i = 0; i < 20; ++i)
    {
        onTarget([&] {
            ICommand* pointer = &fast;
            timer.RemoveTimer(pointer, false);
            // Alternates the fast command's period between 0 and 1 while the ticks keep coming.
            timer.AddTimer(i % 2, &fast);
        });
    }
    onTarget([&] {
        ICommand* pointer = &slow;
        timer.RemoveTimer(pointer, false);
        pointer = &fast;
        timer.RemoveTimer(pointer, false);
    });
    // Taken after the removal; the empty call on the next line lets any run posted before the
    // removal reach the target, and those runs must not count.
    const int slowRuns = runs.load();
    const int fastRuns = fast.GetCount();
    onTarget([] {}); // runs posted before the removal find no adapter
    Testing::SleepMs(20);
    EXPECT_EQ(slowRuns, runs.load());
    EXPECT_EQ(fastRuns, fast.GetCount());
    tickLoop.Stop();
    targetLoop.Stop();
}

} // namespace
