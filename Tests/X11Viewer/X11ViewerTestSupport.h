// What the viewer tests share: a connection of the test's own to the X server (for XTest input
// and for reading the X windows back), a fixture that skips without a display, a view that
// paints flat colours, a view that records its input, and a window maker.
#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/X11Viewer/X11Viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After gtest: Xlib defines macros that clash with its names.
#include "Support/X11Client.h"

namespace X11ViewerTest {

using Platform::Foundation::Sel;
// The short name the tests use for it.
inline constexpr auto* S = &Platform::Foundation::Sel;

// ---- A view that fills its bounds with one colour (0xRRGGBB, opaque) and, when given, a
// second colour in a rectangle of its own coordinates.

struct Paint
{
    uint32_t colour = 0xFFFFFF;
    CGRect inner = CGRectNull;
    uint32_t innerColour = 0;
};

namespace Detail {

inline Paint* PaintOf(id self)
{
    void* paint = nullptr;
    object_getInstanceVariable(self, "_paint", &paint);
    return static_cast<Paint*>(paint);
}

inline void Fill(CGContextRef port, CGRect rect, uint32_t rgb)
{
    CGContextSetRGBFillColor(port, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
    CGContextFillRect(port, rect);
}

inline void DrawPaint(id self, SEL, CGRect)
{
    const Paint* paint = PaintOf(self);
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    if (paint == nullptr || port == nullptr)
        return;
    Fill(port, Send<CGRect>(self, Sel("bounds")), paint->colour);
    if (!CGRectIsNull(paint->inner))
        Fill(port, paint->inner, paint->innerColour);
}

} // namespace Detail

inline Class PaintViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "X11ViewerTestPaintView", 0);
        class_addIvar(c, "_paint", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&Detail::DrawPaint),
                        "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// Adds a painting view to parent (which holds the only reference).
inline id AddPaintView(id parent, CGRect frame, Paint* paint)
{
    id view = Send<id, CGRect>(Send<id>(PaintViewClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    object_setInstanceVariable(view, "_paint", paint);
    Send<void, id>(parent, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

// ---- A view that records the input messages it gets (each event retained, with its selector).

struct Received
{
    SEL selector;
    id event; // retained by the log
};

struct InputLog
{
    std::vector<Received> events;
    ~InputLog() { Clear(); }
    void Clear()
    {
        for (const Received& r : events)
            Send<void>(r.event, Sel("release"));
        events.clear();
    }
};

namespace Detail {

inline void Record(id self, SEL selector, id event)
{
    void* log = nullptr;
    object_getInstanceVariable(self, "_inputLog", &log);
    if (log != nullptr)
        static_cast<InputLog*>(log)->events.push_back({selector, Send<id>(event, Sel("retain"))});
}

inline BOOL Yes(id, SEL)
{
    return YES;
}

inline BOOL YesFor(id, SEL, id)
{
    return YES;
}

} // namespace Detail

inline Class InputViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "X11ViewerTestInputView", 0);
        class_addIvar(c, "_inputLog", sizeof(void*), 3, "^v");
        for (const char* message : {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:",
                                    "otherMouseDown:", "otherMouseUp:", "scrollWheel:", "keyDown:", "keyUp:",
                                    "flagsChanged:", "mouseMoved:", "mouseEntered:", "mouseExited:"})
            class_addMethod(c, Sel(message), reinterpret_cast<IMP>(&Detail::Record), "v@:@");
        class_addMethod(c, Sel("acceptsFirstResponder"), reinterpret_cast<IMP>(&Detail::Yes), "c@:");
        class_addMethod(c, Sel("acceptsFirstMouse:"), reinterpret_cast<IMP>(&Detail::YesFor), "c@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// Adds a recording view to parent (which holds the only reference), with a tracking area over
// its visible rectangle whose owner it is (entered, exited and moved, also during drags).
inline id AddInputView(id parent, CGRect frame, InputLog* log)
{
    id view = Send<id, CGRect>(Send<id>(InputViewClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    object_setInstanceVariable(view, "_inputLog", log);
    id area = Send<id, CGRect, NSUInteger, id, id>(Send<id>(objc_getClass("NSTrackingArea"), Sel("alloc")),
                                                   Sel("initWithRect:options:owner:userInfo:"), CGRectZero, 0x643, view,
                                                   nullptr);
    Send<void, id>(view, Sel("addTrackingArea:"), area);
    Send<void>(area, Sel("release"));
    Send<void, id>(parent, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

// A titled window with its content at content (screen coordinates), not yet shown; one
// reference for the caller.
inline id MakeWindow(CGRect content, const char* title)
{
    id window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        content, NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, NSBackingStoreBuffered, YES);
    id text = Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), title);
    Send<void, id>(window, Sel("setTitle:"), text);
    return window;
}

// ---- The fixture: the test's own connection, a clean injection state and the virtual clock.

class X11ViewerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pool = Platform::Foundation::AutoreleasePoolPush();
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || name[0] == '\0' || (display = OpenTestDisplay()) == nullptr)
            GTEST_SKIP() << "no X display: run under xvfb-run to see the viewer tests";
        // A window manager places, decorates and focuses windows its own way.
        if (HasWindowManager())
            GTEST_SKIP() << "a window manager runs on this display: run the viewer tests under xvfb-run";
        Platform::Headless::UseVirtualClock(true);
        Platform::Headless::DiscardPendingEvents();
    }

    void TearDown() override
    {
        viewer.reset();
        for (id window : windows)
        {
            Send<void>(window, Sel("close"));
            Send<void>(window, Sel("release"));
        }
        windows.clear();
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::UseVirtualClock(false);
        if (display != nullptr)
            XCloseDisplay(display);
        Platform::Foundation::AutoreleasePoolPop(pool);
    }

    // The X server starts afresh when its last client leaves (the previous test's): a
    // connection made meanwhile is refused, so a few more tries follow, a second at most.
    static Display* OpenTestDisplay()
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            if (Display* opened = XOpenDisplay(nullptr))
                return opened;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return nullptr;
    }

    // Whether the root window names a window manager's check window (the atom exists only
    // once some client made it).
    bool HasWindowManager()
    {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None)
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                              &type, &format, &count, &after, &data) == Success &&
                           type != None;
        if (data != nullptr)
            XFree(data);
        return found;
    }

