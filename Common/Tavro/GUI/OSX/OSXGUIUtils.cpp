#include "Tavro/GUI/OSX/OSXGUIUtils.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"

#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>

namespace Tavro::GUI::OSXGUIUtils {

namespace {

SEL Sel(const char* name)
{
    return sel_registerName(name);
}

void* AsKindOf(void* object, const char* className)
{
    if (object == nullptr)
        return nullptr;
    Class cls = objc_getClass(className);
    if (cls == nullptr)
        return nullptr;
    static SEL isKindOfClass = Sel("isKindOfClass:");
    return Send<BOOL, Class>(static_cast<id>(object), isKindOfClass, cls) ? object : nullptr;
}

// The height of screen 0, whose top-left corner is the framework's screen origin.
double FirstScreenHeight()
{
    id screens = Send<id>(objc_getClass("NSScreen"), Sel("screens"));
    if (screens == nullptr || Send<NSUInteger>(screens, Sel("count")) == 0)
        return 0.0;
    id first = Send<id, NSUInteger>(screens, Sel("objectAtIndex:"), 0);
    return Send<CGRect>(first, Sel("frame")).size.height;
}

} // namespace

void* AsWindow(void* object)
{
    return AsKindOf(object, "NSWindow");
}

void* AsView(void* object)
{
    return AsKindOf(object, "NSView");
}

void* AsEvent(void* object)
{
    return AsKindOf(object, "NSEvent");
}

void* AsCursor(void* object)
{
    return AsKindOf(object, "NSCursor");
}

void* AsFont(void* object)
{
    return AsKindOf(object, "NSFont");
}

void* GetSystemCursor(int kind)
{
    const char* name = "arrowCursor";
    switch (kind)
    {
    case 1: name = "pointingHandCursor"; break;
    case 2: name = "crosshairCursor"; break;
    case 4: name = "resizeUpCursor"; break;
    case 5:
    case 6: name = "resizeLeftRightCursor"; break;
    case 7: name = "resizeUpDownCursor"; break;
    case 10: name = "operationNotAllowedCursor"; break;
    case 12: name = "IBeamCursor"; break;
    case 13: name = "openHandCursor"; break;
    default: break;
    }
    return Send<id>(objc_getClass("NSCursor"), Sel(name));
}

void* CreateSystemCursor(int kind)
{
    void* cursor = GetSystemCursor(kind);
    if (cursor != nullptr)
        CFRetain(cursor);
    return cursor;
}

void* GetCurrentCursor()
{
    return Send<id>(objc_getClass("NSCursor"), Sel("currentCursor"));
}

void SetCurrentCursor(void* cursor)
{
    if (AsCursor(cursor) == nullptr || cursor == GetCurrentCursor())
        return;
    Send<void>(static_cast<id>(cursor), Sel("set"));
}

void* GetNullCursor()
{
    return nullptr;
}

void ShowMessageBox(const char* text, const char* title, int style)
{
    CScopedAutoreleasePool pool;
    id alert = Send<id>(Send<id>(objc_getClass("NSAlert"), Sel("alloc")), Sel("init"));
    if (alert == nullptr)
        return;
    id informative = static_cast<id>(CreateString(text));
    id message = static_cast<id>(CreateString(title));
    Send<void, id>(alert, Sel("setInformativeText:"), informative);
    Send<void, id>(alert, Sel("setMessageText:"), message);
    Send<void, NSUInteger>(alert, Sel("setAlertStyle:"), static_cast<NSUInteger>(style));
    Send<void>(informative, Sel("release"));
    Send<void>(message, Sel("release"));
    Send<NSInteger>(alert, Sel("runModal"));
    Send<void>(alert, Sel("release"));
}

void ShowErrorBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleCritical);
}

void ShowWarningBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleWarning);
}

void ShowInfoBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleInformational);
}

unsigned GetSystemColor(int kind)
{
    const char* name = nullptr;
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
    if (converted == nullptr)
    {
        id device = static_cast<id>(CreateString("NSDeviceRGBColorSpace"));
        converted = Send<id, id>(colour, Sel("colorUsingColorSpaceName:"), device);
        Send<void>(device, Sel("release"));
    }
    if (converted == nullptr)
        return 0;
    auto byte = [&](const char* component) {
        return static_cast<unsigned>(static_cast<unsigned char>(Send<CGFloat>(converted, Sel(component)) * 255.0));
    };
    return byte("redComponent") | byte("greenComponent") << 8 | byte("blueComponent") << 16;
}

void* CreateColor(unsigned char red, unsigned char green, unsigned char blue)
{
    CScopedAutoreleasePool pool;
    const CGFloat scale = 1.0 / 255.0;
    id colour = Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(objc_getClass("NSColor"),
        Sel("colorWithCalibratedRed:green:blue:alpha:"), red * scale, green * scale, blue * scale, 1.0);
    return Send<id>(colour, Sel("retain"));
}

void* CreateString(const char* utf8)
{
    id string = Send<id>(objc_getClass("NSString"), Sel("alloc"));
    return Send<id, const char*>(string, Sel("initWithUTF8String:"), utf8 != nullptr ? utf8 : "");
}

Core::C2DPoint GetMouseScreenPosition()
{
    CGPoint location = Send<CGPoint>(objc_getClass("NSEvent"), Sel("mouseLocation"));
    double flipped = std::max(FirstScreenHeight() - 1.0, 0.0) - location.y;
    return Core::C2DPoint(static_cast<int32_t>(location.x), static_cast<int32_t>(flipped));
}

void LoadApplication()
{
    NSApplicationLoad();
}

bool IsWindowOpaque(void* window)
{
    id native = static_cast<id>(AsWindow(window));
    return native != nullptr && Send<CGFloat>(native, Sel("alphaValue")) == 1.0;
}

void SetWindowAlpha(void* window, float alpha)
{
    id native = static_cast<id>(AsWindow(window));
    if (native != nullptr)
        Send<void, CGFloat>(native, Sel("setAlphaValue:"), alpha);
}

} // namespace Tavro::GUI::OSXGUIUtils
