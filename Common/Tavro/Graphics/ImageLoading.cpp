/*
 * Turns picture files and image objects into platform images and bitmaps. LoadPlatformImage
 * decodes the first image of a file through ImageIO and passes a 24-bit result through
 * RedrawAt32Bits. CreateMaskedImage draws the picture and the mask each into its own 32-bit bitmap
 * with DrawImageIntoBitmap. It then combines them pixel by pixel with ComposeMaskedBitmap and
 * returns the third bitmap as a shared image.
 */
#include "Tavro/Graphics/ImageLoading.h"

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/ImageIO/ImageIO.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Tavro::Graphics {

namespace {

// Redraws a 24-bit picture into a 32-bit one; the picture itself when no context can be made.
CGImageRef RedrawAt32Bits(CGImageRef image)
{
    const Core::C2DSize size = GetImageSize(image);
    CGContextRef context = CreateBitmapContext(size, 24);
    // When the context cannot be made, the caller's picture comes back with its reference
    // untouched.
    if (!context)
        return image;
    CGContextDrawImage(context, CGRectMake(0, 0, size.cx, size.cy), image);
    CGImageRef redrawn = CGBitmapContextCreateImage(context);
    uint8_t* pixels = static_cast<uint8_t*>(CGBitmapContextGetData(context));
    CGContextRelease(context);
    delete[] pixels;
    // The reference to the 24-bit picture passed in is given up, so the caller holds only the
    // redrawn one.
    CGImageRelease(image);
    return redrawn;
}

} // namespace

CGImageRef LoadPlatformImage(const char* path)
{
    if (!path || !*path)
        return nullptr;
    CFStringRef string = CFStringCreateWithCString(nullptr, path, kCFStringEncodingUTF8);
    if (!string)
        return nullptr;
    // Each CoreFoundation object made here is released once it exists; a null url skips the source
    // and leaves image null.
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, string, kCFURLPOSIXPathStyle, false);
    CGImageSourceRef source = url ? CGImageSourceCreateWithURL(url, nullptr) : nullptr;
    CGImageRef image = nullptr;
    if (source)
    {
        // The option key is built from its name at run time and released with the dictionary after
        // decoding; caching is requested as well.
        CFStringRef preferRGB32 =
            CFStringCreateWithCString(nullptr, "kCGImageSourceShouldPreferRGB32", kCFStringEncodingUTF8);
        const void* keys[] = {preferRGB32, kCGImageSourceShouldCache};
        const void* values[] = {kCFBooleanTrue, kCFBooleanTrue};
        CFDictionaryRef options = CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                                     &kCFTypeDictionaryValueCallBacks);
        image = CGImageSourceCreateImageAtIndex(source, 0, options);
        // Only a picture reported at exactly 24 bits per pixel is redrawn, and the redraw takes
        // over the decoded reference.
        if (image && CGImageGetBitsPerPixel(image) == 24)
            image = RedrawAt32Bits(image);
        CFRelease(options);
        CFRelease(preferRGB32);
        CFRelease(source);
    }
    if (url)
        CFRelease(url);
    CFRelease(string);
    return image;
}

void DrawImageIntoBitmap(IImage& image, IBitmap& bitmap, const Core::C2DPoint& at)
{
    // The surface is owned here and released on return; a bitmap that gives no surface gets
    // nothing drawn.
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    if (!surface)
        return;
    surface->DrawImage(image, Core::C2DPoint(0, 0), at, image.GetSize());
}

void ComposeMaskedBitmap(const IBitmap& image, const IBitmap& mask, IBitmap& result)
{
    const auto* a = static_cast<const uint8_t*>(image.GetBits());
    const auto* b = static_cast<const uint8_t*>(mask.GetBits());
    auto* c = static_cast<uint8_t*>(result.GetBits());
    // All three pixel buffers must exist and be 32 bits per pixel; otherwise result is left as it
    // is.
    if (!a || !b || !c || image.GetBitsPerPixel() != 32 || mask.GetBitsPerPixel() != 32 ||
        result.GetBitsPerPixel() != 32)
        return;
    const Core::C2DSize ia = image.GetSize(), mb = mask.GetSize(), rc = result.GetSize();
    // Only the common top-left part is visited, while each row offset uses that bitmap's own
    // width, so bitmaps of different widths still line up by pixel coordinates.
    const int width = std::min({ia.cx, mb.cx, rc.cx});
    const int height = std::min({ia.cy, mb.cy, rc.cy});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = a + 4 * (size_t(y) * size_t(ia.cx) + size_t(x));
            const uint8_t* m = b + 4 * (size_t(y) * size_t(mb.cx) + size_t(x));
            uint8_t* r = c + 4 * (size_t(y) * size_t(rc.cx) + size_t(x));
            // Bytes 0 and 2 count once and byte 1 twice: for mask bytes 100, 200, 50 alpha is (100
            // + 50 + 400) / 4 = 137, and a colour byte of 200 becomes 200 * 137 / 255 = 107.
            const int alpha = (m[0] + m[2] + 2 * m[1]) / 4;
            for (int k = 0; k < 3; ++k)
                r[k] = uint8_t(p[k] * alpha / 255);
            r[3] = uint8_t(alpha);
        }
}

ISharedImage* CreateMaskedImage(IImage& image, IImage& mask)
{
    const Core::C2DSize size = image.GetSize();
    // All three bitmaps take image's size; the mask is drawn at its own size into the second.
    CDIBBitmap picture(size, 32);
    DrawImageIntoBitmap(image, picture, Core::C2DPoint(0, 0));
    CDIBBitmap alpha(size, 32);
    DrawImageIntoBitmap(mask, alpha, Core::C2DPoint(0, 0));
    CDIBBitmap result(size, 32);
    ComposeMaskedBitmap(picture, alpha, result);
    IImage* made = result.CreateImage();
    // Only an image that is also an ISharedImage is returned; any other is deleted here and null
    // comes back.
    auto* shared = dynamic_cast<ISharedImage*>(made);
    if (!shared)
        delete made;
    return shared;
}

} // namespace Tavro::Graphics
