// Run loops on the virtual clock: timers, modes and queued performs; threads as objects; and
// the notification centre.
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::Foundation::Sel;

// Every test here runs on the virtual clock, from 0. Times are binary fractions, so that
// sums of periods compare exactly.
class VirtualClock : public ::testing::Test
{
protected:
    // The virtual clock is switched off again in TearDown so that tests outside this fixture run
    // on real time.
    void SetUp() override { CFRunLoopUseVirtualClock(true); }
    void TearDown() override { CFRunLoopUseVirtualClock(false); }
};

struct TimerLog
{
    std::vector<double> fired;
    CFStringRef removeFromMode = nullptr; // set: the callout removes its own timer
};

void RecordFire(CFRunLoopTimerRef timer, void* info)
{
    auto* log = static_cast<TimerLog*>(info);
    // The time is read inside the callout, so under the virtual clock it is the time the loop
    // reached when it fired the timer: 0.125 for a first fire date of 0.125.
    log->fired.push_back(CFAbsoluteTimeGetCurrent());
    if (log->removeFromMode != nullptr)
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, log->removeFromMode);
}

CFRunLoopTimerRef MakeTimer(double fireDate, double interval, TimerLog& log)
{
    // The context is version 0, with info pointing at log and no retain or release callbacks, so
    // log must outlive the timer for as long as it can fire.
    CFRunLoopTimerContext context = {0, &log, nullptr, nullptr, nullptr};
    // Flags and order are 0; fireDate is an absolute time on the virtual clock, and interval is
    // the period that FireOnTheirCadence probes.
    return CFRunLoopTimerCreate(nullptr, fireDate, interval, 0, 0, &RecordFire, &context);
}

void RunDefault(double seconds)
{
    // returnAfterSourceHandled is false, so the loop runs for the whole span rather than returning
    // after the first source.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false);
}

using RunLoopTimers = VirtualClock;

TEST_F(RunLoopTimers, FireOnTheirCadence)
{
    // A repeating timer with period 0.125 run for 0.4375 fires at 0.125, 0.25 and 0.375, and 0.5
    // lies past the end; an interval that is zero, negative, infinite or not a number gives a
    // single fire, and a run of 0.0625 ends before the first fire date.
    const struct
    {
        const char* name;
        double interval;
        double runFor;
        std::vector<double> fired;
    } cases[] = {
        {"repeating", 0.125, 0.4375, {0.125, 0.25, 0.375}},
        {"zero interval is one-shot", 0.0, 0.4375, {0.125}},
        {"negative interval is one-shot", -1.0, 0.4375, {0.125}},
        {"infinite interval is one-shot", INFINITY, 0.4375, {0.125}},
        {"not-a-number interval is one-shot", NAN, 0.4375, {0.125}},
        {"nothing before the first fire date", 0.125, 0.0625, {}},
    };
    for (const auto& c : cases)
    {
        // The virtual clock is switched on again for each case, which restarts it from 0 as each
        // case's expected times assume.
        CFRunLoopUseVirtualClock(true);
        TimerLog log;
        CFRunLoopTimerRef timer = MakeTimer(0.125, c.interval, log);
        CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
        // A second add in the same mode must not register the timer twice; in the repeating case a
        // duplicate would show each time twice.
        CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode); // still one
        RunDefault(c.runFor);
        EXPECT_EQ(c.fired, log.fired) << c.name;
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
        CFRelease(timer);
    }
}

