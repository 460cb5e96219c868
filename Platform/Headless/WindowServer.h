#pragma once

// The headless window server's view of windows, for tests and tools: each window's backing
// bitmap, snapshots of a window or of the whole screen as images and PNG files, the screen
// order and the key window, the screens, and the display pass that the run loop otherwise
// runs before it waits. Compiled into PlatformAppKit; the windows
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

// A picture of screen 0 (the size of its frame): a dark grey desktop (B, G, R, A = 64, 64,
// 64, 255) and on it every visible window in screen order (back to front, by level, children
// above their parents), each with its alpha: a titled window's title bar in light grey
// (192, 192, 192, 255) and its backing bitmap in the content area. The caller releases it;
// null when screen 0 is empty.
CGImageRef SnapshotScreen();

// Writes SnapshotScreen as a PNG file; false when it cannot.
bool WriteScreenSnapshot(const char* path);

// The visible windows, back to front, as SnapshotScreen draws them.
std::vector<id> WindowsInScreenOrder();

// The key window, or nil.
id KeyWindow();

// Runs the display pass of every window that needs display, as the run loop does each time
// it is about to wait.
void DisplayWindowsNeedingDisplay();

// What shows the windows elsewhere (the X11 viewer) learns of their drawing: after each
// window's display pass, the window and the rectangles of its backing bitmap the pass painted
// (base coordinates); after each pass over every window (the run loop about to wait,
// DisplayWindowsNeedingDisplay), nil and no rectangles, so that shown, hidden, closed and
// resized windows can be followed there. A call with a window comes from inside its pass and
// only takes note; the call with nil may do anything. One observer; null removes it.
using DisplayObserver = void (*)(id window, const std::vector<CGRect>& painted, void* info);
void SetDisplayObserver(DisplayObserver observer, void* info);

// Replaces the screens (Platform/AppKit/NSScreen.h); entry 0 has the menu bar. An empty list
// restores the default single screen of 1440 x 900.
void SetScreenFrames(const std::vector<CGRect>& frames);

} // namespace Platform::Headless
