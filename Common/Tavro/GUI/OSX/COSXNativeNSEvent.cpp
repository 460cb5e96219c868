/*
 * Wraps a message that carries one NSEvent. The constructor filters the argument through
 * OSXGUIUtils::AsEvent, and CallDefault forwards it to the superclass only when an event survived.
 */
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/OSXCasts.h"


namespace Tavro::GUI::Private {

COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id event)
    : COSXNativeEvent(receiver, selector),
      m_event(static_cast<id>(OSXGUIUtils::AsEvent(event)))
{
}

void COSXNativeNSEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (m_event != nullptr && MakeSuper(superclass, super))
        SendSuper<void, id>(&super, GetSelector(), m_event);
}

} // namespace Tavro::GUI::Private
