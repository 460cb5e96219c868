/*
 * Exercises the event providers that keep a list of listener pointers and call each one on Notify,
 * with and without an argument. A parameterised table scripts four recording listeners on one
 * provider, notifies it one or more times and compares the shared log. The table pins down what
 * happens when listeners add, detach or re-notify during a walk. Further tests cover removal with
 * and without deletion, and listeners or helpers destroyed mid-walk. Others cover relays that
 * forward one provider's notification to another, capture and enabled states that notify only on
 * real changes, and scoped registration through CCallbackHelper.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/CCapture.h"
#include "Tavro/Core/CEnable.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TConstCommand.h"
#include "Tavro/CoreUtilities/CCallbackHelper.h"

using Tavro::Core::CCapture;
using Tavro::Core::CEnable;
using Tavro::Core::CEventProvider;
using Tavro::Core::ICommand;
using Tavro::Core::INotify;
using Tavro::Core::TArgEventProvider;
using Tavro::Core::TIArgCommand;
using Tavro::Core::TIArgNotify;
using Tavro::CoreUtilities::CCallbackHelper;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::TRecordingArgListener;

namespace {

// ---------------------------------------------------------------------------------------
// The notification walk, as a table: each case wires listeners A, B, C, D on one provider,
// notifies it a number of times and compares the call order.

struct CWalkWorld
{
    // Every listener writes its name into this one log, so the joined log shows the order across
    // listeners and across nested walks.
    CEventLog log;
    CEventProvider provider;
    CRecordingListener a{"A", &log};
    CRecordingListener b{"B", &log};
    CRecordingListener c{"C", &log};
    CRecordingListener d{"D", &log};

    // Runs an action only on the listener's first call.
    static std::function<void()> Once(std::function<void()> action)
    {
        // The flag lives in a shared_ptr so every copy of the returned function shares it, and the
        // action runs only on the first call through any copy.
        auto done = std::make_shared<bool>(false);
        return [done, action]() {
            if (!*done)
            {
                *done = true;
                action();
            }
        };
    }
};

// One table row: setUp wires the listeners and their actions on a fresh world, the provider is
// then notified notifications times, and expected is the log joined with spaces, with | closing
// each walk.
struct CWalkCase
{
    const char* name;
    std::function<void(CWalkWorld&)> setUp;
    int notifications;
    const char* expected;
};

class EventWalkTest : public ::testing::TestWithParam<CWalkCase>
{
};

TEST_P(EventWalkTest, CallsListenersInTheDocumentedOrder)
{
    const CWalkCase& walk = GetParam();
    CWalkWorld world;
    walk.setUp(world);
    // The | after each Notify separates the walks, so a listener that runs one walk too early or
    // too late shows up on the wrong side of a bar.
    for (int i = 0; i < walk.notifications; ++i)
    {
        world.provider.Notify();
        world.log.Add("|");
    }
    EXPECT_EQ(walk.expected, world.log.Joined());
}

const CWalkCase kWalkCases[] = {
    {"InsertionOrder",
     [](CWalkWorld& w) {
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     1, "A B C |"},
    {"SameListenerTwiceRunsTwice",
     [](CWalkWorld& w) {
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         // AttachListener adds another entry just like AddListener, and a duplicate entry is
         // called at each of its positions.
         w.provider.AttachListener(&w.a);
     },
     1, "A B A |"},
    {"ListenerAddedDuringWalkRunsInTheSameWalk",
     [](CWalkWorld& w) {
         // D is appended while A runs and still runs later in that same walk; Once keeps the
         // second walk from appending another D.
         w.a.SetAction(CWalkWorld::Once([&w] { w.provider.AddListener(&w.d); }));
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
     },
     2, "A B D | A B D |"},
    {"LastListenerAddsOneMore",
     [](CWalkWorld& w) {
         // B is the last entry when it appends D, yet D still runs in that walk: an entry added
         // while the walk is on its final element is not missed.
         w.b.SetAction(CWalkWorld::Once([&w] { w.provider.AddListener(&w.d); }));
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
     },
     1, "A B D |"},
    {"DetachedLaterListenerDoesNotRun",
     [](CWalkWorld& w) {
         // A removes C before the walk reaches it, so C never runs in either walk.
         w.a.SetAction([&w] { w.provider.DetachListener(&w.c); });
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     2, "A B | A B |"},
    {"DetachedEarlierListenerStopsFromTheNextWalk",
     [](CWalkWorld& w) {
         // A has already run when C removes it, so the removal only shows from the second walk on.
         w.c.SetAction([&w] { w.provider.DetachListener(&w.a); });
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     2, "A B C | B C |"},
    {"SelfDetachContinuesWithTheNext",
     [](CWalkWorld& w) {
         // Removing the running listener must not make the walk skip C, the entry after it.
         w.b.SetAction([&w] { w.provider.DetachListener(&w.b); });
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     2, "A B C | A C |"},
    {"LastListenerDetachesItself",
     [](CWalkWorld& w) {
         w.c.SetAction([&w] { w.provider.DetachListener(&w.c); });
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.c);
     },
     2, "A C | A |"},
    {"DetachAndReAddMovesTheListenerToTheEnd",
     [](CWalkWorld& w) {
         // Within one call B is removed from the middle and appended at the end, so even the first
         // walk runs it after C instead of at its old place.
         w.a.SetAction(CWalkWorld::Once([&w] {
             w.provider.DetachListener(&w.b);
             w.provider.AddListener(&w.b);
         }));
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     2, "A C B | A C B |"},
    {"DetachRemovesEveryEntryOfTheListener",
     [](CWalkWorld& w) {
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.a);
         // DetachListener drops both entries of A, not only the first.
         w.provider.DetachListener(&w.a);
     },
     1, "B |"},
    {"NestedNotifySkipsTheRunningListener",
     [](CWalkWorld& w) {
         // B's nested Notify walks A, skips B because it is still running, and runs C; the outer
         // walk then resumes at C, so A and C each appear twice.
         w.b.SetAction(CWalkWorld::Once([&w] { w.provider.Notify(); }));
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     1, "A B A C C |"},
    {"ListenerNotifyingItsProviderEveryTimeIsNotReEntered",
     [](CWalkWorld& w) {
         // A re-notifies on every call, but the inner walk skips the busy A, which ends the
         // recursion after one level: outer A, inner B, outer B.
         w.a.SetAction([&w] { w.provider.Notify(); });
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
     },
     1, "A B B |"},
    {"InnerWalkDetachesTheBusyOuterListener",
     [](CWalkWorld& w) {
         // Inside B's nested walk, C removes B while B is still running in the outer walk; the
         // outer walk resumes at C, whose Once stops it acting again, and the second walk runs
         // only A and C.
         w.b.SetAction(CWalkWorld::Once([&w] { w.provider.Notify(); }));
         w.c.SetAction(CWalkWorld::Once([&w] { w.provider.DetachListener(&w.b); }));
         w.provider.AddListener(&w.a);
         w.provider.AddListener(&w.b);
         w.provider.AddListener(&w.c);
     },
     2, "A B A C C | A C |"},
    {"EmptyProviderNotifiesNothing", [](CWalkWorld&) {}, 2, "| |"},
};

// The name generator uses each row's name as the test suffix, so names must stay unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Walks, EventWalkTest, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<CWalkCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Removal and ownership.

TEST(EventProviderTest, RemoveListenerWithNullDoesNothingEvenWithDestroy)
{
    CEventProvider provider;
    CRecordingListener a("A");
    provider.AddListener(&a);
    ICommand* none = nullptr;
    // A null pointer with destroy set changes nothing: the pointer stays null and A is still
    // registered and called once.
    provider.RemoveListener(none, true);
    EXPECT_EQ(nullptr, none);
    provider.Notify();
    EXPECT_EQ(1, a.GetCount());
}

TEST(EventProviderTest, RemoveListenerWithDestroyDeletesAndClearsThePointer)
{
    // Counts destructor runs through a pointer into the test's frame, so the test can check for
    // exactly one deletion.
    struct CTracked : public CRecordingListener
    {
        explicit CTracked(int* destroyed) : m_destroyed(destroyed) {}
        ~CTracked() override { ++*m_destroyed; }
        int* m_destroyed;
    };
    int destroyed = 0;
    CEventProvider provider;
    CRecordingListener other("B");
    ICommand* listener = new CTracked(&destroyed);
    provider.AddListener(listener);
    provider.AddListener(&other);
    // The tracked listener is registered twice around B; removal with destroy must drop both
    // entries yet delete the object only once.
    provider.AddListener(listener);

    provider.RemoveListener(listener, true);
    EXPECT_EQ(nullptr, listener);
    EXPECT_EQ(1, destroyed);
    provider.Notify();
    EXPECT_EQ(1, other.GetCount());

    // A listener that was never added is still deleted and its pointer cleared.
    ICommand* stranger = new CTracked(&destroyed);
    provider.RemoveListener(stranger, true);
    EXPECT_EQ(nullptr, stranger);
    EXPECT_EQ(2, destroyed);
}

TEST(EventProviderTest, RemoveListenerWithoutDestroyKeepsTheListener)
{
    CEventProvider provider;
    CRecordingListener a("A");
    ICommand* listener = &a;
    provider.AddListener(listener);
    // Without destroy the caller's pointer is left as it was and the object stays alive, only
    // unregistered.
    provider.RemoveListener(listener, false);
    EXPECT_EQ(&a, listener);
    provider.Notify();
    EXPECT_EQ(0, a.GetCount());
}

TEST(EventProviderTest, ListenerMayDestroyItselfWhileRunning)
{
    CEventLog log;
    CEventProvider provider;
    auto* self = new CRecordingListener("A", &log);
    ICommand* selfPointer = self;
    CRecordingListener b("B", &log);
    // The listener's own object is gone once RemoveListener returns; the walk must not
    // touch it any more.
    self->SetAction([&] { provider.RemoveListener(selfPointer, true); });
    provider.AddListener(self);
    provider.AddListener(&b);
    provider.Notify();
    provider.Notify();
    // Only A's first run is logged; the second walk runs B alone, so A's entry was gone before its
    // object was deleted.
    EXPECT_EQ("A B B", log.Joined());
    EXPECT_EQ(nullptr, selfPointer);
}

TEST(EventProviderTest, DestructionNeitherRunsNorDeletesListeners)
{
    // A lives on the stack and outlives the provider, so the provider must leave it alive; the
    // zero count shows destruction did not call it either.
    CRecordingListener a("A");
    {
        CEventProvider provider;
        provider.AddListener(&a);
        provider.AddListener(&a);
    }
    EXPECT_EQ(0, a.GetCount());
}

TEST(EventProviderTest, ConstCommandOverINotifyChainsProviders)
{
    CEventLog log;
    CEventProvider first;
    CEventProvider second;
    CRecordingListener a("A", &log);
    CRecordingListener b("B", &log);
    const INotify& target = second;
    // The relay binds second as a const INotify together with its Notify member, so calling the
    // relay from first runs second's own walk and logs B right after A.
    Tavro::Core::TConstCommand<INotify> relay(&target, &INotify::Notify);
    first.AddListener(&a);
    first.AddListener(&relay);
    second.AddListener(&b);
    first.Notify();
    EXPECT_EQ("A B", log.Joined());
}

// ---------------------------------------------------------------------------------------
// The provider with an argument follows the same rules.

TEST(ArgEventProviderTest, PassesTheArgumentToEveryListenerInOrder)
{
    CEventLog log;
    TArgEventProvider<int> provider;
    TRecordingArgListener<int> a("A", &log);
    TRecordingArgListener<int> b("B", &log);
    provider.AddListener(&a);
    provider.AttachListener(&b);
    provider.AddListener(&a);
    // Each entry gets the argument of the current call, so A's two entries record every value
    // twice.
    provider.Notify(7);
    provider.Notify(-3);
    EXPECT_EQ("A B A A B A", log.Joined());
    EXPECT_EQ((std::vector<int>{7, 7, -3, -3}), a.GetArguments());
    EXPECT_EQ((std::vector<int>{7, -3}), b.GetArguments());
}

TEST(ArgEventProviderTest, WalkSurvivesChangesAndSkipsTheBusyListener)
{
    CEventLog log;
    // With a reference argument the listeners are declared with std::string as their second type,
    // and their recorded values are compared after the temporaries passed to Notify are gone.
    TArgEventProvider<const std::string&> provider;
    TRecordingArgListener<const std::string&, std::string> a("A", &log);
    TRecordingArgListener<const std::string&, std::string> b("B", &log);
    TRecordingArgListener<const std::string&, std::string> c("C", &log);
    // B re-notifies with another argument once, then leaves; C detaches nothing.
    b.SetAction([&](const std::string& text) {
        if (text == "outer")
        {
            provider.Notify("inner");
            provider.DetachListener(&b);
        }
    });
    provider.AddListener(&a);
    provider.AddListener(&b);
    provider.AddListener(&c);
    // Outer A and B get outer; B nests A with inner, skips itself, runs C with inner, then
    // detaches; the outer walk resumes at C with outer, so C saw inner first.
    provider.Notify("outer");
    EXPECT_EQ("A B A C C", log.Joined());
    EXPECT_EQ((std::vector<std::string>{"inner", "outer"}), c.GetArguments());

    log.Clear();
    provider.Notify("again");
    EXPECT_EQ("A C", log.Joined());
}

TEST(ArgEventProviderTest, RemoveListenerFollowsTheProviderContract)
{
    TArgEventProvider<int> provider;
    TIArgCommand<int>* none = nullptr;
    provider.RemoveListener(none, true);
    EXPECT_EQ(nullptr, none);

    TIArgCommand<int>* listener = new TRecordingArgListener<int>("A");
    provider.AddListener(listener);
    provider.AddListener(listener);
    provider.RemoveListener(listener, true);
    EXPECT_EQ(nullptr, listener);
    provider.Notify(1); // nothing left to call; ASan reports a call into the deleted one
}

TEST(ArgEventProviderTest, ConstArgCommandOverTIArgNotifyRefiresTheArgument)
{
    TArgEventProvider<int> inner;
    TArgEventProvider<int> outer;
    TRecordingArgListener<int> b("B");
    const TIArgNotify<int>& target = outer;
    // The relay forwards the argument it receives to outer's Notify, so 42 reaches B unchanged.
    Tavro::Core::TConstArgCommand<TIArgNotify<int>, int> relay(&target, &TIArgNotify<int>::Notify);
    inner.AddListener(&relay);
    outer.AddListener(&b);
    inner.Notify(42);
    EXPECT_EQ((std::vector<int>{42}), b.GetArguments());
}

// ---------------------------------------------------------------------------------------
// Capture and enabled state.

TEST(CaptureTest, BeginAndEndEventsAlternateAndListenersSeeTheNewState)
{
    CCapture capture;
    std::vector<bool> seenAtBegin;
    std::vector<bool> seenAtEnd;
    CRecordingListener begin("begin");
    CRecordingListener end("end");
    begin.SetAction([&] { seenAtBegin.push_back(capture.IsCaptured()); });
    end.SetAction([&] { seenAtEnd.push_back(capture.IsCaptured()); });
    capture.GetCaptureBeginEvent().AddListener(&begin);
    capture.GetCaptureEndEvent().AddListener(&end);

    EXPECT_FALSE(capture.IsCaptured());
    // Ending without a prior begin neither changes the state nor fires the end event.
    capture.EndCapture(); // end without begin
    EXPECT_EQ(0, end.GetCount());

    capture.BeginCapture();
    // A second begin while already captured fires no second begin event.
    capture.BeginCapture(); // already captured
    EXPECT_TRUE(capture.IsCaptured());
    EXPECT_EQ(1, begin.GetCount());

    capture.EndCapture();
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    EXPECT_EQ(1, end.GetCount());

    // The state has flipped before listeners run: begin listeners read true and end listeners read
    // false.
    EXPECT_EQ(std::vector<bool>{true}, seenAtBegin);
    EXPECT_EQ(std::vector<bool>{false}, seenAtEnd);
}

TEST(CaptureTest, BeginAndEndEventsAreDistinctProviders)
{
    CCapture capture;
    CRecordingListener listener("L");
    capture.GetCaptureBeginEvent().AddListener(&listener);
    capture.BeginCapture();
    capture.EndCapture();
    // Only the begin event reached the listener, so EndCapture fires a separate provider.
    EXPECT_EQ(1, listener.GetCount());
}

TEST(EnableTest, StartsEnabledAndNotifiesOnlyOnARealChange)
{
    CEnable enable;
    std::vector<bool> seen;
    CRecordingListener listener("L");
    listener.SetAction([&] { seen.push_back(enable.IsEnabled()); });
    enable.GetEnabledChangedEvent().AddListener(&listener);

    EXPECT_TRUE(enable.IsEnabled());
    // Setting the current value fires nothing; each real change fires once, and listeners read the
    // new value, giving false and then true.
    enable.SetEnabled(true);
    enable.SetEnabled(false);
    enable.SetEnabled(false);
    enable.SetEnabled(true);
    EXPECT_EQ((std::vector<bool>{false, true}), seen);
}

// ---------------------------------------------------------------------------------------
// Scoped registration.

TEST(CallbackHelperTest, RegistrationLastsAsLongAsTheHelper)
{
    CEventProvider provider;
    CRecordingListener listener("L");
    {
        // The helper registers on construction and unregisters on destruction, so the Notify after
        // the scope leaves the count at 1.
        CCallbackHelper helper(&provider, &listener);
        provider.Notify();
        EXPECT_EQ(1, listener.GetCount());
    }
    provider.Notify();
    EXPECT_EQ(1, listener.GetCount());
}

TEST(CallbackHelperTest, HelperDestroyedDuringANotificationStopsTheListenerAtOnce)
{
    CEventLog log;
    CEventProvider provider;
    CRecordingListener a("A", &log);
    CRecordingListener b("B", &log);
    provider.AddListener(&a);
    auto* helper = new CCallbackHelper(&provider, &b);
    a.SetAction([&] {
        // Deleting the helper while A runs removes B before the walk reaches it, so B never runs.
        delete helper;
        helper = nullptr;
    });
    provider.Notify();
    EXPECT_EQ("A", log.Joined());
}

TEST(CallbackHelperTest, NullProviderRegistersNothing)
{
    CRecordingListener listener("L");
    // With a null provider there is nothing to register with; constructing and destroying the
    // helper must not touch the listener.
    CCallbackHelper helper(nullptr, &listener);
    EXPECT_EQ(0, listener.GetCount());
}

} // namespace

namespace {

TEST(EventProviderTest, ListenerThatDestroysTheProviderEndsEveryWalk)
{
    // A window's close button may delete the window that owns the provider it listens to.
    CEventLog log;
    auto* provider = new CEventProvider;
    CRecordingListener a("A", &log);
    CRecordingListener b("B", &log);
    CRecordingListener c("C", &log);
    a.SetAction([&] { provider->Notify(); }); // nested: the inner walk runs B first
    b.SetAction([&] {
        delete provider;
        provider = nullptr;
    });
    provider->AddListener(&a);
    provider->AddListener(&b);
    provider->AddListener(&c);
    // The outer walk runs A, whose nested walk skips the busy A and runs B, which deletes the
    // provider; neither walk may continue, so C never runs.
    provider->Notify();
    EXPECT_EQ("A B", log.Joined());
}

} // namespace
