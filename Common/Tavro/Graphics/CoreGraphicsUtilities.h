#pragma once

#include "Platform/CoreGraphics/CGBase.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::Graphics {

// Small Core Graphics helpers shared by bitmaps, images and draw surfaces. Each accepts null.

// Releases a Core Foundation object when it is not null.
void SafeCFRelease(CFTypeRef object);

// The context itself when it is a bitmap context with pixel memory, else null.
CGContextRef GetBitmapContextWithData(CGContextRef context);
// The pixel memory (row 0 first), null for none.
void* GetBitmapContextData(CGContextRef context);
// 0 for none.
int GetBitmapContextBitsPerPixel(CGContextRef context);
// (0, 0) for none.
Core::C2DSize GetBitmapContextSize(CGContextRef context);
// Width and height, each as int(float(v) + 0.5); (0, 0) for none.
Core::C2DSize GetImageSize(CGImageRef image);
// 0 for none.
int GetImageBitsPerPixel(CGImageRef image);

// A bitmap context over new zeroed pixel memory (array new; the bitmap that gives up the last
// share frees it with array delete):
//   depth 1 or 8: grey, rows of the width rounded up to 4 bytes;
//   depth 16: 5-5-5 RGB words, rows of the width rounded up to even pixels;
//   depth 24 or 32: premultiplied B, G, R, A, 4 bytes per pixel.
// Null for a width or height that is not positive, any other depth, or a picture over 1 GiB
// (never a huge allocation).
CGContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel);
// CreateBitmapContext with the top-left origin of draw surfaces: y downward, row 0 of the
// memory the top row, text matrix (1, 0, 0, -1, 0, 0).
CGContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel);

} // namespace Tavro::Graphics
