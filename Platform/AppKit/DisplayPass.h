#pragma once

// The drawing half of a window's display pass (NSWindow.h describes the whole pass): every
// view of a content view's tree that meets the marked area draws itself, back to front.
// Private to Platform/AppKit.

#include "Platform/AppKit/NSView.h"
#include "Platform/CoreGraphics/CGContext.h"

#include <vector>

namespace Platform::AppKit {

// Draws the views of window's content tree that meet the rectangles of dirty (base
// coordinates, inside the bitmap) into port, the port of graphicsContext, whose bitmap is
// width x height pixels.
void DrawViewTree(id window, id contentView, const std::vector<NSRect>& dirty, id graphicsContext, CGContextRef port,
                  size_t width, size_t height);

} // namespace Platform::AppKit
