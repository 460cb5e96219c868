// Writes the PNG fixtures of the image-source tests into the folder given as the argument
// (Tests/Data/PNG). Run by hand when a fixture is added; the files are committed, and the
// tests hold the pixels expected from them.
//
//   build/Tests/PlatformGraphics/MakePNGFixtures Tests/Data/PNG
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One fixture file: header fields as png_set_IHDR takes them, pixel rows, and optional palette and
// transparency; the list in main fills these in declaration order.
struct Picture
{
    const char* name;
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    int interlace;
    std::vector<uint8_t> data; // rows packed as libpng expects them (16-bit big-endian)
    // Left empty for non-palette pictures, so no PLTE chunk is written.
    std::vector<png_color> palette;
    // One alpha per palette entry, written as a tRNS chunk only when not empty.
    std::vector<png_byte> transparency;
    bool headerOnly = false; // stops after the header, as a file claiming a huge size
};

// Writes folder/name and returns false if the file cannot be opened or libpng fails; libpng
// reports failure by longjmp back to the setjmp, where the libpng structs and the file are
// released.
bool Write(const std::string& folder, const Picture& p)
{
    const std::string path = folder + "/" + p.name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType, p.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    if (!p.transparency.empty())
        png_set_tRNS(png, info, p.transparency.data(), int(p.transparency.size()), nullptr);
    png_write_info(png, info);
    // A header-only picture stops after png_write_info: the file states its size but holds no
    // image data and no end chunk.
    if (!p.headerOnly)
    {
        // Each row has the same length, so rows are the data split evenly: rgb.png's 18 bytes over
        // 2 rows give 9 bytes, three RGB pixels.
        const size_t rowBytes = p.data.size() / p.height;
        std::vector<png_bytep> rows;
        for (png_uint_32 y = 0; y < p.height; ++y)
            rows.push_back(const_cast<png_bytep>(p.data.data() + y * rowBytes));
        // png_write_image takes whole rows and runs the Adam7 passes itself for interlaced.png.
        png_write_image(png, rows.data());
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// Reads a whole file as bytes; a missing file gives an empty vector.
std::vector<char> Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Save(const std::string& path, const std::vector<char>& bytes)
{
    // The temporary stream is closed at the end of the statement, so the file is complete once
    // Save returns.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the folder; 2 is the usage exit code and 1 a write failure.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    // A 9 x 9 RGB picture in which each pixel differs: red rises by 28 per column to 224, green by
    // 28 per row, blue falls from 255 to 31; a side of 9 is more than 8, so the Adam7 passes end
    // in partial blocks.
    std::vector<uint8_t> interlaced;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            interlaced.push_back(uint8_t(x * 28));
            interlaced.push_back(uint8_t(y * 28));
            interlaced.push_back(uint8_t(255 - x * 28));
        }

    const Picture pictures[] = {
        {"rgb.png",
         3,
         2,
         8,
         PNG_COLOR_TYPE_RGB,
         PNG_INTERLACE_NONE,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 255, 255, 255},
         {},
         {}},
        {"rgba.png",
         2,
         1,
         8,
         PNG_COLOR_TYPE_RGB_ALPHA,
         PNG_INTERLACE_NONE,
         {200, 100, 50, 128, 255, 255, 255, 0},
         {},
         {}},
        {"grey.png", 2, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {0x40, 0xff}, {}, {}},
        {"grey-alpha.png", 2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, {200, 128, 10, 255}, {}, {}},
        {"grey-1bit.png", 8, 1, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {0xA0}, {}, {}},
        {"palette.png", 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, {1, 0}, {{1, 2, 3}, {250, 128, 0}}, {}},
        {"palette-alpha.png",
         2,
         1,
         8,
         PNG_COLOR_TYPE_PALETTE,
         PNG_INTERLACE_NONE,
         {1, 0},
         {{1, 2, 3}, {250, 128, 0}},
         {255, 128}},
        {"rgb16.png", 1, 1, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, {0x12, 0x34, 0xab, 0xcd, 0xff, 0x01}, {}, {}},
        {"interlaced.png", 9, 9, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, interlaced, {}, {}},
        {"huge-side.png", 20000, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, {}, {}, {}, true},
        {"huge-area.png", 10000, 10000, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, {}, {}, {}, true},
    };
    // Stops at the first picture that cannot be written.
    for (const Picture& p : pictures)
        if (!Write(folder, p))
        {
            std::fprintf(stderr, "cannot write %s\n", p.name);
            return 1;
        }

    // Broken copies of rgb.png: cut inside the image data, and one byte of it changed.
    const std::vector<char> whole = Read(folder + "/rgb.png");
    // A PNG ends in the 12-byte IEND chunk, so dropping the last 20 bytes also cuts the final 8
    // bytes of the data chunk before it.
    Save(folder + "/truncated.png", std::vector<char>(whole.begin(), whole.begin() + long(whole.size() - 20)));
    std::vector<char> corrupt = whole;
    // The same position XORed with 0x5a: length unchanged, content wrong.
    corrupt[corrupt.size() - 20] ^= 0x5a;
    Save(folder + "/corrupt.png", corrupt);
    // Six bytes with no PNG signature.
    Save(folder + "/not-a-picture.png", std::vector<char>{'h', 'e', 'l', 'l', 'o', '\n'});
    return 0;
}
