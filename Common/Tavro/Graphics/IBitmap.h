#pragma once

#include "Platform/CoreGraphics/CGBase.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::Graphics {

class IAdaptedDrawSurface;
class IImage;
class IRGBPixelAccess;

// An offscreen picture: a Core Graphics bitmap context over pixel memory, or none. Every
// operation works without a context (sizes (0, 0), no bits, no surface). GUI thread.
class IBitmap
{
public:
    // The context, possibly null; still owned by the bitmap.
    virtual CGContextRef GetPlatformContext() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    // Row 0 of the pixel memory (the top row of the picture), null without a context.
    virtual const void* GetBits() const = 0;
    virtual void* GetBits() = 0;
    // A new draw surface over the pixels, owned by the caller and deleted before the bitmap;
    // null without a context.
    virtual IAdaptedDrawSurface* NewDrawSurface() const = 0;
    virtual IAdaptedDrawSurface* NewDrawSurface() = 0;
    // Zeroes the pixel rows of an 8-, 16-, 24- or 32-bit bitmap; any other depth or no pixels
    // leaves it unchanged.
    virtual void Clear() = 0;
    // A new image holding a copy of the current pixels, owned by the caller (an image without a
    // picture when there is no context).
    virtual IImage* CreateImage() const = 0;
    // A new pixel access for 8, 16, 24 or 32 bits, owned by the caller; it must not outlive the
    // bitmap or a change of its context. Null for other depths or without pixels.
    virtual IRGBPixelAccess* NewPixelAccess() = 0;
    virtual IRGBPixelAccess* NewPixelAccess() const = 0;
    virtual ~IBitmap() = default;
};

} // namespace Tavro::Graphics
