// The thread invoker (threading): sync calls on and off the target thread, async calls dropped
// by the owner's destruction, refusal without a thread, calls inside modal loops, and a command
// that destroys the invoker it runs from.
#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/COSXThreadInvoker.h"

#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace Tavro;
using namespace Tavro::GUI;

namespace {

id CurrentThread()
{
    // The result is +[NSThread currentThread]. It is used both to bind an invoker to the test
    // thread and to check which thread a command ran on.
    return Send<id>(objc_getClass("NSThread"), sel_registerName("currentThread"));
}

// Counts its runs and its deletion; runs an optional action.
class CProbe : public Core::ICommand
{
public:
    // The counters are atomics held by reference, so runs and deletions made on another thread are
    // visible to the test thread. The action runs after the run is counted.
    CProbe(std::atomic<int>& runs, std::atomic<int>& deletes, std::function<void()> action = {})
        : m_runs(runs),
          m_deletes(deletes),
          m_action(std::move(action))
    {
    }
    // Deletion is counted in the destructor. This tells the tests whether the invoker deleted an
    // owned command.
    ~CProbe() override { ++m_deletes; }
    void Execute() override
    {
        ++m_runs;
        if (m_action)
            m_action();
    }

private:
    std::atomic<int>& m_runs;
    std::atomic<int>& m_deletes;
    std::function<void()> m_action;
};

TEST(ThreadInvokerTest, SyncOnTheTargetThreadRunsAtOnce)
{
    std::atomic<int> runs{0}, deletes{0};
    COSXThreadInvoker invoker(CurrentThread());
    // On the target thread, InvokeSync runs the command inline. With ownership true the command is
    // deleted after its run, so both counts reach 1 before the call returns.
    EXPECT_TRUE(invoker.InvokeSync(new CProbe(runs, deletes), true));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletes, 1);

    CProbe kept(runs, deletes);
    // Without ownership the command runs but is left to the caller. It lives on the stack, so
    // deletes stays 1.
    EXPECT_TRUE(invoker.InvokeSync(&kept, false));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(deletes, 1);
}

TEST(ThreadInvokerTest, SyncFromAnotherThreadWaitsForTheRunLoop)
{
    std::atomic<int> runs{0}, deletes{0};
    std::atomic<bool> returned{false};
    std::atomic<id> ranOn{nullptr};
    COSXThreadInvoker invoker(CurrentThread());
    std::thread worker([&] {
        invoker.InvokeSync(new CProbe(runs, deletes, [&] { ranOn = CurrentThread(); }), true);
        returned = true;
    });
    // After 20 ms the worker must still be blocked. A sync call from another thread returns only
    // after this thread's run loop has run the command.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned) << "the worker returned before the run loop ran its call";
    EXPECT_EQ(runs, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!returned && std::chrono::steady_clock::now() < deadline)
    {
        // Pumping one pass at a time until the worker returns, bounded by a 10 s deadline, keeps a
        // hang from blocking the suite.
        Platform::Headless::RunLoopOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(returned) << "waited 10 s for the worker's sync call to return";
    worker.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(ranOn.load(), CurrentThread());
}

TEST(ThreadInvokerTest, AsyncCallsRunInModalLoopsAndDieWithTheirOwner)
{
    std::atomic<int> runs{0}, deletes{0};
    {
        COSXThreadInvoker invoker(CurrentThread());
        EXPECT_TRUE(invoker.InvokeAsync(new CProbe(runs, deletes), true));
        EXPECT_EQ(runs, 0);
        // An async call is queued and does not run inline. Here it runs in modal panel mode, not
        // only in the default mode.
        Platform::Headless::RunUntilIdle(kCFRunLoopModalPanelMode);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(deletes, 1);

        EXPECT_TRUE(invoker.InvokeAsync(new CProbe(runs, deletes), true));
    } // the owner goes before the run loop turns
    EXPECT_EQ(deletes, 2);
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletes, 2);
}

TEST(ThreadInvokerTest, UnboundInvokerRefuses)
{
    struct Case
    {
        bool sync;
        bool owned;
    };
    // All four combinations of sync/async and owned/unowned are checked against an invoker whose
    // thread was cleared.
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}})
    {
        SCOPED_TRACE(testing::Message() << "sync " << c.sync << " owned " << c.owned);
        std::atomic<int> runs{0}, deletes{0};
        COSXThreadInvoker invoker(CurrentThread());
        invoker.SetThread(nullptr);
        auto* command = new CProbe(runs, deletes);
        EXPECT_FALSE(c.sync ? invoker.InvokeSync(command, c.owned) : invoker.InvokeAsync(command, c.owned));
        // A refused owned command is deleted by the invoker. An unowned one is left for the test
        // to delete.
        EXPECT_EQ(deletes, c.owned ? 1 : 0);
        if (!c.owned)
            delete command;
        Platform::Headless::RunUntilIdle();
        EXPECT_EQ(runs, 0);
    }
}

TEST(ThreadInvokerTest, CommandMayDestroyTheInvokersOwner)
{
    std::atomic<int> runs{0}, deletes{0};
    auto owner = std::make_unique<COSXThreadInvoker>(CurrentThread());
    // The command destroys the invoker that is running it. It is still counted once as run and
    // once as deleted, and the invoker is gone afterwards.
    owner->InvokeAsync(new CProbe(runs, deletes, [&] { owner.reset(); }), true);
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletes, 1);

    // The same through a sync call on the target thread.
    owner = std::make_unique<COSXThreadInvoker>(CurrentThread());
    EXPECT_TRUE(owner->InvokeSync(new CProbe(runs, deletes, [&] { owner.reset(); }), true));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(deletes, 2);
}

TEST(ThreadInvokerTest, CancelAllWaitsForARunningCommand)
{
    std::atomic<int> runs{0}, deletes{0};
    std::atomic<bool> started{false}, finished{false}, cancelled{false};
    COSXThreadInvoker invoker(CurrentThread());
    // The command sleeps 50 ms on the test thread. This keeps it running long enough for the other
    // thread to call CancelAll during it.
    invoker.InvokeAsync(new CProbe(runs, deletes,
                                   [&] {
                                       started = true;
                                       std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                       finished = true;
                                   }),
                        true);
    std::thread canceller([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!started && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        invoker.CancelAll();
        // finished is read the moment CancelAll returns. It is true only if CancelAll waited for
        // the running command to end.
        cancelled = finished.load();
    });
    Platform::Headless::RunUntilIdle();
    canceller.join();
    EXPECT_TRUE(started) << "the command never started";
    EXPECT_TRUE(cancelled) << "CancelAll returned while the command was running";
    EXPECT_EQ(deletes, 1);
}

} // namespace
