#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

namespace Tavro::GUI::Private {

namespace {

id OnlyAnNSEvent(id object)
{
    static SEL isKindOfClass = sel_registerName("isKindOfClass:");
    Class eventClass = objc_getClass("NSEvent");
    if (object == nullptr || eventClass == nullptr || !Send<BOOL, Class>(object, isKindOfClass, eventClass))
        return nil;
    return object;
}

} // namespace

COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id event)
    : COSXNativeEvent(receiver, selector), m_event(OnlyAnNSEvent(event))
{
}

void COSXNativeNSEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (m_event != nullptr && MakeSuper(superclass, super))
        SendSuper<void, id>(&super, GetSelector(), m_event);
}

} // namespace Tavro::GUI::Private
