// The timer serializer on a manual provider: rounding of periods, the base period and its
// re-registration, the tick pattern of each record, and commands that are destroyed.
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ManualTimerProvider.h"
#include "Tavro/System/CTimerSerializer.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Core::ICommand;
using System::CTimerSerializer;
using Testing::CCountingCommand;
using Testing::CFunctionCommand;
using Testing::ManualTimerProvider;

// Each test gets a manual provider and a serializer registered with it, ticked by hand.
class TimerSerializerTest : public ::testing::Test
{
protected:
    // The serializer registers itself with the provider as the command to call, so its
    // registration is looked up under this pointer.
    ICommand* Self() { return &serializer; }

    ManualTimerProvider provider;
    CTimerSerializer serializer{&provider};
};

TEST_F(TimerSerializerTest, PeriodsRoundUpToWholeTenMilliseconds)
{
    struct SCase
    {
        int periodMs;
        int rounded;
    };
    // Periods round up to the next multiple of 10: 11 becomes 20, 101 becomes 110; zero and
    // negative periods become 10.
    const SCase cases[] = {{5, 10}, {9, 10}, {10, 10}, {11, 20}, {25, 30}, {40, 40}, {0, 10}, {-20, 10}, {101, 110}};
    for (const SCase& c : cases)
    {
        ManualTimerProvider ticks;
        // A fresh provider and serializer per case, so no registration carries over from the case
        // before.
        CTimerSerializer alone(&ticks);
        CCountingCommand command;
        alone.AddTimer(c.periodMs, &command);
        EXPECT_EQ(c.rounded, ticks.GetPeriod(&alone)) << "period " << c.periodMs;
        ticks.Tick(); // one base period: the only record is due
        EXPECT_EQ(1, command.GetCount()) << "period " << c.periodMs;
    }
}

