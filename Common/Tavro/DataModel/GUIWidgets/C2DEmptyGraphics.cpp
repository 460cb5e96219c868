/*
 * Implements the invisible drawer. Draw does nothing, IsTransparent returns the flag given at
 * construction, and HitTest is false unless the drawer was built hit-testable.
 */
#include "Tavro/DataModel/GUIWidgets/C2DEmptyGraphics.h"

namespace Tavro::Graphics {

C2DEmptyGraphics::C2DEmptyGraphics(bool transparent, bool hitTestable)
    : m_transparent(transparent),
      m_hitTestable(hitTestable)
{
}

void C2DEmptyGraphics::Draw(IDrawSurface&, const ISimple2DRegion*)
{
}

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point)
{
    if (!m_hitTestable)
        return false;
    // A point exactly on the right or bottom edge is outside.
    const Core::C2DSize size = GetSize();
    return point.x >= 0 && point.x < size.cx && point.y >= 0 && point.y < size.cy;
}

bool C2DEmptyGraphics::IsTransparent()
{
    return m_transparent;
}

} // namespace Tavro::Graphics
