// Conversions between the memory layouts of bitmap contexts and the premultiplied 32-bit
// words that cairo draws in.
#include "Platform/CoreGraphics/CGObjects.h"

#include <cstring>

namespace CGPrivate {
namespace {

// Alpha byte at full; layouts without alpha read as opaque, so their stored colour is already
// premultiplied.
constexpr uint32_t kOpaque = 0xFF000000u;

// A 5-bit field widened to 8 bits so that 31 reads as 255 and narrowing gives it back.
uint32_t Widen5(uint32_t field)
{
    // Example: 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132; since the low three bits come
    // from the top of the field, shifting right by 3 returns the field.
    return field << 3 | field >> 2;
}

} // namespace

size_t BytesPerPixel(Layout layout)
{
    switch (layout)
    {
    case Layout::Grey8:
        return 1;
    case Layout::RGB555:
        return 2;
    case Layout::BGR24:
        return 3;
    case Layout::BGRA32:
        return 4;
    case Layout::RGBA64:
        return 8;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

namespace {

uint32_t ReadPixel(Layout layout, const uint8_t* row, size_t x)
{
    switch (layout)
    {
    case Layout::Grey8: {
        const uint32_t v = row[x];
        // The grey byte fills all three channels: 0x80 reads as 0xFF808080.
        return kOpaque | v << 16 | v << 8 | v;
    }
    case Layout::RGB555: {
        uint16_t w;
        std::memcpy(&w, row + 2 * x, 2);
        // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, the top bit ignored;
        // memcpy reads the word unaligned in host byte order, so 0x7FFF reads as 0xFFFFFFFF.
        return kOpaque | Widen5(w >> 10 & 31) << 16 | Widen5(w >> 5 & 31) << 8 | Widen5(w & 31);
    }
    case Layout::BGR24: {
        const uint8_t* p = row + 3 * x;
        // Byte 0 is blue and byte 2 red, the same order as the low three bytes of a little-endian
        // word.
        return kOpaque | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    case Layout::BGRA32: {
        uint32_t w;
        std::memcpy(&w, row + 4 * x, 4);
        // The memory already holds premultiplied words, so the word is taken unchanged.
        return w;
    }
    case Layout::RGBA64:
        return 0;
    }
    return 0;
}

void WritePixel(Layout layout, uint8_t* row, size_t x, uint32_t bgra)
{
    // Channels are taken as premultiplied and alpha is dropped for layouts without it:
    // half-covered red 0x80800000 stores red 128, not 255.
    const uint32_t r = bgra >> 16 & 255;
    const uint32_t g = bgra >> 8 & 255;
    const uint32_t b = bgra & 255;
    switch (layout)
    {
    case Layout::Grey8:
        // Green weighs twice red or blue over a sum divided by 4: white gives 1020 >> 2 = 255,
        // pure green 510 >> 2 = 127.
        row[x] = static_cast<uint8_t>((r + 2 * g + b) >> 2);
        return;
    case Layout::RGB555: {
        // Each channel keeps its top 5 bits (255 to 31, 132 to 16) and the top bit of the word
        // stays 0.
        const uint16_t w = static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        std::memcpy(row + 2 * x, &w, 2);
        return;
    }
    case Layout::BGR24: {
        uint8_t* p = row + 3 * x;
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
        return;
    }
    case Layout::BGRA32:
        std::memcpy(row + 4 * x, &bgra, 4);
        return;
    case Layout::RGBA64:
        return;
    }
}

template <Layout L>
void ReadRun(const uint8_t* row, size_t x, size_t count, uint32_t* out)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = ReadPixel(L, row, x + i);
}

template <Layout L>
void WriteRun(uint8_t* row, size_t x, size_t count, const uint32_t* in)
{
    for (size_t i = 0; i < count; ++i)
        WritePixel(L, row, x + i, in[i]);
}

} // namespace

// The layout is chosen once per run, so that the compiler can inline each pixel's conversion.
void ReadPixels(Layout layout, const uint8_t* row, size_t x, size_t count, uint32_t* out)
{
    switch (layout)
    {
    case Layout::Grey8:
        return ReadRun<Layout::Grey8>(row, x, count, out);
    case Layout::RGB555:
        return ReadRun<Layout::RGB555>(row, x, count, out);
    case Layout::BGR24:
        return ReadRun<Layout::BGR24>(row, x, count, out);
    case Layout::BGRA32:
        // Same layout as the words themselves: one copy of count words, no conversion.
        std::memcpy(out, row + 4 * x, 4 * count);
        return;
    case Layout::RGBA64:
        std::memset(out, 0, 4 * count);
        return;
    }
}

void WritePixels(Layout layout, uint8_t* row, size_t x, size_t count, const uint32_t* in)
{
    switch (layout)
    {
    case Layout::Grey8:
        return WriteRun<Layout::Grey8>(row, x, count, in);
    case Layout::RGB555:
        return WriteRun<Layout::RGB555>(row, x, count, in);
    case Layout::BGR24:
        return WriteRun<Layout::BGR24>(row, x, count, in);
    case Layout::BGRA32:
        // Same layout: the words go back as one copy.
        std::memcpy(row + 4 * x, in, 4 * count);
        return;
    case Layout::RGBA64:
        return;
    }
}

} // namespace CGPrivate
