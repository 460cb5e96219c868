/*
 * Forwards typing, deletion and the Return and Tab endings to the text field code. Focus loss is
 * done here: the field must be its window's first responder, and the window is then asked to make
 * nil the first responder.
 */
#include "Platform/Headless/FieldEditorDriver.h"

#include "Platform/AppKit/NSTextField.h"

namespace Platform::Headless {

namespace AppKit = Platform::AppKit;

bool TypeIntoField(id field, const std::string& text)
{
    return AppKit::TextFieldType(field, text);
}

bool DeleteBackwardInField(id field)
{
    return AppKit::TextFieldDeleteBackward(field);
}

bool EndFieldEditing(id field, FieldEditEnd how)
{
    switch (how)
    {
    case FieldEditEnd::Return:
        return AppKit::TextFieldEndBy(field, AppKit::TextFieldEnd::Return);
    case FieldEditEnd::Tab:
        return AppKit::TextFieldEndBy(field, AppKit::TextFieldEnd::Tab);
    case FieldEditEnd::FocusLoss:
        break;
    }
    // A nil field, or one without a window, can never be the first responder, so focus loss fails
    // before anything is sent.
    id window = field != nullptr ? Send<id>(field, sel_registerName("window")) : nullptr;
    if (window == nullptr || Send<id>(window, sel_registerName("firstResponder")) != field)
        return false;
    // In AppKit, passing nil makes the window itself the first responder; the result is whether
    // the window accepted the change.
    return Send<BOOL, id>(window, sel_registerName("makeFirstResponder:"), nullptr) == YES;
}

} // namespace Platform::Headless
