#pragma once

// Cells: the model of what a control shows (its text, its state, its enabled flag, its font).
// Each control of this library has one cell, made by its initWithFrame: and owned by it; a
// cell points back at its control (controlView, not retained) so that a window can click its
// default button through the button's cell.
//
// Messages (Send, ObjCRuntime.h) of the class "NSCell" (an NSObject; alloc, release: NSObject's):
//   -initTextCell:(id NSString) -> id, -init -> id (an empty text)
//   -stringValue -> id, -setStringValue:(id)    the text (autoreleased NSString; nil sets "")
//   -title -> id, -setTitle:(id)                the same text
//   -state -> NSInteger, -setState:(NSInteger)  0 off, 1 on, -1 mixed; any other value is on
//   -isEnabled -> BOOL, -setEnabled:(BOOL)      YES at first
//   -font -> id, -setFont:(id)                  retained; nil: the system font when drawn
//   -controlView -> id, -setControlView:(id)    the control showing the cell, not retained
//   -performClick:(id)                          performClick: of the control view (nothing
//                                               without one)
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

enum : NSInteger
{
    NSControlStateValueMixed = -1,
    NSControlStateValueOff = 0,
    NSControlStateValueOn = 1
};

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSCellClass();

// --- For the controls of this library ---

// The cell's text, state, enabled flag and font, read without a send (nil: "", 0, NO, nil).
std::string CellText(id cell);
NSInteger CellState(id cell);
bool CellEnabled(id cell);
id CellFont(id cell);

// A new cell of cls (an NSCell class) for control, one reference for the caller.
id MakeCell(Class cls, id control);

} // namespace Platform::AppKit
