#include "Tavro/GUI/OSX/KeyTranslation.h"

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"

namespace Tavro::GUI::Private {

namespace {

constexpr unsigned long kKeyDownType = 10;
constexpr unsigned long kFlagsChangedType = 12;
constexpr unsigned long kShiftMask = 0x20000;
constexpr unsigned long kControlMask = 0x40000;
constexpr unsigned long kOptionMask = 0x80000;

} // namespace

int TranslateKeyCharacter(unsigned int c)
{
    switch (c)
    {
    case 0x0D: return IKeyEvent::kReturn;
    case 0x20: return IKeyEvent::kSpace;
    case 0x1B: return IKeyEvent::kEscape;
    case 0xF700: return IKeyEvent::kUp;
    case 0xF701: return IKeyEvent::kDown;
    case 0xF702: return IKeyEvent::kLeft;
    case 0xF703: return IKeyEvent::kRight;
    case 0xF72C: return IKeyEvent::kPageUp;
    case 0xF72D: return IKeyEvent::kPageDown;
    case 0xF735: return IKeyEvent::kOption;
    default: break;
    }
    if ((c >= 0xF736 && c <= 0xF73B) || (c >= 0xF73F && c <= 0xF747))
        return IKeyEvent::kNoKey;
    return IKeyEvent::kCharacter;
}

int TranslateKeyCode(id event)
{
    if (event == nullptr)
        return IKeyEvent::kNoKey;
    const unsigned long type = NSEventAccess::GetType(event);
    if (type < kKeyDownType || type > kFlagsChangedType)
        return IKeyEvent::kNoKey;
    if (type == kFlagsChangedType)
    {
        const unsigned long flags = NSEventAccess::GetModifierFlags(event);
        if ((flags & kOptionMask) != 0)
            return IKeyEvent::kOption;
        if ((flags & kShiftMask) != 0)
            return IKeyEvent::kShift;
        return IKeyEvent::kNoKey;
    }
    const int character = GetSingleCharacter(NSEventAccess::GetCharactersIgnoringModifiers(event));
    return character < 0 ? IKeyEvent::kNoKey : TranslateKeyCharacter(static_cast<unsigned int>(character));
}

bool IsModifierKeyDownIn(id event, int modifier)
{
    if (event == nullptr)
        return false;
    unsigned long mask = 0;
    switch (modifier)
    {
    case IKeyEvent::kModifierOption: mask = kOptionMask; break;
    case IKeyEvent::kModifierShift: mask = kShiftMask; break;
    case IKeyEvent::kModifierControl: mask = kControlMask; break;
    default: return false;
    }
    return (NSEventAccess::GetModifierFlags(event) & mask) != 0;
}

int GetSingleCharacter(id string)
{
    static SEL length = sel_registerName("length");
    static SEL characterAtIndex = sel_registerName("characterAtIndex:");
    if (string == nullptr || Send<NSUInteger>(string, length) != 1)
        return -1;
    return Send<unsigned short, NSUInteger>(string, characterAtIndex, 0);
}

} // namespace Tavro::GUI::Private
