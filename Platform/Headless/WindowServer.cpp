/*
 * Turns window backings into images and PNG files, and composes the picture of the screen; the
 * other functions forward to the AppKit window code. Each image made here is either released by
 * the function that writes it or handed to the caller to release.
 */
#include "Platform/Headless/WindowServer.h"

#include "Platform/AppKit/NSScreen.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGExtension.h"

#include <algorithm>
#include <cmath>

namespace Platform::Headless {

BackingBitmap WindowBackingBitmap(id window)
{
    // Nil gives the all-zero bitmap, and SnapshotWindow reads its null pixels as no backing.
    if (window == nullptr)
        return {};
    const AppKit::WindowBitmap bitmap = AppKit::WindowBitmapOf(window);
    return {bitmap.pixels, bitmap.width, bitmap.height, bitmap.bytesPerRow};
}

CGImageRef SnapshotWindow(id window)
{
    const BackingBitmap bitmap = WindowBackingBitmap(window);
    if (bitmap.pixels == nullptr)
        return nullptr;
    // 32 bits per pixel, the four bytes each backing pixel takes.
    return CGImageCreateWithPremultipliedBGRA(bitmap.pixels, bitmap.width, bitmap.height, bitmap.bytesPerRow, 32);
}

bool WriteWindowSnapshot(id window, const char* path)
{
    CGImageRef image = SnapshotWindow(window);
    if (image == nullptr)
        return false;
    const bool written = CGImageWritePNGFile(image, path);
    // The image is released whether or not the write succeeded.
    CGImageRelease(image);
    return written;
}

CGImageRef SnapshotScreen()
{
    SEL mainScreen = sel_registerName("mainScreen");
    SEL frameSelector = sel_registerName("frame");
    const CGRect screen = Send<CGRect>(Send<id>(AppKit::NSScreenClass(), mainScreen), frameSelector);
    // Sizes are rounded to whole pixels, and a zero, negative or NaN size gives 0; a width of
    // 1439.6 gives 1440.
    const size_t width = screen.size.width > 0 ? static_cast<size_t>(std::lround(screen.size.width)) : 0;
    const size_t height = screen.size.height > 0 ? static_cast<size_t>(std::lround(screen.size.height)) : 0;
    if (width == 0 || height == 0)
        return nullptr;
    std::vector<uint8_t> pixels(4 * width * height);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Laid out like the backings, little-endian with premultiplied alpha first, at 4 * width bytes
    // a row: 5760 for a 1440-wide screen.
    CGContextRef c = CGBitmapContextCreate(pixels.data(), width, height, 8, 4 * width, space,
                                           kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGColorSpaceRelease(space);
    if (c == nullptr)
        return nullptr;
    // The desktop is filled first, so the windows drawn after it cover it.
    CGContextSetRGBFillColor(c, 64 / 255.0, 64 / 255.0, 64 / 255.0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, double(width), double(height)));
    for (id window : AppKit::WindowsInScreenOrder())
    {
        const CGRect frame = Send<CGRect>(window, frameSelector);
        const CGRect content = Send<CGRect, CGRect>(window, sel_registerName("contentRectForFrameRect:"), frame);
        const double alpha = Send<double>(window, sel_registerName("alphaValue"));
        CGContextSaveGState(c);
        // Frames are in screen coordinates, so shifting by the screen origin puts screen 0's
        // corner at the context's origin. Save and restore keep this shift and the alpha to one
        // window.
        CGContextTranslateCTM(c, -screen.origin.x, -screen.origin.y);
        // A NaN alpha draws opaque and other values are clamped, so 1.5 draws as 1.
        CGContextSetAlpha(c, std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0));
        // Only a frame taller than its content has a title bar. It is filled across the frame's
        // full width, above the content's top edge.
        if (frame.size.height > content.size.height)
        {
            CGContextSetRGBFillColor(c, 192 / 255.0, 192 / 255.0, 192 / 255.0, 1);
            CGContextFillRect(c, CGRectMake(frame.origin.x, content.origin.y + content.size.height, frame.size.width,
                                            frame.size.height - content.size.height));
        }
        // A window without a backing still shows its title bar.
        if (CGImageRef image = SnapshotWindow(window))
        {
            CGContextDrawImage(c,
                               CGRectMake(content.origin.x, content.origin.y, double(CGImageGetWidth(image)),
                                          double(CGImageGetHeight(image))),
                               image);
            CGImageRelease(image);
        }
        CGContextRestoreGState(c);
    }
    CGImageRef image = CGBitmapContextCreateImage(c);
    CGContextRelease(c);
    return image;
}

bool WriteScreenSnapshot(const char* path)
{
    CGImageRef image = SnapshotScreen();
    if (image == nullptr)
        return false;
    const bool written = CGImageWritePNGFile(image, path);
    CGImageRelease(image);
    return written;
}

std::vector<id> WindowsInScreenOrder()
{
    return AppKit::WindowsInScreenOrder();
}

id KeyWindow()
{
    return AppKit::KeyWindow();
}

void DisplayWindowsNeedingDisplay()
{
    AppKit::DisplayAllWindows();
}

void SetDisplayObserver(DisplayObserver observer, void* info)
{
    AppKit::SetDisplayObserver(observer, info);
}

void SetScreenFrames(const std::vector<CGRect>& frames)
{
    AppKit::SetScreens(frames);
}

} // namespace Platform::Headless
