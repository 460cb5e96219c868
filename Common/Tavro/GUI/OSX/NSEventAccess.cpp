/*
 * Wraps six NSEvent getters as typed message sends. Each getter caches its selector in a
 * function-local static, so the name is registered once and later calls skip the lookup.
 */
#include "Tavro/GUI/OSX/NSEventAccess.h"

namespace Tavro::GUI::Private {

unsigned long NSEventAccess::GetType(id event)
{
    static SEL type = sel_registerName("type");
    // Send is given the return type explicitly, so the reply is read with the type the message is
    // declared with.
    return Send<NSUInteger>(event, type);
}

unsigned long NSEventAccess::GetModifierFlags(id event)
{
    static SEL modifierFlags = sel_registerName("modifierFlags");
    return Send<NSUInteger>(event, modifierFlags);
}

id NSEventAccess::GetCharacters(id event)
{
    static SEL characters = sel_registerName("characters");
    return Send<id>(event, characters);
}

id NSEventAccess::GetCharactersIgnoringModifiers(id event)
{
    static SEL charactersIgnoringModifiers = sel_registerName("charactersIgnoringModifiers");
    return Send<id>(event, charactersIgnoringModifiers);
}

double NSEventAccess::GetDeltaY(id event)
{
    static SEL deltaY = sel_registerName("deltaY");
    return Send<double>(event, deltaY);
}

CGPoint NSEventAccess::GetLocationInWindow(id event)
{
    static SEL locationInWindow = sel_registerName("locationInWindow");
    return Send<CGPoint>(event, locationInWindow);
}

} // namespace Tavro::GUI::Private
