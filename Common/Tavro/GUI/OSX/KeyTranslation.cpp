/*
 * Turns NSEvent key and modifier data into IKeyEvent codes. TranslateKeyCode reads the event's
 * type and flags through NSEventAccess, then takes the single UTF-16 unit of
 * charactersIgnoringModifiers via GetSingleCharacter and maps it with TranslateKeyCharacter.
 * IsModifierKeyDownIn tests one modifier mask against the flags.
 */
#include "Tavro/GUI/OSX/KeyTranslation.h"

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"

#include "Platform/AppKit/NSEvent.h"

namespace Tavro::GUI::Private {

int TranslateKeyCharacter(unsigned int c)
{
    // Units with a code of their own are matched exactly first; any other unit falls through to
    // the range test below.
    switch (c)
    {
    case 0x0D:
        return IKeyEvent::kReturn;
    case 0x20:
        return IKeyEvent::kSpace;
    case 0x1B:
        return IKeyEvent::kEscape;
    case 0xF700:
        return IKeyEvent::kUp;
    case 0xF701:
        return IKeyEvent::kDown;
    case 0xF702:
        return IKeyEvent::kLeft;
    case 0xF703:
        return IKeyEvent::kRight;
    case 0xF72C:
        return IKeyEvent::kPageUp;
    case 0xF72D:
        return IKeyEvent::kPageDown;
    case 0xF735:
        return IKeyEvent::kOption;
    default:
        break;
    }
    // Units inside these two ranges give no key code. Every other unit, letters and digits
    // included, counts as kCharacter.
    if ((c >= 0xF736 && c <= 0xF73B) || (c >= 0xF73F && c <= 0xF747))
        return IKeyEvent::kNoKey;
    return IKeyEvent::kCharacter;
}

int TranslateKeyCode(id event)
{
    if (event == nullptr)
        return IKeyEvent::kNoKey;
    const unsigned long type = NSEventAccess::GetType(event);
    // Only types from key down through flags changed pass; any other type is not a key.
    if (type < NSEventTypeKeyDown || type > NSEventTypeFlagsChanged)
        return IKeyEvent::kNoKey;
    if (type == NSEventTypeFlagsChanged)
    {
        const unsigned long flags = NSEventAccess::GetModifierFlags(event);
        // Option is tested before Shift, so holding both reports kOption.
        if ((flags & NSEventModifierFlagOption) != 0)
            return IKeyEvent::kOption;
        if ((flags & NSEventModifierFlagShift) != 0)
            return IKeyEvent::kShift;
        return IKeyEvent::kNoKey;
    }
    const int character = GetSingleCharacter(NSEventAccess::GetCharactersIgnoringModifiers(event));
    // A text that is not exactly one unit gives -1 and so kNoKey; for example an empty string
    // does.
    return character < 0 ? IKeyEvent::kNoKey : TranslateKeyCharacter(static_cast<unsigned int>(character));
}

bool IsModifierKeyDownIn(id event, int modifier)
{
    if (event == nullptr)
        return false;
    unsigned long mask = 0;
    switch (modifier)
    {
    case IKeyEvent::kModifierOption:
        mask = NSEventModifierFlagOption;
        break;
    case IKeyEvent::kModifierShift:
        mask = NSEventModifierFlagShift;
        break;
    case IKeyEvent::kModifierControl:
        mask = NSEventModifierFlagControl;
        break;
    default:
        // Command and any unknown modifier value answer false without reading the flags.
        return false;
    }
    return (NSEventAccess::GetModifierFlags(event) & mask) != 0;
}

int GetSingleCharacter(id string)
{
    static SEL length = sel_registerName("length");
    static SEL characterAtIndex = sel_registerName("characterAtIndex:");
    // Length counts UTF-16 units, so a character that takes two units gives -1.
    if (string == nullptr || Send<NSUInteger>(string, length) != 1)
        return -1;
    return Send<unsigned short, NSUInteger>(string, characterAtIndex, 0);
}

} // namespace Tavro::GUI::Private
