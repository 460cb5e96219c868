// The translation of X input that needs no display: the characters of keysyms and looked-up
// texts (UTF-8, Latin-1, Unicode keysyms, unmapped keys), modifier masks and buttons.
#include "Platform/AppKit/NSEvent.h"
#include "Platform/X11Viewer/X11Input.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using namespace Platform::X11Viewer;

// KeyCharacters takes a keysym and the text looked up for it. The cases show the text read as
// UTF-8, falling back to Latin-1 when it is not valid UTF-8 (a lone "\xC3" gives U+00C3). Keysyms
// without text map through Unicode keysyms (0x1000000 plus the code point, so 0x10020AC gives
// U+20AC) or through Latin-1 values.
TEST(X11Input, KeyCharacters)
{
    struct Case
    {
        const char* name;
        unsigned long keysym;
        std::string lookedUp;
        std::u16string expected;
    };
    // Special keys override the looked-up text: BackSpace gives 0x7F, Delete gives U+F728, and
    // arrows, page keys and Menu get private-use codes. A key with neither a mapping nor text,
    // such as F1 or Shift, gives an empty string.
    const Case cases[] = {
        {"a letter as looked up", XK_a, "a", u"a"},
        {"control characters as looked up", XK_a, "\x01", u"\x01"},
        {"UTF-8 text", XK_eacute, "\xC3\xA9", u"\u00E9"},
        {"Latin-1 text (not UTF-8)", XK_eacute, "\xE9", u"\u00E9"},
        {"a character past the basic plane", 0x101F600, "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a Unicode keysym without text", 0x10020AC, "", u"\u20AC"},
        {"a Latin-1 keysym without text", XK_udiaeresis, "", u"\u00FC"},
        {"Escape", XK_Escape, "\x1B", u"\x1B"},
        {"Return whatever the mapping says", XK_Return, "", u"\r"},
        {"BackSpace as the platform's delete", XK_BackSpace, "\b", u"\x7F"},
        {"the forward Delete is not BackSpace", XK_Delete, "\x7F", u"\uF728"},
        {"up arrow", XK_Up, "", u"\uF700"},
        {"down arrow on the keypad", XK_KP_Down, "", u"\uF701"},
        {"left arrow", XK_Left, "", u"\uF702"},
        {"right arrow", XK_Right, "", u"\uF703"},
        {"Page Up", XK_Page_Up, "", u"\uF72C"},
        {"Page Down", XK_Page_Down, "", u"\uF72D"},
        {"Menu", XK_Menu, "", u"\uF735"},
        {"a key without a mapping or text", XK_F1, "", u""},
        {"a modifier key", XK_Shift_L, "", u""},
        {"a broken UTF-8 tail reads as Latin-1", XK_a, "\xC3", u"\u00C3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, KeyCharacters(c.keysym, c.lookedUp)) << c.name;
}

TEST(X11Input, ModifiersButtonsAndMoves)
{
    // Lock, Mod2, Mod3, Mod5 and the pointer-button bits add no flag; Shift, Control, Mod1
    // (Option) and Mod4 (Command) are the four that do.
    EXPECT_EQ(0u, ModifierFlagsOfState(LockMask | Mod2Mask | Mod3Mask | Mod5Mask | Button1Mask));
    EXPECT_EQ(NSUInteger(NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
                         NSEventModifierFlagCommand),
              ModifierFlagsOfState(ShiftMask | ControlMask | Mod1Mask | Mod4Mask));
    // Indexed by X modifier row, in the order Shift, Lock, Control, Mod1 to Mod5, so rows 0, 2, 3
    // and 6 carry flags.
    const NSUInteger rows[] = {NSEventModifierFlagShift,   0, NSEventModifierFlagControl,
                               NSEventModifierFlagOption,  0, 0,
                               NSEventModifierFlagCommand, 0};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(rows[row], ModifierFlagOfRow(row)) << "row " << row;
    // Rows outside 0 to 7 give 0 in place of any flag.
    EXPECT_EQ(0u, ModifierFlagOfRow(-1));
    EXPECT_EQ(0u, ModifierFlagOfRow(8));

    struct Button
    {
        unsigned button;
        NSUInteger press;
        NSUInteger release;
        double wheel;
    };
    // Buttons 4 and 5 are a wheel step up or down and make no mouse event; buttons 6 and 8 give
    // neither an event nor a wheel step.
    const Button buttons[] = {
        {1, NSEventTypeLeftMouseDown, NSEventTypeLeftMouseUp, 0},
        {2, NSEventTypeOtherMouseDown, NSEventTypeOtherMouseUp, 0},
        {3, NSEventTypeRightMouseDown, NSEventTypeRightMouseUp, 0},
        {4, 0, 0, 1},
        {5, 0, 0, -1},
        {6, 0, 0, 0},
        {8, 0, 0, 0},
    };
    for (const Button& b : buttons)
    {
        EXPECT_EQ(b.press, MouseTypeOfButton(b.button, true)) << "button " << b.button;
        EXPECT_EQ(b.release, MouseTypeOfButton(b.button, false)) << "button " << b.button;
        EXPECT_EQ(b.wheel, WheelDeltaOfButton(b.button)) << "button " << b.button;
    }
    // Moving with no button held is a plain move. When several buttons are held, left wins over
    // right, and right wins over middle.
    EXPECT_EQ(NSUInteger(NSEventTypeMouseMoved), MoveTypeOfState(ShiftMask));
    EXPECT_EQ(NSUInteger(NSEventTypeLeftMouseDragged), MoveTypeOfState(Button1Mask | Button3Mask));
    EXPECT_EQ(NSUInteger(NSEventTypeRightMouseDragged), MoveTypeOfState(Button3Mask | Button2Mask));
    EXPECT_EQ(NSUInteger(NSEventTypeOtherMouseDragged), MoveTypeOfState(Button2Mask));
}

} // namespace
