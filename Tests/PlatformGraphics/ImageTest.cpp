// Images drawn into contexts (upright, byte-exact, scaled), sub-images, layers, the display
// context and PNG files.
#include "TestBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace TestGraphics;

namespace {

// 3 x 2 pixels, row 0 first: distinct colours, one of them half transparent (premultiplied).
const uint32_t kPicture[6] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xff101010u, 0x80400000u, 0xffffffffu};

// Wraps kPicture as a 3 x 2 image with 12-byte rows at 32 bits per pixel. The caller releases the
// result.
CGImageRef MakePicture()
{
    return CGImageCreateWithPremultipliedBGRA(kPicture, 3, 2, 12, 32);
}

// Reads one pixel as a 32-bit word through memcpy so the address need not be aligned. The result
// is meaningful only for 4-byte layouts.
uint32_t Word(TestBitmap& bitmap, size_t x, size_t y)
{
    uint32_t word;
    std::memcpy(&word, bitmap.Pixel(x, y), 4);
    return word;
}

// The graphics layer's copy into a flipped context: the image upright, its top-left at (x, y).
void DrawUpright(CGContextRef c, CGImageRef image, double x, double y, double width, double height)
{
    // Saving and restoring the state keeps the flip from reaching later drawing. Translating by y
    // + height and negating y puts the image's bottom edge at y + height and its top at y, so the
    // image stands upright. For y = 1, height = 2 it covers rows 1-2 from the top.
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 0, y + height);
    CGContextScaleCTM(c, 1, -1);
    CGContextDrawImage(c, CGRectMake(x, 0, width, height), image);
    CGContextRestoreGState(c);
}

TEST(Image, UnscaledDrawCopiesTheBytesUpright)
{
    // Flipped and unflipped contexts must leave the same bytes. The 2 bytes of padding check that
    // rows are addressed by bytesPerRow rather than by width times 4.
    struct Case
    {
        bool flipped;
        size_t padding;
    } cases[] = {{true, 0}, {false, 0}, {true, 2}};
    for (const Case& k : cases)
    {
        TestBitmap bitmap(kBGRA32, 6, 5, k.flipped, k.padding);
        CGImageRef image = MakePicture();
        if (k.flipped)
            DrawUpright(bitmap.context, image, 2, 1, 3, 2);
        else
            CGContextDrawImage(bitmap.context, CGRectMake(2, 2, 3, 2), image); // rows 1-2 from the top
        for (size_t y = 0; y < 2; ++y)
            for (size_t x = 0; x < 3; ++x)
                EXPECT_EQ(kPicture[y * 3 + x], Word(bitmap, x + 2, y + 1))
                    << "flipped " << k.flipped << " padding " << k.padding << " at " << x << "," << y;
        // The pixels left of, right of and below the picture stay zero, so the copy did not spill.
        EXPECT_EQ(0u, Word(bitmap, 1, 1));
        EXPECT_EQ(0u, Word(bitmap, 5, 2));
        EXPECT_EQ(0u, Word(bitmap, 2, 3));
        CGImageRelease(image);
    }
}

TEST(Image, UnscaledDrawIntoShadowLayoutsConvertsEachPixel)
{
    TestBitmap bitmap(kGrey8, 4, 2, true);
    CGImageRef image = MakePicture();
    DrawUpright(bitmap.context, image, 0, 0, 3, 2);
    // Red, green, blue: (R + 2 G + B) >> 2.
    EXPECT_EQ("3f", bitmap.Bytes(0, 0));
    // The middle pixel gives (2 x 255) >> 2 = 127, or 0x7f; the outer two have 255 in one channel,
    // giving 255 >> 2 = 63, or 0x3f.
    EXPECT_EQ("7f", bitmap.Bytes(1, 0));
    EXPECT_EQ("3f", bitmap.Bytes(2, 0));
    // 0x10 in every channel gives (16 + 32 + 16) >> 2 = 16. Column 3 lies outside the 3-wide image
    // and stays zero.
    EXPECT_EQ("10", bitmap.Bytes(0, 1));
    EXPECT_EQ("00", bitmap.Bytes(3, 0));
    CGImageRelease(image);
}

TEST(Image, DoubledDrawCoversExactlyItsDestination)
{
    // A 2 x 2 image stretched to 4 x 4 at (2, 3) must fill exactly columns 2-5 of rows 3-6. The
    // ink is the word 0xff0080ff written in memory order.
    const uint32_t orange[4] = {0xff0080ffu, 0xff0080ffu, 0xff0080ffu, 0xff0080ffu};
    CGImageRef image = CGImageCreateWithPremultipliedBGRA(orange, 2, 2, 8, 32);
    TestBitmap bitmap(kBGRA32, 8, 8, true);
    DrawUpright(bitmap.context, image, 2, 3, 4, 4);
    for (size_t y = 0; y < 8; ++y)
        EXPECT_EQ(y >= 3 && y < 7 ? "..####.." : "........", bitmap.Row(y, "ff8000ff")) << "row " << y;
    CGImageRelease(image);
}

