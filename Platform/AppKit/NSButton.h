#pragma once

// Buttons: push buttons and check boxes, with an NSButtonCell (NSButtonCell.h).
//
// A click (performClick:, or a left press and release inside the button) toggles the state
// of the types that keep one (1 push on/push off, 3 switch: off and mixed go on, on goes off),
// then sends the action to the target with the button as sender (NSControl.h). A disabled
// button does nothing. mouseDown: tracks the mouse in the event-tracking mode: the button
// shows pressed while the pointer is inside and clicks only when the button is released
// inside; released outside, nothing happens.
//
// Look (ControlLook.h): types 0 and 1 a bezel filling the frame with the title centred (type 1
// shows its on state, like a press, with the darker fill); type 3 a check box at the left with
// the title after it. A disabled button's title is grey. Titles are clipped to the frame.
//
// Messages (Send, ObjCRuntime.h) of the class "NSButton" (an NSControl; its cell an NSButtonCell):
//   -setButtonType:(NSUInteger), -setBezelStyle:(NSUInteger), -setAllowsMixedState:(BOOL)
//   -allowsMixedState -> BOOL
//   -setTitle:(id NSString), -title -> id
//   -state -> NSInteger, -setState:(NSInteger)       (NSCell.h; sends no action)
//   -performClick:(id)
//   -mouseDown:(id NSEvent)
// Main thread.

#include "Platform/AppKit/NSControl.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSButtonClass();

} // namespace Platform::AppKit
