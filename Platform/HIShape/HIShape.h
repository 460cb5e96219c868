// HIShape stand-in: shapes made of rectangles with set semantics, the repaint regions of the
// graphics layer.
//
// A shape is a set of points of the plane held as disjoint rectangles (double precision). A
// rectangle (x, y, width, height) covers x to x + width and y to y + height; one without area
// adds nothing. Shapes are CF objects: CFRelease frees them. Every call accepts null and then
// does nothing and answers false, null or paramErr. A shape is used by one thread at a time.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreGraphics/CGGeometry.h"

CF_EXTERN_C_BEGIN

typedef const struct OpaqueHIShape* HIShapeRef;
typedef struct OpaqueHIShape* HIMutableShapeRef;

CF_EXPORT CFTypeID HIShapeGetTypeID(void);

// Immutable and mutable shapes differ only in what callers may do with them here.
CF_EXPORT HIShapeRef HIShapeCreateWithRect(const CGRect* rect);
CF_EXPORT HIShapeRef HIShapeCreateCopy(HIShapeRef shape);
CF_EXPORT HIMutableShapeRef HIShapeCreateMutable(void);
CF_EXPORT HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect);
CF_EXPORT HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape);

// result = a union b, a intersect b; result may be a or b. noErr, or paramErr for null.
CF_EXPORT OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
CF_EXPORT OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
CF_EXPORT OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy);
CF_EXPORT OSStatus HIShapeSetEmpty(HIMutableShapeRef shape);

CF_EXPORT Boolean HIShapeIsEmpty(HIShapeRef shape);
CF_EXPORT Boolean HIShapeContainsPoint(HIShapeRef shape, const CGPoint* point);
// Writes the smallest rectangle holding the shape into *bounds (CGRectZero when empty) and
// returns bounds; null for a null shape or bounds.
CF_EXPORT CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds);

CF_EXTERN_C_END
