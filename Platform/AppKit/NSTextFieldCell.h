#pragma once

// The cell of a text field (NSCell.h holds its text, font and enabled flag).
//
// Messages (Send, ObjCRuntime.h) of the class "NSTextFieldCell" (an NSCell):
//   -setScrollable:(BOOL), -isScrollable -> BOOL   NO at first. A scrollable field shows a
//        text wider than itself on one line, scrolled so that its end shows while it is
//        edited; otherwise the text is shown from its start. Either way it is clipped to the
//        field (there is no wrapping).
// Main thread.

#include "Platform/AppKit/NSCell.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSTextFieldCellClass();

// Whether the cell is scrollable, without a send (nil: false).
bool TextFieldCellScrollable(id cell);

} // namespace Platform::AppKit
