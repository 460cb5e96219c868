// The message loop: invocation from the loop thread and from others, the order of queued
// commands and due timers, timer periods (on the fake clock), stopping from inside, and
// timers removed while their command runs.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/FakeClock.h"
#include "Tavro/System/CEvent.h"
#include "Tavro/System/CMessageLoop.h"
#include "Tavro/System/CTimerSerializer.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::ICommand;
using System::CEvent;
using System::CMessageLoop;
using Testing::CCountingCommand;
using Testing::CFunctionCommand;
using Testing::CTrace;
using Testing::FakeClock;
using Testing::SleepMs;
using Testing::WaitFor;
using Testing::WaitUntil;

class MessageLoopTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(loop.Start()); }
    // A test that failed half-way must not leave the loop thread held at the gate.
    void TearDown() override { Release(); }

    // Wakes the loop and returns once it has run a command; its timer scan follows, so a
    // timer made due by the fake clock runs soon after. Only for timers that never wait on
    // this thread: the loop may serve a due timer before the nudge, and this thread is
    // blocked until the nudge ran. Timers that wait on the test thread need WakeUp.
    void Nudge()
    {
        CFunctionCommand nothing([] {});
        loop.InvokeSync(&nothing, false);
    }

    // Wakes the loop without waiting for it, so that it scans its timers.
    void WakeUp()
    {
        loop.InvokeAsync(new CFunctionCommand([] {}), true);
    }

    // Holds the loop thread inside a queued command until Release (or the wait bound).
    void Block()
    {
        loop.InvokeAsync(new CFunctionCommand([this] {
                             blocked.Set();
                             WaitFor(gate, "the test to release the loop thread");
                         }),
                         true);
        ASSERT_TRUE(WaitFor(blocked, "the loop thread to enter the blocking command"));
    }
    void Release() { gate.Set(); }

    FakeClock clock; // made first: the loop's stopwatches read it
    CMessageLoop loop;
    CEvent blocked{false};
    CEvent gate{false};
};

// ---- invocation

TEST_F(MessageLoopTest, InvokeSyncFromTheLoopThreadRunsAtOnce)
{
    CTrace trace;
    std::atomic<int> destroyed{0};
    CFunctionCommand outer([&] {
        trace.Add("outer begins");
        EXPECT_TRUE(loop.IsLoopThread());
        EXPECT_TRUE(loop.InvokeSync(new CFunctionCommand([&] { trace.Add("inner"); }, &destroyed), true));
        EXPECT_EQ(1, destroyed.load()) << "an owned inline command is deleted once it ran";
        trace.Add("outer ends");
    });
    EXPECT_TRUE(loop.InvokeSync(&outer, false));
    EXPECT_EQ((std::vector<std::string>{"outer begins", "inner", "outer ends"}), trace.Get());
    EXPECT_FALSE(loop.IsLoopThread());
}

TEST_F(MessageLoopTest, AsyncCommandsRunInArrivalOrderAndOwnedOnesAreDeleted)
{
    CTrace trace;
    std::atomic<int> destroyed{0};
    for (int i = 0; i < 5; ++i)
    {
        loop.InvokeAsync(new CFunctionCommand([&trace, i] { trace.Add(std::to_string(i)); }, &destroyed), true);
    }
    CFunctionCommand kept([&] { trace.Add("kept"); }, &destroyed);
    loop.InvokeAsync(&kept, false);
    ASSERT_TRUE(WaitUntil([&] { return trace.Count() == 6; }));
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "4", "kept"}), trace.Get());
    EXPECT_EQ(5, destroyed.load());
    EXPECT_FALSE(loop.InvokeAsync(nullptr, true));
    EXPECT_FALSE(loop.InvokeSync(nullptr, true));
}

