/*
 * Builds the super-call pair that every native event's CallDefault uses; when MakeSuper refuses,
 * CallDefault does nothing.
 */
#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        SendSuper<void>(&super, m_selector);
}

bool COSXNativeEvent::MakeSuper(Class superclass, objc_super& super) const
{
    // class_respondsToSelector also counts methods inherited from the superclass's own ancestors.
    if (m_selector == nullptr || superclass == nullptr || !class_respondsToSelector(superclass, m_selector))
        return false;
    super.receiver = m_receiver;
    // The receiver stays the original object; only the method lookup starts at superclass.
    super.super_class = superclass;
    return true;
}

} // namespace Tavro::GUI::Private
