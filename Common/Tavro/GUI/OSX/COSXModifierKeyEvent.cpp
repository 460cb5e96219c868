/*
 * Answers modifier tests from the source's NSEvent, while key and character come from
 * construction.
 */
#include "Tavro/GUI/OSX/COSXModifierKeyEvent.h"

#include "Tavro/GUI/OSX/KeyTranslation.h"

namespace Tavro::GUI::Private {

bool COSXModifierKeyEvent::IsModifierKeyDown(int modifier) const
{
    return IsModifierKeyDownIn(m_source->GetNSEvent(), modifier);
}

} // namespace Tavro::GUI::Private
