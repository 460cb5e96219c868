// A bitmap context over memory owned by the test, in one of the stand-in's layouts, with
// readers for the bytes the drawing calls leave there.
#pragma once

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace TestGraphics {

struct Layout
{
    const char* name;
    bool grey;
    size_t bitsPerComponent;
    CGBitmapInfo info;
    size_t bytesPerPixel;
};

inline const Layout kGrey8{"Grey8", true, 8, 0, 1};
inline const Layout kRGB555{"RGB555", false, 5, 0x1006, 2};
inline const Layout kBGR24{"BGR24", false, 8, 0, 3};
inline const Layout kBGRA32{"BGRA32", false, 8, 0x2002, 4};
inline const Layout kRGBA64{"RGBA64", false, 16, 0x1, 8};

class TestBitmap
{
public:
    // flipped: y downward from the top row, as the graphics layer sets its contexts up.
    TestBitmap(const Layout& layout, size_t width, size_t height, bool flipped = false, size_t padding = 0)
        : layout(layout),
          width(width),
          height(height),
          bytesPerRow(width * layout.bytesPerPixel + padding),
          memory(bytesPerRow * height, 0)
    {
        CGColorSpaceRef space = layout.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        context = CGBitmapContextCreate(memory.data(), width, height, layout.bitsPerComponent, bytesPerRow, space,
                                        layout.info);
        CGColorSpaceRelease(space);
        if (context && flipped)
        {
            CGContextTranslateCTM(context, 0, double(height));
            CGContextScaleCTM(context, 1, -1);
        }
    }
    ~TestBitmap() { CGContextRelease(context); }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    uint8_t* Pixel(size_t x, size_t y) { return memory.data() + y * bytesPerRow + x * layout.bytesPerPixel; }

    // The pixel's bytes in memory order, as hex ("0000ffff" for opaque red at 32 bits).
    std::string Bytes(size_t x, size_t y)
    {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        const uint8_t* p = Pixel(x, y);
        for (size_t i = 0; i < layout.bytesPerPixel; ++i)
        {
            text += digits[p[i] >> 4];
            text += digits[p[i] & 15];
        }
        return text;
    }

    // One row as a picture: '#' where the pixel holds ink's bytes, '.' elsewhere.
    std::string Row(size_t y, const std::string& ink)
    {
        std::string text;
        for (size_t x = 0; x < width; ++x)
            text += Bytes(x, y) == ink ? '#' : '.';
        return text;
    }

    void SetBytes(size_t x, size_t y, const std::vector<uint8_t>& bytes)
    {
        std::memcpy(Pixel(x, y), bytes.data(), layout.bytesPerPixel);
    }

    const Layout& layout;
    size_t width;
    size_t height;
    size_t bytesPerRow;
    std::vector<uint8_t> memory;
    CGContextRef context = nullptr;
};

} // namespace TestGraphics
