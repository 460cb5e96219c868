/*
 * Passes the selector and the stored rectangle to the superclass implementation, only when
 * MakeSuper finds one.
 */
#include "Tavro/GUI/OSX/COSXNativeDrawEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeDrawEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        SendSuper<void, CGRect>(&super, GetSelector(), m_rect);
}

} // namespace Tavro::GUI::Private
