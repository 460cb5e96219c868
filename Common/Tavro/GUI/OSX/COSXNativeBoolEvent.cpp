/*
 * Forwards the message with the stored BOOL to the superclass implementation, only when MakeSuper
 * finds one.
 */
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeBoolEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        SendSuper<void, BOOL>(&super, GetSelector(), m_value);
}

} // namespace Tavro::GUI::Private
