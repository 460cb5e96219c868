// ImageIO stand-in, private: reading a PNG file into premultiplied B, G, R, A pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ImageIOPrivate {

// The largest picture decoded: a side and the pixel count.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

struct DecodedPNG
{
    uint32_t* pixels = nullptr; // width x height premultiplied B, G, R, A words; free() it
    size_t width = 0;
    size_t height = 0;
    size_t bitsPerPixel = 0; // the depth the image reports: 8, 24 or 32
};

// True when the file starts with the PNG signature.
bool HasPNGSignature(const char* path);

// Decodes the file; false (and nothing to free) for any failure. libpng's error jumps land in
// this function, whose frame holds no object with a destructor.
bool DecodePNG(const char* path, DecodedPNG& result);

} // namespace ImageIOPrivate
