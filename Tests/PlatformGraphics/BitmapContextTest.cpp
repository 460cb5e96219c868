// Bitmap contexts: which layouts and sizes give a context, and the exact bytes that aliased
// fills and strokes leave in every layout, around pixels the caller writes between calls.
#include "TestBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace TestGraphics;

namespace {

struct CreationCase
{
    const char* description;
    bool grey;
    size_t width;
    size_t height;
    size_t bitsPerComponent;
    size_t bytesPerRow;
    CGBitmapInfo info;
    // A case with 0 expects creation to fail; any other value is the depth the created context
    // must report.
    size_t bitsPerPixel; // 0: no context
};

class BitmapContextCreation : public ::testing::TestWithParam<CreationCase>
{
};

TEST_P(BitmapContextCreation, GivesAContextOnlyForKnownLayoutsAndSoundSizes)
{
    const CreationCase& c = GetParam();
    // Static, so 32 KB stays off the stack; the widest accepted case needs 40 x 3 = 120 bytes, and
    // nothing is drawn, so the huge cases never write into it.
    static uint8_t memory[64 * 64 * 8];
    CGColorSpaceRef space = c.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGContextRef context =
        CGBitmapContextCreate(memory, c.width, c.height, c.bitsPerComponent, c.bytesPerRow, space, c.info);
    CGColorSpaceRelease(space);
    if (c.bitsPerPixel == 0)
    {
        EXPECT_EQ(nullptr, context);
        return;
    }
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(c.bitsPerPixel, CGBitmapContextGetBitsPerPixel(context));
    // The context must draw into the caller's memory, not into a copy.
    EXPECT_EQ(static_cast<void*>(memory), CGBitmapContextGetData(context));
    EXPECT_EQ(c.width, CGBitmapContextGetWidth(context));
    EXPECT_EQ(c.height, CGBitmapContextGetHeight(context));
    EXPECT_EQ(c.bytesPerRow, CGBitmapContextGetBytesPerRow(context));
    EXPECT_EQ(CGContextGetTypeID(), CFGetTypeID(context));
    CGContextRelease(context);
}

// byteCountOverflows needs 4 bytes x kHuge rows, which exceeds SIZE_MAX; hugeWidth needs 4 x kHuge
// bytes in a row given only kHuge bytes.
constexpr size_t kHuge = SIZE_MAX / 2;

// The valid rows are just long enough or longer: 5 grey pixels in 8 bytes, 5 x 2 = 10 in 12, 5 x 3
// = 15 in 16, 5 x 4 = 20 in 20, 5 x 8 = 40 in 40. shortRows (19 < 20) and shortGreyRows (4 < 5)
// each miss by one byte; the lambda names each instance after its description.
INSTANTIATE_TEST_SUITE_P(Table, BitmapContextCreation,
                         ::testing::Values(CreationCase{"grey8", true, 5, 3, 8, 8, 0, 8},
                                           CreationCase{"rgb555", false, 5, 3, 5, 12, 0x1006, 16},
                                           CreationCase{"bgr24", false, 5, 3, 8, 16, 0, 24},
                                           CreationCase{"bgra32", false, 5, 3, 8, 20, 0x2002, 32},
                                           CreationCase{"rgba64", false, 5, 3, 16, 40, 0x1, 64},
                                           CreationCase{"zeroWidth", false, 0, 3, 8, 20, 0x2002, 0},
                                           CreationCase{"zeroHeight", false, 5, 0, 8, 20, 0x2002, 0},
                                           CreationCase{"shortRows", false, 5, 3, 8, 19, 0x2002, 0},
                                           CreationCase{"shortGreyRows", true, 5, 3, 8, 4, 0, 0},
                                           CreationCase{"byteCountOverflows", false, 1, kHuge, 8, 4, 0x2002, 0},
                                           CreationCase{"hugeWidth", false, kHuge, 1, 8, kHuge, 0x2002, 0},
                                           CreationCase{"greyWithAlpha", true, 5, 3, 8, 20, 0x2002, 0},
                                           CreationCase{"rgbPremultipliedLast8", false, 5, 3, 8, 20, 0x1, 0},
                                           CreationCase{"rgb4BitComponents", false, 5, 3, 4, 20, 0, 0}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(BitmapContext, NullDataOrColourSpaceGivesNoContext)
{
    uint8_t memory[16];
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // The context does not allocate memory when the data pointer is null; it gives no context
    // instead.
    EXPECT_EQ(nullptr, CGBitmapContextCreate(nullptr, 2, 2, 8, 8, rgb, 0x2002));
    EXPECT_EQ(nullptr, CGBitmapContextCreate(memory, 2, 2, 8, 8, nullptr, 0x2002));
    CGColorSpaceRelease(rgb);
}

// --- Exact bytes -----------------------------------------------------------------------------

struct BytesCase
{
    const Layout* layout;
    size_t padding; // extra row bytes; 2 keeps 32-bit rows off cairo's word alignment
    const char* red;
    const char* green;
    std::vector<uint8_t> written; // a pixel the test writes itself
    const char* writtenBytes;
};

class AliasedDrawingBytes : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(AliasedDrawingBytes, FillsAndStrokesStoreTheColourAndKeepEveryOtherPixel)
{
    const BytesCase& c = GetParam();
    // An 8 x 6 flipped bitmap, so user row y is memory row y: the fill at y 1 to 3 lands in rows 1
    // and 2, and the stroke centred on y 4.5 lands in row 4.
    TestBitmap bitmap(*c.layout, 8, 6, true, c.padding);
    ASSERT_NE(nullptr, bitmap.context);
    // With antialiasing off, every pixel is either fully painted or untouched, so exact bytes can
    // be expected.
    CGContextSetShouldAntialias(bitmap.context, false);

    // Pixel (4, 1) lies just right of the fill, which covers pixels 1 to 3.
    bitmap.SetBytes(4, 1, c.written); // next to the fill, inside what the fill reads back
    CGContextSetRGBFillColor(bitmap.context, 1, 0, 0, 1);
    CGContextFillRect(bitmap.context, CGRectMake(1, 1, 3, 2));

    // The stroke from x 0.5 to 6.5 covers pixels 0 to 5, so both (6, 4) and the written (7, 4)
    // must stay as they were.
    bitmap.SetBytes(7, 4, c.written); // next to the stroke, written between two calls
    CGContextSetRGBStrokeColor(bitmap.context, 0, 1, 0, 1);
    const CGPoint segment[] = {{0.5, 4.5}, {6.5, 4.5}};
    CGContextStrokeLineSegments(bitmap.context, segment, 2);

    EXPECT_EQ("........", bitmap.Row(0, c.red));
    EXPECT_EQ(".###....", bitmap.Row(1, c.red));
    EXPECT_EQ(".###....", bitmap.Row(2, c.red));
    EXPECT_EQ("........", bitmap.Row(3, c.red));
    EXPECT_EQ("######..", bitmap.Row(4, c.green));
    EXPECT_EQ(c.writtenBytes, bitmap.Bytes(4, 1));
    EXPECT_EQ(c.writtenBytes, bitmap.Bytes(7, 4));
    // Two hex digits per byte; untouched pixels keep the zeroed memory they started with.
    EXPECT_EQ(std::string(2 * c.layout->bytesPerPixel, '0'), bitmap.Bytes(0, 0));
    EXPECT_EQ(std::string(2 * c.layout->bytesPerPixel, '0'), bitmap.Bytes(6, 4));
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, AliasedDrawingBytes,
                         ::testing::Values(
                             // Grey stores (R + 2 G + B) >> 2.
                             BytesCase{&kGrey8, 0, "3f", "7f", {0x11}, "11"},
                             // 16-bit little-endian words, R in bits 10-14, bit 15 clear.
                             BytesCase{&kRGB555, 0, "007c", "e003", {0x34, 0x12}, "3412"},
                             BytesCase{&kBGR24, 0, "0000ff", "00ff00", {0x11, 0x22, 0x33}, "112233"},
                             BytesCase{&kBGRA32, 0, "0000ffff", "00ff00ff", {0x11, 0x22, 0x33, 0xff}, "112233ff"},
                             BytesCase{&kBGRA32, 2, "0000ffff", "00ff00ff", {0x11, 0x22, 0x33, 0xff}, "112233ff"}),
                         [](const auto& info) {
                             // kBGRA32 appears twice, so the padded case gets the Unaligned suffix
                             // to keep the test names unique.
                             return std::string(info.param.layout->name) + (info.param.padding ? "Unaligned" : "");
                         });

TEST(BitmapContext, SixtyFourBitContextAnswersButDrawsNothing)
{
    TestBitmap bitmap(kRGBA64, 4, 4);
    ASSERT_NE(nullptr, bitmap.context);
    CGContextSetRGBFillColor(bitmap.context, 1, 1, 1, 1);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, 4, 4));
    // The whole buffer must still be zero after a full white fill.
    EXPECT_EQ(std::vector<uint8_t>(bitmap.memory.size(), 0), bitmap.memory);
    CGImageRef image = CGBitmapContextCreateImage(bitmap.context);
    EXPECT_EQ(64u, CGImageGetBitsPerPixel(image));
    CGImageRelease(image);
}

TEST(BitmapContext, SixteenBitWordsKeepBitFifteenClear)
{
    TestBitmap bitmap(kRGB555, 2, 1);
    // Both pixels start with bit 15 set; white is then written as 0x7fff, stored ff 7f, which
    // clears the bit.
    bitmap.SetBytes(0, 0, {0xff, 0xff});
    CGContextSetRGBFillColor(bitmap.context, 1, 1, 1, 1);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, 2, 1));
    EXPECT_EQ("ff7f", bitmap.Bytes(0, 0));
    EXPECT_EQ("ff7f", bitmap.Bytes(1, 0));
}

