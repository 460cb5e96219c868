#pragma once

// Pop-up buttons: a button that shows the title of its selected item and, when clicked, pops
// up its menu through its NSPopUpButtonCell (menu tracking, MenuTracking.h): the answer handler
// of Platform/Headless/AnswerHandlers.h makes the choice, the chosen item becomes the selected
// one and its action reaches its target with the item as sender before the click returns.
//
// The first item added to a pop-up button with no selection becomes the selected one. A
// pull-down button (setPullsDown: YES) always shows the title of its first item.
//
// Look (ControlLook.h): a bezel filling the frame, the shown title at the left and a small
// arrow pointing down at the right; grey text when disabled; clipped to the frame.
//
// Messages (Send, ObjCRuntime.h) of the class "NSPopUpButton" (an NSControl; its cell an
// NSPopUpButtonCell):
//   -setPullsDown:(BOOL), -pullsDown -> BOOL       NO at first
//   -setAutoenablesItems:(BOOL), -autoenablesItems -> BOOL   (the cell's, NSPopUpButtonCell.h)
//   -setFont:(id), -font -> id                     retained; used for the shown title
//   -menu -> id, -setMenu:(id)                     the cell's menu
//   -numberOfItems -> NSInteger
//   -addItemWithTitle:(id NSString)                appends an item without action or target
//   -itemAtIndex:(NSInteger) -> id                 nil outside the items
//   -selectItemAtIndex:(NSInteger)                 nothing outside the items; sends nothing
//   -setObjectValue:(id NSNumber)                  selects the item at the number's intValue
//   -synchronizeTitleAndSelectedItem               selects the first item when none is
//                                                  selected, then shows the selected title
//   -indexOfSelectedItem -> NSInteger (-1: none), -selectedItem -> id
//   -titleOfSelectedItem -> id                     "" without a selection
//   -performClick:(id), -mouseDown:(id NSEvent)    pop the menu up (nothing when disabled)
// Main thread.

#include "Platform/AppKit/NSControl.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSPopUpButtonClass();

} // namespace Platform::AppKit
