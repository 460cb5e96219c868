#pragma once

#include <cstdint>

namespace Tavro::Core {

// A width and height in pixels. Plain value; any thread.
class C2DSize
{
public:
    C2DSize() = default;
    C2DSize(int32_t width, int32_t height) : cx(width), cy(height) {}

    // True when the widths or the heights differ.
    bool operator!=(const C2DSize& other) const { return cx != other.cx || cy != other.cy; }

    int32_t cx = 0;
    int32_t cy = 0;
};

} // namespace Tavro::Core
