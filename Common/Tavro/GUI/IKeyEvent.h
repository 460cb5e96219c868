#pragma once

#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// A key or modifier event.
class IKeyEvent : public virtual IEvent
{
public:
    // Key codes (13 and 14, and 3, are never produced).
    enum EKey : int
    {
        kCharacter = 0,
        kReturn = 1,
        kSpace = 2,
        kEscape = 4,
        kShift = 5,
        kOption = 6,
        kUp = 7,
        kDown = 8,
        kLeft = 9,
        kRight = 10,
        kPageUp = 11,
        kPageDown = 12,
        kNoKey = 15
    };

    // Modifiers of the modifier queries.
    enum EModifier : int
    {
        kModifierOption = 0,
        kModifierShift = 1,
        kModifierControl = 2
    };

    // The translated key code (EKey).
    virtual int GetKey() const = 0;
    // The typed character (a UTF-16 unit, modifiers applied), -1 when there is none.
    virtual int GetCharacter() const = 0;
    // Modifiers: 0 Option, 1 Shift, 2 Control (anything else: false).
    virtual bool IsModifierKeyDown(int modifier) const = 0;
    // Always 1.
    virtual int GetCount() const = 0;
};

} // namespace Tavro::GUI
