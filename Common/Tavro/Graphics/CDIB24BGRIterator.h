#pragma once

#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>

namespace Tavro::Graphics {

// Pixel memory of 24-bit contexts: three bytes B, G, R per pixel, rows of 3 x width bytes
// rounded up to a multiple of 4. (The bitmaps of this library store 24 bits as 32; this serves
// 24-bit contexts made elsewhere.) No bounds tests.
class CDIB24BGRIterator
{
public:
    // B | G << 8 | R << 16.
    using Pixel = uint32_t;

    CDIB24BGRIterator(void* pixels, int width, int height)
        : m_pixels(static_cast<uint8_t*>(pixels)),
          m_width(width),
          m_height(height),
          m_stride(((24 * width + 31) & ~31) / 8)
    {
    }

    uint8_t* Address(int x, int y) const { return m_pixels + size_t(y) * size_t(m_stride) + 3 * size_t(x); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // In bytes.
    int GetStride() const { return m_stride; }

    static Pixel PixelValue(const CRGBColor& c) { return uint32_t(c.B) | uint32_t(c.G) << 8 | uint32_t(c.R) << 16; }
    void Store(int x, int y, Pixel value) const
    {
        uint8_t* p = Address(x, y);
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
    }
    Pixel Load(int x, int y) const
    {
        const uint8_t* p = Address(x, y);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    void BlendPixel(int x, int y, Pixel value, int weight) const
    {
        uint8_t* p = Address(x, y);
        for (int k = 0; k < 3; ++k)
        {
            const int c = p[k];
            p[k] = uint8_t(c + (((int(value >> (8 * k) & 255) - c) * weight) >> 8));
        }
    }

    uint8_t* GetPixels() const { return m_pixels; }

private:
    uint8_t* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
};

} // namespace Tavro::Graphics
