#pragma once

// Text fields: one line of editable text, with an NSTextFieldCell (NSTextFieldCell.h).
//
// Editing. There is no separate field editor: the field itself is the window's first
// responder while it is edited, and the three text notifications go to the field itself
// (each an NSNotification named "NSTextDidBeginEditingNotification",
// "NSTextDidChangeNotification" or "NSTextDidEndEditingNotification", whose object is the
// field). An editing session begins when the field becomes the first responder (selectText:,
// makeFirstResponder:, a click) and again at the first key typed after a session ended with
// Return: textDidBeginEditing:. Each change of the text by typing sends textDidChange:.
// Return ends the session (the field stays the first responder, its text selected), Tab ends
// it and the window becomes its own first responder (there is no key-view loop), and losing
// the first responder ends it: textDidEndEditing: each time. So every textDidEndEditing:
// follows one textDidBeginEditing:. setStringValue: never sends a notification. A disabled
// field does not take the first responder. The key up of Return is not taken: it goes to the
// field's keyUp: like any key up. Platform/Headless/FieldEditorDriver.h types into a field
// without events.
//
// Look (ControlLook.h): the background colour over the frame, a one-point grey border when
// bordered, the text at the left, vertically centred, clipped to the field; while editing, a
// caret after the text (a scrollable field then shows the end of a text wider than itself).
//
// Messages (Send, ObjCRuntime.h) of the class "NSTextField" (an NSControl):
//   -setStringValue:(id), -stringValue -> id      (NSControl.h; nil shows the empty text)
//   -setTextColor:(id NSColor), -textColor -> id  retained; black at first (+textColor)
//   -setBackgroundColor:(id), -backgroundColor -> id   retained; white (+textBackgroundColor)
//   -setBordered:(BOOL), -isBordered -> BOOL      YES at first
//   -selectText:(id)                              the field becomes the first responder of
//                                                 its window, its whole text selected (a
//                                                 typed key replaces it)
//   -acceptsFirstResponder -> BOOL                YES while enabled
//   -becomeFirstResponder -> BOOL, -resignFirstResponder -> BOOL   begin and end editing
//   -textDidBeginEditing:(id), -textDidChange:(id), -textDidEndEditing:(id)   nothing
//                                                 (run-time subclasses override them)
//   -keyDown:(id NSEvent)                         while first responder: characters are
//                                                 typed, Backspace deletes, Return and Tab
//                                                 end editing as above; function keys and
//                                                 other control characters are ignored.
//                                                 Return outside a session, Escape, and
//                                                 every key while not first responder, go
//                                                 on along the chain (the window's default
//                                                 button, the window's close on Escape)
// Main thread.

#include "Platform/AppKit/NSControl.h"

#include <string>

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSTextFieldClass();

// --- The editing actions (for keyDown: and Platform/Headless/FieldEditorDriver.h) ---

// Whether the field is in an editing session.
bool TextFieldIsEditing(id field);

// Types text (UTF-8) as keys would, one character after the other (each one change); a
// session begins first when none runs. False (nothing typed) when the field is not its
// window's first responder.
bool TextFieldType(id field, const std::string& text);

// Deletes the selection, or the last character. False when the field is not the first
// responder.
bool TextFieldDeleteBackward(id field);

enum class TextFieldEnd
{
    Return,
    Tab
};

// Ends the session as Return or Tab do. False when the field is not the first responder.
bool TextFieldEndBy(id field, TextFieldEnd how);

} // namespace Platform::AppKit
