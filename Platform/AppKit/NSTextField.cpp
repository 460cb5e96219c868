/*
 * Implements NSTextField on top of NSControl. The text itself lives in the cell, an
 * NSTextFieldCell as given by +cellClass, while FieldModel keeps the colours, the border flag and
 * the editing state. Becoming first responder starts an editing session and resigning ends it;
 * each posts a notification to the field's own textDidBeginEditing: or textDidEndEditing: method.
 * keyDown: splits an event's characters into typed runs and control keys and passes them to
 * TextFieldType, TextFieldDeleteBackward and TextFieldEndBy. Each of these three acts only while
 * the field is first responder.
 */
#include "Platform/AppKit/NSTextField.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSCell.h"
#include "Platform/AppKit/NSTextFieldCell.h"
#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/CoreFoundation/UTFCodec.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;
namespace UTFCodec = CoreFoundation::UTFCodec;

// Instance variable name holding each field's FieldModel pointer.
constexpr const char* kState = "_textFieldState";

// allSelected means the whole text is selected. selectText: and a Return end set it; the next type
// or delete clears it, and so does resigning first responder.
struct FieldModel
{
    id textColor = nullptr;       // retained
    id backgroundColor = nullptr; // retained
    bool bordered = true;
    bool editing = false;
    bool allSelected = false;
};

FieldModel* Model(id self)
{
    return MadeStateOf<FieldModel>(self, kState);
}

