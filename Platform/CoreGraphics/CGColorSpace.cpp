/*
 * Makes the device grey and device RGB colour space objects. Each is a Core Foundation object
 * whose ColorSpace payload records only its model. Retain, release and the getters look the
 * payload up through SpaceOf, so a null space is ignored and reports model Unknown and 0
 * components. CGBitmapContextCreate rejects a space that reports Unknown.
 */
#include "Platform/CoreGraphics/CGColorSpace.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreGraphics/CGObjects.h"

using namespace CGPrivate;

namespace {

ColorSpace* SpaceOf(CGColorSpaceRef space)
{
    return static_cast<ColorSpace*>(CFExtensionGetPayload(space, ColorSpaceType()));
}

CGColorSpaceRef Create(CGColorSpaceModel model)
{
    auto* payload = new ColorSpace{model};
    CFTypeRef object = CFExtensionCreateObject(ColorSpaceType(), payload);
    // If wrapping fails, the payload is freed here; otherwise the object owns it.
    if (!object)
        delete payload;
    return static_cast<CGColorSpaceRef>(const_cast<void*>(object));
}

} // namespace

extern "C" {

CFTypeID CGColorSpaceGetTypeID(void)
{
    return ColorSpaceType();
}
CGColorSpaceRef CGColorSpaceCreateDeviceGray(void)
{
    return Create(kCGColorSpaceModelMonochrome);
}
CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void)
{
    return Create(kCGColorSpaceModelRGB);
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{
    return SpaceOf(space) ? static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(space))) : nullptr;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (SpaceOf(space))
        CFRelease(space);
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space)
{
    const ColorSpace* s = SpaceOf(space);
    if (!s)
        return 0;
    // Every model other than monochrome answers 3; only the two models above are ever created.
    return s->model == kCGColorSpaceModelMonochrome ? 1 : 3;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space)
{
    const ColorSpace* s = SpaceOf(space);
    return s ? s->model : kCGColorSpaceModelUnknown;
}

} // extern "C"
