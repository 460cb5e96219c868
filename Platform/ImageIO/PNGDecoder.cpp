/*
 * Decodes a PNG file with libpng into one buffer of premultiplied 32-bit words that the caller
 * frees. A libpng error longjmps back into DecodePNG, which then frees whatever it has allocated.
 * The transforms set before reading leave every row at 1 to 4 bytes per pixel, and ConvertRow
 * turns those bytes into words.
 */
#include "Platform/ImageIO/PNGDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ImageIOPrivate {
namespace {

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    // An error handler must not return to libpng, so it jumps to the setjmp in DecodePNG, whose
    // jmp_buf was passed as the error pointer.
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Rounds to nearest: v 200 with alpha 128 gives (25600 + 127) / 255 = 100.
    auto scale = [a](uint32_t v) { return (v * a + 127) / 255; };
    // Alpha goes in the top byte and blue in the low one, so in little-endian memory the bytes
    // read B, G, R, A.
    return a << 24 | scale(r) << 16 | scale(g) << 8 | scale(b);
}

// One decoded row of `channels` bytes per pixel to premultiplied words.
void ConvertRow(const uint8_t* in, size_t width, int channels, uint32_t* out)
{
    for (size_t x = 0; x < width; ++x)
    {
        const uint8_t* p = in + x * size_t(channels);
        switch (channels)
        {
        case 1:
            out[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[0]) << 8 | p[0];
            break;
        case 2:
            // Grey with alpha: the grey fills all three colours, and p[1] is the alpha.
            out[x] = Premultiplied(p[0], p[0], p[0], p[1]);
            break;
        case 3:
            out[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            break;
        default:
            out[x] = Premultiplied(p[0], p[1], p[2], p[3]);
            break;
        }
    }
}

} // namespace

bool HasPNGSignature(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    png_byte signature[8];
    const bool ok = std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
    std::fclose(file);
    return ok;
}

bool DecodePNG(const char* path, DecodedPNG& result)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::jmp_buf jump;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &jump, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Changed after the jump point, so volatile: a longjmp must not lose them.
    png_bytep volatile rows = nullptr;
    png_bytepp volatile rowPointers = nullptr;
    if (!info)
    {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        std::fclose(file);
        return false;
    }
    // A libpng error lands here. It frees the buffers, which are either still null or fully
    // allocated, then the libpng state, then the file.
    if (setjmp(jump))
    {
        std::free(rows);
        std::free(rowPointers);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }

    png_init_io(png, file);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // This also enforces the pixel count: 16384 x 8192 is 128 megapixels and is refused, although
    // each side is allowed.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || uint64_t(width) * height > kMaxPixels)
        png_error(png, "picture too large");

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // tRNS becomes a real alpha channel, so a palette with transparency reads as 4 channels and
    // one without it as 3.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    png_set_interlace_handling(png);
    // After this call, the channel count and row size reflect the requested transforms.
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (channels < 1 || channels > 4 || rowBytes < size_t(channels) * width)
        png_error(png, "unexpected layout");
    rows = static_cast<png_bytep>(std::malloc(rowBytes * height));
    rowPointers = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (!rows || !rowPointers)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rowPointers[y] = rows + y * rowBytes;
    png_read_image(png, rowPointers);
    png_read_end(png, nullptr);

    // libpng is done: nothing below can jump.
    auto* pixels = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size_t(width) * height));
    // If this allocation fails, result stays untouched, and false is returned after the same
    // cleanup.
    if (pixels)
    {
        for (png_uint_32 y = 0; y < height; ++y)
            ConvertRow(rowPointers[y], width, channels, pixels + size_t(y) * width);
        result.pixels = pixels;
        result.width = width;
        result.height = height;
        // This is only the reported depth, since every pixel is a 4-byte word: 1 channel gives 8,
        // 3 give 24, and 2 or 4 give 32.
        result.bitsPerPixel = channels == 1 ? 8 : channels == 3 ? 24 : 32;
    }
    std::free(rows);
    std::free(rowPointers);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return pixels != nullptr;
}

} // namespace ImageIOPrivate
