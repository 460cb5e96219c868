/*
 * Forwards each mouse-event query through m_source and changes only the position, so the source
 * event must stay alive while this one is read.
 */
#include "Tavro/GUI/CTranslatedMouseEvent.h"

namespace Tavro::GUI {

const INativeEvent& CTranslatedMouseEvent::GetNativeEvent() const
{
    return m_source->GetNativeEvent();
}

Core::C2DPoint CTranslatedMouseEvent::GetPosition() const
{
    // The offset is added to a copy: source (10, 4) with offset (-3, 2) gives (7, 6).
    Core::C2DPoint position = m_source->GetPosition();
    position += m_offset;
    return position;
}

bool CTranslatedMouseEvent::IsModifierKeyDown(int modifier) const
{
    return m_source->IsModifierKeyDown(modifier);
}

bool CTranslatedMouseEvent::IsButtonDown(int button) const
{
    return m_source->IsButtonDown(button);
}

bool CTranslatedMouseEvent::IsAnyButtonDown() const
{
    return m_source->IsAnyButtonDown();
}

} // namespace Tavro::GUI
