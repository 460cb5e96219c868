#pragma once

#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>
#include <cstring>

namespace Tavro::Graphics {

// Pixel memory of 32-bit bitmap contexts: one little-endian word per pixel, bytes B, G, R, A in
// memory (premultiplied; every value made here is opaque). Rows are width pixels long. No
// bounds tests: the caller keeps x in [0, width) and y in [0, height).
class CDIB32BGRIterator
{
public:
    using Pixel = uint32_t;

    CDIB32BGRIterator(void* pixels, int width, int height)
        : m_pixels(static_cast<uint8_t*>(pixels)),
          m_width(width),
          m_height(height)
    {
    }

    uint8_t* Address(int x, int y) const { return m_pixels + 4 * (size_t(y) * size_t(m_width) + size_t(x)); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // In pixels.
    int GetStride() const { return m_width; }

    static Pixel PixelValue(const CRGBColor& c)
    {
        return 0xFF000000u + uint32_t(c.R) * 65536u + uint32_t(c.G) * 256u + c.B;
    }
    void Store(int x, int y, Pixel value) const { std::memcpy(Address(x, y), &value, 4); }
    Pixel Load(int x, int y) const
    {
        Pixel value;
        std::memcpy(&value, Address(x, y), 4);
        return value;
    }
    // Each of R, G, B moves toward value's by (p - c) * weight >> 8; alpha becomes 255.
    void BlendPixel(int x, int y, Pixel value, int weight) const
    {
        uint8_t* p = Address(x, y);
        for (int k = 0; k < 3; ++k)
        {
            const int c = p[k];
            p[k] = uint8_t(c + (((int(value >> (8 * k) & 255) - c) * weight) >> 8));
        }
        p[3] = 255;
    }

    uint8_t* GetPixels() const { return m_pixels; }

private:
    uint8_t* m_pixels;
    int m_width;
    int m_height;
};

} // namespace Tavro::Graphics
