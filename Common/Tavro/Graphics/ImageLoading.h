#pragma once

#include "Platform/CoreGraphics/CGImage.h"
#include "Tavro/Core/C2DPoint.h"

namespace Tavro::Graphics {

class IBitmap;
class IImage;
class ISharedImage;

// The picture file at path decoded (image 0), with one reference the caller owns; a 24-bit
// picture comes back redrawn at 32 bits. Null for a null or empty path (the file system is
// not touched) and for a file that cannot be opened or decoded. GUI thread.
CGImageRef LoadPlatformImage(const char* path);

// Draws the whole image into bitmap with its top-left corner at `at`; nothing when the bitmap
// has no pixels.
void DrawImageIntoBitmap(IImage& image, IBitmap& bitmap, const Core::C2DPoint& at);

// A new image (owned by the caller) of image's size whose colours are image's and whose alpha
// is the mask's brightness, (B + R + 2 G) / 4, colours premultiplied by it. Where the mask is
// smaller than the image the result is transparent.
ISharedImage* CreateMaskedImage(IImage& image, IImage& mask);

// Fills result pixel by pixel from image and mask (all 32-bit bitmaps); only the part the
// three share is visited, so bitmaps of other sizes are never read or written outside.
void ComposeMaskedBitmap(const IBitmap& image, const IBitmap& mask, IBitmap& result);

} // namespace Tavro::Graphics
