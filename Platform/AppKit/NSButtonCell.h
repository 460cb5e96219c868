#pragma once

// The cell of a button: its type, bezel and whether it may show the mixed state (NSCell.h
// holds the title, the state and the enabled flag).
//
// Messages (Send, ObjCRuntime.h) of the class "NSButtonCell" (an NSCell):
//   -setButtonType:(NSUInteger), -buttonType -> NSUInteger
//        0 momentary light (a push button that keeps no state), 1 push on/push off (a push
//        button that toggles), 3 switch (a check box); other values are kept and behave as 0
//   -setBezelStyle:(NSUInteger), -bezelStyle -> NSUInteger   kept; every bezel looks the same
//   -setAllowsMixedState:(BOOL), -allowsMixedState -> BOOL   NO at first; without it setState:
//        with the mixed state sets on
//   -setHighlighted:(BOOL), -isHighlighted -> BOOL           pressed while the mouse tracks
// Main thread.

#include "Platform/AppKit/NSCell.h"

enum : NSUInteger
{
    NSButtonTypeMomentaryLight = 0,
    NSButtonTypePushOnPushOff = 1,
    NSButtonTypeSwitch = 3
};

enum : NSUInteger
{
    NSBezelStyleRounded = 1
};

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSButtonCellClass();

// The type and highlight of a button cell without a send (nil: 0 and false).
NSUInteger ButtonCellType(id cell);
bool ButtonCellHighlighted(id cell);

} // namespace Platform::AppKit