void Redisplay(id self)
{
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

// Builds an NSNotification with the given name and the field as its object, and sends it to the
// field's own selector. The local pool releases the autoreleased name and notification when the
// call ends.
void Notify(id self, const char* name, const char* selector)
{
    ObjectSupport::ScopedPool pool;
    id notification = Send<id, id, id>(objc_getClass("NSNotification"), Sel("notificationWithName:object:"),
                                       ObjectSupport::AutoreleasedString(name), self);
    Send<void, id>(self, Sel(selector), notification);
}

// Only the first call of a session redraws and posts the begin notification. EndEditing mirrors
// this, so begin and end notifications come in pairs.
void BeginEditing(id self)
{
    if (Model(self)->editing)
        return;
    Model(self)->editing = true;
    Redisplay(self);
    Notify(self, "NSTextDidBeginEditingNotification", "textDidBeginEditing:");
}

void EndEditing(id self)
{
    if (!Model(self)->editing)
        return;
    Model(self)->editing = false;
    Redisplay(self);
    Notify(self, "NSTextDidEndEditingNotification", "textDidEndEditing:");
}

bool IsFirstResponder(id self)
{
    id window = Send<id>(self, Sel("window"));
    return window != nullptr && Send<id>(window, Sel("firstResponder")) == self;
}

// The text is read from and written to the cell; FieldModel holds no copy.
std::string Text(id self)
{
    return CellText(Send<id>(self, Sel("cell")));
}

void SetText(id self, const std::string& text)
{
    ObjectSupport::ScopedPool pool;
    Send<void, id>(Send<id>(self, Sel("cell")), Sel("setStringValue:"), ObjectSupport::AutoreleasedString(text));
}

// The length of the last UTF-8 character of text.
size_t LastCharacterLength(const std::string& text)
{
    // Walks back from the end over UTF-8 continuation bytes. Example: "aé" (61 C3 A9) gives 2, a
    // string of only continuation bytes gives its whole length, and an empty string gives 0.
    size_t length = 1;
    while (length < text.size() && UTFCodec::IsContinuationByte(static_cast<unsigned char>(text[text.size() - length])))
        ++length;
    return std::min(length, text.size());
}

// Answers +cellClass, so fields use NSTextFieldCell cells, which the Cell helpers used here read.
Class CellClass(id, SEL)
{
    return NSTextFieldCellClass();
}

// Runs NSControl's initWithFrame: and then retains the system text and text-background colours as
// the defaults.
id InitWithFrame(id self, SEL selector, NSRect frame)
{
    const objc_super super = {self, NSControlClass()};
    self = SendSuper<id, NSRect>(&super, selector, frame);
    if (self != nullptr)
    {
        FieldModel* model = Model(self);
        KeepRetained(model->textColor, Send<id>(objc_getClass("NSColor"), Sel("textColor")));
        KeepRetained(model->backgroundColor, Send<id>(objc_getClass("NSColor"), Sel("textBackgroundColor")));
    }
    return self;
}

void Dealloc(id self, SEL)
{
    if (FieldModel* model = StateOf<FieldModel>(self, kState))
    {
        KeepRetained(model->textColor, nullptr);
        KeepRetained(model->backgroundColor, nullptr);
        delete model;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSControlClass());
}

void SetTextColor(id self, SEL, id color)
{
    KeepRetained(Model(self)->textColor, color);
    Redisplay(self);
}

id TextColor(id self, SEL)
{
    return Model(self)->textColor;
}

void SetBackgroundColor(id self, SEL, id color)
{
    KeepRetained(Model(self)->backgroundColor, color);
    Redisplay(self);
}

id BackgroundColor(id self, SEL)
{
    return Model(self)->backgroundColor;
}

void SetBordered(id self, SEL, BOOL bordered)
{
    Model(self)->bordered = bordered == YES;
    Redisplay(self);
}

BOOL IsBordered(id self, SEL)
{
    return Model(self)->bordered ? YES : NO;
}

// Does nothing outside a window. If the field is or can become first responder, it marks all text
// as selected and starts editing; a refused makeFirstResponder: changes nothing. If
// becomeFirstResponder has already begun the session, BeginEditing does nothing here.
void SelectText(id self, SEL, id)
{
    id window = Send<id>(self, Sel("window"));
    if (window == nullptr)
        return;
    if (IsFirstResponder(self) || Send<BOOL, id>(window, Sel("makeFirstResponder:"), self) == YES)
    {
        Model(self)->allSelected = true;
        BeginEditing(self);
        Redisplay(self);
    }
}

// A disabled field refuses to become first responder.
BOOL AcceptsFirstResponder(id self, SEL)
{
    return Send<BOOL>(self, Sel("isEnabled"));
}

// Always accepts, and starts a session.
BOOL BecomeFirstResponder(id self, SEL)
{
    BeginEditing(self);
    return YES;
}

// Ends the session and drops the whole-text selection; the field always gives up first responder.
BOOL ResignFirstResponder(id self, SEL)
{
    EndEditing(self);
    Model(self)->allSelected = false;
    return YES;
}

// Default handler for the three text notifications, so each message that Notify sends has an
// implementation; subclasses may override it.
void NotificationDefault(id, SEL, id)
{
}

// Keys while the field is the first responder: Return (or Enter) and Tab end editing,
// Backspace and Delete delete, function keys (U+F700 and up) and other control characters are
// ignored, everything else is typed. Keys reaching a field that is not the first responder,
// Return while no session runs, and Escape (cancel: a window closing on Escape hears it) go on
// along the chain (to the window's default button, to the window).
void KeyDown(id self, SEL selector, id event)
{
    const std::string characters =
        ObjectSupport::TextOf(event != nullptr ? Send<id>(event, Sel("characters")) : nullptr);
    // Matches only when Return or Enter is the event's only character and no session runs. While a
    // session runs, Return ends it instead of going on along the chain.
    const bool idleReturn = !Model(self)->editing && (characters == "\r" || characters == "\x03");
    const bool escape = characters == "\x1b";
    if (event == nullptr || !IsFirstResponder(self) || idleReturn || escape)
    {
        const objc_super super = {self, NSControlClass()};
        SendSuper<void, id>(&super, selector, event);
        return;
    }
    // Keeps the field alive for the whole loop while the handlers it calls run; it is balanced by
    // the release at the end.
    Send<id>(self, Sel("retain"));
    std::string typed;
    // Printable characters are batched and typed in one call before each control key, which keeps
    // the order. Example: "ab", Backspace, "c" types "ab", deletes one character and then types
    // "c".
    const auto flush = [&] {
        if (!typed.empty())
            TextFieldType(self, typed);
        typed.clear();
    };
    for (size_t i = 0; i < characters.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(characters[i]);
        // Steps by the size of the lead byte's UTF-8 sequence; substr clips a truncated last
        // sequence, and the loop then ends.
        const size_t length = UTFCodec::SequenceSize(lead);
        const std::string character = characters.substr(i, length);
        i += length;
        if (lead == '\r' || lead == '\n' || lead == 3)
        {
            flush();
            TextFieldEndBy(self, TextFieldEnd::Return);
        }
        else if (lead == '\t')
        {
            flush();
            TextFieldEndBy(self, TextFieldEnd::Tab);
        }
        else if (lead == 0x7F || lead == 8)
        {
            flush();
            TextFieldDeleteBackward(self);
        }
        else if (lead < 0x20)
        {
            continue;
        }
        else if (length == 3 && lead == 0xEF && static_cast<unsigned char>(character[1]) >= 0x9C &&
                 static_cast<unsigned char>(character[1]) <= 0xA3)
        {
            continue; // U+F700 .. U+F8FF: function keys
        }
        else
        {
            typed += character;
        }
    }
    flush();
    Send<void>(self, Sel("release"));
}

// Clips to the bounds and fills the background, with white as ColorOf's fallback. It draws the
// frame when bordered, then draws the cell's text inset 3 points horizontally and 1 point
// vertically.
void DrawRect(id self, SEL, NSRect)
{
    CGContextRef context = ControlLook::CurrentPort();
    if (context == nullptr)
        return;
    ObjectSupport::ScopedPool pool;
    FieldModel* model = Model(self);
    id cell = Send<id>(self, Sel("cell"));
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    const bool enabled = Send<BOOL>(self, Sel("isEnabled")) == YES;
    CGContextSaveGState(context);
    CGContextClipToRect(context, bounds);
    if (model->backgroundColor != nullptr)
        ControlLook::FillRect(context, bounds, ControlLook::ColorOf(model->backgroundColor, ControlLook::kWhite));
    if (model->bordered)
        ControlLook::FrameRect(context, bounds, ControlLook::kBorder);
    // A disabled field always uses the disabled text colour, whatever textColor is.
    const ControlLook::Rgb color =
        enabled ? ControlLook::ColorOf(model->textColor, ControlLook::kText) : ControlLook::kDisabledText;
    NSRect area = CGRectInset(bounds, 3, 1);
    const std::string text = CellText(cell);
    const double width = ControlLook::TextWidth(text, CellFont(cell));
    // While editing a scrollable cell, text that is wider than the area (counting 2 points of
    // caret room) shifts the area left, so the end of the text and the caret stay visible.
    // Example: an area 100 wide with text 130 wide moves the origin left by 32.
    if (model->editing && TextFieldCellScrollable(cell) && width + 2 > area.size.width)
        area.origin.x -= width + 2 - area.size.width;
    // Widening the area keeps DrawText from cutting the text short. The clip one point inside the
    // bounds keeps the text off the border.
    area.size.width = std::max(area.size.width, width + 2);
    CGContextClipToRect(context, CGRectInset(bounds, 1, 1));
    ControlLook::DrawText(context, text, CellFont(cell), color, area, ControlLook::Align::Left);
    // The caret is one point wide, just after the text, and 4 points in from the top and bottom.
    if (model->editing)
        ControlLook::FillRect(context,
                              CGRectMake(std::round(area.origin.x + width), bounds.origin.y + 4, 1,
                                         std::max(0.0, bounds.size.height - 8)),
                              color);
    CGContextRestoreGState(context);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "cellClass", &CellClass);
    AddMethod(cls, "initWithFrame:", &InitWithFrame);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "setTextColor:", &SetTextColor);
    AddMethod(cls, "textColor", &TextColor);
    AddMethod(cls, "setBackgroundColor:", &SetBackgroundColor);
    AddMethod(cls, "backgroundColor", &BackgroundColor);
    AddMethod(cls, "setBordered:", &SetBordered);
    AddMethod(cls, "isBordered", &IsBordered);
    AddMethod(cls, "selectText:", &SelectText);
    AddMethod(cls, "acceptsFirstResponder", &AcceptsFirstResponder);
    AddMethod(cls, "becomeFirstResponder", &BecomeFirstResponder);
    AddMethod(cls, "resignFirstResponder", &ResignFirstResponder);
    AddMethod(cls, "textDidBeginEditing:", &NotificationDefault);
    AddMethod(cls, "textDidChange:", &NotificationDefault);
    AddMethod(cls, "textDidEndEditing:", &NotificationDefault);
    AddMethod(cls, "keyDown:", &KeyDown);
    AddMethod(cls, "drawRect:", &DrawRect);
}

