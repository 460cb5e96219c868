#include "Platform/AppKit/NSWindow.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSResponder.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/CoreGraphics/CGExtension.h"

#include <algorithm>
#include <cmath>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_windowState";

// Larger marked lists are merged into their bounding box, so that a flood of small marks
// costs one rectangle.
constexpr size_t kMaxDirtyRects = 32;

// The largest side of a backing bitmap, in pixels.
constexpr double kMaxBitmapSide = 16384.0;

struct WindowState
{
    NSRect frame = CGRectZero;
    NSUInteger styleMask = 0;
    id contentView = nullptr; // retained
    bool visible = false;
    bool displaying = false;

    std::vector<uint32_t> pixels;
    size_t width = 0;
    size_t height = 0;
    CGContextRef port = nullptr; // owned
    id graphicsContext = nullptr; // owned
    std::vector<NSRect> dirty; // base coordinates, inside the bitmap
};

std::vector<id> g_windows;

WindowState* State(id window)
{
    if (window == nullptr)
        return nullptr;
    WindowState* state = StateOf<WindowState>(window, kState);
    if (state == nullptr)
    {
        state = new WindowState;
        object_setInstanceVariable(window, kState, state);
    }
    return state;
}

bool HasTitleBar(NSUInteger styleMask)
{
    return (styleMask & NSWindowStyleMaskTitled) != 0;
}

NSRect ContentForFrame(NSRect frame, NSUInteger styleMask)
{
    if (HasTitleBar(styleMask))
        frame.size.height -= kTitleBarHeight;
    return frame;
}

NSRect FrameForContent(NSRect content, NSUInteger styleMask)
{
    if (HasTitleBar(styleMask))
        content.size.height += kTitleBarHeight;
    return content;
}

size_t PixelExtent(double points)
{
    if (!(points > 0))
        return 0;
    return static_cast<size_t>(std::lround(std::min(points, kMaxBitmapSide)));
}

void ReleaseBitmap(WindowState* s)
{
    Send<void>(s->graphicsContext, Selector("release"));
    s->graphicsContext = nullptr;
    CGContextRelease(s->port);
    s->port = nullptr;
    s->pixels.clear();
    s->pixels.shrink_to_fit();
    s->width = s->height = 0;
    s->dirty.clear();
}

// Gives the window a white bitmap of its content size, all marked for display.
void MakeBitmap(id window)
{
    WindowState* s = State(window);
    const NSRect content = ContentForFrame(s->frame, s->styleMask);
    const size_t width = PixelExtent(content.size.width);
    const size_t height = PixelExtent(content.size.height);
    if (width == s->width && height == s->height && s->port != nullptr)
        return;
    ReleaseBitmap(s);
    if (width == 0 || height == 0)
        return;
    s->pixels.assign(width * height, kWindowBackgroundBGRA);
    s->width = width;
    s->height = height;
    s->port = CGDisplayContextCreate(s->pixels.data(), width, height, 4 * width);
    s->graphicsContext = CreateGraphicsContext(s->port);
    s->dirty.push_back(CGRectMake(0, 0, double(width), double(height)));
}

void BeforeWaiting(void*)
{
    DisplayAllWindows();
}

void InstallDisplayHook()
{
    thread_local bool installed = false;
    if (!installed)
    {
        CFRunLoopSetBeforeWaitingHook(CFRunLoopGetCurrent(), &BeforeWaiting, nullptr);
        installed = true;
    }
}

// --- Methods ---

NSRect ClassContentRectForFrameRect(id, SEL, NSRect frame, NSUInteger styleMask)
{
    return ContentForFrame(frame, styleMask);
}

NSRect ClassFrameRectForContentRect(id, SEL, NSRect content, NSUInteger styleMask)
{
    return FrameForContent(content, styleMask);
}

NSRect ContentRectForFrameRect(id self, SEL, NSRect frame)
{
    return ContentForFrame(frame, State(self)->styleMask);
}

NSRect FrameRectForContentRect(id self, SEL, NSRect content)
{
    return FrameForContent(content, State(self)->styleMask);
}