TEST_F(MessageLoopTest, SyncCallsGoAheadOfQueuedOnesLastComeFirst)
{
    CTrace trace;
    Block();
    loop.InvokeAsync(new CFunctionCommand([&] { trace.Add("async"); }), true);
    std::thread first([&] {
        CFunctionCommand command([&] { trace.Add("first sync"); });
        loop.InvokeSync(&command, false);
    });
    SleepMs(100); // generous: the thread must have queued its call
    std::thread second([&] {
        CFunctionCommand command([&] { trace.Add("second sync"); });
        loop.InvokeSync(&command, false);
    });
    SleepMs(100); // generous: the thread must have queued its call
    Release();
    first.join();
    second.join();
    ASSERT_TRUE(WaitUntil([&] { return trace.Count() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"second sync", "first sync", "async"}), trace.Get());
}

TEST_F(MessageLoopTest, DestroyingALoopDeletesQueuedOwnedCommandsWithoutRunningThem)
{
    std::atomic<int> destroyed{0};
    std::atomic<int> runs{0};
    {
        CMessageLoop idle; // never started
        for (int i = 0; i < 3; ++i)
        {
            idle.InvokeAsync(new CFunctionCommand([&] { ++runs; }, &destroyed), true);
        }
        CCountingCommand timer;
        idle.AddTimer(10, &timer);
    }
    EXPECT_EQ(3, destroyed.load());
    EXPECT_EQ(0, runs.load());
}

// ---- order of queued commands and timers

TEST_F(MessageLoopTest, QueuedCommandRunsBeforeATimerDueAtTheSameTime)
{
    CTrace trace;
    CFunctionCommand timer([&] { trace.Add("timer"); });
    loop.AddTimer(10, &timer);
    Block();
    clock.AdvanceMs(20);
    loop.InvokeAsync(new CFunctionCommand([&] { trace.Add("queued"); }), true);
    Release();
    ASSERT_TRUE(WaitUntil([&] { return trace.Count() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"queued", "timer"}), trace.Get());
    loop.Stop();
}

TEST_F(MessageLoopTest, DueTimersAndQueuedCommandsAlternateOneForOne)
{
    // Both timers are due in the same scan; each queues a command when it runs. The first
    // queued command must run before the second due timer.
    CTrace trace;
    std::atomic<int> firstRuns{0};
    std::atomic<int> secondRuns{0};
    CFunctionCommand first([&] {
        trace.Add("timer");
        if (firstRuns++ == 0)
            loop.InvokeAsync(new CFunctionCommand([&] { trace.Add("queued"); }), true);
    });
    CFunctionCommand second([&] {
        trace.Add("timer");
        if (secondRuns++ == 0)
            loop.InvokeAsync(new CFunctionCommand([&] { trace.Add("queued"); }), true);
    });
    Block();
    loop.AddTimer(10, &first);
    loop.AddTimer(10, &second);
    clock.AdvanceMs(10);
    Release();
    ASSERT_TRUE(WaitUntil([&] { return trace.Count() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"timer", "queued", "timer", "queued"}), trace.Get());
    loop.Stop();
}

// ---- timer periods on the fake clock

TEST_F(MessageLoopTest, TimerFirstRunsOnePeriodAfterAddTimerAndMakesNoLatenessUp)
{
    CCountingCommand timer;
    loop.AddTimer(25, &timer);
    clock.AdvanceMs(24);
    Nudge();
    SleepMs(20);
    EXPECT_EQ(0, timer.GetCount());

    clock.AdvanceMs(1);
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 1; }));

    clock.AdvanceMs(100); // four periods late
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 2; }));
    SleepMs(30);
    EXPECT_EQ(2, timer.GetCount()) << "a late timer runs once, not once per missed period";
    loop.Stop();
}

