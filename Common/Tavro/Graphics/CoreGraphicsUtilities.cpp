/*
 * Thin wrappers over Core Graphics that turn bitmap-context and image properties into integer
 * sizes and depths, plus creators of bitmap contexts over newly allocated, zeroed memory.
 * CreateBitmapContext derives the row stride, component size, byte order and colour space from the
 * depth, and refuses empty sizes and pictures above kMaxBytes. It frees the memory itself only
 * when context creation fails; otherwise the memory goes with the context to its owner.
 * CreateFlippedBitmapContext builds on it so that y runs downward from the top row.
 */
#include "Tavro/Graphics/CoreGraphicsUtilities.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cstdint>
#include <new>

namespace Tavro::Graphics {

namespace {

// The largest pixel memory a bitmap context gets.
constexpr uint64_t kMaxBytes = uint64_t(1) << 30;

} // namespace

void SafeCFRelease(CFTypeRef object)
{
    if (object)
        CFRelease(object);
}

CGContextRef GetBitmapContextWithData(CGContextRef context)
{
    return CGBitmapContextGetData(context) ? context : nullptr;
}

void* GetBitmapContextData(CGContextRef context)
{
    return CGBitmapContextGetData(context);
}

int GetBitmapContextBitsPerPixel(CGContextRef context)
{
    return int(CGBitmapContextGetBitsPerPixel(context));
}

Core::C2DSize GetBitmapContextSize(CGContextRef context)
{
    return Core::C2DSize(int32_t(CGBitmapContextGetWidth(context)), int32_t(CGBitmapContextGetHeight(context)));
}

Core::C2DSize GetImageSize(CGImageRef image)
{
    if (!image)
        return Core::C2DSize();
    return Core::C2DSize(int32_t(float(CGImageGetWidth(image)) + 0.5f), int32_t(float(CGImageGetHeight(image)) + 0.5f));
}

int GetImageBitsPerPixel(CGImageRef image)
{
    return int(CGImageGetBitsPerPixel(image));
}

CGContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    const uint64_t width = uint64_t(size.cx);
    uint64_t rowBytes = 0;
    size_t bitsPerComponent = 8;
    CGBitmapInfo info = 0;
    bool grey = false;
    switch (bitsPerPixel)
    {
    case 1:
    case 8:
        // Depth 1 gets the same one-byte grey pixels as depth 8. Rows are padded to a multiple of
        // 4 bytes, so width 5 gives 8.
        rowBytes = (width + 3) & ~uint64_t(3);
        grey = true;
        break;
    case 16:
        // The width is rounded up to an even pixel count at 2 bytes per pixel, so width 5 gives 12
        // bytes.
        rowBytes = 2 * (width + (width & 1));
        bitsPerComponent = 5;
        info = kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst;
        break;
    case 24:
    case 32:
        // Depth 24 is stored as 32-bit pixels too.
        rowBytes = 4 * width;
        info = kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst;
        break;
    default:
        return nullptr;
    }
    // Computed in 64 bits, so width times height cannot wrap before the limit test. For example,
    // 16384 x 16384 at 4 bytes is exactly 1 GiB and is still allowed.
    const uint64_t bytes = rowBytes * uint64_t(size.cy);
    if (bytes == 0 || bytes > kMaxBytes)
        return nullptr;
    // The trailing () zeroes the pixels, and nothrow turns a failed allocation into null rather
    // than an exception.
    auto* memory = new (std::nothrow) uint8_t[size_t(bytes)]();
    if (!memory)
        return nullptr;
    CGColorSpaceRef space = grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(memory, size_t(size.cx), size_t(size.cy), bitsPerComponent,
                                                 size_t(rowBytes), space, info);
    // Released whether or not creation worked, since the context keeps its own reference to the
    // colour space.
    CGColorSpaceRelease(space);
    // On failure nothing else owns the memory, so it is freed here.
    if (!context)
        delete[] memory;
    return context;
}

CGContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
    CGContextRef context = CreateBitmapContext(size, bitsPerPixel);
    if (context)
    {
        // The text matrix is flipped so that glyphs stay upright under the CTM flip below;
        // translating by the height and then scaling y by -1 maps y = 0 to the top row.
        CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        CGContextTranslateCTM(context, 0, double(size.cy));
        CGContextScaleCTM(context, 1, -1);
    }
    return context;
}

} // namespace Tavro::Graphics
