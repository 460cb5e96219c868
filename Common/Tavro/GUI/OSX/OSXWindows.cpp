/*
 * Wraps native window operations behind void* handles: each function resolves its argument with
 * WindowOf and does nothing, or answers a neutral value, when that yields nil. A window's
 * CWindowBase owner is kept in the instance variable named by kWindowBaseMemberName;
 * SetWindowOwner writes it, and GetWindowOwner and GetWindowInterface read it. Sizes and positions
 * go through the geometry helpers, so callers see integers with the origin at the top left of
 * screen 0. WindowToScreen and ScreenToWindow take window points as offsets from the frame's
 * top-left corner, and the view conversions are built on them.
 */
#include "Tavro/GUI/OSX/OSXWindows.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CWindowBase.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"

#include "Platform/CoreGraphics/CGWindowLevel.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

void SetWindowOwner(void* window, CWindowBase* owner)
{
    id native = WindowOf(window);
    if (native != nullptr)
        object_setInstanceVariable(native, kWindowBaseMemberName, owner);
}

CWindowBase* GetWindowOwner(void* window)
{
    id native = WindowOf(window);
    void* owner = nullptr;
    // object_getInstanceVariable answers null when the object's class has no such variable, so a
    // window of any other class has no owner.
    if (native == nullptr || object_getInstanceVariable(native, kWindowBaseMemberName, &owner) == nullptr)
        return nullptr;
    return static_cast<CWindowBase*>(owner);
}

IWindow* GetWindowInterface(void* window)
{
    CWindowBase* owner = GetWindowOwner(window);
    // A static_cast adjusts the pointer to the owner's IWindow base rather than reusing the
    // owner's address.
    return owner != nullptr ? static_cast<IWindow*>(owner) : nullptr;
}

bool IsKeyWindow(void* window)
{
    id native = WindowOf(window);
    return native != nullptr && Send<BOOL>(native, Sel("isKeyWindow"));
}

void* GetParentWindow(void* window)
{
    id native = WindowOf(window);
    return native != nullptr ? Send<id>(native, Sel("parentWindow")) : nullptr;
}

bool IsWindowOpaque(void* window)
{
    id native = WindowOf(window);
    // Only an alpha of exactly 1.0 counts as opaque; the window's own opaque flag is not
    // consulted.
    return native != nullptr && Send<CGFloat>(native, Sel("alphaValue")) == 1.0;
}

bool IsWindowVisible(void* window)
{
    id native = WindowOf(window);
    return native != nullptr && Send<BOOL>(native, Sel("isVisible"));
}

void SetWindowTitle(void* window, const char* utf8)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The string from CreateString is released once the window has taken it as its title.
    CScopedAutoreleasePool pool;
    id title = static_cast<id>(CreateString(utf8));
    Send<void, id>(native, Sel("setTitle:"), title);
    Send<void>(title, Sel("release"));
}

void GetWindowTitle(void* window, Core::CCharString& title)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id text = Send<id>(native, Sel("title"));
    const char* utf8 = text != nullptr ? Send<const char*>(text, Sel("UTF8String")) : nullptr;
    // A nil title, or a nil UTF-8 pointer, writes an empty string instead of leaving title as it
    // was.
    title = utf8 != nullptr ? utf8 : "";
}

void SetWindowAlpha(void* window, float alpha)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void, CGFloat>(native, Sel("setAlphaValue:"), alpha);
}

void MakeKeyWindow(void* window)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void>(native, Sel("makeKeyWindow"));
}

void MakeKeyAndOrderFront(void* window)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void, id>(native, Sel("makeKeyAndOrderFront:"), nullptr);
}

void ShowWindow(void* window, bool show)
{
    id native = WindowOf(window);
    // orderFront: shows the window without making it key, and orderOut: hides it without closing
    // it.
    if (native != nullptr)
        Send<void, id>(native, Sel(show ? "orderFront:" : "orderOut:"), nullptr);
}

