#pragma once

// Tracking areas: a rectangle of a view whose owner is told when the pointer enters it,
// leaves it and moves in it. After every pointer event that reaches a window (a move, a
// press, a release, a drag; dispatched or pulled by a tracking loop) the window's areas are
// compared with the pointer: the areas the pointer left get mouseExited: first, then the
// areas it entered get mouseEntered:, then, for a move with no button held, the areas it is
// in get mouseMoved: (options NSTrackingMouseMoved). Areas are visited in the order of the
// view tree (back to front), each view's areas in the order they were added. While a button
// is held only areas with NSTrackingEnabledDuringMouseDrag follow the pointer. The
// application always counts as active. With NSTrackingInVisibleRect the area is the view's
// visible rectangle, whatever the rectangle given; a hidden view has none. A pointer that
// leaves a window (to another window or to the desktop) exits that window's areas.
// cursorUpdate: is never sent (no cursor-update option is supported).
//
// The owner is not retained. An owner that is deallocated while its area is still added is
// never messaged again; a view keeps its areas retained until they are removed or the view
// is deallocated. The events carry the area (trackingArea) and its user info (userData).
//
// Messages (Send, ObjCRuntime.h) of the class "NSTrackingArea" (an NSObject):
//   -initWithRect:options:owner:userInfo:(NSRect, NSUInteger, id, id) -> id
//        the user info is retained
//   -rect -> NSRect, -options -> NSUInteger, -owner -> id (nil once gone), -userInfo -> id
// And of NSView (NSView.h):
//   -addTrackingArea:(id)          retained; adding an area twice adds it once
//   -removeTrackingArea:(id)       released; nothing for an area not added
//   -trackingAreas -> id           a new autoreleased NSArray, in the order added
//   -updateTrackingAreas           nothing (the areas follow the visible rectangle by themselves)
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

#include <vector>

typedef CGPoint NSPoint;
typedef CGRect NSRect;

enum : NSUInteger
{
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingCursorUpdate = 0x04,
    NSTrackingActiveWhenFirstResponder = 0x10,
    NSTrackingActiveInKeyWindow = 0x20,
    NSTrackingActiveInActiveApp = 0x40,
    NSTrackingActiveAlways = 0x80,
    NSTrackingAssumeInside = 0x100,
    NSTrackingInVisibleRect = 0x200,
    NSTrackingEnabledDuringMouseDrag = 0x400
};

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSTrackingAreaClass();

// --- For the event dispatch (Platform/AppKit only) ---

// Adds the tracking-area messages to NSView (called when NSView is made).
void AddTrackingAreaMethods(Class viewClass);

// Compares the areas of the window with the pointer at basePoint after event (NaN point: the
// pointer left the window) and sends what changed. buttonHeld: a mouse button is down.
void UpdateTrackingAreas(id window, NSPoint basePoint, id event, bool buttonHeld);

// The pointer left every window but this one (nil: all): their areas are exited.
void ExitTrackingAreasOutside(id window, id event);

} // namespace Platform::AppKit