struct OrientationCase
{
    bool flipped;
    // Memory row, counted from the start of the buffer, where a fill at user y 0 to 1 must land.
    size_t memoryRow; // where a fill at user y 0..1 lands
};

class Orientation : public ::testing::TestWithParam<OrientationCase>
{
};

TEST_P(Orientation, UserRowZeroIsTheBottomRowUnlessFlipped)
{
    TestBitmap bitmap(kBGRA32, 4, 4, GetParam().flipped);
    CGContextSetShouldAntialias(bitmap.context, false);
    CGContextSetRGBFillColor(bitmap.context, 1, 0, 0, 1);
    CGContextFillRect(bitmap.context, CGRectMake(0, 0, 2, 1));
    for (size_t y = 0; y < 4; ++y)
        EXPECT_EQ(y == GetParam().memoryRow ? "##.." : "....", bitmap.Row(y, "0000ffff")) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Both, Orientation, ::testing::Values(OrientationCase{false, 3}, OrientationCase{true, 0}));

TEST(BitmapContext, ImageOfEveryLayoutReportsItsDepthAndPremultipliedPixels)
{
    struct Case
    {
        const Layout* layout;
        std::vector<uint8_t> pixel;
        uint32_t bgra;
    } cases[] = {
        {&kGrey8, {0x40}, 0xff404040u},
        {&kRGB555, {0x00, 0x7c}, 0xffff0000u},
        {&kBGR24, {0x01, 0x02, 0x03}, 0xff030201u},
        {&kBGRA32, {0x10, 0x20, 0x30, 0x80}, 0x80302010u},
    };
    for (const Case& c : cases)
    {
        TestBitmap bitmap(*c.layout, 3, 2);
        // Pixel (2, 1) is written straight into memory, behind the context's back, so the image
        // must read it from the buffer.
        bitmap.SetBytes(2, 1, c.pixel);
        CGImageRef image = CGBitmapContextCreateImage(bitmap.context);
        ASSERT_NE(nullptr, image) << c.layout->name;
        EXPECT_EQ(8 * c.layout->bytesPerPixel, CGImageGetBitsPerPixel(image)) << c.layout->name;
        EXPECT_EQ(3u, CGImageGetWidth(image));
        EXPECT_EQ(2u, CGImageGetHeight(image));
        size_t rowBytes = 0;
        const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, &rowBytes);
        uint32_t word;
        // rowBytes + 8 is row 1, pixel 2 at 4 bytes per BGRA pixel; on a little-endian host the
        // four bytes B, G, R, A read as 0xAARRGGBB, so grey 0x40 gives 0xff404040 and the BGRA
        // pixel with alpha 0x80 comes back unchanged.
        std::memcpy(&word, pixels + rowBytes + 8, 4);
        EXPECT_EQ(c.bgra, word) << c.layout->name;
        // A copy: drawing afterwards does not reach the image.
        CGContextSetRGBFillColor(bitmap.context, 0, 0, 1, 1);
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 3, 2));
        // Read again after the blue fill: the image's pixels must not change, since it holds its
        // own copy.
        std::memcpy(&word, pixels + rowBytes + 8, 4);
        EXPECT_EQ(c.bgra, word) << c.layout->name;
        CGImageRelease(image);
    }
}

} // namespace
