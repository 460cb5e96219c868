/*
 * Keeps a region as a mutable HIShape held through an untyped pointer. Each rectangle change
 * builds a temporary shape, clamping negative extents to zero, and combines it into the held shape
 * in place before releasing it. Bounds are read back from the shape's bounding box, with the
 * origin truncated and the extent rounded. With a null shape, the queries answer empty or zero and
 * Intersect and Union do nothing.
 */
#include "Tavro/Graphics/CSimple2DRegion.h"

#include "Platform/HIShape/HIShape.h"

namespace Tavro::Graphics {

namespace {

HIMutableShapeRef Shape(void* shape)
{
    return static_cast<HIMutableShapeRef>(shape);
}

// Negative extents are empty rather than mirrored.
HIMutableShapeRef NewShape(const Core::C2DRectangle& r)
{
    // For example, the rectangle (5, 5, -3, 4) becomes (5, 5, 0, 4), which is an empty shape.
    const CGRect rect = CGRectMake(r.x, r.y, r.cx > 0 ? r.cx : 0, r.cy > 0 ? r.cy : 0);
    return HIShapeCreateMutableWithRect(&rect);
}

Core::C2DRectangle BoundsOf(HIShapeRef shape)
{
    CGRect bounds;
    if (!shape || HIShapeIsEmpty(shape) || !HIShapeGetBounds(shape, &bounds))
        return Core::C2DRectangle(0, 0, 0, 0);
    // The origin is truncated toward zero, so 2.7 gives 2. The extent is rounded half up, so a
    // width of 10.4 gives 10 and 10.5 gives 11.
    return Core::C2DRectangle(int32_t(bounds.origin.x), int32_t(bounds.origin.y), int32_t(bounds.size.width + 0.5),
                              int32_t(bounds.size.height + 0.5));
}

// shape = shape (operation) rectangle, in place; nothing without a shape.
void Combine(void* shape, const Core::C2DRectangle& rectangle,
             OSStatus (*operation)(HIShapeRef, HIShapeRef, HIMutableShapeRef))
{
    if (!shape)
        return;
    HIMutableShapeRef other = NewShape(rectangle);
    // The held shape is both the first source and the result, so the combination replaces it in
    // place.
    operation(Shape(shape), other, Shape(shape));
    CFRelease(other);
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle) : m_shape(NewShape(rectangle))
{
}

CSimple2DRegion::CSimple2DRegion(void* shape) : m_shape(shape)
{
}

CSimple2DRegion::~CSimple2DRegion()
{
    if (m_shape)
        CFRelease(m_shape);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    return BoundsOf(Shape(m_shape));
}

bool CSimple2DRegion::IsEmpty() const
{
    return !m_shape || HIShapeIsEmpty(Shape(m_shape));
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    if (!m_shape)
        return new CSimple2DRegion(Core::C2DRectangle(0, 0, 0, 0));
    // The copy is mutable so that the clone can be combined and offset on its own; the private
    // constructor adopts this reference.
    return new CSimple2DRegion(HIShapeCreateMutableCopy(Shape(m_shape)));
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& rectangle)
{
    Combine(m_shape, rectangle, HIShapeIntersect);
}

void CSimple2DRegion::Union(const Core::C2DRectangle& rectangle)
{
    Combine(m_shape, rectangle, HIShapeUnion);
}

void CSimple2DRegion::Offset(const Core::C2DPoint& delta)
{
    HIShapeOffset(Shape(m_shape), delta.x, delta.y);
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rectangle) const
{
    if (!m_shape)
        return Core::C2DRectangle(0, 0, 0, 0);
    HIMutableShapeRef other = NewShape(rectangle);
    // The temporary shape receives the result, so the region itself is unchanged. For example, the
    // region (0, 0, 10, 10) with the rectangle (5, 5, 10, 10) gives bounds (5, 5, 5, 5).
    HIShapeIntersect(Shape(m_shape), other, other);
    const Core::C2DRectangle bounds = BoundsOf(other);
    CFRelease(other);
    return bounds;
}

} // namespace Tavro::Graphics
