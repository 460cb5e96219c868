#pragma once

// How the X11 viewer reads real input: X buttons, pointer states, modifier masks and keysyms
// turned into the event types, modifier flags and UTF-16 characters of the headless window
// server (Platform/AppKit/NSEvent.h). Plain functions of numbers, so no display is needed to
// check them; the X values (masks, keysyms) are the protocol's own. Any thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Platform::X11Viewer {

// The modifier flags of an X state mask: Shift, Control, Mod1 as Option and Mod4 as Command;
// every other bit (Lock, Mod2, Mod3, Mod5, the buttons) is left out.
NSUInteger ModifierFlagsOfState(unsigned int state);

// The flag that a modifier key of the X modifier map's row (0 Shift, 1 Lock, 2 Control,
// 3 Mod1 ... 7 Mod5) changes; 0 for the rows without a flag here (Lock, Mod2, Mod3, Mod5) and
// anything out of range.
NSUInteger ModifierFlagOfRow(int row);

// The event type of a press or release of X button 1 (left), 3 (right) or 2 (middle, the
// "other" button); 0 for every other button (the wheel's 4 and 5 among them).
NSUInteger MouseTypeOfButton(unsigned int button, bool press);

// The wheel turn of a press of button 4 (+1, away from the user) or 5 (-1); 0 for the others.
double WheelDeltaOfButton(unsigned int button);

// The type of a pointer move in an X state: a drag of the held button (left before right
// before middle), or a plain move.
NSUInteger MoveTypeOfState(unsigned int state);

// The characters of a key with keysym. The keys the toolkit translates get the platform's
// characters whatever the keyboard mapping says: the arrows 0xF700 to 0xF703, Page Up 0xF72C
// and Page Down 0xF72D (keypad ones too), Menu 0xF735, Return 0x0D, Escape 0x1B, BackSpace
// 0x7F and the forward Delete 0xF728 (which would otherwise read as BackSpace). Any other key
// gives lookedUp, the text of the keyboard mapping (XLookupString: UTF-8, or Latin-1 where
// that is not valid UTF-8); without one, a Unicode keysym (0x1000000 + code point) or a
// Latin-1 keysym gives its character; otherwise the answer is empty (the key is dropped).
std::u16string KeyCharacters(unsigned long keysym, const std::string& lookedUp);

} // namespace Platform::X11Viewer
