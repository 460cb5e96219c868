#pragma once

// Synthetic input: the one way tests, scripted runs and the viewer press buttons, move the
// pointer, turn the wheel and type. Each call makes an NSEvent (Platform/AppKit/NSEvent.h)
// and either queues it (the default: it is dispatched by the run loop of the main thread, in
// any mode, or pulled by an event-tracking loop, Platform/AppKit/EventTracking.h) or hands it
// to the window's sendEvent: at once. Dispatch (NSWindow.h, sendEvent:) then does what the
// platform does: hit-testing, the first responder, the key window, the mouse-down view that
// gets the drags and the release, tracking areas and the responder chain.
//
// Points are in the window's base coordinates (origin at the bottom left of the content
// area, y upwards) unless named screen points. The clock is the run loops' clock
// (HeadlessDriver.h: with the virtual clock, AdvanceClock moves it).
//
// Bad input: an event for nil, a closed or a hidden window is dropped (when injected and
// again when dispatched); NaN points are dropped; an unknown type is dropped.
// Main thread only.

#include "Platform/AppKit/NSEvent.h"

#include <optional>
#include <string>

namespace Platform::Headless {

enum class Delivery
{
    Queued, // dispatched by the run loop (RunLoopOnce, RunUntilIdle, a modal loop, ...)
    Now     // dispatched before the call returns
};

// A press, release, move or drag of a mouse button (NSEventTypeLeftMouseDown ...
// NSEventTypeOtherMouseDragged, NSEventTypeMouseMoved) at point. clickCount 0 computes it for
// presses and releases: a press within kDoubleClickInterval of the previous press of the
// same button, in the same window, no farther than kDoubleClickDistance from it, counts one
// more than that one; otherwise 1. A release has the count of its press. The pointer moves
// there first (mouseLocation). True when the event was queued or dispatched.
bool InjectMouse(id window, NSPoint point, NSUInteger type, NSInteger clickCount = 0, NSUInteger modifiers = 0,
                 Delivery delivery = Delivery::Queued);

// A key down, key up or flags-changed event (NSEventTypeKeyDown, NSEventTypeKeyUp,
// NSEventTypeFlagsChanged) with UTF-16 characters (empty allowed); nil window: the key
// window (nothing without one). keyCode is the hardware key number (only recorded).
bool InjectKey(id window, const std::u16string& characters, const std::u16string& charactersIgnoringModifiers,
               NSUInteger type, NSUInteger modifiers = 0, Delivery delivery = Delivery::Queued,
               unsigned short keyCode = 0);

// The same with UTF-8 texts (for scripts); invalid UTF-8 is dropped.
bool InjectKeyText(id window, const std::string& characters, const std::string& charactersIgnoringModifiers,
                   NSUInteger type, NSUInteger modifiers = 0, Delivery delivery = Delivery::Queued);

// A wheel turn over point (deltaY > 0: away from the user), to the view under the pointer.
bool InjectWheel(id window, NSPoint point, double deltaY, NSUInteger modifiers = 0,
                 Delivery delivery = Delivery::Queued);

// Moves the pointer to a point of the screen. The front-most visible window under it gets a
// move event (a drag while a button is held, to the window of the press), so tracking areas
// follow; a window the pointer left has its areas exited.
void MoveMouse(NSPoint screenPoint, Delivery delivery = Delivery::Queued);

// The pointer's place, screen coordinates (NSEvent's mouseLocation).
NSPoint MouseLocation();

// The events queued and not yet dispatched; dropping them all (a test's clean start also
// forgets the computed click counts and the button held).
size_t PendingEventCount();
void DiscardPendingEvents();

// Dispatches every queued event now, outside any run loop; the number dispatched.
size_t DispatchPendingEvents();

// Live input: a source of real input (the X11 viewer) is attached, so a control's tracking
// loop (Platform/AppKit/EventTracking.h) waits on the run loop for the release of its press
// instead of ending when the queue runs dry. Off at first; headless runs leave it off.
void SetLiveInput(bool live);
bool HasLiveInput();

// The clicks counted as one multiple click.
constexpr double kDoubleClickInterval = 0.5; // seconds
constexpr double kDoubleClickDistance = 4.0; // points, each axis

// The current cursor (NSCursor.h), nil before any was set: arrowCursor is the default.
id CurrentCursor();

// The tooltip the view shows at point (view coordinates): the owner of the front-most
// (latest added) tooltip rectangle containing the point is asked
// view:stringForToolTip:point:userData:; no rectangle, a gone owner or a nil answer: none.
std::optional<std::string> TooltipAt(id view, NSPoint point);

} // namespace Platform::Headless
