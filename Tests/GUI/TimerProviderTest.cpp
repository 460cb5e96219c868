// The run-loop timers on the virtual clock: restart with a new period, one-shot periods,
// removal with destroy, the pause during a modal loop, and the providers that go on in modal
// panels.
#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/COSXTimerProvider.h"
#include "Tavro/GUI/OSX/GUIUtils.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tavro;
using namespace Tavro::GUI;

namespace {

// Records the virtual time of each tick.
class CTickLog : public Core::ICommand
{
public:
    explicit CTickLog(std::vector<double>& ticks) : m_ticks(ticks) {}
    // The virtual clock's seconds are converted to milliseconds. The expected values in these
    // tests count from 0 at the start of the test.
    void Execute() override { m_ticks.push_back(CFAbsoluteTimeGetCurrent() * 1000.0); }

private:
    std::vector<double>& m_ticks;
};

class CCountDeletes : public Core::ICommand
{
public:
    explicit CCountDeletes(int& deletes) : m_deletes(deletes) {}
    ~CCountDeletes() override { ++m_deletes; }
    void Execute() override {}

private:
    int& m_deletes;
};

class TimerProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // NSApplicationLoad is needed before the virtual clock is switched on and before any alert
        // is shown. TearDown switches back to the real clock.
        NSApplicationLoad();
        Platform::Headless::UseVirtualClock(true);
    }
    void TearDown() override { Platform::Headless::UseVirtualClock(false); }

    // The ticks during 200 ms of a modal alert's loop.
    size_t TicksDuringAModalAlert()
    {
        size_t ticksDuringModal = 0;
        // The handler runs while the alert's modal loop is active. It advances 200 ms in modal
        // panel mode and counts the ticks made in that span. The handler is cleared afterwards so
        // later tests do not inherit it.
        Platform::Headless::SetAlertHandler([&](const Platform::Headless::ShownAlert&) {
            const size_t before = ticks.size();
            Platform::Headless::RunFor(200, kCFRunLoopModalPanelMode);
            ticksDuringModal = ticks.size() - before;
        });
        ShowInfoMessage(nullptr, "Wait", "Modal");
        Platform::Headless::SetAlertHandler(nullptr);
        return ticksDuringModal;
    }

    std::vector<double> ticks;
};

TEST_F(TimerProviderTest, AddingAgainRestartsWithTheNewPeriod)
{
    COSXTimerProvider timers(CFRunLoopGetCurrent());
    CTickLog command(ticks);
    timers.AddTimer(100, &command);
    Platform::Headless::RunFor(30);
    // Adding the same command again restarts its timer from now. At 30 ms with a 50 ms period it
    // fires at 80, 130 and 180, and nothing fires from the old 100 ms period.
    timers.AddTimer(50, &command); // at 30 ms
    Platform::Headless::RunFor(170);
    EXPECT_EQ(ticks, (std::vector<double>{80, 130, 180}));
}

TEST_F(TimerProviderTest, PeriodsOfZeroOrLessFireOnce)
{
    for (int period : {0, -20})
    {
        SCOPED_TRACE(period);
        ticks.clear();
        COSXTimerProvider timers(CFRunLoopGetCurrent());
        CTickLog command(ticks);
        // Both a zero and a negative period give a single tick, and no further ticks over the next
        // 100 ms.
        timers.AddTimer(period, &command);
        EXPECT_LE(Platform::Headless::RunUntilIdle(), 2);
        Platform::Headless::RunFor(100);
        EXPECT_EQ(ticks.size(), 1u);
    }
}

TEST_F(TimerProviderTest, RemovalStopsAndDestroyDeletesEvenUnknownCommands)
{
    int deletes = 0;
    COSXTimerProvider timers(CFRunLoopGetCurrent());
    Core::ICommand* unknown = new CCountDeletes(deletes);
    // RemoveTimer takes the pointer by reference. With destroy set it deletes the command and
    // nulls the pointer even when the command was never added.
    timers.RemoveTimer(unknown, true);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(deletes, 1);

    CTickLog command(ticks);
    Core::ICommand* registered = &command;
    timers.AddTimer(10, registered);
    Platform::Headless::RunFor(25);
    // With a 10 ms period, ticks at 10 and 20 ms come before removal at 25 ms. Without destroy the
    // pointer is left unchanged and no more ticks follow.
    timers.RemoveTimer(registered, false);
    EXPECT_EQ(registered, &command);
    Platform::Headless::RunFor(100);
    EXPECT_EQ(ticks.size(), 2u);

    // Without a run loop or a command nothing is registered; destroy still deletes.
    COSXTimerProvider unbound(nullptr);
    // A provider without a run loop, like a timer with a null command, registers nothing. The
    // count stays at 2.
    unbound.AddTimer(10, &command);
    timers.AddTimer(10, nullptr);
    Platform::Headless::RunFor(100);
    EXPECT_EQ(ticks.size(), 2u);
    Core::ICommand* owned = new CCountDeletes(deletes);
    unbound.RemoveTimer(owned, true);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(deletes, 2);
}

TEST_F(TimerProviderTest, DestructionStopsTimersAndKeepsCommands)
{
    int deletes = 0;
    CCountDeletes command(deletes);
    {
        COSXTimerProvider timers(CFRunLoopGetCurrent());
        // Destroying the provider stops its timer without deleting the command it was given.
        timers.AddTimer(10, &command);
    }
    Platform::Headless::RunFor(100);
    EXPECT_EQ(deletes, 0);
}

TEST_F(TimerProviderTest, TimerIsSilentDuringAModalLoopAndResumesAfter)
{
    COSXTimerProvider timers(CFRunLoopGetCurrent());
    CTickLog command(ticks);
    timers.AddTimer(50, &command);
    // The default provider's 50 ms timer is silent through 200 ms of the alert's modal loop. It
    // ticks again in the default mode afterwards.
    EXPECT_EQ(TicksDuringAModalAlert(), 0u);
    Platform::Headless::RunFor(120);
    EXPECT_GE(ticks.size(), 2u);
}

TEST_F(TimerProviderTest, AProviderForModalPanelsFiresDuringAModalLoopButNotInATrackingLoop)
{
    // The second argument makes the timer fire in modal panel mode too. That gives 200/50 = 4
    // ticks during the alert, but still none in event tracking mode.
    COSXTimerProvider timers(CFRunLoopGetCurrent(), true);
    CTickLog command(ticks);
    timers.AddTimer(50, &command);
    EXPECT_EQ(TicksDuringAModalAlert(), 4u);

    size_t before = ticks.size();
    Platform::Headless::RunFor(200, kCFRunLoopEventTrackingMode);
    EXPECT_EQ(ticks.size(), before) << "menus and tracking loops still pause it";

    // Removed, it is gone from both modes.
    Core::ICommand* registered = &command;
    // Removal takes the timer out of both the default and the modal panel mode.
    timers.RemoveTimer(registered, false);
    before = ticks.size();
    Platform::Headless::RunFor(200, kCFRunLoopModalPanelMode);
    Platform::Headless::RunFor(200);
    EXPECT_EQ(ticks.size(), before);
}

} // namespace
