#pragma once

#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace Tavro::Graphics {

// Pixel memory of 16-bit contexts: one little-endian word per pixel, R in bits 10-14, G in bits
// 5-9, B in bits 0-4, bit 15 without colour; rows of width rounded up to even pixels. No
// bounds tests.
class CDIB16BGRIterator
{
public:
    using Pixel = uint16_t;

    CDIB16BGRIterator(void* pixels, int width, int height)
        : m_pixels(static_cast<uint8_t*>(pixels)),
          m_width(width),
          m_height(height),
          m_stride(width + (width & 1))
    {
    }

    uint8_t* Address(int x, int y) const { return m_pixels + 2 * (size_t(y) * size_t(m_stride) + size_t(x)); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // In pixels.
    int GetStride() const { return m_stride; }

    static Pixel PixelValue(const CRGBColor& c) { return Pixel((c.R >> 3) << 10 | (c.G >> 3) << 5 | c.B >> 3); }
    void Store(int x, int y, Pixel value) const { std::memcpy(Address(x, y), &value, 2); }
    Pixel Load(int x, int y) const
    {
        Pixel value;
        std::memcpy(&value, Address(x, y), 2);
        return value;
    }
    // The three 5-bit fields blend as 8-bit channels do; bit 15 becomes 0.
    void BlendPixel(int x, int y, Pixel value, int weight) const
    {
        const int word = Load(x, y);
        int result = 0;
        for (int shift : {0, 5, 10})
        {
            const int c = word >> shift & 31;
            const int p = value >> shift & 31;
            result |= ((c + (((p - c) * weight) >> 8)) & 31) << shift;
        }
        Store(x, y, Pixel(result));
    }

    uint8_t* GetPixels() const { return m_pixels; }

private:
    uint8_t* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
};

} // namespace Tavro::Graphics
