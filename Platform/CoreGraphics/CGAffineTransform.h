// Core Graphics stand-in: affine transforms. Header-only.
//
// A transform maps (x, y) to (a x + c y + tx, b x + d y + ty). Concatenating t1 with t2 gives
// the transform that applies t1 first, then t2.
#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

typedef struct CGAffineTransform
{
    // The linear part is a, b, c, d and the offset is tx, ty; the offset is added after the linear
    // part, so it is in output units.
    CGFloat a, b, c, d;
    CGFloat tx, ty;
} CGAffineTransform;

CG_INLINE CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    CGAffineTransform t = {a, b, c, d, tx, ty};
    return t;
}

#define CGAffineTransformIdentity (CGAffineTransformMake(1.0, 0.0, 0.0, 1.0, 0.0, 0.0))

CG_INLINE CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
    return CGAffineTransformMake(1, 0, 0, 1, tx, ty);
}

CG_INLINE CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return CGAffineTransformMake(sx, 0, 0, sy, 0, 0);
}

CG_INLINE CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    CGFloat c = cos(angle);
    CGFloat s = sin(angle);
    // Example: angle π/2 gives about a = 0, b = 1, c = −1, d = 0, so (1, 0) maps to (0, 1). With y
    // pointing up, that is a counter-clockwise turn.
    return CGAffineTransformMake(c, s, -s, c, 0, 0);
}

// t1 first, then t2.
CG_INLINE CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    // t1's linear part is composed with t2's, and t1's offset is passed through t2's linear part
    // before t2's offset is added. Example: translate (5, 0) followed by scale 2 gives tx = 5·2 =
    // 10, so (1, 0) lands at 2 + 10 = 12.
    return CGAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
                                 t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                 t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

// The translation, scale and rotation are applied before t (in t's space).
CG_INLINE CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    // The new translation is concatenated first, so (tx, ty) is measured in t's input space. With
    // t a scale of 2, translating by (1, 0) moves the output by 2.
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CG_INLINE CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CG_INLINE CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CG_INLINE bool CGAffineTransformIsIdentity(CGAffineTransform t)
{
    // The comparison is exact, so a transform that equals the identity only up to rounding answers
    // false.
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

CG_INLINE bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

// The inverse, or t unchanged when t is singular (as the platform answers).
CG_INLINE CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    CGFloat det = t.a * t.d - t.b * t.c;
    // A caller cannot tell a failed inversion from a real one by the result, so it must check the
    // determinant itself; Usable in CGContext.cpp does this before inverting.
    if (det == 0 || !isfinite(det))
        return t;
    CGFloat a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
    // The new offset is the old offset, negated and passed through the inverse linear part.
    // Example: translate (3, 4) has det 1 and inverts to an offset of (−3, −4).
    return CGAffineTransformMake(a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d));
}

CG_INLINE CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return CGPointMake(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CG_INLINE CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t)
{
    // A size is treated as a vector, so tx and ty are ignored and a translation leaves it
    // unchanged. A flip can give a negative width or height.
    return CGSizeMake(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

// The bounding box of the four transformed corners.
CG_INLINE CGRect CGRectApplyAffineTransform(CGRect r, CGAffineTransform t)
{
    // A null rect passes through unchanged, so a failed intersection stays null.
    if (CGRectIsNull(r))
        return r;
    // The rect is standardized so that the four corners are the true corners even when width or
    // height is negative.
    CGRect s = CGRectStandardize(r);
    CGPoint p[4] = {CGPointApplyAffineTransform(s.origin, t),
                    CGPointApplyAffineTransform(CGPointMake(s.origin.x + s.size.width, s.origin.y), t),
                    CGPointApplyAffineTransform(CGPointMake(s.origin.x, s.origin.y + s.size.height), t),
                    CGPointApplyAffineTransform(CGPointMake(s.origin.x + s.size.width, s.origin.y + s.size.height), t)};
    // Min and max start at the first corner. Example: a rotation of π/2 maps (0, 0, 2, 1) to
    // corners of about (0,0), (0,2), (−1,0) and (−1,2), giving the box (−1, 0, 1, 2).
    CGFloat x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i)
    {
        x0 = fmin(x0, p[i].x);
        x1 = fmax(x1, p[i].x);
        y0 = fmin(y0, p[i].y);
        y1 = fmax(y1, p[i].y);
    }
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
