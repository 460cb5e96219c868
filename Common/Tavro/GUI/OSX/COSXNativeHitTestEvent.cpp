/*
 * Forwards a hitTest: message to the superclass implementation with the stored point and keeps the
 * returned view as the result.
 */
#include "Tavro/GUI/OSX/COSXNativeHitTestEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeHitTestEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        m_result = SendSuper<id, CGPoint>(&super, GetSelector(), m_point);
}

} // namespace Tavro::GUI::Private
