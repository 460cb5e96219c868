// Core Foundation stand-in: run loops, their modes and timers, and the clock they run on.
//
// Every thread has one run loop, made on first use (CFRunLoopGetCurrent) and released when
// the thread ends. A run loop runs in one mode at a time: the default mode, the modal-panel
// mode or the event-tracking mode ("common" stands for all three). Timers and queued
// functions fire only while one of their modes runs, so default-mode timers pause while a
// modal loop or a tracking loop runs the run loop in its own mode.
//
// The clock is monotonic, or a virtual clock that only moves when told to (tests): then a run
// loop that would sleep until a fire date moves the clock there instead, so a run of a given
// length fires every due timer in fire-date order without waiting.
//
// Null run loops, timers, modes and callouts are accepted and do nothing.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreFoundation/CFString.h"

CF_EXTERN_C_BEGIN

typedef double CFTimeInterval;
typedef double CFAbsoluteTime;

typedef struct OpaqueCFRunLoop* CFRunLoopRef;
typedef struct OpaqueCFRunLoopTimer* CFRunLoopTimerRef;

typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

typedef struct
{
    CFIndex version;
    void* info;
    const void* (*retain)(const void* info);
    void (*release)(const void* info);
    CFStringRef (*copyDescription)(const void* info);
} CFRunLoopTimerContext;

enum
{
    kCFRunLoopRunFinished = 1,
    kCFRunLoopRunStopped = 2,
    kCFRunLoopRunTimedOut = 3,
    kCFRunLoopRunHandledSource = 4
};

CF_EXPORT const CFStringRef kCFRunLoopDefaultMode;
CF_EXPORT const CFStringRef kCFRunLoopCommonModes;
// Our names of the two other modes (the application's modal-panel and event-tracking modes).
CF_EXPORT const CFStringRef kCFRunLoopModalPanelMode;
CF_EXPORT const CFStringRef kCFRunLoopEventTrackingMode;

// Seconds on the run loops' clock (monotonic, or the virtual clock).
CF_EXPORT CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

// The calling thread's run loop (made on first use); lent, not retained.
CF_EXPORT CFRunLoopRef CFRunLoopGetCurrent(void);
// The run loop of the process's first thread; lent.
CF_EXPORT CFRunLoopRef CFRunLoopGetMain(void);
CF_EXPORT CFTypeID CFRunLoopGetTypeID(void);

// Runs the calling thread's run loop in mode for up to seconds (0: one turn, firing what is
// due): queued functions first, then due timers in fire-date order; returns
// kCFRunLoopRunHandledSource after the first turn that ran something when
// returnAfterSourceHandled, kCFRunLoopRunStopped after CFRunLoopStop, kCFRunLoopRunTimedOut at
// the end of the time and kCFRunLoopRunFinished for an unknown or null mode. Sleeps (never
// spins) until the next fire date, a queued function or a stop. Nests: a callout may run the
// run loop again, in any mode.
CF_EXPORT SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Makes the innermost CFRunLoopRunInMode of rl return (now, or at its next turn). Any thread.
CF_EXPORT void CFRunLoopStop(CFRunLoopRef rl);
// Wakes rl from its sleep. Any thread.
CF_EXPORT void CFRunLoopWakeUp(CFRunLoopRef rl);

// A timer firing first at fireDate and then every interval seconds; an interval of 0 or less,
// or not finite, makes a one-shot timer. The context is copied (its retain is applied to the
// info now, its release when the timer is freed). One reference for the caller.
CF_EXPORT CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                                 CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                                 CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context);
CF_EXPORT CFTypeID CFRunLoopTimerGetTypeID(void);
CF_EXPORT CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);
// Whether the timer may still fire (a one-shot timer that fired, or a removed one, may not).
CF_EXPORT Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);

// Adds the timer to rl in mode (common: all three). The run loop retains it while it is in any
// mode; adding it again in the same mode keeps one. A timer belongs to one run loop: adding it
// to another does nothing.
CF_EXPORT void CFRunLoopAddTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFStringRef mode);
// Takes the timer out of mode; out of every mode, it is released by the run loop and will not
// fire again. Safe from the timer's own callout.
CF_EXPORT void CFRunLoopRemoveTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFStringRef mode);

// Our extension: queues function(info) to run once on rl's thread while mode runs, after the
// functions queued before it. Any thread. False (and nothing queued) when rl's thread has
// ended; when it ends with the function still queued, dropped(info) runs instead (on the
// ending thread), so a waiting caller is always released.
CF_EXPORT Boolean CFRunLoopPerformFunction(CFRunLoopRef rl, CFStringRef mode, void (*function)(void* info),
                                           void (*dropped)(void* info), void* info);

// Our extension: hook(info) runs on rl's thread each time its run loop is about to sleep
// (after a turn's performs, timers and descriptor), in any mode. One per run loop; a null hook
// removes it. Set it from rl's thread.
CF_EXPORT void CFRunLoopSetBeforeWaitingHook(CFRunLoopRef rl, void (*hook)(void* info), void* info);

// Our extension: one file descriptor per run loop. While any mode runs and fd is readable,
// callback(fd, info) runs on rl's thread (a handled source); the loop's sleep ends when fd
// becomes readable. A negative fd or a null callback removes it. Set it from rl's thread.
CF_EXPORT void CFRunLoopSetFileDescriptorSource(CFRunLoopRef rl, int fd, void (*callback)(int fd, void* info),
                                                void* info);

// Our extension for tests: switches between the monotonic clock and a virtual clock (which
// starts at 0 when switched on); moves the virtual clock forward by seconds.
CF_EXPORT void CFRunLoopUseVirtualClock(Boolean useVirtualClock);
CF_EXPORT void CFRunLoopAdvanceVirtualClock(CFTimeInterval seconds);
CF_EXPORT Boolean CFRunLoopUsesVirtualClock(void);

CF_EXTERN_C_END
