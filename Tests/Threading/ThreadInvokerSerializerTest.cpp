// The thread-invoker serializer: batches of asynchronous invocations run on the ticks of a
// manual timer provider.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ManualTimerProvider.h"
#include "Tavro/System/CThreadInvokerSerializer.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::ICommand;
using System::CThreadInvokerSerializer;
using Testing::CFunctionCommand;
using Testing::CHeldInvoker;
using Testing::CTrace;
using Testing::ManualTimerProvider;

// The serializer batches commands toward the held invoker and is driven by the manual timer
// provider, with a 50 ms refresh period.
class ThreadInvokerSerializerTest : public ::testing::Test
{
protected:
    // The serializer registers itself as the timer command, so its ICommand pointer is the key for
    // the timer provider's queries.
    ICommand* Self() { return &serializer; }

    ManualTimerProvider timers;
    CHeldInvoker target;
    // This member is declared last, so it is built after the timers and target it points to and
    // destroyed before them.
    CThreadInvokerSerializer serializer{&target, &timers, 50};
};

TEST_F(ThreadInvokerSerializerTest, CallsBetweenTwoTicksAllRunInOrderOnTheNextTick)
{
    serializer.Start();
    EXPECT_EQ(50, timers.GetPeriod(Self()));
    CTrace trace;
    std::atomic<int> destroyed{0};
    for (int i = 0; i < 10; ++i)
    {
        // Each command is owned, so the serializer deletes it; the destroyed counter counts those
        // deletions.
        EXPECT_TRUE(serializer.InvokeAsync(
            new CFunctionCommand([&trace, i] { trace.Add(std::to_string(i)); }, &destroyed), true));
    }
    EXPECT_EQ(0, trace.Count()) << "nothing runs before the tick";
    // One tick runs the whole queued batch, in the order the commands were queued.
    timers.Tick();
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}), trace.Get());
    EXPECT_EQ(10, destroyed.load());
    // A tick with an empty queue runs nothing more.
    timers.Tick();
    EXPECT_EQ(10, trace.Count());
    serializer.Stop();
}

TEST_F(ThreadInvokerSerializerTest, NothingRunsAfterStopAndClearQueueDropsTheRest)
{
    serializer.Start();
    serializer.Stop();
    // Stop unregisters the serializer from the timer provider.
    EXPECT_FALSE(timers.IsRegistered(Self()));
    std::atomic<int> destroyed{0};
    int runs = 0;
    for (int i = 0; i < 3; ++i)
    {
        serializer.InvokeAsync(new CFunctionCommand([&] { ++runs; }, &destroyed), true);
    }
    serializer.Execute(); // a tick that still arrives after Stop
    EXPECT_EQ(0, runs);
    EXPECT_EQ(0, destroyed.load()) << "stopped: commands keep waiting";
    // ClearQueue deletes the three owned commands without running them.
    serializer.ClearQueue();
    EXPECT_EQ(3, destroyed.load());
    EXPECT_EQ(0, runs);

    serializer.Start();
    timers.Tick();
    // Restarting finds nothing left to run, because the cleared commands are gone for good.
    EXPECT_EQ(0, runs);
    serializer.Stop();
}

TEST_F(ThreadInvokerSerializerTest, CommandsQueuedDuringATickRunInTheSameTick)
{
    serializer.Start();
    CTrace trace;
    // This command queues another one while the tick is running it.
    serializer.InvokeAsync(new CFunctionCommand([&] {
                               trace.Add("first");
                               serializer.InvokeAsync(new CFunctionCommand([&] { trace.Add("queued meanwhile"); }),
                                                      true);
                           }),
                           true);
    timers.Tick();
    // The tick picks up the command added during the batch and runs it after the first, not on a
    // later tick.
    EXPECT_EQ((std::vector<std::string>{"first", "queued meanwhile"}), trace.Get());
    serializer.Stop();
}