TEST_F(MessageLoopTest, PeriodCountsFromTheStartOfTheLastRun)
{
    // The command "takes" its duration by moving the fake clock. A 25 ms timer whose command
    // takes 10 ms starts every 25 ms; one whose command takes 30 ms is due again as soon as
    // it returns, so it starts every 30 ms.
    struct SCase
    {
        int commandMs;
        int intervalMs;
    };
    for (const SCase& c : {SCase{10, 25}, SCase{30, 30}})
    {
        std::vector<uint64_t> starts;
        std::mutex startsMutex;
        std::atomic<int> runs{0};
        std::atomic<bool> busy{true};
        CFunctionCommand command([&] {
            {
                std::lock_guard<std::mutex> lock(startsMutex);
                starts.push_back(clock.GetTicks());
            }
            if (busy.load())
                clock.AdvanceMs(c.commandMs);
            ++runs;
        });
        loop.AddTimer(25, &command);
        clock.AdvanceMs(25);
        Nudge();
        for (int run = 1; run <= 3; ++run)
        {
            ASSERT_TRUE(WaitUntil([&] { return runs.load() >= run; })) << "run " << run;
            if (run == 3)
                busy = false;
            if (c.commandMs < 25)
            {
                clock.AdvanceMs(25 - c.commandMs - 1);
                Nudge();
                SleepMs(10);
                EXPECT_EQ(run, runs.load()) << "1 ms early";
                clock.AdvanceMs(1);
                Nudge();
            }
        }
        ICommand* pointer = &command;
        loop.RemoveTimer(pointer, false);
        std::lock_guard<std::mutex> lock(startsMutex);
        ASSERT_GE(starts.size(), 3u);
        for (std::size_t i = 1; i < 3; ++i)
        {
            EXPECT_EQ(static_cast<uint64_t>(c.intervalMs) * 1000000u, starts[i] - starts[i - 1])
                << "command of " << c.commandMs << " ms, run " << i + 1;
        }
    }
}

TEST_F(MessageLoopTest, AddingATimerTwiceRestartsItWithTheSecondPeriod)
{
    CCountingCommand timer;
    loop.AddTimer(100, &timer);
    clock.AdvanceMs(60);
    loop.AddTimer(50, &timer);

    clock.AdvanceMs(45); // 105 ms after the first call, 45 after the second
    Nudge();
    SleepMs(20);
    EXPECT_EQ(0, timer.GetCount()) << "the first registration is gone";

    clock.AdvanceMs(5);
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 1; }));
    clock.AdvanceMs(50);
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 2; }));
    SleepMs(20);
    EXPECT_EQ(2, timer.GetCount()) << "one timer, not two";
    loop.Stop();
}

TEST_F(MessageLoopTest, PeriodOfZeroRunsOnEveryTurnUntilRemovedFromAnotherThread)
{
    CCountingCommand timer;
    loop.AddTimer(0, &timer);
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() >= 20; })) << "the fake clock never moves";
    ICommand* command = &timer;
    loop.RemoveTimer(command, false);
    EXPECT_EQ(&timer, command) << "without destroy the pointer stays";
    const int runs = timer.GetCount();
    Nudge();
    SleepMs(20);
    EXPECT_EQ(runs, timer.GetCount()) << "no run after RemoveTimer returned";
}

// The fake clock, counting how often it is read: every timer scan of the loop reads it.
class CReadCountingClock : public FakeClock
{
public:
    uint64_t GetTicks() const override
    {
        ++reads;
        return FakeClock::GetTicks();
    }
    mutable std::atomic<uint64_t> reads{0};
};

// With less than a millisecond left before a timer is due, the loop sleeps (a whole
// millisecond) instead of turning without a wait until the timer is due: an idle plug-in
// would otherwise spin through the end of every period.
TEST(MessageLoopWait, TheLastMillisecondBeforeATimerIsSleptThroughNotSpunOn)
{
    CReadCountingClock clock;
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CCountingCommand timer;
    loop.AddTimer(25, &timer);
    clock.AdvanceMs(24.5); // half a millisecond left, and the clock stands still
    CFunctionCommand nothing([] {});
    loop.InvokeSync(&nothing, false);
    const uint64_t before = clock.reads.load();
    SleepMs(100);
    const uint64_t reads = clock.reads.load() - before;
    // About four reads a scan, at most one scan a millisecond; a spinning loop scans
    // thousands of times in 100 ms.
    EXPECT_LT(reads, 2000u) << "the clock was read " << reads << " times in 100 ms";
    EXPECT_EQ(0, timer.GetCount());

    clock.AdvanceMs(0.5);
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 1; })) << "the timer runs once due";
    loop.Stop();
}

