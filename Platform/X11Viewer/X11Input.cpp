/*
 * Turns X input values into the platform's event vocabulary. Plain mappings go from X state masks,
 * modifier-map rows and button numbers to modifier flags and event types, and from a keysym plus
 * its looked-up text to UTF-16 characters. A fixed table gives certain keys their platform
 * characters ahead of any text the keyboard mapping yields.
 */
#include "Platform/X11Viewer/X11Input.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace Platform::X11Viewer {
namespace {

struct FunctionKey
{
    unsigned long keysym;
    char16_t character;
};

// Searched linearly, with the first matching keysym winning. Main keys and their keypad twins
// share a character.
constexpr FunctionKey kFunctionKeys[] = {
    {XK_Up, NSUpArrowFunctionKey},
    {XK_KP_Up, NSUpArrowFunctionKey},
    {XK_Down, NSDownArrowFunctionKey},
    {XK_KP_Down, NSDownArrowFunctionKey},
    {XK_Left, NSLeftArrowFunctionKey},
    {XK_KP_Left, NSLeftArrowFunctionKey},
    {XK_Right, NSRightArrowFunctionKey},
    {XK_KP_Right, NSRightArrowFunctionKey},
    {XK_Page_Up, NSPageUpFunctionKey},
    {XK_KP_Page_Up, NSPageUpFunctionKey},
    {XK_Page_Down, NSPageDownFunctionKey},
    {XK_KP_Page_Down, NSPageDownFunctionKey},
    {XK_Menu, NSMenuFunctionKey},
    {XK_Return, 0x0D},
    {XK_Escape, 0x1B},
    {XK_BackSpace, 0x7F},
    {XK_Delete, 0xF728},
    {XK_KP_Delete, 0xF728},
};

} // namespace

// Each of the four bits is tested on its own, so combinations add up; for example, ShiftMask |
// Mod4Mask gives Shift | Command.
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
    // The order of the tests gives the left button precedence when several are held.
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
    // The table is searched before the text, so Return gives 0x0D whatever the mapping produced.
    for (const FunctionKey& key : kFunctionKeys)
        if (key.keysym == keysym)
            return std::u16string(1, key.character);
    std::u16string units;
    if (!lookedUp.empty())
    {
        if (!CoreFoundation::UTFCodec::UTF8ToUTF16(lookedUp.data(), lookedUp.size(), units))
        {
            // Latin-1 is what the keyboard mapping gives outside UTF-8 locales; its bytes are
            // the first 256 code points.
            units.clear();
            for (const char byte : lookedUp)
                units.push_back(char16_t(static_cast<unsigned char>(byte)));
        }
        return units;
    }
    // The lower bound leaves code points below U+0100 to the Latin-1 branch. For example, keysym
    // 0x10020AC gives U+20AC.
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF)
        CoreFoundation::UTFCodec::AppendUTF16(char32_t(keysym - 0x1000000), units);
    else if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        units.push_back(char16_t(keysym));
    return units;
}

} // namespace Platform::X11Viewer
