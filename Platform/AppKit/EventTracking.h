#pragma once

// The event-tracking loop of controls that follow the pointer from a press to its release
// (buttons, sliders, pop-ups): instead of waiting for their window's dispatch, they pull the
// following events from the queue of injected events (Platform/Headless/EventInjection.h)
// themselves. While they wait the calling thread's run loop runs in the event-tracking mode:
// its timers (and those of the common modes) fire, default-mode timers wait.
//
// Pulled pointer events still move mouseLocation and the tracking areas (NSTrackingArea.h)
// before the caller sees them, as dispatched ones do. Events the mask does not match stay
// queued, in order, for the window's dispatch afterwards.
//
// Headless runs never wait for input that cannot come: when nothing matching is queued and a
// turn of the run loop runs nothing, the wait ends with nil. With live input (a person at the
// X11 viewer, SetLiveInput) the loop instead sleeps in the run loop until something is handled
// there, up to its time limit. Main thread only.

#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <cstddef>
#include <functional>

namespace Platform::AppKit {

// The next queued event matching mask (NSEventMask... of NSEvent.h), autoreleased (a pool
// must be open), taken from the queue unless dequeue is false. While none is queued the run
// loop turns in mode, for at most timeoutSeconds of the run loops' clock (0: a single look).
// nil when none came.
id NextEvent(NSUInteger mask, double timeoutSeconds, CFStringRef mode = kCFRunLoopEventTrackingMode,
             bool dequeue = true);

// Follows the press mouseDown (a left, right or other mouse-down event): handler sees each
// later drag and the release of that button, in order, until the release (which it sees
// too) or until it answers false. The answer: YES when the release came (and was seen), NO
// when the handler stopped the loop or the queue ran dry. The press's window is retained
// for the whole loop.
BOOL TrackMouse(id mouseDown, const std::function<bool(id event)>& handler);

// Whether a tracking loop runs (queued events then wait for it, not for the run loop).
bool IsTrackingEvents();

// --- For the window server (Platform/Headless) ---

// Queues an event (retained, with its window) and asks the calling thread's run loop, in
// the common modes, to dispatch it (DispatchEvent, EventDispatch.h) unless a tracking loop
// takes it first.
void QueueEvent(id event);

size_t QueuedEventCount();
void DiscardQueuedEvents();

// Dispatches the queued events in order, now; the number dispatched.
size_t DispatchQueuedEvents();

// Whether input may still come while nothing is queued (false at first).
void SetLiveInput(bool live);
bool HasLiveInput();

} // namespace Platform::AppKit