TEST_F(ThreadInvokerSerializerTest, RefreshTimeReregistersOnlyWhenStartedAndChanged)
{
    serializer.SetRefreshTime(100);
    EXPECT_EQ(100, serializer.GetRefreshTime());
    // Before Start, a new refresh time is only stored and no timer is added.
    EXPECT_EQ(0, timers.GetAddCount());
    serializer.Start();
    EXPECT_EQ(100, timers.GetPeriod(Self()));
    serializer.SetRefreshTime(100);
    // Setting the same period again does not re-register, so the add count stays at 1.
    EXPECT_EQ(1, timers.GetAddCount());
    serializer.SetRefreshTime(25);
    EXPECT_EQ(25, timers.GetPeriod(Self()));
    // A changed period while started re-registers, and the added periods record 100 and then 25.
    EXPECT_EQ((std::vector<int>{100, 25}), timers.GetAddedPeriods());
    serializer.Stop();
}

TEST_F(ThreadInvokerSerializerTest, SyncCallsGoStraightToTheTarget)
{
    int runs = 0;
    CFunctionCommand command([&] { ++runs; });
    // The command lives on the stack, so it is passed unowned. It runs at once through the
    // target's InvokeSync.
    EXPECT_TRUE(serializer.InvokeSync(&command, false));
    EXPECT_EQ(1, runs);
    EXPECT_EQ(1, target.GetSyncCalls());
    // A null command is refused and false is returned.
    EXPECT_FALSE(serializer.InvokeAsync(nullptr, true));
}

TEST(ThreadInvokerSerializer, DestroyingDeletesQueuedOwnedCommandsUnrun)
{
    ManualTimerProvider timers;
    CHeldInvoker target;
    std::atomic<int> destroyed{0};
    {
        CThreadInvokerSerializer serializer(&target, &timers, 50);
        serializer.InvokeAsync(new CFunctionCommand([] { ADD_FAILURE() << "never started"; }, &destroyed), true);
        serializer.InvokeAsync(new CFunctionCommand([] { ADD_FAILURE() << "never started"; }, &destroyed), true);
    }
    // A serializer that was never started still deletes both owned queued commands when destroyed,
    // without running them.
    EXPECT_EQ(2, destroyed.load());
}

TEST(ThreadInvokerSerializerStress, ProducerThreadAndTickThreadKeepOrderAndLoseNothing)
{
    ManualTimerProvider timers;
    CHeldInvoker target;
    CThreadInvokerSerializer serializer(&target, &timers, 10);
    serializer.Start();
    const int count = 3000;
    // The main thread reads this only after joining the ticker, so it needs no lock.
    std::vector<int> seen; // written by the tick thread only
    std::atomic<bool> produced{false};
    std::atomic<int> destroyed{0}; // every command ends deleted: run, or dropped by ClearQueue

    std::thread ticker([&] {
        // The ticker stops only when production is done and all 3000 commands have been deleted,
        // whether they ran or were dropped.
        while (!produced.load() || destroyed.load() < count)
        {
            timers.Tick();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < count; ++i)
    {
        serializer.InvokeAsync(new CFunctionCommand([&seen, i] { seen.push_back(i); }, &destroyed), true);
        // The queue is cleared after i = 499, 999, 1499, 1999 and 2499. The i < 2500 bound keeps
        // the final 500 commands, 2500 to 2999, from ever being dropped.
        if (i % 500 == 499 && i < count - 500)
            serializer.ClearQueue(); // waits for a running batch, drops what is queued
    }
    produced = true;
    ticker.join();
    serializer.Stop();

    EXPECT_EQ(count, destroyed.load());
    ASSERT_FALSE(seen.empty());
    // Because no clear follows command 2999, it must be the last one run.
    EXPECT_EQ(count - 1, seen.back()) << "the commands after the last ClearQueue all run";
    for (std::size_t i = 1; i < seen.size(); ++i)
    {
        // The strict order rules out both duplicates and reordering, even across dropped
        // stretches.
        ASSERT_LT(seen[i - 1], seen[i]) << "commands run in the order they were queued";
    }
}

} // namespace
