/*
 * Reads the wheel delta and modifiers straight from the source's NSEvent on each call; nothing is
 * stored.
 */
#include "Tavro/GUI/OSX/COSXMouseWheelEvent.h"

#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"

namespace Tavro::GUI::Private {

int COSXMouseWheelEvent::GetWheelDelta() const
{
    // A deltaY of 0.7 gives 0, and -1.5 gives -1.
    return static_cast<int>(NSEventAccess::GetDeltaY(m_source->GetNSEvent()));
}

bool COSXMouseWheelEvent::IsModifierKeyDown(int modifier) const
{
    return IsModifierKeyDownIn(m_source->GetNSEvent(), modifier);
}

} // namespace Tavro::GUI::Private
