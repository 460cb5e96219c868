/*
 * Clips a bottom-up B, G, R, A buffer against the bitmap, the buffer's own extent and a clip
 * rectangle, then copies each surviving row into the top-down bitmap, forcing alpha to 255.
 */
#include "Platform/OpenGL/WindowPixelCopy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Platform::OpenGL {
namespace {

long RoundToPixel(double value)
{
    // Infinite edges, and NaN (because NaN > 0 is false), become a huge value that never narrows
    // the range in the max and min below. Finite values are clamped before the cast so it cannot
    // overflow.
    if (!std::isfinite(value))
        return value > 0 ? LONG_MAX / 4 : -(LONG_MAX / 4);
    return static_cast<long>(std::floor(std::clamp(value, -1e15, 1e15) + 0.5));
}

} // namespace

void CopyToWindowBitmap(const uint8_t* source, size_t sourceWidth, size_t sourceHeight, long left, long bottom,
                        CGRect clip, uint8_t* pixels, size_t width, size_t height, size_t bytesPerRow)
{
    if (source == nullptr || pixels == nullptr)
        return;
    const long x0 = std::max({0L, left, RoundToPixel(clip.origin.x)});
    const long x1 = std::min({static_cast<long>(width), left + static_cast<long>(sourceWidth),
                              RoundToPixel(clip.origin.x + clip.size.width)});
    const long y0 = std::max({0L, bottom, RoundToPixel(clip.origin.y)});
    const long y1 = std::min({static_cast<long>(height), bottom + static_cast<long>(sourceHeight),
                              RoundToPixel(clip.origin.y + clip.size.height)});
    if (x0 >= x1 || y0 >= y1)
        return;
    const size_t count = static_cast<size_t>(x1 - x0);
    for (long y = y0; y < y1; ++y)
    {
        const uint8_t* from =
            source + (static_cast<size_t>(y - bottom) * sourceWidth + static_cast<size_t>(x0 - left)) * 4;
        // Bitmap rows count from the top and window rows from the bottom. With height 100 and
        // bottom 10, window row 10 takes source row 0 and lands in bitmap row 89.
        uint8_t* to = pixels + (height - 1 - static_cast<size_t>(y)) * bytesPerRow + static_cast<size_t>(x0) * 4;
        std::memcpy(to, from, count * 4);
        for (size_t i = 0; i < count; ++i)
            to[4 * i + 3] = 255;
    }
}

} // namespace Platform::OpenGL