id InitWithContentRect(id self, SEL, NSRect content, NSUInteger styleMask, NSUInteger, BOOL)
{
    const objc_super super = {self, NSResponderClass()};
    self = SendSuper<id>(&super, Selector("init"));
    if (self == nullptr)
        return nullptr;
    WindowState* s = State(self);
    s->styleMask = styleMask;
    s->frame = FrameForContent(content, styleMask);
    g_windows.push_back(self);
    InstallDisplayHook();
    MakeBitmap(self);
    id view = Send<id, NSRect>(Send<id>(NSViewClass(), Selector("alloc")), Selector("initWithFrame:"),
                               CGRectMake(0, 0, content.size.width, content.size.height));
    Send<void, id>(self, Selector("setContentView:"), view);
    Send<void>(view, Selector("release"));
    return self;
}

id Init(id self, SEL)
{
    return Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(self, Selector("initWithContentRect:styleMask:backing:defer:"),
                                                          CGRectZero, NSWindowStyleMaskBorderless,
                                                          NSBackingStoreBuffered, YES);
}

void Dealloc(id self, SEL)
{
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), self), g_windows.end());
    if (WindowState* s = StateOf<WindowState>(self, kState))
    {
        if (id view = s->contentView)
        {
            s->contentView = nullptr;
            Send<void, id>(view, Selector("setNextResponder:"), nullptr);
            MoveViewTreeToWindow(view, nullptr, false);
            Send<void>(view, Selector("release"));
        }
        ReleaseBitmap(s);
        delete s;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSResponderClass());
}

NSUInteger StyleMask(id self, SEL)
{
    return State(self)->styleMask;
}

id ContentView(id self, SEL)
{
    return State(self)->contentView;
}

void SetContentView(id self, SEL, id view)
{
    WindowState* s = State(self);
    if (view == s->contentView)
        return;
    // The superview's reference, if any, passes to the window.
    if (Send<id>(view, Selector("superview")) != nullptr)
        TakeViewFromSuperview(view);
    else
        Send<id>(view, Selector("retain"));
    if (id old = s->contentView)
    {
        s->contentView = nullptr;
        Send<void, id>(old, Selector("setNextResponder:"), nullptr);
        MoveViewTreeToWindow(old, nullptr, false);
        Send<void>(old, Selector("release"));
    }
    if (view != nullptr)
    {
        // A content view that belongs to another window leaves it.
        if (id other = Send<id>(view, Selector("window")); other != nullptr && other != self)
            Send<void, id>(other, Selector("setContentView:"), nullptr);
        s->contentView = view;
        const NSRect content = ContentForFrame(s->frame, s->styleMask);
        Send<void, NSRect>(view, Selector("setFrame:"), CGRectMake(0, 0, content.size.width, content.size.height));
        Send<void, id>(view, Selector("setNextResponder:"), self);
        MoveViewTreeToWindow(view, self, true);
    }
    InvalidateWindowRect(self, CGRectMake(0, 0, double(s->width), double(s->height)));
}

NSRect Frame(id self, SEL)
{
    return State(self)->frame;
}

void SetFrameDisplay(id self, SEL, NSRect frame, BOOL display)
{
    WindowState* s = State(self);
    s->frame = frame;
    MakeBitmap(self);
    const NSRect content = ContentForFrame(frame, s->styleMask);
    Send<void, NSSize>(s->contentView, Selector("setFrameSize:"), content.size);
    if (display != NO)
        DisplayWindow(self);
}

void OrderFront(id self, SEL, id)
{
    State(self)->visible = true;
}

void OrderOut(id self, SEL, id)
{
    State(self)->visible = false;
}

BOOL IsVisible(id self, SEL)
{
    return State(self)->visible ? YES : NO;
}

void WindowDisplayIfNeeded(id self, SEL)
{
    DisplayWindow(self);
}

void WindowDisplay(id self, SEL)
{
    const WindowState* s = State(self);
    InvalidateWindowRect(self, CGRectMake(0, 0, double(s->width), double(s->height)));
    DisplayWindow(self);
}