TEST(Image, AlphaAppliesToImages)
{
    CGImageRef image = MakePicture();
    TestBitmap bitmap(kBGRA32, 3, 2, true);
    // At alpha 0 nothing is written, so every byte stays zero. At 0.5 the opaque white pixel at
    // (2, 1) becomes 0x80 in each premultiplied byte over the zero background.
    CGContextSetAlpha(bitmap.context, 0);
    DrawUpright(bitmap.context, image, 0, 0, 3, 2);
    EXPECT_EQ(std::vector<uint8_t>(bitmap.memory.size(), 0), bitmap.memory);
    CGContextSetAlpha(bitmap.context, 0.5);
    DrawUpright(bitmap.context, image, 0, 0, 3, 2);
    EXPECT_EQ("80808080", bitmap.Bytes(2, 1)) << "white at half opacity";
    CGImageRelease(image);
}

TEST(Image, SubImagesAreCutToTheImageAndShareItsPixels)
{
    struct Case
    {
        CGRect rect;
        size_t width; // 0: no sub-image
        size_t height;
        uint32_t first;
    } cases[] = {
        {CGRectMake(0, 0, 3, 2), 3, 2, kPicture[0]},
        {CGRectMake(1, 0, 3, 2), 2, 2, kPicture[1]},     // one column narrower
        {CGRectMake(-1, 1, 3, 5), 2, 1, kPicture[3]},    // cut on three sides
        {CGRectMake(0.5, 0.5, 1, 1), 2, 2, kPicture[0]}, // made integral first
        {CGRectMake(3, 0, 1, 1), 0, 0, 0},               // just outside
        {CGRectMake(0, 0, 0, 2), 0, 0, 0},               // no area
        {CGRectMake(NAN, 0, 1, 1), 0, 0, 0},
    };
    CGImageRef image = MakePicture();
    for (const Case& k : cases)
    {
        CGImageRef part = CGImageCreateWithImageInRect(image, k.rect);
        const std::string where = std::to_string(k.rect.origin.x) + "," + std::to_string(k.rect.origin.y);
        if (k.width == 0)
        {
            EXPECT_EQ(nullptr, part) << where;
            continue;
        }
        ASSERT_NE(nullptr, part) << where;
        EXPECT_EQ(k.width, CGImageGetWidth(part)) << where;
        EXPECT_EQ(k.height, CGImageGetHeight(part)) << where;
        EXPECT_EQ(32u, CGImageGetBitsPerPixel(part));
        uint32_t first;
        std::memcpy(&first, CGImageGetPremultipliedBGRA(part, nullptr), 4);
        EXPECT_EQ(k.first, first) << where;
        CGImageRelease(part);
    }
    // A rectangle covering the whole image gives back the same object, which is still released
    // once like every other result.
    CGImageRef whole = CGImageCreateWithImageInRect(image, CGRectMake(0, 0, 3, 2));
    EXPECT_EQ(image, whole) << "the whole image is the image itself";
    CGImageRelease(whole);

    // A sub-image outlives its parent and draws its own part.
    CGImageRef right = CGImageCreateWithImageInRect(image, CGRectMake(1, 0, 2, 2));
    // The parent is released before the sub-image draws, so the sub-image must still reach its
    // pixels. Picture column 1 becomes bitmap column 0.
    CGImageRelease(image);
    TestBitmap bitmap(kBGRA32, 2, 2, true);
    DrawUpright(bitmap.context, right, 0, 0, 2, 2);
    EXPECT_EQ(kPicture[1], Word(bitmap, 0, 0));
    EXPECT_EQ(kPicture[5], Word(bitmap, 1, 1));
    CGImageRelease(right);
}

