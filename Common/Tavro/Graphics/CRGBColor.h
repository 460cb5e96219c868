#pragma once

#include <cstdint>

namespace Tavro::Graphics {

// An opaque colour: three bytes R, G, B, each 0 to 255. Plain value; any thread.
struct CRGBColor
{
    CRGBColor() = default;
    CRGBColor(uint8_t red, uint8_t green, uint8_t blue) : R(red), G(green), B(blue) {}

    // The colour packed into one integer: R | G << 8 | B << 16.
    uint32_t Pack() const { return uint32_t(R) | uint32_t(G) << 8 | uint32_t(B) << 16; }
    static CRGBColor Unpack(uint32_t packed)
    {
        return CRGBColor(uint8_t(packed & 255), uint8_t(packed >> 8 & 255), uint8_t(packed >> 16 & 255));
    }

    bool operator==(const CRGBColor& other) const { return R == other.R && G == other.G && B == other.B; }
    bool operator!=(const CRGBColor& other) const { return !(*this == other); }

    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
};

} // namespace Tavro::Graphics
