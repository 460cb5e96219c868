#pragma once

#include "Platform/Foundation/ObjCRuntime.h"

// Translation of native key events and modifier flags into the toolkit's codes (IKeyEvent).
// Any thread; nil events give the neutral answers.
namespace Tavro::GUI::Private {

// The key code of an NSEvent: 15 for nil and for types other than key down, key up and flags
// changed; for flags changed 6 with Option (tested first), else 5 with Shift, else 15; for a
// key, the only UTF-16 unit of charactersIgnoringModifiers through the key table (15 when the
// text is not exactly one unit).
int TranslateKeyCode(id event);

// The key code of one UTF-16 unit typed as a key.
int TranslateKeyCharacter(unsigned int character);

// Whether the modifier (0 Option, 1 Shift, 2 Control) is down in the event's modifier flags;
// false for nil and any other modifier. Command is never tested.
bool IsModifierKeyDownIn(id event, int modifier);

// The first UTF-16 unit of a string that holds exactly one, else -1 (also for nil).
int GetSingleCharacter(id string);

} // namespace Tavro::GUI::Private
