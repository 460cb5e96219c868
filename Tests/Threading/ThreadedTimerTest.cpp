// The threaded timer: ticks from a private loop thread, commands on the owner's thread.
#include <atomic>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "Tavro/System/CEvent.h"
#include "Tavro/System/CMessageLoop.h"
#include "Tavro/System/CThreadedTimer.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::ICommand;
using System::CEvent;
using System::CMessageLoop;
using System::CThreadedTimer;
using Testing::CCountingCommand;
using Testing::CFunctionCommand;
using Testing::CHeldInvoker;
using Testing::SleepMs;
using Testing::WaitUntil;

class ThreadedTimerTest : public ::testing::Test
{
protected:
    // If the owner's loop fails to start, ASSERT ends the test here.
    void SetUp() override { ASSERT_TRUE(owner.Start()); }

    // Runs on the owner's thread, as every call on the timer must.
    void OnOwner(std::function<void()> body) { owner.InvokeSync(new CFunctionCommand(std::move(body)), true); }

    // Returns once every run posted to the owner so far has been served.
    void DrainOwner()
    {
        CEvent done(false);
        owner.InvokeAsync(new CFunctionCommand([&] { done.Set(); }), true);
        Testing::WaitFor(done, "the owner's thread to serve its queue");
    }

    CMessageLoop owner;
};

TEST_F(ThreadedTimerTest, DisablingAndEnablingAgainKeepsTheTimers)
{
    // The second argument sets whether the timer starts enabled; the next test passes false and
    // expects IsEnabled to be false.
    CThreadedTimer timer(&owner, true);
    std::atomic<bool> onOwnerThread{true};
    std::atomic<int> runs{0};
    // The flag is written on the owner's thread and read on the test thread, hence the atomic.
    CFunctionCommand command([&] {
        ++runs;
        if (!owner.IsLoopThread())
            onOwnerThread = false;
    });
    std::atomic<int> notifications{0};
    CFunctionCommand listener([&] { ++notifications; });
    // The listener counts enabled-changed notifications.
    timer.GetEnabledChangedEvent().AddListener(&listener);

    OnOwner([&] { timer.AddTimer(2, &command); });
    ASSERT_TRUE(WaitUntil([&] { return runs.load() >= 3; }));

    // By the time InvokeSync returns, the one notification for disabling has already fired.
    OnOwner([&] { timer.SetEnabled(false); });
    EXPECT_FALSE(timer.IsEnabled());
    EXPECT_EQ(1, notifications.load());
    // Draining first serves any runs posted before the timer was disabled, so stoppedAt cannot be
    // followed by late runs.
    DrainOwner();
    const int stoppedAt = runs.load();
    SleepMs(50);
    EXPECT_EQ(stoppedAt, runs.load()) << "no tick while disabled";

    OnOwner([&] { timer.SetEnabled(false); });
    EXPECT_EQ(1, notifications.load()) << "no change, no notification";

    OnOwner([&] { timer.SetEnabled(true); });
    EXPECT_EQ(2, notifications.load());
    // Re-enabling resumes ticking without calling AddTimer again.
    ASSERT_TRUE(WaitUntil([&] { return runs.load() >= stoppedAt + 3; })) << "the timer stayed registered";
    EXPECT_TRUE(onOwnerThread.load()) << "commands run on the owner's thread";

    OnOwner([&] {
        ICommand* pointer = &command;
        // RemoveTimer is given a pointer variable rather than &command. Passing false leaves the
        // stack command undeleted.
        timer.RemoveTimer(pointer, false);
    });
    // The listener is destroyed before the timer, so it is detached first.
    timer.GetEnabledChangedEvent().DetachListener(&listener);
    // Draining keeps any still-queued run from reaching the command after the test body ends.
    DrainOwner();
}

TEST_F(ThreadedTimerTest, MadeDisabledItTicksOnlyOnceEnabled)
{
    CThreadedTimer timer(&owner, false);
    EXPECT_FALSE(timer.IsEnabled());
    CCountingCommand command;
    OnOwner([&] { timer.AddTimer(1, &command); });
    // At a 1 ms period, 30 ms with no run shows that a timer made disabled does not tick.
    SleepMs(30);
    EXPECT_EQ(0, command.GetCount());
    OnOwner([&] { timer.SetEnabled(true); });
    ASSERT_TRUE(WaitUntil([&] { return command.GetCount() >= 1; }));
    OnOwner([&] {
        ICommand* pointer = &command;
        timer.RemoveTimer(pointer, false);
    });
    DrainOwner();
}

TEST(ThreadedTimer, RunsQueuedOnTheOwnerWhenItIsDestroyedDoNothing)
{
    // Posted runs wait in the held invoker until RunPending.
    CHeldInvoker owner; // its thread never gets to the posted runs
    CCountingCommand command;
    auto timer = std::make_unique<CThreadedTimer>(&owner, true);
    timer->AddTimer(1, &command);
    ASSERT_TRUE(WaitUntil([&] { return owner.GetPendingCount() >= 1; }));
    // The timer is destroyed while at least one of its runs is still pending.
    timer.reset();
    // The stale runs execute after the timer is gone and leave the count at 0.
    owner.RunPending();
    EXPECT_EQ(0, command.GetCount());
}

TEST_F(ThreadedTimerTest, StressTogglingAndReregisteringWhileTicking)
{
    auto timer = std::make_unique<CThreadedTimer>(&owner, true);
    CCountingCommand first;
    CCountingCommand second;
    OnOwner([&] {
        timer->AddTimer(1, &first);
        timer->AddTimer(0, &second);
    });
    for (int i = 0; i < 30; ++i)
    {
        OnOwner([&] {
            // The timer is disabled on every third pass, and the second command is re-added with a
            // period alternating between 0 and 1.
            timer->SetEnabled(i % 3 != 0);
            ICommand* pointer = &second;
            timer->RemoveTimer(pointer, false);
            timer->AddTimer(i % 2, &second);
        });
        SleepMs(1);
    }
    // The final enable lets both commands reach five runs.
    OnOwner([&] { timer->SetEnabled(true); });
    ASSERT_TRUE(WaitUntil([&] { return first.GetCount() >= 5 && second.GetCount() >= 5; }));
    OnOwner([&] { timer.reset(); }); // destroyed on the owner's thread, runs still queued
    // Draining serves the runs queued before the timer was destroyed; they must then do nothing.
    DrainOwner();
}

} // namespace
