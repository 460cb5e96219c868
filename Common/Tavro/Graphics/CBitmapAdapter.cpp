/*
 * Hands the context back to its owning surface and clears the holder, so that destroying the
 * adapter touches neither the pixels nor the context.
 */
#include "Tavro/Graphics/CBitmapAdapter.h"

#include "Tavro/Graphics/CPlatformObjectHolder.h"

namespace Tavro::Graphics {

CGContextRef CBitmapAdapter::DetachContext()
{
    CGContextRef context = GetPlatformContext();
    m_holder->ForgetObject();
    return context;
}

} // namespace Tavro::Graphics
