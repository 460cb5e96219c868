/*
 * Implements shapes as CF objects whose payload is a vector of disjoint, finite rectangles with
 * area. Constructors normalize one input rectangle into that form. Union and intersection keep the
 * rectangles disjoint by splitting pieces rather than merging them. Each operation computes a
 * fresh vector and then assigns it, so the result shape may be one of its inputs. The public calls
 * that take a shape look up its payload through the registered type and treat a null payload as a
 * bad argument.
 */
#include "Platform/HIShape/HIShape.h"

#include "Platform/CoreFoundation/CFExtension.h"

#include <cmath>
#include <vector>

namespace {

// Disjoint rectangles with positive, finite extents.
struct Shape
{
    std::vector<CGRect> rects;
};

CFTypeID ShapeType()
{
    // The type is registered once, on first use; its finalizer deletes the Shape payload when the
    // object is freed.
    static const CFExtensionTypeInfo info = {"HIShape", [](void* payload) { delete static_cast<Shape*>(payload); },
                                             nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

Shape* ShapeOf(HIShapeRef shape)
{
    return static_cast<Shape*>(CFExtensionGetPayload(shape, ShapeType()));
}

// Zero or non-finite extents are rejected; negative extents pass and are flipped later by
// CGRectStandardize.
bool HasArea(const CGRect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width != 0 && r.size.height != 0;
}

HIMutableShapeRef Create(std::vector<CGRect> rects)
{
    auto* payload = new Shape{std::move(rects)};
    CFTypeRef object = CFExtensionCreateObject(ShapeType(), payload);
    // When object creation fails, the payload is freed here and null is returned.
    if (!object)
        delete payload;
    return static_cast<HIMutableShapeRef>(const_cast<void*>(object));
}

std::vector<CGRect> RectsOf(const CGRect* rect)
{
    if (!rect || !HasArea(*rect))
        return {};
    // Standardizing makes the extents positive, e.g. (10, 10, -4, 5) becomes (6, 10, 4, 5).
    return {CGRectStandardize(*rect)};
}

// The parts of r outside cut, as up to four disjoint rectangles: full-width bands above and
// below cut, then the pieces left and right of it.
void Subtract(const CGRect& r, const CGRect& cut, std::vector<CGRect>& out)
{
    const CGRect overlap = CGRectIntersection(r, cut);
    if (CGRectIsNull(overlap))
    {
        out.push_back(r);
        return;
    }
    const double rx0 = r.origin.x, ry0 = r.origin.y, rx1 = rx0 + r.size.width, ry1 = ry0 + r.size.height;
    const double ox0 = overlap.origin.x, oy0 = overlap.origin.y;
    const double ox1 = ox0 + overlap.size.width, oy1 = oy0 + overlap.size.height;
    // Example: r = (0, 0, 10, 10) minus cut (2, 2, 3, 3) gives (0, 0, 10, 2) and (0, 5, 10, 5)
    // across the full width, then (0, 2, 2, 3) and (5, 2, 5, 3) beside the cut. Edges that
    // coincide yield no piece.
    if (oy0 > ry0)
        out.push_back(CGRectMake(rx0, ry0, rx1 - rx0, oy0 - ry0));
    if (ry1 > oy1)
        out.push_back(CGRectMake(rx0, oy1, rx1 - rx0, ry1 - oy1));
    if (ox0 > rx0)
        out.push_back(CGRectMake(rx0, oy0, ox0 - rx0, oy1 - oy0));
    if (rx1 > ox1)
        out.push_back(CGRectMake(ox1, oy0, rx1 - ox1, oy1 - oy0));
}

std::vector<CGRect> Union(const std::vector<CGRect>& a, const std::vector<CGRect>& b)
{
    // The rectangles of a are kept whole, and each piece of b is cut down by every rectangle of a,
    // so nothing added overlaps a. Pieces from b stay disjoint from one another because b's
    // rectangles already were.
    std::vector<CGRect> result = a;
    for (const CGRect& piece : b)
    {
        // What of this piece no rectangle of a covers yet.
        std::vector<CGRect> rest{piece};
        for (const CGRect& r : a)
        {
            std::vector<CGRect> next;
            for (const CGRect& part : rest)
                Subtract(part, r, next);
            rest.swap(next);
        }
        result.insert(result.end(), rest.begin(), rest.end());
    }
    return result;
}

std::vector<CGRect> Intersection(const std::vector<CGRect>& a, const std::vector<CGRect>& b)
{
    // Pairwise overlaps of two disjoint sets are themselves disjoint, so no further splitting is
    // needed.
    std::vector<CGRect> result;
    for (const CGRect& r : a)
        for (const CGRect& s : b)
        {
            const CGRect overlap = CGRectIntersection(r, s);
            if (!CGRectIsNull(overlap))
                result.push_back(overlap);
        }
    return result;
}

} // namespace

extern "C" {

CFTypeID HIShapeGetTypeID(void)
{
    return ShapeType();
}

HIShapeRef HIShapeCreateWithRect(const CGRect* rect)
{
    return Create(RectsOf(rect));
}
HIMutableShapeRef HIShapeCreateMutable(void)
{
    return Create({});
}
HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect)
{
    return Create(RectsOf(rect));
}

HIShapeRef HIShapeCreateCopy(HIShapeRef shape)
{
    const Shape* s = ShapeOf(shape);
    return s ? Create(s->rects) : nullptr;
}

HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape)
{
    const Shape* s = ShapeOf(shape);
    return s ? Create(s->rects) : nullptr;
}

OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    const Shape* x = ShapeOf(a);
    const Shape* y = ShapeOf(b);
    Shape* out = ShapeOf(result);
    if (!x || !y || !out)
        return paramErr;
    out->rects = Union(x->rects, y->rects);
    return noErr;
}

OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    const Shape* x = ShapeOf(a);
    const Shape* y = ShapeOf(b);
    Shape* out = ShapeOf(result);
    if (!x || !y || !out)
        return paramErr;
    out->rects = Intersection(x->rects, y->rects);
    return noErr;
}

OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy)
{
    Shape* s = ShapeOf(shape);
    // Non-finite offsets are refused so the rectangles stay finite.
    if (!s || !std::isfinite(dx) || !std::isfinite(dy))
        return paramErr;
    for (CGRect& r : s->rects)
        r = CGRectOffset(r, dx, dy);
    return noErr;
}

OSStatus HIShapeSetEmpty(HIMutableShapeRef shape)
{
    Shape* s = ShapeOf(shape);
    if (!s)
        return paramErr;
    s->rects.clear();
    return noErr;
}

Boolean HIShapeIsEmpty(HIShapeRef shape)
{
    const Shape* s = ShapeOf(shape);
    // When no payload is found, the answer is true.
    return !s || s->rects.empty();
}

Boolean HIShapeContainsPoint(HIShapeRef shape, const CGPoint* point)
{
    const Shape* s = ShapeOf(shape);
    if (!s || !point)
        return false;
    for (const CGRect& r : s->rects)
        if (CGRectContainsPoint(r, *point))
            return true;
    return false;
}

CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds)
{
    const Shape* s = ShapeOf(shape);
    if (!s || !bounds)
        return nullptr;
    // Starting from CGRectNull lets the first rectangle become the box unchanged; an empty shape
    // leaves it null, which is reported as CGRectZero.
    CGRect box = CGRectNull;
    for (const CGRect& r : s->rects)
        box = CGRectUnion(box, r);
    *bounds = CGRectIsNull(box) ? CGRectZero : box;
    return bounds;
}

} // extern "C"
