/*
 * Makes contexts that draw into pixel memory owned by the caller, reports their properties and
 * copies their pixels into images. Creation first matches the format against the supported layouts
 * (LayoutOf) and checks the sizes against cairo's int limits (SizeIsUsable). CreateContext then
 * fills a Context payload, wraps 32-bit BGRA memory in a cairo image surface only when that memory
 * is word aligned, and hands the payload to a Core Foundation object. Every getter goes through
 * BitmapOf, which accepts only contexts of bitmap kind, so a display context answers 0 or null.
 * CGBitmapContextCreateImage converts each row through ReadPixels into a 32-bit store that the new
 * image shares.
 */
#include "Platform/CoreGraphics/CGBitmapContext.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreGraphics/CGObjects.h"

#include <cstring>
#include <limits>

using namespace CGPrivate;

namespace CGPrivate {

// The surface only wraps the caller's memory; destroying it leaves that memory for the caller to
// free.
Context::~Context()
{
    if (surface)
        cairo_surface_destroy(surface);
}

CGContextRef CreateContext(Kind kind, Layout layout, uint8_t* data, size_t width, size_t height, size_t bytesPerRow,
                           size_t bitsPerComponent, CGBitmapInfo bitmapInfo)
{
    auto context = std::make_unique<Context>();
    context->kind = kind;
    context->layout = layout;
    context->data = data;
    context->width = width;
    context->height = height;
    context->bytesPerRow = bytesPerRow;
    context->bitsPerComponent = bitsPerComponent;
    context->bitmapInfo = bitmapInfo;
    // clipBounds is kept in device pixels and starts as the whole picture; the clip calls in
    // CGContext.cpp only narrow it.
    context->state.clipBounds = CGRectMake(0, 0, double(width), double(height));
    // cairo draws straight into 32-bit memory whose rows and start are word aligned.
    if (layout == Layout::BGRA32 && bytesPerRow % 4 == 0 && reinterpret_cast<uintptr_t>(data) % 4 == 0)
    {
        // The other layouts keep a null surface.
        context->surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                               static_cast<int>(height), static_cast<int>(bytesPerRow));
        // Returning here destroys the Context through the unique_ptr, and its destructor destroys
        // the failed surface.
        if (cairo_surface_status(context->surface) != CAIRO_STATUS_SUCCESS)
            return nullptr;
    }
    CFTypeRef object = CFExtensionCreateObject(ContextType(), context.get());
    if (!object)
        return nullptr;
    // The object owns the payload from here on; before this point every early return frees it
    // through the unique_ptr.
    context.release();
    return static_cast<CGContextRef>(const_cast<void*>(object));
}

} // namespace CGPrivate

namespace {

// cairo keeps sides and strides in ints; the shadow of a whole context must fit as well.
constexpr size_t kMaxSide = static_cast<size_t>(std::numeric_limits<int>::max() / 4);

bool SizeIsUsable(void* data, size_t width, size_t height, size_t bytesPerRow, size_t bytesPerPixel)
{
    if (!data || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    // The check divides instead of multiplying so it cannot overflow. Example: width 10 in BGRA32
    // needs at least 40 bytes per row; 39 / 4 = 9 < 10, so 39 is rejected.
    if (bytesPerRow / bytesPerPixel < width || bytesPerRow > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    // This checks that bytesPerRow × height fits in size_t without computing the product; height
    // is already known to be nonzero.
    return bytesPerRow <= std::numeric_limits<size_t>::max() / height;
}

bool LayoutOf(size_t bitsPerComponent, CGColorSpaceModel model, CGBitmapInfo info, Layout& layout)
{
    // bitmapInfo must match exactly, so any extra flag bit gives no layout. Grey is tested before
    // the RGB test, so a monochrome space with any other settings fails at the next branch.
    // Example: 0x2002 is little-endian 32-bit with premultiplied alpha first, which gives BGRA32.
    if (model == kCGColorSpaceModelMonochrome && bitsPerComponent == 8 && info == kCGImageAlphaNone)
        layout = Layout::Grey8;
    else if (model != kCGColorSpaceModelRGB)
        return false;
    else if (bitsPerComponent == 5 && info == (kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst))
        layout = Layout::RGB555;
    else if (bitsPerComponent == 8 && info == (kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst))
        layout = Layout::BGRA32;
    else if (bitsPerComponent == 8 && info == kCGImageAlphaNone)
        layout = Layout::BGR24;
    else if (bitsPerComponent == 16 && info == kCGImageAlphaPremultipliedLast)
        layout = Layout::RGBA64;
    else
        return false;
    return true;
}

const Context* BitmapOf(CGContextRef c)
{
    const Context* context = ContextOf(c);
    return context && context->kind == Kind::Bitmap ? context : nullptr;
}

} // namespace

extern "C" {

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    Layout layout;
    // A null or unknown space reports kCGColorSpaceModelUnknown, which LayoutOf rejects.
    if (!LayoutOf(bitsPerComponent, CGColorSpaceGetModel(space), bitmapInfo, layout))
        return nullptr;
    if (!SizeIsUsable(data, width, height, bytesPerRow, BytesPerPixel(layout)))
        return nullptr;
    return CreateContext(Kind::Bitmap, layout, static_cast<uint8_t*>(data), width, height, bytesPerRow,
                         bitsPerComponent, bitmapInfo);
}

CGContextRef CGDisplayContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow)
{
    // Display contexts are always BGRA32 at 4 bytes per pixel and are tagged Kind::Display, so the
    // bitmap getters below reject them.
    if (!SizeIsUsable(data, width, height, bytesPerRow, 4))
        return nullptr;
    return CreateContext(Kind::Display, Layout::BGRA32, static_cast<uint8_t*>(data), width, height, bytesPerRow, 8,
                         kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
}

void* CGBitmapContextGetData(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->height : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    // The result is derived from the layout's bytes per pixel rather than stored, so it can differ
    // from bitsPerComponent × components.
    return context ? 8 * BytesPerPixel(context->layout) : 0;
}

size_t CGBitmapContextGetBitsPerComponent(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->bitsPerComponent : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->bytesPerRow : 0;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    return context ? context->bitmapInfo : 0;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef c)
{
    const Context* context = BitmapOf(c);
    if (!context)
        return nullptr;
    const size_t width = context->width;
    const size_t height = context->height;
    // This guards width × height × 4 against overflowing size_t. height cannot be 0, because
    // creation rejected a zero height.
    if (width > std::numeric_limits<size_t>::max() / 4 / height)
        return nullptr;
    // Every pixel becomes one 32-bit word whatever the source layout, so image rows are 4 × width
    // bytes with no padding.
    auto store = std::make_shared<std::vector<uint32_t>>(width * height);
    for (size_t y = 0; y < height; ++y)
    {
        // Source rows are stepped by the context's own bytesPerRow, which skips any padding at the
        // end of each row.
        const uint8_t* row = context->data + y * context->bytesPerRow;
        uint32_t* out = store->data() + y * width;
        ReadPixels(context->layout, row, 0, width, out);
    }
    const auto* first = reinterpret_cast<const uint8_t*>(store->data());
    // first points into the store, and the image keeps the store alive through the shared pointer.
    // The depth passed is the context's, not the store's 32 bits.
    return CreateImage(store, first, width, height, 4 * width, 8 * BytesPerPixel(context->layout));
}

} // extern "C"
