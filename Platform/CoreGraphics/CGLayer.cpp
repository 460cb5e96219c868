/*
 * Layers are offscreen pictures: each CF layer object owns a Layer payload whose zeroed buffer of
 * premultiplied BGRA words is wrapped by a context of its own, made over that buffer at creation.
 * Callers draw into that context, and CGContextDrawLayer* tells the target's recorder of the call,
 * then scales the layer context's cairo surface into a rectangle through DrawSurfaceInRect. The
 * type's finalizer deletes the payload, which releases the context before the buffer goes.
 */
#include "Platform/CoreGraphics/CGLayer.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreGraphics/CGObjects.h"

#include <cmath>

using namespace CGPrivate;

namespace {

// A layer is a 32-bit picture with a context of its own over it.
struct Layer
{
    // The layer's context draws straight into this buffer through its data pointer, so it must
    // never be resized or reassigned once the context exists.
    std::vector<uint32_t> pixels;
    size_t width = 0;
    size_t height = 0;
    CGContextRef context = nullptr;

    // The destructor body runs before the members are destroyed, so the context is released while
    // the pixels it points at still exist.
    ~Layer() { CGContextRelease(context); }
};

// Largest accepted side; 32768 by 32768 words would already be 4 GiB.
constexpr double kMaxSide = 32768;

CFTypeID LayerType()
{
    static const CFExtensionTypeInfo info = {"CGLayer", [](void* payload) { delete static_cast<Layer*>(payload); },
                                             nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

Layer* LayerOf(CGLayerRef layer)
{
    // Every caller below treats a null payload as "not a layer".
    return static_cast<Layer*>(CFExtensionGetPayload(layer, LayerType()));
}

void DrawLayer(CGContextRef c, const char* call, CGRect rect, CGLayerRef layer)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    // The call is recorded before the layer is checked, so an invalid layer is still recorded.
    if (context->recorder)
    {
        const CGFloat arguments[] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
        context->recorder(context->recorderInfo, call, arguments, 4);
    }
    const Layer* l = LayerOf(layer);
    if (!l)
        return;
    // A layer's context is never null, since creation fails without it.
    DrawSurfaceInRect(*context, rect, ContextOf(l->context)->surface, l->width, l->height);
}

} // namespace

extern "C" {

CFTypeID CGLayerGetTypeID(void)
{
    return LayerType();
}

CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFDictionaryRef)
{
    // The negated comparisons also reject NaN, and an infinite side fails the kMaxSide test.
    if (!ContextOf(context) || !(size.width > 0) || !(size.height > 0) || size.width > kMaxSide ||
        size.height > kMaxSide)
        return nullptr;
    auto layer = std::make_unique<Layer>();
    // Fractional sizes round up: 10.2 by 3 points gives 11 by 3 pixels.
    layer->width = static_cast<size_t>(std::ceil(size.width));
    layer->height = static_cast<size_t>(std::ceil(size.height));
    // All-zero premultiplied words are transparent.
    layer->pixels.assign(layer->width * layer->height, 0);
    layer->context =
        CreateContext(Kind::Layer, Layout::BGRA32, reinterpret_cast<uint8_t*>(layer->pixels.data()), layer->width,
                      layer->height, 4 * layer->width, 8, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    // Returning here lets the unique_ptr delete the half-built layer.
    if (!layer->context)
        return nullptr;
    CFTypeRef object = CFExtensionCreateObject(LayerType(), layer.get());
    if (!object)
        return nullptr;
    // Ownership passes to the CF object only once it exists; its finalizer deletes the payload
    // later.
    layer.release();
    return static_cast<CGLayerRef>(const_cast<void*>(object));
}

CGLayerRef CGLayerRetain(CGLayerRef layer)
{
    // Retain and release pass over null and objects of other types.
    return LayerOf(layer) ? static_cast<CGLayerRef>(const_cast<void*>(CFRetain(layer))) : nullptr;
}

void CGLayerRelease(CGLayerRef layer)
{
    if (LayerOf(layer))
        CFRelease(layer);
}

CGSize CGLayerGetSize(CGLayerRef layer)
{
    const Layer* l = LayerOf(layer);
    // Reports the rounded-up pixel size, not the size asked for.
    return l ? CGSizeMake(double(l->width), double(l->height)) : CGSizeZero;
}

CGContextRef CGLayerGetContext(CGLayerRef layer)
{
    const Layer* l = LayerOf(layer);
    return l ? l->context : nullptr;
}

void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer)
{
    const CGSize size = CGLayerGetSize(layer);
    // Example: an 11 by 3 layer at (5, 5) draws into (5, 5, 11, 3), unscaled.
    DrawLayer(context, "DrawLayerAtPoint", CGRectMake(point.x, point.y, size.width, size.height), layer);
}

void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer)
{
    DrawLayer(context, "DrawLayerInRect", rect, layer);
}

} // extern "C"