TEST_F(RunLoopTimers, ALateTimerFiresOnceAndKeepsItsCadence)
{
    TimerLog log;
    CFRunLoopTimerRef timer = MakeTimer(0.125, 0.125, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRunLoopAdvanceVirtualClock(0.4375); // three fire dates pass without the loop running
    // One pass at 0.4375 fires once, not three times, and the next fire date stays on the original
    // grid: 0.5, not 0.4375 + 0.125 = 0.5625.
    RunDefault(0);
    EXPECT_EQ((std::vector<double>{0.4375}), log.fired);
    EXPECT_EQ(0.5, CFRunLoopTimerGetNextFireDate(timer));
    // Running from 0.4375 to 0.5625 reaches the fire date 0.5 only.
    RunDefault(0.125);
    EXPECT_EQ((std::vector<double>{0.4375, 0.5}), log.fired);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRelease(timer);
}

TEST_F(RunLoopTimers, RemovedFromItsOwnCalloutAndReleasedWhileAdded)
{
    TimerLog log;
    log.removeFromMode = kCFRunLoopDefaultMode;
    CFRunLoopTimerRef timer = MakeTimer(0.125, 0.125, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRelease(timer); // the run loop keeps it until it is removed, in its own callout
    // With a period of 0.125, half a second would give four fires; the single entry shows that the
    // removal in the callout stopped the timer and the loop carried on.
    RunDefault(0.5);
    EXPECT_EQ((std::vector<double>{0.125}), log.fired);
}

TEST_F(RunLoopTimers, ReplacingATimerStartsItsPeriodAgain)
{
    // As a timer provider restarts a command: remove the timer, make a new one a period on.
    TimerLog log;
    CFRunLoopTimerRef first = MakeTimer(0.125, 0.125, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), first, kCFRunLoopDefaultMode);
    // This runs to 0.0625, halfway to the first timer's fire date, so that timer never fires.
    RunDefault(0.0625);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), first, kCFRunLoopDefaultMode);
    EXPECT_FALSE(CFRunLoopTimerIsValid(first));
    CFRelease(first);
    // The new timer starts at 0.0625 + 0.0625 = 0.125 with period 0.0625; running 0.125 more ends
    // at 0.1875, giving the two fires expected below, both in the shared log.
    CFRunLoopTimerRef second = MakeTimer(CFAbsoluteTimeGetCurrent() + 0.0625, 0.0625, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), second, kCFRunLoopDefaultMode);
    RunDefault(0.125);
    EXPECT_EQ((std::vector<double>{0.125, 0.1875}), log.fired);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), second, kCFRunLoopDefaultMode);
    CFRelease(second);
}

TEST_F(RunLoopTimers, NullArgumentsDoNothing)
{
    TimerLog log;
    CFRunLoopTimerRef timer = MakeTimer(0.125, 0.125, log);
    CFRunLoopAddTimer(nullptr, timer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), nullptr, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, nullptr);
    CFRunLoopRemoveTimer(nullptr, timer, kCFRunLoopDefaultMode);
    CFRunLoopStop(nullptr);
    CFRunLoopWakeUp(nullptr);
    // With a null mode the run reports kCFRunLoopRunFinished at once, and a perform with a null
    // function is refused with false.
    EXPECT_EQ(kCFRunLoopRunFinished, CFRunLoopRunInMode(nullptr, 1, false));
    EXPECT_FALSE(CFRunLoopPerformFunction(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode, nullptr, nullptr, nullptr));
    RunDefault(0.5);
    // The timer was never added anywhere, so half a second passes without a fire.
    EXPECT_TRUE(log.fired.empty());
    CFRelease(timer);
}