void CloseWindow(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id parent = Send<id>(native, Sel("parentWindow"));
    // A child window is detached from its parent before it closes.
    if (parent != nullptr)
        Send<void, id>(parent, Sel("removeChildWindow:"), native);
    Send<void>(native, Sel("close"));
}

void RaiseWindowAboveAll(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The level is set before ordering, so the window comes to the front at its new level and
    // becomes key.
    Send<void, NSInteger>(native, Sel("setLevel:"), CGWindowLevelForKey(static_cast<CGWindowLevelKey>(13)));
    Send<void, id>(native, Sel("makeKeyAndOrderFront:"), nullptr);
}

Core::C2DSize GetWindowFrameSize(void* window)
{
    id native = WindowOf(window);
    return native != nullptr ? RoundedSize(Frame(native)) : Core::C2DSize();
}

Core::C2DRectangle GetWindowContentRect(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return Core::C2DRectangle();
    // The content rectangle is derived from the frame in native screen coordinates and is not
    // flipped.
    CGRect content = Send<CGRect, CGRect>(native, Sel("contentRectForFrameRect:"), Frame(native));
    return Core::C2DRectangle(
        Core::C2DPoint(static_cast<int32_t>(content.origin.x), static_cast<int32_t>(content.origin.y)),
        RoundedSize(content));
}

Core::C2DSize GetWindowContentSize(void* window)
{
    Core::C2DRectangle content = GetWindowContentRect(window);
    return Core::C2DSize(content.cx, content.cy);
}

void SetWindowSize(void* window, const Core::C2DSize& size)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGRect frame = Frame(native);
    // The native origin is the bottom-left corner, so keeping the top edge moves the origin by the
    // height difference: an old height of 300 and a new one of 400 give 299 - 399 = -100.
    frame.origin.y += std::max(frame.size.height - 1.0, 0.0) - std::max(size.cy - 1, 0);
    frame.size = CGSize{static_cast<double>(size.cx), static_cast<double>(size.cy)};
    Send<void, CGRect, BOOL>(native, Sel("setFrame:display:"), frame, YES);
}

void SetWindowPosition(void* window, const Core::C2DPoint& position)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The current size is kept and the whole rectangle is flipped against screen 0's height, so
    // position becomes the frame's top-left corner.
    CGRect frame = RectToNative(Core::C2DRectangle(position, RoundedSize(Frame(native))), FirstScreenHeight());
    Send<void, CGRect, BOOL>(native, Sel("setFrame:display:"), frame, YES);
}

void MoveWindow(void* window, const Core::C2DPoint& offset)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGRect frame = Frame(native);
    // y is subtracted because framework y grows downward and native y grows upward.
    Send<void, CGPoint>(native, Sel("setFrameOrigin:"), CGPoint{frame.origin.x + offset.x, frame.origin.y - offset.y});
}

void WindowToScreen(void* window, Core::C2DPoint& point)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The point is flipped against the frame's height into base coordinates, taken to the screen,
    // then flipped against screen 0's height.
    CGPoint base = PointToNative(point, Frame(native).size.height);
    CGPoint screen = Send<CGPoint, CGPoint>(native, Sel("convertBaseToScreen:"), base);
    point = PointFromNative(screen, FirstScreenHeight());
}

void ScreenToWindow(void* window, Core::C2DPoint& point)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGPoint screen = PointToNative(point, FirstScreenHeight());
    CGPoint base = Send<CGPoint, CGPoint>(native, Sel("convertScreenToBase:"), screen);
    point = PointFromNative(base, Frame(native).size.height);
}

Core::C2DPoint GetWindowPosition(void* window)
{
    Core::C2DPoint point(0, 0);
    // A nil window answers (0,0). Otherwise the frame's top-left corner, (0,0) in window
    // coordinates, is converted to the screen.
    if (WindowOf(window) == nullptr)
        return point;
    WindowToScreen(window, point);
    return point;
}

void SetWindowEnabled(void* /*window*/, bool /*enabled*/)
{
}

} // namespace Tavro::GUI::OSXGUIUtils
