// Core Graphics stand-in: points, sizes and rectangles. Header-only plain C structs, so that
// every stand-in (graphics, the object runtime, the windows) can use them without linking the
// graphics library.
//
// A rectangle covers x from origin.x to origin.x + size.width and y likewise; a negative
// extent is allowed and means the rectangle reaches the other way (the queries below
// standardise first, as the platform does). The null rectangle (the result of intersecting
// two rectangles that do not meet) has an infinite origin and zero size.
#pragma once

#include <math.h>
#include <stdbool.h>

#define CG_INLINE static inline

typedef double CGFloat;

typedef struct CGPoint
{
    CGFloat x;
    CGFloat y;
} CGPoint;

typedef struct CGSize
{
    CGFloat width;
    CGFloat height;
} CGSize;

typedef struct CGRect
{
    CGPoint origin;
    CGSize size;
} CGRect;

CG_INLINE CGPoint CGPointMake(CGFloat x, CGFloat y)
{
    CGPoint p = {x, y};
    return p;
}

CG_INLINE CGSize CGSizeMake(CGFloat width, CGFloat height)
{
    CGSize s = {width, height};
    return s;
}

CG_INLINE CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    CGRect r = {{x, y}, {width, height}};
    return r;
}

#define CGPointZero (CGPointMake(0.0, 0.0))
#define CGSizeZero (CGSizeMake(0.0, 0.0))
#define CGRectZero (CGRectMake(0.0, 0.0, 0.0, 0.0))
#define CGRectNull (CGRectMake(INFINITY, INFINITY, 0.0, 0.0))

CG_INLINE bool CGRectIsNull(CGRect r)
{
    return isinf(r.origin.x) || isinf(r.origin.y);
}

// The same rectangle with non-negative extents.
CG_INLINE CGRect CGRectStandardize(CGRect r)
{
    if (CGRectIsNull(r))
        return r;
    if (r.size.width < 0)
    {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0)
    {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

CG_INLINE CGFloat CGRectGetMinX(CGRect r)
{
    return CGRectStandardize(r).origin.x;
}
CG_INLINE CGFloat CGRectGetMinY(CGRect r)
{
    return CGRectStandardize(r).origin.y;
}
CG_INLINE CGFloat CGRectGetMaxX(CGRect r)
{
    CGRect s = CGRectStandardize(r);
    return s.origin.x + s.size.width;
}
CG_INLINE CGFloat CGRectGetMaxY(CGRect r)
{
    CGRect s = CGRectStandardize(r);
    return s.origin.y + s.size.height;
}
CG_INLINE CGFloat CGRectGetMidX(CGRect r)
{
    return (CGRectGetMinX(r) + CGRectGetMaxX(r)) * 0.5;
}
CG_INLINE CGFloat CGRectGetMidY(CGRect r)
{
    return (CGRectGetMinY(r) + CGRectGetMaxY(r)) * 0.5;
}
CG_INLINE CGFloat CGRectGetWidth(CGRect r)
{
    return fabs(r.size.width);
}
CG_INLINE CGFloat CGRectGetHeight(CGRect r)
{
    return fabs(r.size.height);
}

// True for the null rectangle and for a rectangle without area.
CG_INLINE bool CGRectIsEmpty(CGRect r)
{
    return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0;
}

CG_INLINE bool CGPointEqualToPoint(CGPoint a, CGPoint b)
{
    return a.x == b.x && a.y == b.y;
}
CG_INLINE bool CGSizeEqualToSize(CGSize a, CGSize b)
{
    return a.width == b.width && a.height == b.height;
}
CG_INLINE bool CGRectEqualToRect(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectIsNull(a) && CGRectIsNull(b);
    CGRect s = CGRectStandardize(a);
    CGRect t = CGRectStandardize(b);
    return CGPointEqualToPoint(s.origin, t.origin) && CGSizeEqualToSize(s.size, t.size);
}

// Points on the minimum edges are inside, points on the maximum edges are not.
CG_INLINE bool CGRectContainsPoint(CGRect r, CGPoint p)
{
    if (CGRectIsEmpty(r))
        return false;
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}

// The null rectangle when a and b do not overlap (touching edges do not overlap).
CG_INLINE CGRect CGRectIntersection(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectNull;
    CGFloat x0 = fmax(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat y0 = fmax(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat x1 = fmin(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat y1 = fmin(CGRectGetMaxY(a), CGRectGetMaxY(b));
    if (!(x1 > x0) || !(y1 > y0))
        return CGRectNull;
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

CG_INLINE bool CGRectIntersectsRect(CGRect a, CGRect b)
{
    return !CGRectIsNull(CGRectIntersection(a, b));
}

// The smallest rectangle holding both; a null rectangle adds nothing.
CG_INLINE CGRect CGRectUnion(CGRect a, CGRect b)
{
    if (CGRectIsNull(a))
        return CGRectStandardize(b);
    if (CGRectIsNull(b))
        return CGRectStandardize(a);
    CGFloat x0 = fmin(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat y0 = fmin(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat x1 = fmax(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat y1 = fmax(CGRectGetMaxY(a), CGRectGetMaxY(b));
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

CG_INLINE bool CGRectContainsRect(CGRect outer, CGRect inner)
{
    return CGRectEqualToRect(CGRectUnion(outer, inner), CGRectStandardize(outer));
}

CG_INLINE CGRect CGRectOffset(CGRect r, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(r))
        return r;
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

// Moves every edge inward by dx and dy (outward when negative); the null rectangle when the
// result would have a negative extent.
CG_INLINE CGRect CGRectInset(CGRect r, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(r))
        return r;
    CGRect s = CGRectStandardize(r);
    CGRect t = CGRectMake(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
    if (t.size.width < 0 || t.size.height < 0)
        return CGRectNull;
    return t;
}

// The smallest rectangle with integer edges that holds r.
CG_INLINE CGRect CGRectIntegral(CGRect r)
{
    if (CGRectIsNull(r))
        return r;
    CGRect s = CGRectStandardize(r);
    CGFloat x0 = floor(s.origin.x);
    CGFloat y0 = floor(s.origin.y);
    CGFloat x1 = ceil(s.origin.x + s.size.width);
    CGFloat y1 = ceil(s.origin.y + s.size.height);
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
