#pragma once

// What tests drive the headless application with: the run loops' clock and the run loop of
// the calling thread, and a scripted modal handler that stands in for the user of a modal
// panel. Compiled into PlatformAppKit.

#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::Headless {

// Switches the run loops to the virtual clock (at 0) or back to the monotonic one.
void UseVirtualClock(bool useVirtualClock);

// Moves the virtual clock forward by ms milliseconds without running anything.
void AdvanceClock(double ms);

// One turn of the calling thread's run loop in mode: queued performs,
// then the due timers. True when something ran.
bool RunLoopOnce(CFStringRef mode = kCFRunLoopDefaultMode);

// Turns until a turn runs nothing (at most 10000 turns); the number of turns that ran
// something.
int RunUntilIdle(CFStringRef mode = kCFRunLoopDefaultMode);

// Runs the run loop in mode for ms milliseconds of the clock: on the virtual clock every due
// timer fires in fire-date order and the clock ends ms later.
void RunFor(double ms, CFStringRef mode = kCFRunLoopDefaultMode);

// Called on each turn of every modal loop with the application object and the depth of the
// loop (1 for the outermost); it may post performs, advance the clock, run nested modal loops
// or stop the loop. Null removes it. Main thread.
using ModalHandler = void (*)(id application, int depth, void* context);
void SetModalHandler(ModalHandler handler, void* context);

// A modal loop still running after this much virtual time has passed since it began stops
// the process with a message, so that a test that never stops it fails instead of hanging.
constexpr double kModalLoopLimitSeconds = 60.0;

} // namespace Platform::Headless
