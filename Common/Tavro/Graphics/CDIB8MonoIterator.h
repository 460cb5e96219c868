#pragma once

#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>

namespace Tavro::Graphics {

// Pixel memory of 8-bit grey contexts: one grey byte per pixel, rows of width rounded up to a
// multiple of 4 bytes. No bounds tests.
class CDIB8MonoIterator
{
public:
    using Pixel = uint8_t;

    CDIB8MonoIterator(void* pixels, int width, int height)
        : m_pixels(static_cast<uint8_t*>(pixels)),
          m_width(width),
          m_height(height),
          m_stride(((8 * width + 31) & ~31) / 8)
    {
    }

    uint8_t* Address(int x, int y) const { return m_pixels + size_t(y) * size_t(m_stride) + size_t(x); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // In bytes.
    int GetStride() const { return m_stride; }

    static Pixel PixelValue(const CRGBColor& c) { return Pixel((c.R + 2 * c.G + c.B) >> 2); }
    void Store(int x, int y, Pixel value) const { *Address(x, y) = value; }
    Pixel Load(int x, int y) const { return *Address(x, y); }
    void BlendPixel(int x, int y, Pixel value, int weight) const
    {
        uint8_t* p = Address(x, y);
        const int c = *p;
        *p = uint8_t(c + (((int(value) - c) * weight) >> 8));
    }

    uint8_t* GetPixels() const { return m_pixels; }

private:
    uint8_t* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
};

} // namespace Tavro::Graphics
