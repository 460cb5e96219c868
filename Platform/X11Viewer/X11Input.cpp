#include "Platform/X11Viewer/X11Input.h"

#include "Platform/AppKit/NSEvent.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace Platform::X11Viewer {
namespace {

struct FunctionKey
{
    unsigned long keysym;
    char16_t character;
};

constexpr FunctionKey kFunctionKeys[] = {
    {XK_Up, NSUpArrowFunctionKey},         {XK_KP_Up, NSUpArrowFunctionKey},
    {XK_Down, NSDownArrowFunctionKey},     {XK_KP_Down, NSDownArrowFunctionKey},
    {XK_Left, NSLeftArrowFunctionKey},     {XK_KP_Left, NSLeftArrowFunctionKey},
    {XK_Right, NSRightArrowFunctionKey},   {XK_KP_Right, NSRightArrowFunctionKey},
    {XK_Page_Up, NSPageUpFunctionKey},     {XK_KP_Page_Up, NSPageUpFunctionKey},
    {XK_Page_Down, NSPageDownFunctionKey}, {XK_KP_Page_Down, NSPageDownFunctionKey},
    {XK_Menu, NSMenuFunctionKey},          {XK_Return, 0x0D},
    {XK_Escape, 0x1B},                     {XK_BackSpace, 0x7F},
    {XK_Delete, 0xF728},                   {XK_KP_Delete, 0xF728},
};

void AppendCodePoint(char32_t c, std::u16string& units)
{
    if (c >= 0x10000)
    {
        c -= 0x10000;
        units.push_back(char16_t(0xD800 + (c >> 10)));
        units.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
    else
    {
        units.push_back(char16_t(c));
    }
}

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF); false when the
// text is not UTF-8.
bool DecodeUTF8(const std::string& text, std::u16string& units)
{
    units.clear();
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra;
        char32_t c;
        char32_t least;
        if (lead < 0x80)
            extra = 0, c = lead, least = 0;
        else if (lead >= 0xC2 && lead < 0xE0)
            extra = 1, c = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead < 0xF0)
            extra = 2, c = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead < 0xF5)
            extra = 3, c = lead & 0x07, least = 0x10000;
        else
            return false;
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        AppendCodePoint(c, units);
        i += extra + 1;
    }
    return true;
}

} // namespace

NSUInteger ModifierFlagsOfState(unsigned int state)
{
    NSUInteger flags = 0;
    if ((state & ShiftMask) != 0)
        flags |= NSEventModifierFlagShift;
    if ((state & ControlMask) != 0)
        flags |= NSEventModifierFlagControl;
    if ((state & Mod1Mask) != 0)
        flags |= NSEventModifierFlagOption;
    if ((state & Mod4Mask) != 0)
        flags |= NSEventModifierFlagCommand;
    return flags;
}

NSUInteger ModifierFlagOfRow(int row)
{
    switch (row)
    {
    case ShiftMapIndex:
        return NSEventModifierFlagShift;
    case ControlMapIndex:
        return NSEventModifierFlagControl;
    case Mod1MapIndex:
        return NSEventModifierFlagOption;
    case Mod4MapIndex:
        return NSEventModifierFlagCommand;
    default:
        return 0;
    }
}

NSUInteger MouseTypeOfButton(unsigned int button, bool press)
{
    switch (button)
    {
    case Button1:
        return press ? NSEventTypeLeftMouseDown : NSEventTypeLeftMouseUp;
    case Button3:
        return press ? NSEventTypeRightMouseDown : NSEventTypeRightMouseUp;
    case Button2:
        return press ? NSEventTypeOtherMouseDown : NSEventTypeOtherMouseUp;
    default:
        return 0;
    }
}

double WheelDeltaOfButton(unsigned int button)
{
    return button == Button4 ? 1.0 : button == Button5 ? -1.0 : 0.0;
}

NSUInteger MoveTypeOfState(unsigned int state)
{
    if ((state & Button1Mask) != 0)
        return NSEventTypeLeftMouseDragged;
    if ((state & Button3Mask) != 0)
        return NSEventTypeRightMouseDragged;
    if ((state & Button2Mask) != 0)
        return NSEventTypeOtherMouseDragged;
    return NSEventTypeMouseMoved;
}

std::u16string KeyCharacters(unsigned long keysym, const std::string& lookedUp)
{
    for (const FunctionKey& key : kFunctionKeys)
        if (key.keysym == keysym)
            return std::u16string(1, key.character);
    std::u16string units;
    if (!lookedUp.empty())
    {
        if (!DecodeUTF8(lookedUp, units))
        {
            // Latin-1 is what the keyboard mapping gives outside UTF-8 locales; its bytes are
            // the first 256 code points.
            units.clear();
            for (const char byte : lookedUp)
                units.push_back(char16_t(static_cast<unsigned char>(byte)));
        }
        return units;
    }
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF)
        AppendCodePoint(char32_t(keysym - 0x1000000), units);
    else if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        units.push_back(char16_t(keysym));
    return units;
}

} // namespace Platform::X11Viewer