// Makes the class when the library loads.
const Class g_registeredAtLoad = NSTextFieldClass();

} // namespace

Class NSTextFieldClass()
{
    static const Class cls = MakeClass(NSControlClass(), "NSTextField", &AddMembers, kState);
    return cls;
}

// A null field counts as not editing.
bool TextFieldIsEditing(id field)
{
    return field != nullptr && Model(field)->editing;
}

// Appends each UTF-8 character on its own and posts textDidChange: once per character; the first
// character replaces the text when all of it is selected. Example: typing "hi" into a selected
// "old" gives "h" and then "hi", with two notifications. Empty text returns true without beginning
// a session.
bool TextFieldType(id field, const std::string& text)
{
    if (field == nullptr || !IsFirstResponder(field))
        return false;
    Send<id>(field, Sel("retain"));
    for (size_t i = 0; i < text.size();)
    {
        // Counts the lead byte plus the continuation bytes that follow it, instead of using
        // SequenceSize as keyDown: does.
        size_t length = 1;
        while (i + length < text.size() && UTFCodec::IsContinuationByte(static_cast<unsigned char>(text[i + length])))
            ++length;
        BeginEditing(field);
        FieldModel* model = Model(field);
        std::string value = model->allSelected ? std::string() : Text(field);
        model->allSelected = false;
        value += text.substr(i, length);
        SetText(field, value);
        Notify(field, "NSTextDidChangeNotification", "textDidChange:");
        i += length;
    }
    Send<void>(field, Sel("release"));
    return true;
}