TEST_F(MessageLoopTest, TimersSurviveAStopAndRunAfterTheRestart)
{
    CCountingCommand timer;
    loop.AddTimer(30, &timer);
    loop.Stop();
    EXPECT_FALSE(loop.IsActive());
    clock.AdvanceMs(40);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(WaitUntil([&] { return timer.GetCount() == 1; }));
    loop.Stop();
}

// ---- stopping from inside

TEST_F(MessageLoopTest, StopFromInsideACommandReturnsAtOnceAndRunsNothingMore)
{
    loop.Stop();
    CTrace trace;
    std::atomic<int> destroyed{0};
    loop.InvokeAsync(new CFunctionCommand([&] {
                         loop.Stop();
                         trace.Add("stop returned");
                     }),
                     true);
    loop.InvokeAsync(new CFunctionCommand([&] { trace.Add("later"); }, &destroyed), true);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(WaitUntil([&] { return !loop.IsActive(); }));
    SleepMs(20);
    EXPECT_EQ((std::vector<std::string>{"stop returned"}), trace.Get());

    // The queued command survives the stop and runs after the next start.
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(WaitUntil([&] { return trace.Count() == 2 && destroyed.load() == 1; }));
    EXPECT_EQ((std::vector<std::string>{"stop returned", "later"}), trace.Get());
}

TEST(MessageLoop, DestroyingALoopThatStoppedItselfReapsItsThread)
{
    std::atomic<int> destroyed{0};
    {
        CMessageLoop loop;
        ASSERT_TRUE(loop.Start());
        loop.InvokeAsync(new CFunctionCommand([&] { loop.Stop(); }), true);
        ASSERT_TRUE(WaitUntil([&] { return !loop.IsActive(); }));
        loop.InvokeAsync(new CFunctionCommand([] { ADD_FAILURE() << "the loop stopped"; }, &destroyed), true);
    }
    EXPECT_EQ(1, destroyed.load());
}

// ---- timers removed while their command runs

struct SSelfRemovalCase
{
    const char* name;
    bool destroy;
};

void PrintTo(const SSelfRemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageLoopSelfRemovalTest : public MessageLoopTest, public ::testing::WithParamInterface<SSelfRemovalCase>
{
};

TEST_P(MessageLoopSelfRemovalTest, ATimerMayRemoveItselfFromItsCommand)
{
    const bool destroy = GetParam().destroy;
    std::atomic<int> runs{0};
    std::atomic<int> destroyed{0};
    ICommand* self = nullptr;
    self = new CFunctionCommand(
        [&] {
            ++runs;
            // With destroy the removal deletes this very command (and this closure): only
            // locals are used after it.
            const bool doDestroy = destroy;
            ICommand* me = self;
            ICommand* const original = me;
            loop.RemoveTimer(me, doDestroy);
            EXPECT_EQ(doDestroy ? nullptr : original, me);
        },
        &destroyed);
    loop.AddTimer(10, self);
    clock.AdvanceMs(10);
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return runs.load() == 1; }));
    clock.AdvanceMs(50);
    Nudge();
    Nudge();
    SleepMs(20);
    EXPECT_EQ(1, runs.load());
    EXPECT_EQ(destroy ? 1 : 0, destroyed.load());
    if (!destroy)
    {
        delete self;
    }
}

INSTANTIATE_TEST_SUITE_P(Destroy, MessageLoopSelfRemovalTest,
                         ::testing::Values(SSelfRemovalCase{"Keep", false}, SSelfRemovalCase{"Destroy", true}),
                         [](const ::testing::TestParamInfo<SSelfRemovalCase>& info) { return info.param.name; });

