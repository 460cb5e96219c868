#pragma once

// Private to Platform/AppKit and Platform/Headless: how a window hands an event to its views
// (its sendEvent:, described in NSWindow.h) and what every pointer event does on the way,
// dispatched or pulled by a tracking loop (EventTracking.h).

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// Adds sendEvent: to NSWindow (called when NSWindow is made).
void AddEventDispatchMethods(Class windowClass);

// Whether the window is alive, shown and not closed: events for other windows are dropped.
bool WindowTakesEvents(id window);

// Sends sendEvent: to the event's window when it takes events; the window and the event are
// retained for the call.
void DispatchEvent(id event);

// What every pointer event does before anyone sees it: mouseLocation moves, the held buttons
// change, and the tracking areas of its window (and the windows the pointer left) follow.
// pulled: taken by a tracking loop, whose release also ends the press's dispatch.
void NotePointerEvent(id event, bool pulled);

// Whether a mouse button is held (between a press and its release).
bool IsMouseButtonHeld();

// Forgets the buttons held and the views of the presses (a test's clean start).
void ForgetMousePresses();

} // namespace Platform::AppKit
