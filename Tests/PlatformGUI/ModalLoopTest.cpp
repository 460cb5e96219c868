// The application's modal loops, driven by a scripted modal handler on the virtual clock.
#include "Common/Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Headless;

using Platform::Foundation::Sel;

// What the scripted user does: on the given turn of the loop at the given depth, one action.
struct Step
{
    // Indexes Script::turns, which holds four counters, so a depth must stay below 4; 1 is the
    // outermost modal loop and 2 a loop nested inside it.
    int depth;
    // Counted from 1 separately at each depth; RunScript increments before matching, so turn 3
    // means the third call of the handler at that depth.
    int turn;
    const char* action; // "stop", "code", "abort", "nest"
};

// Passed to RunScript as the handler's context; the turn counters persist across calls, and the
// log collects what nested loops returned.
struct Script
{
    std::vector<Step> steps;
    std::vector<int> turns = std::vector<int>(4, 0);
    std::vector<std::string> log;
};

// Each call counts one turn at this depth and advances the virtual clock by 10 ms (so 50 turns are
// half a second), then performs every step matching this depth and turn, in script order.
void RunScript(id application, int depth, void* context)
{
    auto* script = static_cast<Script*>(context);
    const int turn = ++script->turns[static_cast<size_t>(depth)];
    AdvanceClock(10);
    for (const Step& step : script->steps)
    {
        if (step.depth != depth || step.turn != turn)
            continue;
        const std::string action = step.action;
        if (action == "nest")
        {
            // Runs the inner loop inside this handler call; the handler is re-entered at depth + 1
            // until that loop ends, and only then does this turn go on.
            const NSInteger code = Send<NSInteger, id>(application, Sel("runModalForWindow:"), nil);
            script->log.push_back("inner ended " + std::to_string(code));
        }
        else if (action == "stop")
            Send<void>(application, Sel("stopModal"));
        else if (action == "code")
            Send<void, NSInteger>(application, Sel("stopModalWithCode:"), 7);
        else if (action == "abort")
            Send<void>(application, Sel("abortModal"));
    }
}

class ModalLoops : public ::testing::Test
{
protected:
    // Every turn advances only virtual time, so half-second loops and the 60 s limit cost no real
    // time.
    void SetUp() override { UseVirtualClock(true); }
    void TearDown() override
    {
        // The handler points at a Script on the finished test's stack; clearing it keeps later
        // loops from calling into it.
        SetModalHandler(nullptr, nullptr);
        UseVirtualClock(false);
    }
};

TEST_F(ModalLoops, EndedByTheScriptedHandler)
{
    ASSERT_EQ(YES, NSApplicationLoad());
    // The second call also answers YES, and NSApp stays the same object.
    ASSERT_EQ(YES, NSApplicationLoad()); // once is enough; the object stays
    id application = NSApp;
    ASSERT_NE(nullptr, application);
    EXPECT_EQ(application, Send<id>(objc_getClass("NSApplication"), Sel("sharedApplication")));

    // In the nested case, outer turn 1 starts an inner loop, inner turn 2 ends it with 7 (logged),
    // and outer turn 2 then stops the outer loop.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        NSInteger code;
        std::vector<std::string> log;
    } cases[] = {
        {"stopModal on the third turn", {{1, 3, "stop"}}, NSModalResponseStop, {}},
        {"stopModalWithCode:", {{1, 1, "code"}}, 7, {}},
        {"abortModal", {{1, 2, "abort"}}, NSModalResponseAbort, {}},
        {"a nested loop ends first",
         {{1, 1, "nest"}, {2, 2, "code"}, {1, 2, "stop"}},
         NSModalResponseStop,
         {"inner ended 7"}},
    };
    for (const auto& c : cases)
    {
        Script script;
        script.steps = c.steps;
        SetModalHandler(&RunScript, &script);
        // The window passed is the application itself; the scripted handler never looks at the
        // window.
        EXPECT_EQ(c.code, (Send<NSInteger, id>(application, Sel("runModalForWindow:"), application))) << c.name;
        EXPECT_EQ(c.log, script.log) << c.name;
    }
    // No modal loop: stopping does nothing, and the next loop still runs until stopped.
    Send<void>(application, Sel("stopModal"));
    EXPECT_EQ(nullptr, Send<id>(application, Sel("modalWindow")));
}

TEST_F(ModalLoops, DefaultModeTimersWaitForTheModalLoop)
{
    NSApplicationLoad();
    int ticks = 0;
    // The info pointer is the tick counter that the callback increments.
    CFRunLoopTimerContext context = {0, &ticks, nullptr, nullptr, nullptr};
    // First fire 0.05 s from now, then every 0.05 s.
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(
        nullptr, CFAbsoluteTimeGetCurrent() + 0.05, 0.05, 0, 0,
        [](CFRunLoopTimerRef, void* info) { ++*static_cast<int*>(info); }, &context);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    Script script;
    script.steps = {{1, 50, "stop"}}; // half a second of modal loop
    SetModalHandler(&RunScript, &script);
    // The timer is in the default mode only, so it stays pending through all 50 turns although
    // about ten firings fall due.
    Send<NSInteger, id>(NSApp, Sel("runModalForWindow:"), nil);
    EXPECT_EQ(0, ticks);
    // The overdue firings collapse into one rather than catching up one by one.
    RunFor(1); // the late timer fires once
    EXPECT_EQ(1, ticks);
    RunFor(100);
    // After the late firing the timer keeps its 50 ms interval, so 100 more ms add two ticks: 1 +
    // 2 = 3.
    EXPECT_EQ(3, ticks);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRelease(timer);
}

TEST_F(ModalLoops, ALoopNothingStopsFailsAfterSixtySecondsOfVirtualTime)
{
    NSApplicationLoad();
    // No handler is set, so nothing stops the loop; the death test runs it in a child process and
    // matches the driver's message.
    EXPECT_DEATH((Send<NSInteger, id>(NSApp, Sel("runModalForWindow:"), nil)), "modal loop ran for 60 s");
}

TEST(ApplicationLoading, ScopedPoolsLoadTheApplication)
{
    // Foundation's ApplicationLoad goes through the hook this library installed.
    Tavro::GUI::CScopedAutoreleasePool pool;
    // Constructing the pool alone has already created the application object.
    EXPECT_NE(nullptr, NSApp);
    EXPECT_TRUE(Platform::Foundation::ApplicationLoad());
}

} // namespace