    // A window that TearDown closes and releases.
    id AddWindow(CGRect content, const char* title = "Viewer test")
    {
        windows.push_back(MakeWindow(content, title));
        return windows.back();
    }

    void OpenViewer()
    {
        std::string reason;
        viewer = Platform::X11Viewer::X11Viewer::Open(nullptr, &reason);
        ASSERT_NE(nullptr, viewer) << reason;
    }

    // Draws what is marked, lets the viewer follow, and waits for the server to show it.
    void ShowNow()
    {
        Platform::Headless::DisplayWindowsNeedingDisplay();
        viewer->Synchronize();
    }

    // What a window manager sends when the close box of the X window is clicked; the test's
    // viewer, when it has one, handles it before the call returns.
    void ClickCloseBox(unsigned long xWindow)
    {
        Tavro::Test::SendCloseBoxClick(display, xWindow);
        if (viewer != nullptr)
            viewer->Synchronize();
    }

    // The X window's pixels as 0xRRGGBB, top row first.
    std::vector<uint32_t> XPixels(unsigned long xWindow, unsigned width, unsigned height)
    {
        std::vector<uint32_t> pixels;
        XImage* image = XGetImage(display, xWindow, 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                pixels.push_back(uint32_t(XGetPixel(image, int(x), int(y)) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    // The backing bitmap's pixels in the same form, its top-left width x height.
    static std::vector<uint32_t> BitmapPixels(id window, unsigned width, unsigned height)
    {
        std::vector<uint32_t> pixels;
        const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
        for (unsigned y = 0; y < height && y < bitmap.height; ++y)
            for (unsigned x = 0; x < width && x < bitmap.width; ++x)
            {
                const uint8_t* p = bitmap.pixels + y * bitmap.bytesPerRow + 4 * x;
                pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            }
        return pixels;
    }

    // The X window's size and place on the root window.
    XWindowAttributes Attributes(unsigned long xWindow)
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(display, xWindow, &attributes);
        return attributes;
    }

    // Whether the root window holds the X window (destroyed windows are gone from it).
    bool Exists(unsigned long xWindow)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool found = false;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
        {
            for (unsigned i = 0; i < count; ++i)
                found = found || children[i] == xWindow;
            XFree(children);
        }
        return found;
    }

    void* pool = nullptr;
    Display* display = nullptr;
    std::unique_ptr<Platform::X11Viewer::X11Viewer> viewer;
    std::vector<id> windows;
};

} // namespace X11ViewerTest