TEST_F(RunLoopTimers, TheBeforeWaitingHookRunsBeforeEachSleep)
{
    // Sleeps: to the timer at 0.125, then to the end of the run at 0.25; a single turn never
    // sleeps.
    TimerLog log;
    CFRunLoopTimerRef timer = MakeTimer(0.125, 0, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    int sleeps = 0;
    CFRunLoopSetBeforeWaitingHook(
        CFRunLoopGetCurrent(), [](void* info) { ++*static_cast<int*>(info); }, &sleeps);
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
    EXPECT_EQ(0, sleeps);
    RunDefault(0.25);
    EXPECT_EQ(2, sleeps);
    EXPECT_EQ((std::vector<double>{0.125}), log.fired);
    // With the hook cleared, the next run still sleeps until its end, since the one-shot timer has
    // already fired, but nothing is counted.
    CFRunLoopSetBeforeWaitingHook(CFRunLoopGetCurrent(), nullptr, nullptr);
    RunDefault(0.25);
    EXPECT_EQ(2, sleeps);
    CFRelease(timer);
}

using RunLoopModes = VirtualClock;

// Inside a default-mode callout, a modal loop runs for a second: the default-mode timer waits,
// a common-mode perform runs in it, and the timer fires (once, late) when the modal loop ends.
struct ModalScenario
{
    TimerLog defaultTimer;
    std::vector<std::string> events;
};

TEST_F(RunLoopModes, DefaultModeTimersPauseInAModalLoop)
{
    static ModalScenario scenario;
    scenario = ModalScenario();
    CFRunLoopTimerRef periodic = MakeTimer(0.0625, 0.0625, scenario.defaultTimer);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), periodic, kCFRunLoopDefaultMode);

    CFRunLoopTimerContext context = {0, &scenario, nullptr, nullptr, nullptr};
    // The lambda captures nothing, so it converts to the timer's callout function pointer; the
    // scenario comes in through info.
    auto openModal = [](CFRunLoopTimerRef, void* info) {
        auto* s = static_cast<ModalScenario*>(info);
        s->events.push_back("modal begins");
        // The perform is queued for the common modes; the expected order shows it running inside
        // the nested modal-panel loop, before that loop ends.
        CFRunLoopPerformFunction(
            CFRunLoopGetCurrent(), kCFRunLoopCommonModes,
            [](void* i) { static_cast<ModalScenario*>(i)->events.push_back("perform"); }, nullptr, s);
        // The nested run takes a full second of virtual time, from 0.15625 to 1.15625, during
        // which the default-mode timer is not served.
        CFRunLoopRunInMode(kCFRunLoopModalPanelMode, 1.0, false);
        s->events.push_back("modal ends");
    };
    // This timer fires once, at 0.15625, between the periodic ticks at 0.125 and 0.1875.
    CFRunLoopTimerRef modal = CFRunLoopTimerCreate(nullptr, 0.15625, 0, 0, 0, openModal, &context);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), modal, kCFRunLoopDefaultMode);

    // The run ends at 1.25; after the late tick at 1.15625 the next is 1.1875, nineteen periods of
    // 0.0625 from 0, not 1.15625 + 0.0625 = 1.21875, so the cadence is kept from the original
    // schedule.
    RunDefault(1.25);
    EXPECT_EQ((std::vector<std::string>{"modal begins", "perform", "modal ends"}), scenario.events);
    // Two ticks before the modal loop; none during it (0.15625 to 1.15625); one late tick as
    // it ends, then the cadence again.
    EXPECT_EQ((std::vector<double>{0.0625, 0.125, 1.15625, 1.1875, 1.25}), scenario.defaultTimer.fired);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), periodic, kCFRunLoopDefaultMode);
    CFRelease(periodic);
    CFRelease(modal);
}

TEST_F(RunLoopModes, CommonModeTimersFireInEveryMode)
{
    TimerLog log;
    CFRunLoopTimerRef timer = MakeTimer(0.125, 0.125, log);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
    // Tracking mode from 0 to 0.1875 fires at 0.125, then modal panel mode from 0.1875 to 0.3125
    // fires at 0.25.
    CFRunLoopRunInMode(kCFRunLoopEventTrackingMode, 0.1875, false);
    CFRunLoopRunInMode(kCFRunLoopModalPanelMode, 0.125, false);
    EXPECT_EQ((std::vector<double>{0.125, 0.25}), log.fired);
    // Out of the tracking mode only: it still fires in the others.
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopEventTrackingMode);
    // Tracking mode from 0.3125 to 0.4375 passes 0.375 without a fire; the default run to 0.5625
    // then fires late once at 0.4375 and on cadence at 0.5.
    CFRunLoopRunInMode(kCFRunLoopEventTrackingMode, 0.125, false);
    RunDefault(0.125);
    EXPECT_EQ((std::vector<double>{0.125, 0.25, 0.4375, 0.5}), log.fired);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
    CFRelease(timer);
}

// --- Performs and threads ---

std::vector<std::string> g_performed;

// The class is made once at run time and cached in a static: note: appends its string argument to
// g_performed, and ping appends "ping".
Class PerformTarget()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "RunLoopTest_Target", 0);
        auto note = +[](id, SEL, id text) { g_performed.push_back(Send<const char*>(text, Sel("UTF8String"))); };
        class_addMethod(c, Sel("note:"), reinterpret_cast<IMP>(note), "v@:@");
        auto ping = +[](id, SEL) { g_performed.push_back("ping"); };
        class_addMethod(c, Sel("ping"), reinterpret_cast<IMP>(ping), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id Text(const char* text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text);
}

