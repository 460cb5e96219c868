#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"

namespace Tavro::Graphics {

// A set of points of the plane made of axis-aligned rectangles: the part of a drawer that a
// repaint covers. A rectangle (x, y, cx, cy) covers x to x + cx and y to y + cy. GUI thread.
class ISimple2DRegion
{
public:
    // The smallest enclosing rectangle: x and y truncated, cx and cy rounded; (0, 0, 0, 0) for
    // an empty region.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    // An independent copy, owned by the caller.
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Core::C2DPoint& delta) = 0;
    // The bounds of the region's intersection with rectangle; the region stays as it is.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;

    virtual ~ISimple2DRegion() = default;
};

} // namespace Tavro::Graphics