TEST(Layer, DrawsAtAPointAndScaledIntoARectangle)
{
    TestBitmap bitmap(kBGRA32, 6, 6);
    CGLayerRef layer = CGLayerCreateWithContext(bitmap.context, CGSizeMake(2, 2), nullptr);
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(CGSizeEqualToSize(CGSizeMake(2, 2), CGLayerGetSize(layer)));
    CGContextRef layerContext = CGLayerGetContext(layer);
    EXPECT_EQ(nullptr, CGBitmapContextGetData(layerContext)) << "a layer's context is no bitmap context";
    CGContextSetRGBFillColor(layerContext, 0, 0, 1, 1);
    CGContextFillRect(layerContext, CGRectMake(0, 0, 2, 2));

    // The bitmap is unflipped, so y runs upward and memory row 0 is the top. The layer drawn at
    // (0, 4) lands in rows 0-1. The rectangle (2, 0, 4, 2) stretches the 2 x 2 layer across
    // columns 2-5 of rows 4-5.
    CGContextDrawLayerAtPoint(bitmap.context, CGPointMake(0, 4), layer);     // top-left corner
    CGContextDrawLayerInRect(bitmap.context, CGRectMake(2, 0, 4, 2), layer); // bottom rows, doubled
    EXPECT_EQ("##....", bitmap.Row(0, "ff0000ff"));
    EXPECT_EQ("##....", bitmap.Row(1, "ff0000ff"));
    EXPECT_EQ("......", bitmap.Row(3, "ff0000ff"));
    EXPECT_EQ("..####", bitmap.Row(4, "ff0000ff"));
    EXPECT_EQ("..####", bitmap.Row(5, "ff0000ff"));
    CGLayerRelease(layer);
}

TEST(DisplayContext, DrawsIntoItsBufferButIsNoBitmapContext)
{
    std::vector<uint32_t> window(4 * 3, 0);
    // Null pixels are refused, and so are 12-byte rows, which are shorter than 4 pixels of 4
    // bytes; 16 bytes are accepted.
    EXPECT_EQ(nullptr, CGDisplayContextCreate(nullptr, 4, 3, 16));
    EXPECT_EQ(nullptr, CGDisplayContextCreate(window.data(), 4, 3, 12));
    CGContextRef c = CGDisplayContextCreate(window.data(), 4, 3, 16);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(nullptr, CGBitmapContextGetData(c));
    EXPECT_EQ(0u, CGBitmapContextGetBitsPerPixel(c));
    EXPECT_EQ(0u, CGBitmapContextGetWidth(c));
    EXPECT_EQ(nullptr, CGBitmapContextCreateImage(c));
    CGContextSetRGBFillColor(c, 0, 1, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1)); // the bottom-left pixel
    // Filling user (0, 0) writes window[8], the first pixel of the last of 3 rows of 4. So the
    // buffer keeps its top row first while y runs upward.
    EXPECT_EQ(0xff00ff00u, window[8]);
    EXPECT_EQ(0u, window[0]);
    CGContextRelease(c);
}

TEST(ImagePNG, WrittenFileReadsBackWithTheSamePixels)
{
    CGImageRef image = MakePicture();
    // The process id keeps concurrent runs apart. The file is removed before any assertion on the
    // result, so a failure leaves nothing behind.
    const std::string path = testing::TempDir() + "/picture-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(CGImageWritePNGFile(image, path.c_str()));
    CGImageRef read = CGImageCreateWithPNGFile(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(3u, CGImageGetWidth(read));
    EXPECT_EQ(2u, CGImageGetHeight(read));
    size_t rowBytes = 0;
    const uint8_t* pixels = CGImageGetPremultipliedBGRA(read, &rowBytes);
    for (size_t i = 0; i < 6; ++i)
    {
        uint32_t word;
        // Pixel i is at row i / 3, column i % 3, with rows stepped by the stride the read image
        // reports.
        std::memcpy(&word, pixels + (i / 3) * rowBytes + 4 * (i % 3), 4);
        EXPECT_EQ(kPicture[i], word) << "pixel " << i;
    }
    CGImageRelease(read);
    CGImageRelease(image);
    EXPECT_EQ(nullptr, CGImageCreateWithPNGFile("/nonexistent/picture.png"));
    EXPECT_EQ(nullptr, CGImageCreateWithPNGFile(nullptr));
    EXPECT_FALSE(CGImageWritePNGFile(nullptr, path.c_str()));
}

TEST(Image, CreationRejectsBadPixelsAndDepths)
{
    // Each call breaks one rule: null pixels, zero width, 11-byte rows shorter than 3 pixels, and
    // a depth of 12. A depth of 8 is accepted and reports 8 bits per pixel and per component.
    EXPECT_EQ(nullptr, CGImageCreateWithPremultipliedBGRA(nullptr, 3, 2, 12, 32));
    EXPECT_EQ(nullptr, CGImageCreateWithPremultipliedBGRA(kPicture, 0, 2, 12, 32));
    EXPECT_EQ(nullptr, CGImageCreateWithPremultipliedBGRA(kPicture, 3, 2, 11, 32));
    EXPECT_EQ(nullptr, CGImageCreateWithPremultipliedBGRA(kPicture, 3, 2, 12, 12));
    CGImageRef grey = CGImageCreateWithPremultipliedBGRA(kPicture, 3, 2, 12, 8);
    EXPECT_EQ(8u, CGImageGetBitsPerPixel(grey));
    EXPECT_EQ(8u, CGImageGetBitsPerComponent(grey));
    CGImageRelease(grey);
}

} // namespace