TEST_F(TimerSerializerTest, BaseIsTheGreatestCommonDivisorAndEachRecordKeepsItsPeriod)
{
    struct SCase
    {
        std::vector<int> periods;
        int base;
        std::vector<std::string> firstTwelveTicks; // which records ran on ticks 1..12
    };
    // The base is the greatest common divisor of the rounded periods. In the first case 25 rounds
    // to 30, and gcd(30, 40) is 10, so record 0 runs every 3rd tick and record 1 every 4th, both
    // on tick 12 in the order added. With 30, 50 and 100 they run every 3rd, 5th and 10th tick;
    // with 40 and 60 the base is 20 and they run every 2nd and 3rd tick.
    const SCase cases[] = {
        {{25, 40}, 10, {"", "", "0", "1", "", "0", "", "1", "0", "", "", "01"}},
        {{30, 50, 100}, 10, {"", "", "0", "", "1", "0", "", "", "0", "12", "", "0"}},
        {{40, 60}, 20, {"", "0", "1", "0", "", "01", "", "0", "1", "0", "", "01"}},
        {{70}, 70, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const SCase& c : cases)
    {
        ManualTimerProvider ticks;
        CTimerSerializer multiplexer(&ticks);
        std::string ran;
        std::vector<CFunctionCommand*> commands;
        for (std::size_t i = 0; i < c.periods.size(); ++i)
        {
            // i is captured by value so each command appends its own index; ran is shared by
            // reference.
            commands.push_back(new CFunctionCommand([&ran, i] { ran += std::to_string(i); }));
            multiplexer.AddTimer(c.periods[i], commands.back());
        }
        EXPECT_EQ(c.base, ticks.GetPeriod(&multiplexer));
        // However many records there are, the serializer takes one registration at the base
        // period.
        EXPECT_EQ(1, ticks.GetTimerCount()) << "one registration whatever the number of timers";
        for (int tick = 0; tick < 12; ++tick)
        {
            ran.clear();
            ticks.Tick();
            EXPECT_EQ(c.firstTwelveTicks[tick], ran) << "base " << c.base << ", tick " << tick + 1;
        }
        for (CFunctionCommand* command : commands)
        {
            delete command;
        }
    }
}

TEST_F(TimerSerializerTest, RemovingRecomputesTheBaseAndReregisters)
{
    CCountingCommand thirty;
    CCountingCommand forty;
    int notifications = 0;
    CFunctionCommand listener([&] { ++notifications; });
    serializer.GetEnabledChangedEvent().AddListener(&listener);

    // 25 rounds to 30. Each re-registration notifies the enabled-changed event twice, off and then
    // on.
    serializer.AddTimer(25, &thirty);
    EXPECT_EQ(30, provider.GetPeriod(Self()));
    EXPECT_EQ(2, notifications) << "re-registration notifies off, then on";
    // gcd(30, 40) gives a new base of 10, which costs another off and on.
    serializer.AddTimer(40, &forty);
    EXPECT_EQ(10, provider.GetPeriod(Self()));
    EXPECT_EQ(4, notifications);

    ICommand* command = &thirty;
    // Without destroy the caller's pointer is left as it was.
    serializer.RemoveTimer(command, false);
    EXPECT_EQ(&thirty, command);
    EXPECT_EQ(40, provider.GetPeriod(Self()));
    EXPECT_EQ(6, notifications);
    // Every re-registration adds the new base to the provider's list: 30, then 10, then 40 after
    // the removal.
    EXPECT_EQ((std::vector<int>{30, 10, 40}), provider.GetAddedPeriods());

    // No tick has come yet: one tick of the new 40 ms base makes the 40 ms record due.
    provider.Tick();
    EXPECT_EQ(1, forty.GetCount());
    EXPECT_TRUE(serializer.IsEnabled());

    command = &forty;
    serializer.RemoveTimer(command, false);
    // Removing the last record unregisters from the provider without touching the enabled flag, so
    // no notification fires.
    EXPECT_FALSE(provider.IsRegistered(Self())) << "no timers left: unregistered";
    EXPECT_TRUE(serializer.IsEnabled()) << "the enabled flag stays";
    EXPECT_EQ(6, notifications) << "unregistering is not a change of the enabled flag";

    // With the one 70 ms record the base is 70.
    serializer.AddTimer(70, &forty);
    EXPECT_EQ(70, provider.GetPeriod(Self())) << "adding again registers with the new base";
    serializer.GetEnabledChangedEvent().DetachListener(&listener);
}

TEST_F(TimerSerializerTest, DisablingUnregistersAndEnablingRegistersAtTheBase)
{
    CCountingCommand helper;
    CCountingCommand command;
    // While disabled, adding records computes no registration; enabling then registers at gcd(20,
    // 40) = 20.
    serializer.SetEnabled(false);
    serializer.AddTimer(20, &helper);
    serializer.AddTimer(40, &command);
    EXPECT_FALSE(provider.IsRegistered(Self())) << "a disabled serializer does not register";
    serializer.SetEnabled(true);
    EXPECT_EQ(20, provider.GetPeriod(Self()));
    serializer.SetEnabled(false);
    EXPECT_FALSE(provider.IsRegistered(Self()));

    ManualTimerProvider other;
    // Moving to another provider registers there at the current base and leaves the old provider
    // unregistered, enabling the serializer again.
    serializer.SetTimerProvider(&other);
    EXPECT_TRUE(serializer.IsEnabled()) << "moving to a provider leaves it enabled";
    EXPECT_EQ(20, other.GetPeriod(Self()));
    EXPECT_FALSE(provider.IsRegistered(Self()));

    // The 40 ms record is due every second tick of the 20 ms base, so one tick runs nothing.
    other.Tick();
    EXPECT_EQ(0, command.GetCount());
    // Resetting the counters discards that first tick, so two more ticks are needed before the
    // record runs.
    serializer.ResetCounters();
    other.Tick();
    EXPECT_EQ(0, command.GetCount()) << "ResetCounters restarts the period";
    other.Tick();
    EXPECT_EQ(1, command.GetCount());
    serializer.SetEnabled(false);
}

TEST_F(TimerSerializerTest, ACommandAddedTwiceRunsTwiceAndDestroyingRemovesEveryRecord)
{
    std::atomic<int> destroyed{0};
    int runs = 0;
    // The command increments destroyed when it is deleted, which shows how many deletes happened.
    ICommand* command = new CFunctionCommand([&] { ++runs; }, &destroyed);
    serializer.AddTimer(10, command);
    // The same command added twice makes two records; one 10 ms tick runs both.
    serializer.AddTimer(10, command);
    provider.Tick();
    EXPECT_EQ(2, runs) << "a second record runs the command again";

    // With destroy every record of the command goes, the command is deleted once and the caller's
    // pointer becomes null.
    serializer.RemoveTimer(command, true);
    EXPECT_EQ(nullptr, command) << "the caller's pointer is nulled";
    EXPECT_EQ(1, destroyed.load());
    EXPECT_FALSE(provider.IsRegistered(Self())) << "no record of the deleted command is left";
    provider.Tick(3); // would run the deleted command if a record were left
    EXPECT_EQ(2, runs);

    // A command never added is still deleted and nulled when destroy is asked.
    ICommand* stranger = new CFunctionCommand([] {}, &destroyed);
    serializer.RemoveTimer(stranger, true);
    EXPECT_EQ(nullptr, stranger);
    EXPECT_EQ(2, destroyed.load());
}

TEST_F(TimerSerializerTest, RemovingWithoutDestroyTakesTheFirstRecordOnly)
{
    CCountingCommand command;
    CCountingCommand other;
    serializer.AddTimer(10, &command);
    serializer.AddTimer(10, &command);
    serializer.AddTimer(30, &other);
    ICommand* pointer = &command;
    // Without destroy only the first of the two records goes; the other still runs once per tick.
    serializer.RemoveTimer(pointer, false);
    provider.Tick();
    EXPECT_EQ(1, command.GetCount());
    // The second removal takes the remaining record; removing other then leaves no records and the
    // serializer unregisters.
    serializer.RemoveTimer(pointer, false);
    ICommand* otherPointer = &other;
    serializer.RemoveTimer(otherPointer, false);
    EXPECT_FALSE(provider.IsRegistered(Self()));
}

TEST_F(TimerSerializerTest, ACommandRemovingItselfDuringATickEndsTheTickSafely)
{
    int runs = 0;
    ICommand* self = nullptr;
    // The command removes itself while the serializer is running its records; self is set
    // afterwards because the lambda reads it by reference when it runs.
    CFunctionCommand command([&] {
        ++runs;
        serializer.RemoveTimer(self, false);
    });
    self = &command;
    CCountingCommand later;
    serializer.AddTimer(10, &command);
    serializer.AddTimer(10, &later);
    // The command runs once and is gone from then on; later must still be run by some tick,
    // whether the same one or the next.
    provider.Tick();
    EXPECT_EQ(1, runs);
    provider.Tick();
    EXPECT_EQ(1, runs);
    EXPECT_GE(later.GetCount(), 1);
    ICommand* laterPointer = &later;
    serializer.RemoveTimer(laterPointer, false);
}

TEST_F(TimerSerializerTest, NullCommandIsIgnored)
{
    // A null command makes no record, so nothing registers and the tick that follows runs nothing.
    serializer.AddTimer(10, nullptr);
    EXPECT_FALSE(provider.IsRegistered(Self()));
    provider.Tick();
}

} // namespace
