// Core Graphics stand-in: drawing contexts.
//
// Device space has its origin at the bottom left with y upward; row 0 of a context's memory
// is the top row of the picture. The current transform (CTM) maps user space to device space
// and starts as the identity. Paths are built in user space and kept in device space, as on
// the platform: a later change of the CTM does not move a path already built.
//
// The graphics state saved and restored by CGContextSaveGState/RestoreGState holds the CTM,
// the clip, the stroke and fill colours, the alpha, the anti-alias flag and the line width
// (caps are butt, joins mitred). The text matrix and text position are not part of it.
//
// Bad input draws nothing and leaves the context usable: a singular or non-finite CTM, a
// non-finite coordinate, an empty path. Colours are clamped to [0, 1].
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

typedef int32_t CGPathDrawingMode;
enum
{
    kCGPathFill = 0,
    kCGPathStroke = 2,
    kCGPathFillStroke = 3
};

CG_EXPORT CFTypeID CGContextGetTypeID(void);
CG_EXPORT CGContextRef CGContextRetain(CGContextRef c);
CG_EXPORT void CGContextRelease(CGContextRef c);

// Graphics state.
CG_EXPORT void CGContextSaveGState(CGContextRef c);
// Without a saved state nothing changes.
CG_EXPORT void CGContextRestoreGState(CGContextRef c);

// Transform.
CG_EXPORT void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
CG_EXPORT void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
CG_EXPORT void CGContextRotateCTM(CGContextRef c, CGFloat angle);
CG_EXPORT void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
// The identity for null.
CG_EXPORT CGAffineTransform CGContextGetCTM(CGContextRef c);

// Drawing attributes.
CG_EXPORT void CGContextSetLineWidth(CGContextRef c, CGFloat width);
CG_EXPORT void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
CG_EXPORT void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias);
CG_EXPORT void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CG_EXPORT void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CG_EXPORT void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);

// Paths.
CG_EXPORT void CGContextBeginPath(CGContextRef c);
CG_EXPORT void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
// Without a current point, starts a subpath at (x, y).
CG_EXPORT void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
CG_EXPORT void CGContextAddRect(CGContextRef c, CGRect rect);
CG_EXPORT void CGContextClosePath(CGContextRef c);

// Painting. These three consume the current path.
CG_EXPORT void CGContextStrokePath(CGContextRef c);
CG_EXPORT void CGContextFillPath(CGContextRef c);
CG_EXPORT void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode);
// These two leave the current path alone.
CG_EXPORT void CGContextFillRect(CGContextRef c, CGRect rect);
CG_EXPORT void CGContextStrokeRect(CGContextRef c, CGRect rect);
// Strokes the segments points[0]-points[1], points[2]-points[3], ...; an odd last point is
// ignored. The current path is emptied, as a path of these segments stroked would.
CG_EXPORT void CGContextStrokeLineSegments(CGContextRef c, const CGPoint* points, size_t count);

// Clipping.
CG_EXPORT void CGContextClipToRect(CGContextRef c, CGRect rect);
// Intersects the clip with the current path (non-zero winding) and consumes the path.
CG_EXPORT void CGContextClip(CGContextRef c);
// The bounding box of the clip in user space: the whole context when nothing clips it,
// CGRectZero for an empty clip or null.
CG_EXPORT CGRect CGContextGetClipBoundingBox(CGContextRef c);

// Images. The image's top row lands at the top of rect in user space (its maximum y), so in
// the unflipped device space an image is drawn upright. Scaled with bilinear filtering; an
// unscaled draw at whole pixels copies bytes exactly.
CG_EXPORT void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);

// Text placement, kept for the text library; not part of the saved state. The text position
// is the translation of the text matrix: setting either changes the other.
CG_EXPORT void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform t);
CG_EXPORT CGAffineTransform CGContextGetTextMatrix(CGContextRef c);
CG_EXPORT void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);
CG_EXPORT CGPoint CGContextGetTextPosition(CGContextRef c);

CG_EXTERN_C_END
