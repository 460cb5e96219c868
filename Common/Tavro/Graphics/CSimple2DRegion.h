#pragma once

#include "Tavro/Graphics/ISimple2DRegion.h"

namespace Tavro::Graphics {

// A region held in a mutable platform shape, which it owns. Rectangles with a width or height
// of 0 or below add no point. Without a shape (the platform made none) the region is empty
// and every change does nothing. GUI thread only.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);
    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;
    ~CSimple2DRegion() override;

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DPoint& delta) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;

    void Union(const Core::C2DRectangle& rectangle);

private:
    explicit CSimple2DRegion(void* shape);

    void* m_shape; // HIMutableShapeRef, kept out of the header
};

} // namespace Tavro::Graphics
