/*
 * Makes colour objects: Core Foundation objects whose Color payload holds four RGBA components,
 * each clamped when the colour is made. A grey colour is stored as equal red, green and blue.
 * Every accessor looks the payload up through ColorOf and answers 0 or null when there is none.
 */
#include "Platform/CoreGraphics/CGColor.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreGraphics/CGObjects.h"

#include <cmath>

using namespace CGPrivate;

namespace {

const Color* ColorOf(CGColorRef color)
{
    return static_cast<const Color*>(CFExtensionGetPayload(color, ColorType()));
}

CGFloat Unit(CGFloat v)
{
    // Example: 1.5 becomes 1 and −0.2 becomes 0. NaN is tested first so that it maps to 0.
    return std::isnan(v) ? 0.0 : std::fmin(1.0, std::fmax(0.0, v));
}

} // namespace

extern "C" {

CFTypeID CGColorGetTypeID(void)
{
    return ColorType();
}

CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    auto* payload = new Color{{Unit(red), Unit(green), Unit(blue), Unit(alpha)}};
    CFTypeRef object = CFExtensionCreateObject(ColorType(), payload);
    // If wrapping fails, the payload is freed here; otherwise the object owns it.
    if (!object)
        delete payload;
    return static_cast<CGColorRef>(const_cast<void*>(object));
}

CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha)
{
    return CGColorCreateGenericRGB(gray, gray, gray, alpha);
}

CGColorRef CGColorRetain(CGColorRef color)
{
    return ColorOf(color) ? static_cast<CGColorRef>(const_cast<void*>(CFRetain(color))) : nullptr;
}

void CGColorRelease(CGColorRef color)
{
    if (ColorOf(color))
        CFRelease(color);
}

size_t CGColorGetNumberOfComponents(CGColorRef color)
{
    return ColorOf(color) ? 4 : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color)
{
    const Color* c = ColorOf(color);
    return c ? c->components : nullptr;
}

CGFloat CGColorGetAlpha(CGColorRef color)
{
    const Color* c = ColorOf(color);
    return c ? c->components[3] : 0.0;
}

} // extern "C"
