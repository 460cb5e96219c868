#pragma once

// Input events: what the window server hands a window for each press, release, move, drag,
// wheel turn and key (Platform/Headless/EventInjection.h makes them), and what a window's
// sendEvent: passes to its views (dispatch in NSWindow.h, the responder defaults in
// NSResponder.h). Events are immutable once made.
//
// Messages (Send, ObjCRuntime.h) of the class "NSEvent" (an NSObject):
//   -type -> NSUInteger                   NSEventType below
//   -locationInWindow -> NSPoint          base coordinates of the event's window (screen
//                                         coordinates for an event without a window)
//   -window -> id                         not retained; nil for an event without one
//   -windowNumber -> NSInteger            0 (windows have no numbers here)
//   -timestamp -> double                  seconds of the run loops' clock when it was made
//   -modifierFlags -> NSUInteger          NSEventModifierFlag... below
//   -clickCount -> NSInteger              mouse presses and releases; 0 for other events
//   -buttonNumber -> NSInteger            0 left, 1 right, 2 other
//   -deltaX -> double, -deltaY -> double  wheel turns (deltaX 0 for ours); 0 otherwise
//   -characters -> id                     key events: a new autoreleased NSString (UTF-16
//   -charactersIgnoringModifiers -> id    units; function keys 0xF700 and up; a unit of a
//                                         broken surrogate pair reads as 0xFFFD); "" for
//                                         other events; a pool must be open
//   -keyCode -> unsigned short            the hardware key number given at injection (0)
//   -isARepeat -> BOOL                    NO
//   -trackingArea -> id                   entered and exited events: the NSTrackingArea
//   -userData -> void*                    (NSTrackingArea.h) and its user info; nil otherwise
//   +mouseLocation -> NSPoint             where the pointer is, screen coordinates (bottom
//                                         left of screen 0, y upwards)
//   +modifierFlags -> NSUInteger          the modifiers of the last injected event
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

typedef CGPoint NSPoint;

// The event types (the values of -type).
enum : NSUInteger
{
    NSEventTypeLeftMouseDown = 1,
    NSEventTypeLeftMouseUp = 2,
    NSEventTypeRightMouseDown = 3,
    NSEventTypeRightMouseUp = 4,
    NSEventTypeMouseMoved = 5,
    NSEventTypeLeftMouseDragged = 6,
    NSEventTypeRightMouseDragged = 7,
    NSEventTypeMouseEntered = 8,
    NSEventTypeMouseExited = 9,
    NSEventTypeKeyDown = 10,
    NSEventTypeKeyUp = 11,
    NSEventTypeFlagsChanged = 12,
    NSEventTypeScrollWheel = 22,
    NSEventTypeOtherMouseDown = 25,
    NSEventTypeOtherMouseUp = 26,
    NSEventTypeOtherMouseDragged = 27
};

// The masks of nextEventMatchingMask: (NSApplication.h, EventTracking.h): 1 << type.
enum : NSUInteger
{
    NSEventMaskLeftMouseDown = 1u << NSEventTypeLeftMouseDown,
    NSEventMaskLeftMouseUp = 1u << NSEventTypeLeftMouseUp,
    NSEventMaskRightMouseDown = 1u << NSEventTypeRightMouseDown,
    NSEventMaskRightMouseUp = 1u << NSEventTypeRightMouseUp,
    NSEventMaskMouseMoved = 1u << NSEventTypeMouseMoved,
    NSEventMaskLeftMouseDragged = 1u << NSEventTypeLeftMouseDragged,
    NSEventMaskRightMouseDragged = 1u << NSEventTypeRightMouseDragged,
    NSEventMaskMouseEntered = 1u << NSEventTypeMouseEntered,
    NSEventMaskMouseExited = 1u << NSEventTypeMouseExited,
    NSEventMaskKeyDown = 1u << NSEventTypeKeyDown,
    NSEventMaskKeyUp = 1u << NSEventTypeKeyUp,
    NSEventMaskFlagsChanged = 1u << NSEventTypeFlagsChanged,
    NSEventMaskScrollWheel = 1u << NSEventTypeScrollWheel,
    NSEventMaskOtherMouseDown = 1u << NSEventTypeOtherMouseDown,
    NSEventMaskOtherMouseUp = 1u << NSEventTypeOtherMouseUp,
    NSEventMaskOtherMouseDragged = 1u << NSEventTypeOtherMouseDragged,
    NSEventMaskAny = ~NSUInteger(0)
};

// The modifier flags (-modifierFlags).
enum : NSUInteger
{
    NSEventModifierFlagCapsLock = 0x10000,
    NSEventModifierFlagShift = 0x20000,
    NSEventModifierFlagControl = 0x40000,
    NSEventModifierFlagOption = 0x80000,
    NSEventModifierFlagCommand = 0x100000
};

// The characters of function keys (UTF-16 units of the private-use area).
enum : char16_t
{
    NSUpArrowFunctionKey = 0xF700,
    NSDownArrowFunctionKey = 0xF701,
    NSLeftArrowFunctionKey = 0xF702,
    NSRightArrowFunctionKey = 0xF703,
    NSF1FunctionKey = 0xF704,
    NSHomeFunctionKey = 0xF729,
    NSEndFunctionKey = 0xF72B,
    NSPageUpFunctionKey = 0xF72C,
    NSPageDownFunctionKey = 0xF72D,
    NSMenuFunctionKey = 0xF735
};

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSEventClass();

// What an event is made of. Characters are UTF-16 code units as given (two-unit characters
// and function keys are kept unit for unit).
struct EventRecord
{
    NSUInteger type = 0;
    NSPoint locationInWindow = {0, 0};
    id window = nullptr;  // not retained by the event
    double timestamp = 0; // seconds
    NSUInteger modifierFlags = 0;
    NSInteger clickCount = 0;
    NSInteger buttonNumber = 0;
    double deltaX = 0;
    double deltaY = 0;
    std::u16string characters;
    std::u16string charactersIgnoringModifiers;
    unsigned short keyCode = 0;
    id trackingArea = nullptr; // retained by the event
    void* userData = nullptr;
};

// A new event (one reference for the caller).
id MakeEvent(const EventRecord& record);

// The event's record; null for nil or an object that is not an event.
const EventRecord* EventRecordOf(id event);

// Whether the type is a press, a release or a drag of a mouse button, and which button (0
// left, 1 right, 2 other; -1 for other types).
bool IsMouseDownType(NSUInteger type);
bool IsMouseUpType(NSUInteger type);
bool IsMouseDraggedType(NSUInteger type);
NSInteger ButtonOfType(NSUInteger type);

// The release and drag types of a button (0 left, 1 right, any other: other).
NSUInteger MouseUpTypeOf(NSInteger button);
NSUInteger MouseDraggedTypeOf(NSInteger button);

// The pointer's place in screen coordinates and the modifiers of the last event (what the
// class methods answer); set by the window server.
NSPoint MouseLocation();
void SetMouseLocation(NSPoint screenPoint);
NSUInteger CurrentModifierFlags();
void SetCurrentModifierFlags(NSUInteger flags);

} // namespace Platform::AppKit
