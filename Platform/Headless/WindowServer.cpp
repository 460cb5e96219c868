#include "Platform/Headless/WindowServer.h"

#include "Platform/AppKit/NSScreen.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CGExtension.h"

namespace Platform::Headless {

BackingBitmap WindowBackingBitmap(id window)
{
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
    return CGImageCreateWithPremultipliedBGRA(bitmap.pixels, bitmap.width, bitmap.height, bitmap.bytesPerRow, 32);
}

bool WriteWindowSnapshot(id window, const char* path)
{
    CGImageRef image = SnapshotWindow(window);
    if (image == nullptr)
        return false;
    const bool written = CGImageWritePNGFile(image, path);
    CGImageRelease(image);
    return written;
}

void DisplayWindowsNeedingDisplay()
{
    AppKit::DisplayAllWindows();
}

void SetScreenFrames(const std::vector<CGRect>& frames)
{
    AppKit::SetScreens(frames);
}

} // namespace Platform::Headless
