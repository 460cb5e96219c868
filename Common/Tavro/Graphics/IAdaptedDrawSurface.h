#pragma once

#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::Graphics {

// A draw surface over a platform context it has adopted and can give back.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Returns the context without releasing it (the caller now holds that reference) and
    // forgets it; null when the surface has none. A lender calls it before deleting the surface.
    virtual CGContextRef DetachPlatformContext() = 0;
};

} // namespace Tavro::Graphics
