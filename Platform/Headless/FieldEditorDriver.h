#pragma once

// The editing driver: types into a text field (Platform/AppKit/NSTextField.h) as the user
// would, without events, for tests and scripted runs. Each call acts on a field that is the
// first responder of its window (selectText: makes it so) and sends the same notifications as
// the keys do: the first change of a session after textDidBeginEditing:, one textDidChange:
// per typed character or deletion, textDidEndEditing: at the end. Each returns false, doing
// nothing, when the field is not its window's first responder (focus loss: when the field is
// not the first responder). Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Platform::Headless {

// Types the UTF-8 text, one change per character.
bool TypeIntoField(id field, const std::string& text);

// Backspace: deletes the selection or the last character.
bool DeleteBackwardInField(id field);

enum class FieldEditEnd
{
    Return,   // ends editing; the field stays the first responder, its text selected
    Tab,      // ends editing; the window becomes its own first responder
    FocusLoss // the window makes itself the first responder, which ends editing
};

bool EndFieldEditing(id field, FieldEditEnd how);

} // namespace Platform::Headless
