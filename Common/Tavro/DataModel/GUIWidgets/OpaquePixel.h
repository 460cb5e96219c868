#pragma once

#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

// A 32-bit pixel of the colour bytes red, green, blue, opaque: alpha in the most significant
// byte, then red, green and blue (bytes blue, green, red, alpha in memory).
inline uint32_t OpaquePixel(const unsigned char rgb[3])
{
    return 0xFF000000u | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | uint32_t(rgb[2]);
}

} // namespace Tavro::DataModel::GUIWidgets