TEST_F(MessageLoopTest, RemoveTimerFromAnotherThreadWaitsForTheRunningCommand)
{
    // The command also registers another timer while the removal waits: a loop that held
    // the timer's lock around its command would deadlock here. The test thread never blocks
    // on the loop while the command waits for the test thread: it wakes the loop without
    // waiting and then waits for the command alone.
    CTrace trace;
    CEvent entered(false);
    CEvent proceed(false);
    std::atomic<int> destroyed{0};
    CCountingCommand other;
    ICommand* timer = new CFunctionCommand(
        [&] {
            entered.Set();
            WaitFor(proceed, "the test to let the timer command return");
            SleepMs(20);
            loop.AddTimer(1000, &other);
            trace.Add("command returns");
        },
        &destroyed);
    loop.AddTimer(10, timer);
    clock.AdvanceMs(10);
    WakeUp();
    if (!WaitFor(entered, "the due timer command to start"))
    {
        loop.RemoveTimer(timer, true);
        return;
    }

    std::atomic<bool> removed{false};
    std::thread remover([&] {
        loop.RemoveTimer(timer, true);
        trace.Add("removed");
        removed = true;
    });
    SleepMs(30);
    EXPECT_FALSE(removed.load()) << "RemoveTimer must wait while the command runs";
    proceed.Set();
    remover.join();
    EXPECT_EQ((std::vector<std::string>{"command returns", "removed"}), trace.Get());
    EXPECT_EQ(1, destroyed.load());
    EXPECT_EQ(nullptr, timer);
    ICommand* otherCommand = &other;
    loop.RemoveTimer(otherCommand, false);
}

TEST_F(MessageLoopTest, RemovingAnUnregisteredCommandWithDestroyDeletesItAndNullsThePointer)
{
    std::atomic<int> destroyed{0};
    ICommand* command = new CFunctionCommand([] {}, &destroyed);
    loop.RemoveTimer(command, true);
    EXPECT_EQ(nullptr, command);
    EXPECT_EQ(1, destroyed.load());
    ICommand* none = nullptr;
    loop.RemoveTimer(none, true);
    loop.AddTimer(10, nullptr); // ignored
    Nudge();
}

// ---- the loop's timer serializer

TEST_F(MessageLoopTest, SerializerTimerMayDropTheLastRecordFromItsOwnTick)
{
    // The serializer then unregisters itself from the loop while the loop runs it.
    System::CTimerSerializer& serializer = loop.GetTimerSerializer();
    std::atomic<int> runs{0};
    ICommand* self = nullptr;
    CFunctionCommand command([&] {
        ++runs;
        serializer.RemoveTimer(self, false);
    });
    self = &command;
    CFunctionCommand add([&] { serializer.AddTimer(25, &command); }); // on the loop thread
    loop.InvokeSync(&add, false);
    clock.AdvanceMs(29);
    Nudge();
    SleepMs(20);
    EXPECT_EQ(0, runs.load()) << "25 ms is served every 30 ms";
    clock.AdvanceMs(1);
    Nudge();
    ASSERT_TRUE(WaitUntil([&] { return runs.load() == 1; }));
    clock.AdvanceMs(100);
    Nudge();
    SleepMs(20);
    EXPECT_EQ(1, runs.load());
}

// ---- two threads at once (real clock)

TEST(MessageLoopStress, InvocationsAndTimerChurnFromTwoThreads)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<int> asyncRuns{0};
    std::atomic<int> syncRuns{0};
    std::atomic<int> destroyed{0};
    CCountingCommand steady;
    loop.AddTimer(1, &steady);
    const int rounds = 400;

    std::thread invoker([&] {
        for (int i = 0; i < rounds; ++i)
        {
            loop.InvokeAsync(new CFunctionCommand([&] { ++asyncRuns; }, &destroyed), true);
            CFunctionCommand sync([&] { ++syncRuns; });
            loop.InvokeSync(&sync, false);
        }
    });
    std::thread timers([&] {
        for (int i = 0; i < rounds; ++i)
        {
            ICommand* churn = new CFunctionCommand([] {}, &destroyed);
            loop.AddTimer(i % 3, churn);
            loop.AddTimer(1, churn);
            if (i % 2 == 0)
                std::this_thread::yield();
            loop.RemoveTimer(churn, true);
        }
    });
    invoker.join();
    timers.join();
    // Owned commands are deleted just after they ran.
    ASSERT_TRUE(WaitUntil([&] { return asyncRuns.load() == rounds && destroyed.load() == 2 * rounds; }));
    EXPECT_EQ(rounds, syncRuns.load());
    ICommand* steadyCommand = &steady;
    loop.RemoveTimer(steadyCommand, false);
    loop.Stop();
}

} // namespace
