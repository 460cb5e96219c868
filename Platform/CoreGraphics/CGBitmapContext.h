// Core Graphics stand-in: contexts that draw into the caller's pixel memory.
//
// The layouts made here (anything else gives null):
//
// | colour space | bits per component | bitmap info | bits per pixel | pixel in memory            |
// |--------------|--------------------|-------------|----------------|----------------------------|
// | device grey  | 8                  | 0           | 8              | one grey byte              |
// | device RGB   | 5                  | 0x1006      | 16             | LE word, R 10-14, G 5-9, B 0-4, bit 15 unused |
// | device RGB   | 8                  | 0x2002      | 32             | B, G, R, A premultiplied   |
// | device RGB   | 8                  | 0           | 24             | B, G, R                    |
// | device RGB   | 16                 | 0x1         | 64             | accepted, never drawn into |
//
// Drawing into an 8-bit grey context stores (R + 2 G + B) >> 2 of the colour drawn; 16-bit
// words are written with bit 15 clear. Row 0 of the memory is the top row of the picture.
// The caller keeps the memory alive while the context lives and frees it afterwards; pixels
// the caller writes between calls are seen by the next call.
#pragma once

#include "Platform/CoreGraphics/CGContext.h"

CG_EXTERN_C_BEGIN

typedef uint32_t CGBitmapInfo;
enum
{
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapByteOrder16Little = 0x1000,
    kCGBitmapByteOrder32Little = 0x2000,
    kCGBitmapByteOrderMask = 0x7000
};

// Null for null data, a zero size, a layout not in the table, bytesPerRow below the width's
// bytes, or a byte count (bytesPerRow x height) that does not fit the address space.
CG_EXPORT CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                             size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);

// 0 or null for a context that is not a bitmap context (a display or layer context).
CG_EXPORT void* CGBitmapContextGetData(CGContextRef c);
CG_EXPORT size_t CGBitmapContextGetWidth(CGContextRef c);
CG_EXPORT size_t CGBitmapContextGetHeight(CGContextRef c);
CG_EXPORT size_t CGBitmapContextGetBitsPerPixel(CGContextRef c);
CG_EXPORT size_t CGBitmapContextGetBitsPerComponent(CGContextRef c);
CG_EXPORT size_t CGBitmapContextGetBytesPerRow(CGContextRef c);
CG_EXPORT CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c);

// An image holding a copy of the current pixels, reporting the context's depth.
CG_EXPORT CGImageRef CGBitmapContextCreateImage(CGContextRef c);

CG_EXTERN_C_END
