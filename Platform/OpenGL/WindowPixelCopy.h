#pragma once

// The copy at the heart of flushBuffer: a rendered colour buffer into a window's backing
// bitmap. Separate from the context so that its row order and clipping can be checked on
// plain buffers.

#include "Platform/CoreGraphics/CGGeometry.h"

#include <cstddef>
#include <cstdint>

namespace Platform::OpenGL {

// Copies source (B, G, R, A bytes, tightly packed, row 0 the BOTTOM row, as GL renders) into
// pixels (B, G, R, A, row 0 the TOP row, as windows keep them), with the buffer's bottom-left
// pixel at window pixel (left, bottom) counted in window base coordinates (origin at the
// bottom-left, y up). Only window pixels inside clip (window base coordinates, edges rounded
// to whole pixels), inside the bitmap and covered by the buffer change; each gets alpha 255.
// Nothing for null buffers. Any thread.
void CopyToWindowBitmap(const uint8_t* source, size_t sourceWidth, size_t sourceHeight, long left, long bottom,
                        CGRect clip, uint8_t* pixels, size_t width, size_t height, size_t bytesPerRow);

} // namespace Platform::OpenGL
