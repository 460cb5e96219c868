#pragma once

// The headless window server's view of windows, for tests and tools: each window's backing
// bitmap, snapshots of it as images and PNG files, the screens, and the display pass that the
// run loop otherwise runs before it waits. Compiled into PlatformAppKit; the windows
// themselves are described in Platform/AppKit/NSWindow.h. Main thread only.

#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Headless {

// A window's backing bitmap: 32-bit premultiplied BGRA (CG's 32-bit little-endian
// premultiplied-first layout), top row first, of the content area's size in whole pixels.
// The pixels stay valid until the window's content size changes or the window is
// deallocated; writing them directly (an OpenGL view's flush) is allowed.
struct BackingBitmap
{
    uint8_t* pixels = nullptr;
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
};

// All zero for nil or a window without a backing (an empty content area).
BackingBitmap WindowBackingBitmap(id window);

// A copy of the backing bitmap as a 32-bit image; the caller releases it. Null for nil or a
// window without a backing.
CGImageRef SnapshotWindow(id window);

// Writes the backing bitmap as a PNG file through CG's PNG writer; false when there is no
// bitmap or the file cannot be written.
bool WriteWindowSnapshot(id window, const char* path);

// Runs the display pass of every window that needs display, as the run loop does each time
// it is about to wait.
void DisplayWindowsNeedingDisplay();

// Replaces the screens (Platform/AppKit/NSScreen.h); entry 0 has the menu bar. An empty list
// restores the default single screen of 1440 x 900.
void SetScreenFrames(const std::vector<CGRect>& frames);

} // namespace Platform::Headless
