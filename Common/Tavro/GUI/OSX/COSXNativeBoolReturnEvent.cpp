/*
 * Asks the superclass and keeps its answer. Without an implementation the result stays as it was.
 */
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"

namespace Tavro::GUI::Private {

void COSXNativeBoolReturnEvent::CallDefault(Class superclass) const
{
    objc_super super;
    if (MakeSuper(superclass, super))
        m_result = SendSuper<BOOL>(&super, GetSelector());
}

} // namespace Tavro::GUI::Private
