// A full display pass of a 600 x 400 window whose content view holds 100 views (a 10 x 10
// grid of 60 x 40 views) that each fill their bounds with a flat colour: the whole content is
// marked, then displayed. Aim: under 5 ms per pass.

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/AutoreleasePool.h"

#include <benchmark/benchmark.h>

namespace {

using Platform::Foundation::Sel;

// This is the drawRect: implementation for the registered view class. It fills the view's bounds
// in the graphics port of the current context, and it ignores the dirty rectangle it is passed.
void FillBounds(id self, SEL, NSRect)
{
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    // Every view here is 60 wide, so each fill uses a shade of 0.5.
    const double shade = bounds.size.width > 0 ? 0.5 : 0.0;
    CGContextSetRGBFillColor(port, shade, 0.25, 0.75, 1);
    CGContextFillRect(port, bounds);
}

Class FillViewClass()
{
    // The static initialiser registers the class once per process, however many times the
    // benchmark function runs. A second objc_allocateClassPair under the same name would return
    // Nil.
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "Benchmark_FillView", 0);
        // The type encoding reads as a void return, the receiver id, the selector, and a CGRect
        // made of two points of two doubles each.
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&FillBounds), "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

void FullDisplayPass(benchmark::State& state)
{
    // The pool spans setup, timing and teardown, so objects autoreleased during the passes are
    // only freed at the end.
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(0, 0, 600, 400), NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, NSBackingStoreBuffered, YES);
    id content = Send<id>(window, Sel("contentView"));
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
        {
            // Column 9 starts at x = 540 and row 9 at y = 360, so the 100 views of 60 x 40 tile
            // the 600 x 400 content exactly, with no gaps or overlaps.
            id view = Send<id, NSRect>(Send<id>(FillViewClass(), Sel("alloc")), Sel("initWithFrame:"),
                                       CGRectMake(60.0 * column, 40.0 * row, 60, 40));
            Send<void, id>(content, Sel("addSubview:"), view);
            // This drops the reference from alloc, leaving the subview held through the content
            // view.
            Send<void>(view, Sel("release"));
        }
    for (auto _ : state)
    {
        // The whole content is marked on every iteration. Without this, passes after the first
        // would find nothing to draw.
        Send<void, BOOL>(content, Sel("setNeedsDisplay:"), YES);
        Send<void>(window, Sel("displayIfNeeded"));
    }
    // The window is released before the pool is popped.
    Send<void>(window, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

} // namespace

BENCHMARK(FullDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
