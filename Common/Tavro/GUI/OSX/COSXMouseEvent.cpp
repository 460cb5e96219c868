#include "Tavro/GUI/OSX/COSXMouseEvent.h"

#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"

#include <algorithm>

namespace Tavro::GUI::Private {

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    static SEL isKindOfClass = sel_registerName("isKindOfClass:");
    static SEL convertPointFromView = sel_registerName("convertPoint:fromView:");
    static SEL isFlipped = sel_registerName("isFlipped");
    static SEL frame = sel_registerName("frame");

    id event = m_source->GetNSEvent();
    id view = m_source->GetObject();
    Class viewClass = objc_getClass("NSView");
    if (event == nullptr || view == nullptr || viewClass == nullptr ||
        !Send<BOOL, Class>(view, isKindOfClass, viewClass))
        return Core::C2DPoint(0, 0);

    CGPoint point = Send<CGPoint, CGPoint, id>(view, convertPointFromView, NSEventAccess::GetLocationInWindow(event), nil);
    if (!Send<BOOL>(view, isFlipped))
    {
        const double height = Send<CGRect>(view, frame).size.height;
        point.y = std::max(height - 1.0, 0.0) - point.y;
    }
    return Core::C2DPoint(static_cast<int>(point.x), static_cast<int>(point.y));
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
    case 0: return m_leftDown;
    case 1: return m_rightDown;
    case 2: return m_otherDown;
    default: return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    return IsButtonDown(0) || IsButtonDown(1) || IsButtonDown(2);
}

} // namespace Tavro::GUI::Private
