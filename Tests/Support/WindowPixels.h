#pragma once

// The pixels of a headless window's backing bitmap (Platform/Headless/WindowServer.h), for the
// tests that check drawing pixel by pixel. A test that uses it links PlatformAppKit.

#include "Platform/Headless/WindowServer.h"

#include <cstddef>
#include <cstdint>
#include <ostream>

namespace Tavro::Test {

// One pixel as the bitmap holds it: premultiplied B, G, R, A bytes.
struct WindowPixel
{
    int blue, green, red, alpha;
    bool operator==(const WindowPixel& o) const
    {
        return blue == o.blue && green == o.green && red == o.red && alpha == o.alpha;
    }
};

inline std::ostream& operator<<(std::ostream& out, const WindowPixel& p)
{
    return out << "(r " << p.red << ", g " << p.green << ", b " << p.blue << ", a " << p.alpha << ")";
}

// The pixel at column x, row y (row 0 the top row) of the window's bitmap, which must hold it.
inline WindowPixel WindowPixelAt(id window, size_t x, size_t y)
{
    const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
    const uint8_t* p = bitmap.pixels + y * bitmap.bytesPerRow + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace Tavro::Test
