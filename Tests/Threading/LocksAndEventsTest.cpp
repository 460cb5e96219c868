// Locks, events and threads: recursion, manual versus automatic reset, timed waits and the
// two-thread behaviour of each.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/System/CCommandThread.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/CEvent.h"
#include "Tavro/System/CLockableBool.h"
#include "Tavro/System/CMTEventProvider.h"
#include "Tavro/System/CThread.h"
#include "Tavro/System/CWaitableEvent.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::CAutoLock;
using System::CCriticalSection;
using System::CEvent;
using System::CWaitableEvent;
using Testing::CFunctionCommand;
using Testing::SleepMs;
using Testing::WaitFor;
using Testing::WaitUntil;

// ---- critical section

TEST(CriticalSection, OwnerMayLockAgainAndTwoUnlocksFreeIt)
{
    // The test thread takes the section twice and releases it once, so it still holds it once; the
    // other thread must block in CAutoLock until the second Unlock.
    CCriticalSection section;
    section.Lock();
    section.Lock();
    section.Unlock();

    // Only after 20 ms of sleep is otherHasIt checked, so the other thread has had time to reach
    // the lock.
    std::atomic<bool> otherHasIt{false};
    std::thread other([&] {
        CAutoLock lock(section);
        otherHasIt = true;
    });
    SleepMs(20);
    EXPECT_FALSE(otherHasIt.load()) << "one unlock of two must keep the section held";
    section.Unlock();
    other.join();
    EXPECT_TRUE(otherHasIt.load());
}

