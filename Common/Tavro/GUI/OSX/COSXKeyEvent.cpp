/*
 * Reads key, character and modifiers from the source's NSEvent on every call through the
 * key-translation helpers; nothing is cached, so results follow the source.
 */
#include "Tavro/GUI/OSX/COSXKeyEvent.h"

#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"

namespace Tavro::GUI::Private {

int COSXKeyEvent::GetKey() const
{
    return TranslateKeyCode(m_source->GetNSEvent());
}

int COSXKeyEvent::GetCharacter() const
{
    return GetSingleCharacter(NSEventAccess::GetCharacters(m_source->GetNSEvent()));
}

bool COSXKeyEvent::IsModifierKeyDown(int modifier) const
{
    return IsModifierKeyDownIn(m_source->GetNSEvent(), modifier);
}

} // namespace Tavro::GUI::Private
