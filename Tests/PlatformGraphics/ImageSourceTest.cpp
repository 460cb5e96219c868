// Image sources over the committed PNG fixtures (written by Generator/MakePNGFixtures.cpp):
// the depth each kind of file reports, its size and first pixels, and the files that give
// nothing.
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/ImageIO/ImageIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a path into an image source through a UTF-8 string and a POSIX-style URL that is not
// marked as a directory. The string and URL are released once the source exists, and the source,
// or null, is the caller's to release. The releases are guarded because CFRelease must not be
// given null.
CGImageSourceRef OpenSource(const std::string& path)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
    if (url)
        CFRelease(url);
    if (text)
        CFRelease(text);
    return source;
}

// Opens the named fixture under TAVRO_PNG_FIXTURES and decodes its image 0 with caching and the
// RGB32 preference set. It gives null when the file cannot be opened or decoded. The options and
// the source are released before returning, so the caller holds only the image.
CGImageRef Load(const std::string& name)
{
    CGImageSourceRef source = OpenSource(std::string(TAVRO_PNG_FIXTURES) + "/" + name);
    if (!source)
        return nullptr;
    const void* keys[] = {CFSTR("kCGImageSourceShouldPreferRGB32"), kCGImageSourceShouldCache};
    const void* values[] = {kCFBooleanTrue, kCFBooleanTrue};
    CFDictionaryRef options =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, options);
    CFRelease(options);
    CFRelease(source);
    return image;
}

struct PNGCase
{
    const char* file;
    // The depth the image reports. For grey, palette and 16-bit files it differs from the 4 bytes
    // per pixel that the premultiplied copy is read at below.
    size_t bitsPerPixel;
    size_t width;
    size_t height;
    std::vector<uint32_t> firstPixels; // premultiplied B, G, R, A words, row 0 from the left
};

class PNGKinds : public ::testing::TestWithParam<PNGCase>
{
};

TEST_P(PNGKinds, ReportDepthSizeAndPremultipliedPixels)
{
    const PNGCase& c = GetParam();
    CGImageRef image = Load(c.file);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(c.bitsPerPixel, CGImageGetBitsPerPixel(image));
    EXPECT_EQ(c.width, CGImageGetWidth(image));
    EXPECT_EQ(c.height, CGImageGetHeight(image));
    // Only row 0 is compared, so pixels are taken 4 bytes apiece from the start without the row
    // stride. memcpy is used because the byte pointer need not be aligned for a uint32_t.
    const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, nullptr);
    for (size_t i = 0; i < c.firstPixels.size(); ++i)
    {
        uint32_t word;
        std::memcpy(&word, pixels + 4 * i, 4);
        EXPECT_EQ(c.firstPixels[i], word) << "pixel " << i;
    }
    CGImageRelease(image);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PNGKinds,
    ::testing::Values(PNGCase{"rgb.png", 24, 3, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xff0a141eu}},
                      PNGCase{"rgba.png", 32, 2, 1, {0x80643219u, 0x00000000u}},
                      PNGCase{"grey.png", 8, 2, 1, {0xff404040u, 0xffffffffu}},
                      PNGCase{"grey-alpha.png", 32, 2, 1, {0x80646464u, 0xff0a0a0au}},
                      PNGCase{"grey-1bit.png", 8, 8, 1, {0xffffffffu, 0xff000000u, 0xffffffffu, 0xff000000u}},
                      PNGCase{"palette.png", 24, 2, 1, {0xfffa8000u, 0xff010203u}},
                      PNGCase{"palette-alpha.png", 32, 2, 1, {0x807d4000u, 0xff010203u}},
                      PNGCase{"rgb16.png", 24, 1, 1, {0xff12abffu}},
                      // Row 0 of an Adam7 file: (28 x, 28 y, 255 - 28 x).
                      PNGCase{"interlaced.png", 24, 9, 9, {0xff0000ffu, 0xff1c00e3u, 0xff3800c7u}}),
    [](const auto& info) {
        // gtest accepts parameter names made only of letters, digits and underscores, so the
        // extension is dropped and hyphens become underscores: "grey-alpha.png" gives grey_alpha.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

TEST(ImageSource, InterlacedRowsLandInPlace)
{
    CGImageRef image = Load("interlaced.png");
    ASSERT_NE(nullptr, image);
    size_t rowBytes = 0;
    const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, &rowBytes);
    // Every pixel of the 9 x 9 file is checked against the generating formula, stepping rows by
    // the stride the image reports. For x = 1, y = 0: 0xff000000 | 28 << 16 | 0 << 8 | 227 gives
    // 0xff1c00e3, the second pixel listed for this file above. ASSERT stops at the first misplaced
    // pixel instead of reporting up to 81.
    for (size_t y = 0; y < 9; ++y)
        for (size_t x = 0; x < 9; ++x)
        {
            uint32_t word;
            std::memcpy(&word, pixels + y * rowBytes + 4 * x, 4);
            const uint32_t expected = 0xff000000u | uint32_t(28 * x) << 16 | uint32_t(28 * y) << 8 | (255 - 28 * x);
            ASSERT_EQ(expected, word) << x << "," << y;
        }
    CGImageRelease(image);
}

// Each case must give null rather than an image: the oversized, cut-off, damaged and non-PNG
// fixtures, a file that is absent, a folder opened as a file, and null for the URL or the source.
// A null source also counts zero images.
TEST(ImageSource, BadFilesGiveNothing)
{
    const char* files[] = {"huge-side.png", "huge-area.png",     "truncated.png",
                           "corrupt.png",   "not-a-picture.png", "missing.png"};
    for (const char* file : files)
        EXPECT_EQ(nullptr, Load(file)) << file;
    EXPECT_EQ(nullptr, OpenSource(TAVRO_PNG_FIXTURES)) << "a folder";
    EXPECT_EQ(nullptr, CGImageSourceCreateWithURL(nullptr, nullptr));
    EXPECT_EQ(nullptr, CGImageSourceCreateImageAtIndex(nullptr, 0, nullptr));
    EXPECT_EQ(0u, CGImageSourceGetCount(nullptr));
}

TEST(ImageSource, OnlyImageZeroExists)
{
    CGImageSourceRef source = OpenSource(std::string(TAVRO_PNG_FIXTURES) + "/rgb.png");
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(1u, CGImageSourceGetCount(source));
    // rgb.png holds one image, so index 1 is past the end and yields null.
    EXPECT_EQ(nullptr, CGImageSourceCreateImageAtIndex(source, 1, nullptr));
    CFRelease(source);
}

} // namespace
