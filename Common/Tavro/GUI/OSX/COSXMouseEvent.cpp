/*
 * Position and modifier answers come from the source's NSEvent and receiving view at each call.
 * Button answers come from the states given at construction, but they count only while the source
 * has an NSEvent.
 */
#include "Tavro/GUI/OSX/COSXMouseEvent.h"

#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"

namespace Tavro::GUI::Private {

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    // Registered once, on the first call.
    static SEL convertPointFromView = sel_registerName("convertPoint:fromView:");

    id event = m_source->GetNSEvent();
    id view = static_cast<id>(OSXGUIUtils::AsView(m_source->GetObject()));
    if (event == nullptr || view == nullptr)
        return Core::C2DPoint(0, 0);
    const CGPoint point =
        Send<CGPoint, CGPoint, id>(view, convertPointFromView, NSEventAccess::GetLocationInWindow(event), nil);
    return OSXGUIUtils::NativePointToViewPoint(view, point);
}

bool COSXMouseEvent::IsModifierKeyDown(int modifier) const
{
    return IsModifierKeyDownIn(m_source->GetNSEvent(), modifier);
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    if (m_source->GetNSEvent() == nullptr)
        return false;
    switch (button)
    {
    case 0:
        return m_leftDown;
    case 1:
        return m_rightDown;
    case 2:
        return m_otherDown;
    default:
        return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // Each test rechecks for the NSEvent, so with none all three are false.
    return IsButtonDown(0) || IsButtonDown(1) || IsButtonDown(2);
}

} // namespace Tavro::GUI::Private