void Perform(id target, const char* selector, id thread, id argument, BOOL wait)
{
    Send<void, SEL, id, id, BOOL>(target, Sel("performSelector:onThread:withObject:waitUntilDone:"), Sel(selector),
                                  thread, argument, wait);
}

TEST_F(RunLoopModes, PerformsOnTheSameThread)
{
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    g_performed.clear();
    id target = Send<id>(PerformTarget(), Sel("new"));
    id me = Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
    // These are two queued performs on the current thread; they do not run until the run loop
    // turns.
    Perform(target, "note:", me, Text("first"), NO);
    Perform(target, "ping", me, nil, NO);
    Perform(target, "note:", me, Text("inline"), YES); // runs now, before the queued ones
    EXPECT_EQ((std::vector<std::string>{"inline"}), g_performed);
    Perform(target, "note:", me, Text("third"), NO);
    // The queued ones wait for the run loop, in any mode, and keep their order.
    CFRunLoopRunInMode(kCFRunLoopEventTrackingMode, 0, false);
    EXPECT_EQ((std::vector<std::string>{"inline", "first", "ping", "third"}), g_performed);
    Send<void>(target, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

TEST(Threads, OneObjectPerThreadAndTheMainThread)
{
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    Class nsThread = objc_getClass("NSThread");
    id main = Send<id>(nsThread, Sel("currentThread"));
    // currentThread gives the same object on every call, and on the test's thread it is also
    // mainThread.
    EXPECT_EQ(main, Send<id>(nsThread, Sel("currentThread")));
    EXPECT_EQ(main, Send<id>(nsThread, Sel("mainThread")));
    EXPECT_EQ(YES, Send<BOOL>(nsThread, Sel("isMainThread")));
    EXPECT_EQ(YES, Send<BOOL>(main, Sel("isMainThread")));
    id runLoop = Send<id>(objc_getClass("NSRunLoop"), Sel("currentRunLoop"));
    EXPECT_EQ(runLoop, Send<id>(objc_getClass("NSRunLoop"), Sel("currentRunLoop")));
    // NSRunLoop wraps the CF run loop of the same thread, and the test's thread owns the main run
    // loop.
    EXPECT_EQ(CFRunLoopGetCurrent(), Send<CFRunLoopRef>(runLoop, Sel("getCFRunLoop")));
    EXPECT_EQ(CFRunLoopGetMain(), CFRunLoopGetCurrent());

    id workers[2] = {nil, nil};
    BOOL workerIsMain[2] = {YES, YES};
    CFRunLoopRef workerLoops[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
    {
        // Each worker is joined before the next starts, and i is captured by value so each writes
        // its own slot; the thread object is retained so it stays valid after the thread ends.
        std::thread worker([&, i] {
            id thread = Send<id>(nsThread, Sel("currentThread"));
            EXPECT_EQ(thread, Send<id>(nsThread, Sel("currentThread")));
            workers[i] = Send<id>(thread, Sel("retain"));
            workerIsMain[i] = Send<BOOL>(nsThread, Sel("isMainThread"));
            workerLoops[i] = CFRunLoopGetCurrent();
            EXPECT_EQ(main, Send<id>(nsThread, Sel("mainThread")));
        });
        worker.join();
    }
    EXPECT_NE(workers[0], workers[1]);
    EXPECT_NE(main, workers[0]);
    EXPECT_EQ(NO, workerIsMain[0]);
    EXPECT_EQ(NO, Send<BOOL>(workers[0], Sel("isMainThread")));
    EXPECT_NE(CFRunLoopGetMain(), workerLoops[0]);

    // A perform aimed at a thread that has ended is refused at once, even when it would wait.
    g_performed.clear();
    id target = Send<id>(PerformTarget(), Sel("new"));
    // Both workers have ended, so the waiting perform must return at once rather than block, and
    // neither selector runs.
    Perform(target, "ping", workers[0], nil, YES);
    Perform(target, "ping", workers[1], nil, NO);
    EXPECT_TRUE(g_performed.empty());
    // A retain count of 1 shows that the refused performs kept no reference to the target.
    EXPECT_EQ(1u, Send<NSUInteger>(target, Sel("retainCount")));
    Send<void>(target, Sel("release"));
    Send<void>(workers[0], Sel("release"));
    Send<void>(workers[1], Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

// --- Notifications ---

std::vector<std::string> g_notified;
// When set, every observer callout removes this observer from the default centre.
id g_removeDuringPost = nil;

Class ObserverClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "RunLoopTest_Observer", 0);
        // This is a pointer-sized ivar holding the label; the alignment argument is log2 of the
        // byte alignment, so 3 means 8 bytes.
        class_addIvar(c, "m_label", sizeof(void*), 3, "r*");
        // Records "label:name" for each delivery, for example "a:FrameChanged".
        auto changed = +[](id self, SEL, id notification) {
            void* label = nullptr;
            object_getInstanceVariable(self, "m_label", &label);
            g_notified.push_back(std::string(static_cast<const char*>(label)) + ":" +
                                 Send<const char*>(Send<id>(notification, Sel("name")), Sel("UTF8String")));
            if (g_removeDuringPost != nil)
                Send<void, id>(Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter")),
                               Sel("removeObserver:"), g_removeDuringPost);
        };
        class_addMethod(c, Sel("changed:"), reinterpret_cast<IMP>(changed), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id Observer(const char* label)
{
    id observer = Send<id>(ObserverClass(), Sel("new"));
    // The pointer is stored, not a copy, so the label must outlive the observer; the tests pass
    // string literals.
    object_setInstanceVariable(observer, "m_label", const_cast<char*>(label));
    return observer;
}

TEST(Notifications, ObserversFiltersAndRemovalDuringAPost)
{
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    EXPECT_EQ(center, Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter")));
    id a = Observer("a");
    id b = Observer("b");
    id c = Observer("c");
    id view = Send<id>(objc_getClass("NSObject"), Sel("new"));
    id other = Send<id>(objc_getClass("NSObject"), Sel("new"));
    auto add = [center](id observer, const char* name, id object) {
        Send<void, id, SEL, id, id>(center, Sel("addObserver:selector:name:object:"), observer, Sel("changed:"),
                                    name ? Text(name) : nil, object);
    };
    auto post = [center](const char* name, id object) {
        Send<void, id, id>(center, Sel("postNotificationName:object:"), Text(name), object);
    };
    add(a, "FrameChanged", view); // only the view's
    add(b, "FrameChanged", nil);  // anyone's
    add(c, nullptr, nil);         // every notification

    g_notified.clear();
    // Delivery follows registration order a, b, c: the view's post reaches all three, the one from
    // other reaches b and c since a filters on the view, and Closed reaches only c, which takes
    // every name.
    post("FrameChanged", view);
    post("FrameChanged", other);
    post("Closed", view);
    EXPECT_EQ((std::vector<std::string>{"a:FrameChanged", "b:FrameChanged", "c:FrameChanged", "b:FrameChanged",
                                        "c:FrameChanged", "c:Closed"}),
              g_notified);

    // a removes b while a notification is delivered: b is not called for it.
    g_notified.clear();
    g_removeDuringPost = b;
    // a runs first and removes b; c still gets the post, even though c's callout also asks to
    // remove b again.
    post("FrameChanged", view);
    g_removeDuringPost = nil;
    EXPECT_EQ((std::vector<std::string>{"a:FrameChanged", "c:FrameChanged"}), g_notified);

    // Only a's registration for FrameChanged from the view goes; b was removed earlier, so only c
    // remains for the post below.
    Send<void, id, id, id>(center, Sel("removeObserver:name:object:"), a, Text("FrameChanged"), view);
    g_notified.clear();
    post("FrameChanged", view);
    EXPECT_EQ((std::vector<std::string>{"c:FrameChanged"}), g_notified);

    for (id object : {a, b, c})
    {
        Send<void, id>(center, Sel("removeObserver:"), object);
        Send<void>(object, Sel("release"));
    }
    Send<void>(view, Sel("release"));
    Send<void>(other, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

} // namespace
