#pragma once

#include "Tavro/Core/C2DPoint.h"

namespace Tavro::Graphics {

class IDrawSurface;
class ISimple2DRegion;

// The drawing face of a graphics object. GUI thread only.
class I2DDrawer
{
public:
    // Paints the object; clip null means the whole object. The surface is only borrowed.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) = 0;
    // Whether point, in the object's own coordinates, hits it.
    virtual bool HitTest(const Core::C2DPoint& point) = 0;

    virtual ~I2DDrawer() = default;
};

} // namespace Tavro::Graphics