// Begins a session and clears the whole-text selection even when there is nothing to delete. With
// all text selected it clears the text; otherwise it drops the last UTF-8 character.
bool TextFieldDeleteBackward(id field)
{
    if (field == nullptr || !IsFirstResponder(field))
        return false;
    BeginEditing(field);
    FieldModel* model = Model(field);
    std::string value = Text(field);
    const bool all = model->allSelected;
    model->allSelected = false;
    if (value.empty())
        return true; // nothing to delete: no change
    if (all)
        value.clear();
    else
        value.erase(value.size() - LastCharacterLength(value));
    SetText(field, value);
    Notify(field, "NSTextDidChangeNotification", "textDidChange:");
    return true;
}

// Return ends the session but keeps the field first responder with all text selected, so the next
// key replaces the text. Tab asks the window to have no first responder, which normally resigns
// the field and ends the session; the EndEditing after it then does nothing.
bool TextFieldEndBy(id field, TextFieldEnd how)
{
    if (field == nullptr || !IsFirstResponder(field))
        return false;
    if (how == TextFieldEnd::Return)
    {
        EndEditing(field);
        Model(field)->allSelected = true;
        return true;
    }
    id window = Send<id>(field, Sel("window"));
    Send<BOOL, id>(window, Sel("makeFirstResponder:"), nullptr);
    EndEditing(field);
    return true;
}

} // namespace Platform::AppKit
