#pragma once

// Controls: views that show a cell (NSCell.h) and send an action to a target.
//
// The action is sent as the platform does: the action selector is sent to the target with the
// control as the one argument (sender). An action without a target, or to a target that does
// not answer the selector, is dropped (there is no search along the responder chain), as is an
// action of a disabled control when it comes from the user (clicks and keys); sendAction:to:
// itself sends whatever the control's state.
//
// Messages (Send, ObjCRuntime.h) of the class "NSControl" (an NSView):
//   +cellClass -> Class            the class of the cell initWithFrame: makes (NSCell here;
//                                  each control class answers its own)
//   -initWithFrame:(NSRect) -> id  with a new cell of +cellClass
//   -cell -> id (not retained)
//   -isEnabled -> BOOL, -setEnabled:(BOOL)   YES at first; also set on the cell
//   -target -> id, -setTarget:(id)           not retained
//   -action -> SEL, -setAction:(SEL)         null at first
//   -font -> id, -setFont:(id)               retained by the cell; nil: the system font
//   -stringValue -> id, -setStringValue:(id) the cell's text (nil sets the empty text)
//   -sendAction:to:(SEL, id) -> BOOL         YES when it was sent
//   -dealloc                                 releases the cell
// Main thread.

#include "Platform/AppKit/NSView.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSControlClass();

// --- For the controls of this library ---

// Sends the control's action to its target (nothing when the control is disabled, or as
// described above). YES when it was sent.
BOOL SendControlAction(id control);

// A method of a control class that answers a message for its cell: the same message, with
// the same arguments, sent to the control's cell.
template <class R, class... A>
R ForwardToCell(id control, SEL selector, A... arguments)
{
    return Send<R, A...>(Send<id>(control, sel_registerName("cell")), selector, arguments...);
}

} // namespace Platform::AppKit
