/*
 * Wraps AppKit colour and string calls for the framework: it reads system text colours as packed
 * bytes, makes calibrated colours, builds native strings and sets button titles. Objects made with
 * CreateString are owned by whoever receives them, so each use here releases its string after
 * handing it to AppKit. Autorelease pools drain what the class methods return before each function
 * exits.
 */
#include "Tavro/GUI/OSX/OSXColorsAndText.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/OSXCasts.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

unsigned GetSystemColor(int kind)
{
    const char* name = nullptr;
    // Kind 0 maps to the text colour and kinds 1 and 2 to the text background. Any other kind
    // returns 0, which is also what black packs to.
    if (kind == 0)
        name = "textColor";
    else if (kind == 1 || kind == 2)
        name = "textBackgroundColor";
    else
        return 0;
    CScopedAutoreleasePool pool;
    id colour = Send<id>(objc_getClass("NSColor"), Sel(name));
    id calibrated = static_cast<id>(CreateString("NSCalibratedRGBColorSpace"));
    id converted = Send<id, id>(colour, Sel("colorUsingColorSpaceName:"), calibrated);
    Send<void>(calibrated, Sel("release"));
    // When the calibrated conversion yields nil, device RGB is tried next. If both fail the result
    // is 0.
    if (converted == nullptr)
    {
        id device = static_cast<id>(CreateString("NSDeviceRGBColorSpace"));
        converted = Send<id, id>(colour, Sel("colorUsingColorSpaceName:"), device);
        Send<void>(device, Sel("release"));
    }
    if (converted == nullptr)
        return 0;
    auto byte = [&](const char* component) {
        // Scales a component by 255 and truncates. For example, 0.5 becomes 127.5 and then 127.
        return static_cast<unsigned>(static_cast<unsigned char>(Send<CGFloat>(converted, Sel(component)) * 255.0));
    };
    return byte("redComponent") | byte("greenComponent") << 8 | byte("blueComponent") << 16;
}

void* CreateColor(unsigned char red, unsigned char green, unsigned char blue)
{
    CScopedAutoreleasePool pool;
    const CGFloat scale = 1.0 / 255.0;
    id colour = Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(objc_getClass("NSColor"),
                                                             Sel("colorWithCalibratedRed:green:blue:alpha:"),
                                                             red * scale, green * scale, blue * scale, 1.0);
    // The colour is autoreleased, so it is retained before the pool drains. The caller then holds
    // exactly one reference.
    return Send<id>(colour, Sel("retain"));
}

void* CreateString(const char* utf8)
{
    id string = Send<id>(objc_getClass("NSString"), Sel("alloc"));
    return Send<id, const char*>(string, Sel("initWithUTF8String:"), utf8 != nullptr ? utf8 : "");
}

void SetButtonTitle(void* button, const char* utf8)
{
    id native = static_cast<id>(AsButton(button));
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id text = static_cast<id>(CreateString(utf8));
    Send<void, id>(native, Sel("setTitle:"), text);
    Send<void>(text, Sel("release"));
}

} // namespace Tavro::GUI::OSXGUIUtils
