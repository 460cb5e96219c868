// Core Graphics stand-in: immutable images.
//
// An image keeps its pixels as premultiplied B, G, R, A bytes (one 32-bit little-endian word
// per pixel, alpha first) whatever depth it reports: the depth is that of the source it was
// made from (8 for a grey context, 16, 24, 32, 64). Sub-images share their parent's pixels.
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

CG_EXPORT CFTypeID CGImageGetTypeID(void);
CG_EXPORT CGImageRef CGImageRetain(CGImageRef image);
CG_EXPORT void CGImageRelease(CGImageRef image);

CG_EXPORT size_t CGImageGetWidth(CGImageRef image);
CG_EXPORT size_t CGImageGetHeight(CGImageRef image);
CG_EXPORT size_t CGImageGetBitsPerPixel(CGImageRef image);
CG_EXPORT size_t CGImageGetBitsPerComponent(CGImageRef image);

// The part of image inside rect (in pixels, row 0 the top row), sharing its pixels. The
// rectangle is first made integral and cut to the image; null when nothing is left or rect
// is not finite. The whole image gives the image itself with one more reference.
CG_EXPORT CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);

CG_EXTERN_C_END
