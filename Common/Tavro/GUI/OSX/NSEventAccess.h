#pragma once

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::Private {

// The NSEvent queries the events use, with the types the messages are declared with. Nil
// answers zero. Any thread that may read the event.
class NSEventAccess
{
public:
    static unsigned long GetType(id event);
    static unsigned long GetModifierFlags(id event);
    static id GetCharacters(id event);
    static id GetCharactersIgnoringModifiers(id event);
    static double GetDeltaY(id event);
    static CGPoint GetLocationInWindow(id event);
};

} // namespace Tavro::GUI::Private
