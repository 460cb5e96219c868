// The CF types of the Core Graphics objects, registered on first use.
#include "Platform/CoreGraphics/CGObjects.h"

#include "Platform/CoreFoundation/CFExtension.h"

namespace CGPrivate {
namespace {

// Casting back to T before delete is what lets ~Image and ~Context run; deleting a void pointer
// would not call them.
template <typename T>
void Delete(void* payload)
{
    delete static_cast<T*>(payload);
}

Boolean EqualColorSpaces(const void* a, const void* b)
{
    return static_cast<const ColorSpace*>(a)->model == static_cast<const ColorSpace*>(b)->model;
}

CFHashCode HashColorSpace(const void* payload)
{
    // The model plus one, so equal models hash alike, as EqualColorSpaces needs.
    return static_cast<CFHashCode>(static_cast<const ColorSpace*>(payload)->model + 1);
}

Boolean EqualColors(const void* a, const void* b)
{
    const CGFloat* x = static_cast<const Color*>(a)->components;
    const CGFloat* y = static_cast<const Color*>(b)->components;
    // Exact comparison of all four components, with no tolerance.
    return x[0] == y[0] && x[1] == y[1] && x[2] == y[2] && x[3] == y[3];
}

CFHashCode HashColor(const void* payload)
{
    const CGFloat* x = static_cast<const Color*>(payload)->components;
    // Each component is scaled to 0 to 255, truncated and XORed into its own byte: (1, 0.5, 0, 1)
    // gives 255 ^ 127 << 8 ^ 0 ^ 255 << 24; equal colours hash alike.
    return static_cast<CFHashCode>(x[0] * 255) ^ static_cast<CFHashCode>(x[1] * 255) << 8 ^
           static_cast<CFHashCode>(x[2] * 255) << 16 ^ static_cast<CFHashCode>(x[3] * 255) << 24;
}

// equal and hash stay null for images and contexts, which pass neither.
CFTypeID Register(const char* name, void (*finalize)(void*), Boolean (*equal)(const void*, const void*) = nullptr,
                  CFHashCode (*hash)(const void*) = nullptr)
{
    const CFExtensionTypeInfo info = {name, finalize, equal, hash};
    return CFExtensionRegisterType(&info);
}

} // namespace

CFTypeID ColorSpaceType()
{
    // A function-local static: registered once on first call, with thread-safe initialisation,
    // then the same ID every time.
    static const CFTypeID type = Register("CGColorSpace", Delete<ColorSpace>, EqualColorSpaces, HashColorSpace);
    return type;
}

CFTypeID ColorType()
{
    static const CFTypeID type = Register("CGColor", Delete<Color>, EqualColors, HashColor);
    return type;
}

CFTypeID ImageType()
{
    static const CFTypeID type = Register("CGImage", Delete<Image>);
    return type;
}

CFTypeID ContextType()
{
    static const CFTypeID type = Register("CGContext", Delete<Context>);
    return type;
}

// The payload is looked up under the context type's ID; callers treat null as "not a context", and
// ImageOf does the same for images.
Context* ContextOf(CGContextRef c)
{
    return static_cast<Context*>(CFExtensionGetPayload(c, ContextType()));
}

Image* ImageOf(CGImageRef image)
{
    return static_cast<Image*>(CFExtensionGetPayload(image, ImageType()));
}

} // namespace CGPrivate
