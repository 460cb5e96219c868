/*
 * Forwards a notification message to the superclass implementation, passing the stored
 * notification as it was given, nil included.
 */
#include "Tavro/GUI/OSX/COSXNativeNotificationEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeNotificationEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        SendSuper<void, id>(&super, GetSelector(), m_notification);
}

} // namespace Tavro::GUI::Private