TEST(CriticalSection, TwoThreadsIncrementingUnderTheLockLoseNothing)
{
    // CLockableBool serves both as the lock and as the guarded value m_value.
    System::CLockableBool section;
    int counter = 0;
    const int perThread = 20000;
    auto work = [&] {
        for (int i = 0; i < perThread; ++i)
        {
            CAutoLock outer(section);
            CAutoLock inner(section); // recursion under contention
            ++counter;
            // Each of the 2 × 20 000 = 40 000 iterations flips m_value, an even number, so it ends
            // at false, the value the test expects it to start from; any lost update would break
            // either the counter or this parity.
            section.m_value = !section.m_value;
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(2 * perThread, counter);
    EXPECT_FALSE(section.m_value);
}

// ---- events

TEST(Event, ManualResetReleasesBothWaitersAndStaysSet)
{
    // Manual reset, created unset: both waiters block until a single Set, and the event keeps its
    // state afterwards.
    CEvent event(false);
    std::atomic<int> released{0};
    std::thread first([&] {
        EXPECT_TRUE(WaitFor(event, "the first waiter's release"));
        ++released;
    });
    std::thread second([&] {
        EXPECT_TRUE(WaitFor(event, "the second waiter's release"));
        ++released;
    });
    SleepMs(20);
    EXPECT_EQ(0, released.load());
    EXPECT_TRUE(event.Set());
    first.join();
    second.join();
    EXPECT_EQ(2, released.load());
    // Wait(0) only polls and Wait(-1) has no bound; both return true at once here because nothing
    // reset the event.
    EXPECT_TRUE(event.Wait(0)) << "a manual-reset event stays set";
    EXPECT_TRUE(event.Wait(-1));
}

TEST(Event, AutoResetReleasesExactlyOneWaiterPerSet)
{
    // Auto reset: each Set releases one waiter and is consumed by it.
    CWaitableEvent event(false);
    std::atomic<int> released{0};
    std::thread first([&] {
        EXPECT_TRUE(WaitFor(event, "the first waiter's release"));
        ++released;
    });
    std::thread second([&] {
        EXPECT_TRUE(WaitFor(event, "the second waiter's release"));
        ++released;
    });
    SleepMs(20);
    EXPECT_TRUE(event.Set());
    ASSERT_TRUE(WaitUntil([&] { return released.load() >= 1; }));
    // The 50 ms pause leaves the second waiter time to be released too, so a Set that woke both
    // would show up as 2 here.
    SleepMs(50);
    EXPECT_EQ(1, released.load()) << "one Set must release one waiter only";
    EXPECT_TRUE(event.Set());
    first.join();
    second.join();
    EXPECT_EQ(2, released.load());
    EXPECT_FALSE(event.Wait(0)) << "each release consumed its Set";
}

TEST(Event, CreatedSetManualEventPassesEveryWaitUntilReset)
{
    CEvent event(true);
    // Timeouts of 0, bounded and -1 all return true at once while the event stays set.
    for (int timeout : {0, 10, -1, 0, 5000})
    {
        EXPECT_TRUE(event.Wait(timeout)) << "timeout " << timeout;
    }
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, AutoResetSetWithoutWaiterIsKeptForOneWait)
{
    // A Set made before anyone waits is kept for exactly one Wait; the later Wait(10) times out.
    CWaitableEvent event(false);
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(10));

    // Creating it set behaves like one stored Set: the first Wait consumes it.
    CWaitableEvent createdSet(true);
    EXPECT_TRUE(createdSet.Wait(-1));
    EXPECT_FALSE(createdSet.Wait(0));
}

TEST(Event, TimedWaitRunsOutWithoutSetAndReturnsEarlyOnSet)
{
    CEvent manual(false);
    CWaitableEvent automatic(false);

    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(manual.Wait(30));
    EXPECT_FALSE(automatic.Wait(30));
    const auto waited = std::chrono::steady_clock::now() - begin;
    // Two 30 ms waits run back to back, about 60 ms; the check only asks for 55 ms.
    EXPECT_GE(waited, std::chrono::milliseconds(55)) << "each wait must last its timeout";

    std::thread setter([&] {
        // The setter sleeps 10 ms first, so the waits below are normally already blocked; the 20
        // 000 ms bound only guards against a hang.
        SleepMs(10);
        manual.Set();
        automatic.Set();
    });
    EXPECT_TRUE(manual.Wait(20000));
    EXPECT_TRUE(automatic.Wait(20000));
    setter.join();
    // The automatic event's Set was consumed by the Wait at 637, so a poll finds it unset.
    EXPECT_FALSE(automatic.Wait(0));
}

TEST(Event, DeadlineAddsTheTimeoutWithOneCarry)
{
    struct SCase
    {
        time_t nowSeconds;
        long nowNanoseconds;
        int32_t timeoutMs;
        time_t seconds;
        long nanoseconds;
    };
    // Worked case {7, 999999999, 1}: 1 ms is 1 000 000 ns, 999 999 999 + 1 000 000 = 1 000 999 999
    // ns, which carries one second, giving 8 s and 999 999 ns.
    const SCase cases[] = {
        {100, 600000000L, 1500, 102, 100000000L}, // 600 000 us + 1.5 s
        {5, 0L, 0, 5, 0L},
        {7, 999999999L, 1, 8, 999999L},
        {1, 400000000L, 999, 2, 399000000L},
        {1, 0L, 25, 1, 25000000L},
        {0, 123L, 60000, 60, 123L},
    };
    for (const SCase& c : cases)
    {
        timespec now;
        now.tv_sec = c.nowSeconds;
        now.tv_nsec = c.nowNanoseconds;
        const timespec deadline = CEvent::ComputeDeadline(now, c.timeoutMs);
        EXPECT_EQ(c.seconds, deadline.tv_sec) << c.timeoutMs << " ms after " << c.nowSeconds;
        EXPECT_EQ(c.nanoseconds, deadline.tv_nsec) << c.timeoutMs << " ms after " << c.nowSeconds;
    }
}

TEST(Event, PingPongBetweenTwoThreadsLosesNoSignal)
{
    // Both directions use auto-reset events, so each ping is consumed by one partner wait and each
    // pong by one main-thread wait; a lost Set would leave pong.Wait to time out.
    CWaitableEvent ping(false);
    CWaitableEvent pong(false);
    // Manual reset, so done stays set even if the partner finishes before the main thread waits on
    // it.
    CEvent done(false);
    const int rounds = 2000;
    int seen = 0;
    std::thread partner([&] {
        for (int i = 0; i < rounds; ++i)
        {
            if (!WaitFor(ping, "the next ping"))
                break;
            ++seen;
            pong.Set();
        }
        done.Set();
    });
    for (int i = 0; i < rounds; ++i)
    {
        ping.Set();
        ASSERT_TRUE(pong.Wait(20000));
    }
    EXPECT_TRUE(done.Wait(20000));
    partner.join();
    EXPECT_EQ(rounds, seen);
}

// ---- threads

TEST(Thread, RunsItsCallbackOnceAndJoinZeroDoesNotWait)
{
    // The state reaches the thread only through the void* argument; the gate keeps the callback
    // from finishing before the test has checked Join(0).
    struct SState
    {
        CEvent gate{false};
        std::atomic<int> runs{0};
    } state;
    // With true as the last argument the thread starts at construction, as the next test's false
    // counterpart, which needs Start, shows.
    System::CThread thread(
        [](void* argument) {
            SState* s = static_cast<SState*>(argument);
            WaitFor(s->gate, "the test to open the gate");
            ++s->runs;
        },
        &state, true);
    EXPECT_TRUE(thread.HasThread());
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(0, thread.Join(0)) << "returns at once while the thread runs";
    EXPECT_EQ(0, state.runs.load());
    state.gate.Set();
    EXPECT_EQ(0, thread.Join(-1));
    EXPECT_EQ(1, state.runs.load());
    // After a full Join the thread handle is gone, so a second Join(-1) has nothing to wait for
    // and returns 0.
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(0, thread.Join(-1)) << "nothing left to join";
}

TEST(Thread, NotStartedUntilAskedAndWithoutArgumentCallsNothing)
{
    std::atomic<int> runs{0};
    System::CThread idle([](void* argument) { ++*static_cast<std::atomic<int>*>(argument); }, &runs, false);
    EXPECT_FALSE(idle.HasThread());
    EXPECT_EQ(0, idle.Start());
    idle.Join(-1);
    EXPECT_EQ(1, runs.load());

    // With a null argument the callback is never run, so any call fails the test.
    System::CThread noArgument([](void*) { ADD_FAILURE() << "no argument: no call"; }, nullptr, true);
    noArgument.Join(-1);
}

TEST(Thread, CommandThreadRunsItsCommandOnItsOwnThreadAndDeletesIt)
{
    std::atomic<int> destroyed{0};
    std::atomic<bool> onOwnThread{false};
    // The command reads thread, which is only assigned after new returns; waiting on known keeps
    // it from reading the pointer before the assignment.
    System::CCommandThread* thread = nullptr;
    CEvent known(false);
    thread = new System::CCommandThread(new CFunctionCommand(
                                            [&] {
                                                WaitFor(known, "the thread object to be known");
                                                onOwnThread = thread->IsCurrentThread();
                                            },
                                            &destroyed),
                                        true, true);
    known.Set();
    thread->Join(-1);
    EXPECT_TRUE(onOwnThread.load());
    // An owned command is deleted along with the thread object, not when it finishes, so the count
    // stays 0 until delete.
    EXPECT_EQ(0, destroyed.load());
    delete thread;
    EXPECT_EQ(1, destroyed.load());

    CFunctionCommand kept([] {}, &destroyed);
    {
        // false: the thread does not own kept, which lives on the test's stack.
        System::CCommandThread notOwned(&kept, false, true);
        notOwned.Join(-1);
    }
    EXPECT_EQ(1, destroyed.load()) << "a command not owned survives its thread";
}

// ---- thread-safe event provider

TEST(MTEventProvider, ListenerMayCallBackIntoItsProviderOnItsThread)
{
    System::CMTEventProvider provider;
    int runs = 0;
    CFunctionCommand added([&] { ++runs; });
    CFunctionCommand adder([&] {
        ++runs;
        provider.AddListener(&added);
        provider.Notify(); // nested: skips the running listener
    });
    provider.AddListener(&adder);
    provider.Notify();
    // adder; nested walk: added; outer walk goes on with added.
    EXPECT_EQ(3, runs);
    Core::ICommand* removable = &added;
    // With added removed and adder detached, the provider has no listeners left, so this Notify
    // leaves runs at 3.
    provider.RemoveListener(removable, false);
    provider.DetachListener(&adder);
    provider.Notify();
    EXPECT_EQ(3, runs);
}

TEST(MTEventProvider, NotifyingAndChangingListenersOnTwoThreads)
{
    System::CMTEventProvider provider;
    std::atomic<int> calls{0};
    CFunctionCommand steady([&] { ++calls; });
    provider.AddListener(&steady);
    std::atomic<bool> stop{false};

    // transient is added, attached and detached 3000 times while the main thread keeps notifying;
    // it ends each round detached.
    std::thread changer([&] {
        CFunctionCommand transient([&] { ++calls; });
        for (int i = 0; i < 3000; ++i)
        {
            provider.AddListener(&transient);
            provider.AttachListener(&transient);
            provider.DetachListener(&transient);
        }
        stop = true;
    });
    int notifications = 0;
    while (!stop.load())
    {
        provider.Notify();
        ++notifications;
    }
    changer.join();
    // This extra Notify runs after the changer has finished, so there is at least one notification
    // even if the loop above never turned.
    provider.Notify();
    ++notifications;
    // calls also counts runs of transient, so it can exceed notifications; it can fall below only
    // if steady missed a notification.
    EXPECT_GE(calls.load(), notifications) << "the steady listener runs on every notification";
}

} // namespace