void AddMembers(Class cls)
{
    class_addIvar(cls, kState, sizeof(void*), 3, "^v");
    AddClassMethod(cls, "contentRectForFrameRect:styleMask:", &ClassContentRectForFrameRect);
    AddClassMethod(cls, "frameRectForContentRect:styleMask:", &ClassFrameRectForContentRect);
    AddMethod(cls, "contentRectForFrameRect:", &ContentRectForFrameRect);
    AddMethod(cls, "frameRectForContentRect:", &FrameRectForContentRect);
    AddMethod(cls, "initWithContentRect:styleMask:backing:defer:", &InitWithContentRect);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "styleMask", &StyleMask);
    AddMethod(cls, "contentView", &ContentView);
    AddMethod(cls, "setContentView:", &SetContentView);
    AddMethod(cls, "frame", &Frame);
    AddMethod(cls, "setFrame:display:", &SetFrameDisplay);
    AddMethod(cls, "orderFront:", &OrderFront);
    AddMethod(cls, "orderOut:", &OrderOut);
    AddMethod(cls, "isVisible", &IsVisible);
    AddMethod(cls, "displayIfNeeded", &WindowDisplayIfNeeded);
    AddMethod(cls, "display", &WindowDisplay);
}

const Class g_registeredAtLoad = NSWindowClass();

} // namespace

Class NSWindowClass()
{
    static const Class cls = MakeClass(NSResponderClass(), "NSWindow", &AddMembers);
    return cls;
}

const std::vector<id>& AllWindows()
{
    return g_windows;
}

void InvalidateWindowRect(id window, NSRect baseRect)
{
    WindowState* s = State(window);
    if (s == nullptr)
        return;
    const NSRect r = CGRectIntersection(CGRectStandardize(baseRect), CGRectMake(0, 0, double(s->width), double(s->height)));
    if (CGRectIsEmpty(r))
        return;
    for (const NSRect& d : s->dirty)
        if (CGRectContainsRect(d, r))
            return;
    s->dirty.push_back(r);
    if (s->dirty.size() > kMaxDirtyRects)
    {
        NSRect all = CGRectNull;
        for (const NSRect& d : s->dirty)
            all = CGRectUnion(all, d);
        s->dirty.assign(1, all);
    }
}

bool WindowNeedsDisplayIn(id window, NSRect baseRect)
{
    const WindowState* s = State(window);
    if (s == nullptr)
        return false;
    for (const NSRect& d : s->dirty)
        if (CGRectIntersectsRect(d, baseRect))
            return true;
    return false;
}

void DisplayWindow(id window)
{
    WindowState* s = State(window);
    if (s == nullptr || s->displaying || s->dirty.empty() || s->port == nullptr)
        return;
    Send<id>(window, Selector("retain"));
    s->displaying = true;
    std::vector<NSRect> dirty;
    dirty.swap(s->dirty);

    CGContextSaveGState(s->port);
    CGContextSetRGBFillColor(s->port, 1, 1, 1, 1);
    for (const NSRect& r : dirty)
        CGContextFillRect(s->port, r);
    CGContextRestoreGState(s->port);

    DrawViewTree(window, s->contentView, dirty, s->graphicsContext, s->port, s->width, s->height);
    s->displaying = false;
    Send<void>(window, Selector("release"));
}

void DisplayAllWindows()
{
    const std::vector<id> windows = g_windows;
    for (id window : windows)
        Send<id>(window, Selector("retain"));
    for (id window : windows)
    {
        DisplayWindow(window);
        Send<void>(window, Selector("release"));
    }
}

id WindowGraphicsContext(id window)
{
    const WindowState* s = State(window);
    return s != nullptr ? s->graphicsContext : nullptr;
}

WindowBitmap WindowBitmapOf(id window)
{
    WindowState* s = State(window);
    if (s == nullptr || s->pixels.empty())
        return {};
    return {reinterpret_cast<uint8_t*>(s->pixels.data()), s->width, s->height, 4 * s->width};
}

} // namespace Platform::AppKit
