// The skin window's timers across threads (threading label, run under ThreadSanitizer): with
// a refresh priority the skin's timers tick from the threaded timer's own thread, handed to
// the GUI thread; without one from the GUI run loop; invocations queued from other threads run
// in batches on the GUI thread. Every wait is bounded in real time.
#include "SkinWindowFixture.h"

#include "Platform/Headless/HeadlessDriver.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace SkinWindowTest {
namespace {

using Clock = std::chrono::steady_clock;

// Counts its runs and the runs that were not on the thread that made it.
class CThreadProbe : public Tavro::Core::ICommand
{
public:
    void Execute() override
    {
        ++runs;
        if (std::this_thread::get_id() != m_owner)
            ++foreignRuns;
    }
    std::atomic<int> runs{0};
    std::atomic<int> foreignRuns{0};

private:
    std::thread::id m_owner = std::this_thread::get_id();
};

// Turns the GUI run loop for real time (the virtual clock stands still) until done() or the
// limit; whether done() held.
template <class TDone>
bool PumpUntil(TDone done, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline)
    {
        Platform::Headless::RunLoopOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct SPriorityCase
{
    const char* name;
    // Set on the window before the load; -1: none.
    int presetPriority;
    const char* skin;
    bool threaded;
};

class SkinWindowPriorities : public SkinWindow, public ::testing::WithParamInterface<SPriorityCase>
{
};

TEST_P(SkinWindowPriorities, TimersTickFromTheirSourceOnTheGuiThread)
{
    const SPriorityCase& c = GetParam();
    if (c.presetPriority >= 0)
        m_skinWindow->SetRefreshPriority(c.presetPriority);
    ASSERT_TRUE(LoadText(c.skin));
    Tavro::System::ITimerProvider& timers = *Model().GetTimerProvider();
    CThreadProbe probe;
    timers.AddTimer(10, &probe);

    if (c.threaded)
    {
        EXPECT_TRUE(PumpUntil([&] { return probe.runs >= 3; }, std::chrono::seconds(10)))
            << "waited 10 s for three ticks of the threaded timer";
    }
    else
    {
        // The run-loop timers keep the virtual clock: real time alone gives no tick.
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(0, probe.runs);
        Platform::Headless::RunFor(100);
        EXPECT_LE(3, probe.runs);
    }
    EXPECT_EQ(0, probe.foreignRuns);

    // Unloaded, the threaded timer stands still.
    DestroyView();
    Platform::Headless::RunUntilIdle();
    const int before = probe.runs;
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(before, probe.runs);

    Tavro::Core::ICommand* registered = &probe;
    timers.RemoveTimer(registered, false);
}

INSTANTIATE_TEST_SUITE_P(Priorities, SkinWindowPriorities,
                         ::testing::Values(SPriorityCase{"None", -1, "<SKIN/>", false},
                                           SPriorityCase{"Low", -1, "<SKIN refresh_priority=\"low\"/>", false},
                                           SPriorityCase{"Normal", -1, "<SKIN refresh_priority=\"normal\"/>", true},
                                           SPriorityCase{"High", -1, "<SKIN refresh_priority=\"high\"/>", true},
                                           SPriorityCase{"ThreeKeepsTheRunLoop", 3, "<SKIN/>", false},
                                           SPriorityCase{"BackToTheRunLoop", 2, "<SKIN refresh_priority=\"low\"/>",
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another thread queues invocations into the skin model's invoker while the skin refreshes
// from the threaded timer: every one runs, once, on the GUI thread.
TEST_F(SkinWindow, QueuedInvocationsRunOnTheGuiThread)
{
    ASSERT_TRUE(LoadText("<SKIN refresh_priority=\"high\" model_thread_refresh_time=\"10\"/>"));
    Tavro::System::IThreadInvoker& invoker = *Model().GetThreadInvoker();
    constexpr int kCount = 200;
    CThreadProbe probe;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i)
            invoker.InvokeAsync(&probe, false);
        posted = true;
    });
    const bool done = PumpUntil([&] { return posted && probe.runs == kCount; }, std::chrono::seconds(10));
    worker.join();
    EXPECT_TRUE(done) << "waited 10 s for " << kCount << " queued invocations, " << probe.runs << " ran";
    EXPECT_EQ(0, probe.foreignRuns);
}

// Invocations still queued when the skin goes never run.
TEST_F(SkinWindow, InvocationsQueuedAtUnloadAreDropped)
{
    ASSERT_TRUE(LoadText("<SKIN refresh_priority=\"high\"/>"));
    Tavro::System::IThreadInvoker& invoker = *Model().GetThreadInvoker();
    CThreadProbe probe;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            invoker.InvokeAsync(&probe, false);
    });
    worker.join();
    DestroyView();
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(0, probe.runs);
}

} // namespace
} // namespace SkinWindowTest
