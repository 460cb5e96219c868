/*
 * Thin wrappers over the CF run loop; each converts milliseconds to the seconds that CF takes.
 */
#include "Platform/Headless/HeadlessDriver.h"

namespace Platform::Headless {

void UseVirtualClock(bool useVirtualClock)
{
    CFRunLoopUseVirtualClock(useVirtualClock);
}

void AdvanceClock(double ms)
{
    CFRunLoopAdvanceVirtualClock(ms * 0.001);
}

bool RunLoopOnce(CFStringRef mode)
{
    return CFRunLoopRunInMode(mode, 0, false) == kCFRunLoopRunHandledSource;
}

int RunUntilIdle(CFStringRef mode)
{
    int turns = 0;
    // The cap of 10000 ends the loop even if every turn keeps finding work.
    while (turns < 10000 && RunLoopOnce(mode))
        ++turns;
    return turns;
}

void RunFor(double ms, CFStringRef mode)
{
    CFRunLoopRunInMode(mode, ms * 0.001, false);
}

} // namespace Platform::Headless
