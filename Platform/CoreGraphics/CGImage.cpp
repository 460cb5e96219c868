/*
 * Keeps images as cairo ARGB32 surfaces laid over premultiplied B, G, R, A pixels that live in a
 * shared vector. CreateImage wraps a pixel pointer into an Image and a CF object without copying.
 * Whole images copy the caller's pixels into a new store, while sub-images share their parent's
 * store and row length and point into it. PNG files are read and written through cairo. A PNG is
 * copied out of cairo's surface into a store of our own.
 */
#include "Platform/CoreGraphics/CGImage.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreGraphics/CGObjects.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace CGPrivate;

namespace CGPrivate {

// The surface does not own its pixels; the store does, so the store must outlive the surface. The
// member order in Image is what guarantees this.
Image::~Image()
{
    if (surface)
        cairo_surface_destroy(surface);
}

// pixels must lie inside store's memory, and store keeps them alive for this image and any image
// cut from it. On any failure the unique_ptr deletes the Image, and null is returned.
CGImageRef CreateImage(std::shared_ptr<std::vector<uint32_t>> store, const uint8_t* pixels, size_t width, size_t height,
                       size_t bytesPerRow, size_t bitsPerPixel)
{
    auto image = std::make_unique<Image>();
    image->surface =
        cairo_image_surface_create_for_data(const_cast<uint8_t*>(pixels), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                            static_cast<int>(height), static_cast<int>(bytesPerRow));
    if (cairo_surface_status(image->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr; // the destructor destroys the error surface
    image->store = std::move(store);
    image->pixels = pixels;
    image->width = width;
    image->height = height;
    image->bytesPerRow = bytesPerRow;
    image->bitsPerPixel = bitsPerPixel;
    CFTypeRef object = CFExtensionCreateObject(ImageType(), image.get());
    if (!object)
        return nullptr;
    // The CF object owns the Image from here on, so the unique_ptr lets go only once that object
    // exists.
    image.release();
    return static_cast<CGImageRef>(const_cast<void*>(object));
}

} // namespace CGPrivate

namespace {

// Images are cairo surfaces, whose sides are ints.
constexpr size_t kMaxSide = static_cast<size_t>(std::numeric_limits<int>::max() / 4);

// Only the reported depth; the stored pixels are always 4 bytes each.
bool KnownDepth(size_t bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32 || bitsPerPixel == 64;
}

} // namespace

extern "C" {

CFTypeID CGImageGetTypeID(void)
{
    return ImageType();
}

CGImageRef CGImageRetain(CGImageRef image)
{
    // Objects that are not images, and null, are ignored, so no other CF type's count is touched.
    return ImageOf(image) ? static_cast<CGImageRef>(const_cast<void*>(CFRetain(image))) : nullptr;
}

void CGImageRelease(CGImageRef image)
{
    if (ImageOf(image))
        CFRelease(image);
}

size_t CGImageGetWidth(CGImageRef image)
{
    const Image* i = ImageOf(image);
    return i ? i->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
    const Image* i = ImageOf(image);
    return i ? i->height : 0;
}

size_t CGImageGetBitsPerPixel(CGImageRef image)
{
    const Image* i = ImageOf(image);
    return i ? i->bitsPerPixel : 0;
}

size_t CGImageGetBitsPerComponent(CGImageRef image)
{
    const Image* i = ImageOf(image);
    if (!i)
        return 0;
    // 16 bits reports 5 per component and 64 reports 16; 8, 24 and 32 report 8.
    switch (i->bitsPerPixel)
    {
    case 16:
        return 5;
    case 64:
        return 16;
    default:
        return 8;
    }
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect)
{
    const Image* i = ImageOf(image);
    if (!i || !std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height))
        return nullptr;
    const CGRect whole = CGRectMake(0, 0, double(i->width), double(i->height));
    // The rectangle is widened to whole pixels and then cut to the image. For a 10 by 10 image and
    // a rectangle (2.5, 3, 4, 20): the integral rectangle is (2, 3, 5, 20), and the part is (2, 3,
    // 5, 7). Its y counts rows from the first stored row, which is the top row.
    const CGRect part = CGRectIntersection(CGRectIntegral(rect), whole);
    if (CGRectIsEmpty(part))
        return nullptr;
    if (CGRectEqualToRect(part, whole))
        return CGImageRetain(image);
    const size_t x = static_cast<size_t>(part.origin.x);
    const size_t y = static_cast<size_t>(part.origin.y);
    // No pixels are copied: the sub-image points into the shared store and keeps the parent's row
    // length.
    return CreateImage(i->store, i->pixels + y * i->bytesPerRow + 4 * x, static_cast<size_t>(part.size.width),
                       static_cast<size_t>(part.size.height), i->bytesPerRow, i->bitsPerPixel);
}

CGImageRef CGImageCreateWithPremultipliedBGRA(const void* pixels, size_t width, size_t height, size_t bytesPerRow,
                                              size_t bitsPerPixel)
{
    // The side limit keeps 4 × width within cairo's int stride. bytesPerRow / 4 >= width ensures
    // each source row holds width pixels.
    if (!pixels || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || bytesPerRow / 4 < width ||
        !KnownDepth(bitsPerPixel))
        return nullptr;
    // Ensures width × height × 4 bytes fits in size_t.
    if (width > std::numeric_limits<size_t>::max() / 4 / height)
        return nullptr;
    auto store = std::make_shared<std::vector<uint32_t>>(width * height);
    const auto* source = static_cast<const uint8_t*>(pixels);
    for (size_t y = 0; y < height; ++y)
        std::memcpy(store->data() + y * width, source + y * bytesPerRow, 4 * width);
    const auto* first = reinterpret_cast<const uint8_t*>(store->data());
    return CreateImage(store, first, width, height, 4 * width, bitsPerPixel);
}

const uint8_t* CGImageGetPremultipliedBGRA(CGImageRef image, size_t* bytesPerRow)
{
    const Image* i = ImageOf(image);
    if (!i)
        return nullptr;
    if (bytesPerRow)
        *bytesPerRow = i->bytesPerRow;
    return i->pixels;
}

bool CGImageWritePNGFile(CGImageRef image, const char* path)
{
    const Image* i = ImageOf(image);
    if (!i || !path)
        return false;
    return cairo_surface_write_to_png(i->surface, path) == CAIRO_STATUS_SUCCESS;
}

CGImageRef CGImageCreateWithPNGFile(const char* path)
{
    if (!path)
        return nullptr;
    // cairo returns an error surface instead of null when reading fails, so the status is checked
    // and the surface is always destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    CGImageRef result = nullptr;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        const cairo_format_t format = cairo_image_surface_get_format(surface);
        const auto width = static_cast<size_t>(cairo_image_surface_get_width(surface));
        const auto height = static_cast<size_t>(cairo_image_surface_get_height(surface));
        const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
        const uint8_t* data = cairo_image_surface_get_data(surface);
        // Other formats, such as alpha-only, give null.
        if (data && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24))
        {
            // The pixels are copied here, so destroying cairo's surface below does not affect the
            // image.
            result = CGImageCreateWithPremultipliedBGRA(data, width, height, stride, 32);
            if (result && format == CAIRO_FORMAT_RGB24)
            {
                // The unused byte of an opaque surface is undefined: make it opaque.
                Image* i = ImageOf(result);
                for (uint32_t& word : *i->store)
                    word |= 0xFF000000u;
            }
        }
    }
    cairo_surface_destroy(surface);
    return result;
}

} // extern "C"
