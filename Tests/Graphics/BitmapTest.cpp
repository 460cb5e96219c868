// Bitmaps: contexts per depth and size, pixel access per layout, share counting and SetSize.
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IImage.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;

namespace {

// One row of the size table: a bitmap built from width, height and the requested depth must report
// bitsPerPixel, and rowBytes is the context's expected bytes per row.
struct SizeCase
{
    int width;
    int height;
    int requested;
    int bitsPerPixel; // reported
    size_t rowBytes;  // 0: no context
};

class BitmapSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(BitmapSizes, DepthAndRowsFollowTheRequest)
{
    const SizeCase& c = GetParam();
    CDIBBitmap bitmap(C2DSize(c.width, c.height), c.requested);
    EXPECT_EQ(c.bitsPerPixel, bitmap.GetBitsPerPixel());
    // A refused bitmap still answers every call: null bits and context, a 0 x 0 size, no pixel
    // access or draw surface, and an image object whose platform image is null. Clear must also
    // run on it without failing.
    if (c.rowBytes == 0)
    {
        EXPECT_EQ(nullptr, bitmap.GetPlatformContext());
        EXPECT_EQ(nullptr, bitmap.GetBits());
        EXPECT_EQ(0, bitmap.GetSize().cx);
        EXPECT_EQ(0, bitmap.GetSize().cy);
        EXPECT_EQ(nullptr, std::unique_ptr<IRGBPixelAccess>(bitmap.NewPixelAccess()));
        EXPECT_EQ(nullptr, std::unique_ptr<IAdaptedDrawSurface>(bitmap.NewDrawSurface()));
        std::unique_ptr<IImage> image(bitmap.CreateImage());
        EXPECT_EQ(nullptr, image->GetPlatformImage());
        bitmap.Clear();
        return;
    }
    ASSERT_NE(nullptr, bitmap.GetPlatformContext());
    // Rows are padded to a multiple of four bytes. Width 5 at 16 bits needs 10 bytes and gets 12,
    // and at 8 bits 5 becomes 8. At 32 bits the row is 20 bytes, which needs no padding.
    EXPECT_EQ(c.rowBytes, CGBitmapContextGetBytesPerRow(bitmap.GetPlatformContext()));
    EXPECT_EQ(c.width, bitmap.GetSize().cx);
    EXPECT_EQ(c.height, bitmap.GetSize().cy);
    const auto* bits = static_cast<const uint8_t*>(bitmap.GetBits());
    const size_t bytes = c.rowBytes * size_t(c.height);
    // The whole buffer of a new bitmap, padding included, starts at zero.
    EXPECT_EQ(std::vector<uint8_t>(bytes, 0), std::vector<uint8_t>(bits, bits + bytes)) << "zeroed";
    // Clear zeroes exactly the rows.
    std::memset(bitmap.GetBits(), 0xAA, bytes);
    bitmap.Clear();
    EXPECT_EQ(std::vector<uint8_t>(bytes, 0), std::vector<uint8_t>(bits, bits + bytes));
    EXPECT_NE(nullptr, std::unique_ptr<IRGBPixelAccess>(bitmap.NewPixelAccess()));
}

// Requested depths 1 and 24 are raised to 8 and 32. Depths 12 and 64 are reported as asked but get
// no context, and a zero or negative side also gives none. The last case is (1 << 20) squared
// pixels at four bytes each, 4 TiB.
INSTANTIATE_TEST_SUITE_P(Table, BitmapSizes,
                         ::testing::Values(SizeCase{5, 3, 8, 8, 8}, SizeCase{5, 3, 1, 8, 8}, SizeCase{5, 3, 16, 16, 12},
                                           SizeCase{5, 3, 24, 32, 20}, SizeCase{5, 3, 32, 32, 20},
                                           SizeCase{0, 10, 32, 32, 0}, SizeCase{10, -1, 32, 32, 0},
                                           SizeCase{4, 4, 12, 12, 0}, SizeCase{4, 4, 64, 64, 0},
                                           // More than a gigabyte of pixels: refused, not allocated.
                                           SizeCase{1 << 20, 1 << 20, 32, 32, 0}));

TEST(BitmapPixels, SetAndGetPixelPerLayout)
{
    // bytes is the expected memory of pixel (1, 2) in lowercase hex. At 32 bits the order is blue,
    // green, red, alpha, so red is 0000ffff. At 8 bits red reads back as grey 63. At 16 bits each
    // channel keeps five bits: 255 becomes 31 and reads back as 31 << 3 = 248, and the word 0x7c00
    // is stored little-endian as 007c.
    struct Case
    {
        int requested;
        CRGBColor written;
        CRGBColor read;
        const char* bytes; // of pixel (1, 2) in memory
    } cases[] = {
        {32, CRGBColor(255, 0, 0), CRGBColor(255, 0, 0), "0000ffff"},
        {24, CRGBColor(1, 2, 3), CRGBColor(1, 2, 3), "030201ff"}, // stored as 32 bits
        {8, CRGBColor(255, 0, 0), CRGBColor(63, 63, 63), "3f"},
        {16, CRGBColor(255, 0, 0), CRGBColor(248, 0, 0), "007c"},
        {16, CRGBColor(7, 8, 255), CRGBColor(0, 8, 248), "3f00"},
    };
    for (const Case& c : cases)
    {
        CDIBBitmap bitmap(C2DSize(5, 3), c.requested);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.NewPixelAccess());
        ASSERT_NE(nullptr, access) << c.requested;
        access->SetPixel(C2DPoint(1, 2), c.written);
        EXPECT_EQ(c.read.Pack(), access->GetPixel(C2DPoint(1, 2))) << c.requested;
        const size_t rowBytes = CGBitmapContextGetBytesPerRow(bitmap.GetPlatformContext());
        // pixelBytes is 1, 2 or 4, so hex gets 2, 4 or 8 digits.
        const size_t pixelBytes = size_t(bitmap.GetBitsPerPixel() / 8);
        // Pixel (1, 2) lies two whole rows plus one pixel from the start of the buffer.
        const auto* p = static_cast<const uint8_t*>(bitmap.GetBits()) + 2 * rowBytes + pixelBytes;
        std::string hex;
        for (size_t i = 0; i < pixelBytes; ++i)
        {
            char text[3];
            std::snprintf(text, sizeof text, "%02x", p[i]);
            hex += text;
        }
        EXPECT_EQ(c.bytes, hex) << c.requested;
    }
}

TEST(BitmapSharing, SharesShowTheSamePixelsAndTheLastFreesThem)
{
    // Every share is deleted by hand, so the test can check that the count drops as shares go and
    // that the pixels survive until the last one is gone.
    auto* first = new CDIBBitmap(C2DSize(4, 4), 32);
    ISharedBitmap* second = first->Share();
    ISharedBitmap* third = second->Share();
    EXPECT_EQ(3, first->GetShareCount());
    EXPECT_EQ(3, second->GetShareCount());
    EXPECT_EQ(3, third->GetShareCount());
    // All shares point at one pixel buffer, not at copies of it.
    EXPECT_EQ(first->GetBits(), third->GetBits());

    std::unique_ptr<IRGBPixelAccess> writer(first->NewPixelAccess());
    writer->SetPixel(C2DPoint(3, 3), CRGBColor(1, 2, 3));
    // The access is dropped before its share is deleted, so it never outlives the share it came
    // from.
    writer.reset();
    delete first;
    delete second;
    EXPECT_EQ(1, third->GetShareCount());
    std::unique_ptr<IRGBPixelAccess> reader(third->NewPixelAccess());
    EXPECT_EQ(CRGBColor(1, 2, 3).Pack(), reader->GetPixel(C2DPoint(3, 3))) << "pixels live on with the last share";
    reader.reset();
    delete third; // frees the pixels: a leak or a double free shows under AddressSanitizer
}

TEST(BitmapSharing, NewContextOfOneShareLeavesTheOthersTheOldOne)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<ISharedBitmap> share(bitmap.Share());
    CGContextRef old = bitmap.GetPlatformContext();
    // SetSize gives only this share a new context. The other share keeps the old context, and
    // afterwards each share is the sole owner of its own, with a count of 1.
    bitmap.SetSize(C2DSize(8, 2));
    EXPECT_NE(old, bitmap.GetPlatformContext());
    EXPECT_EQ(old, share->GetPlatformContext());
    EXPECT_EQ(1, share->GetShareCount());
    EXPECT_EQ(1, static_cast<ISharedBitmap&>(bitmap).GetShareCount());
}

TEST(BitmapSetSize, NewSizesGiveNewZeroedContextsAndTheSameSizeKeepsThePixels)
{
    CDIBBitmap bitmap(C2DSize(10, 10), 32);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.NewPixelAccess());
    access->SetPixel(C2DPoint(2, 2), CRGBColor(9, 9, 9));
    access.reset();

    CGContextRef before = bitmap.GetPlatformContext();
    bitmap.SetSize(C2DSize(10, 10)); // unchanged: keeps the context and its picture
    EXPECT_EQ(before, bitmap.GetPlatformContext());
    access.reset(bitmap.NewPixelAccess());
    EXPECT_EQ(CRGBColor(9, 9, 9).Pack(), access->GetPixel(C2DPoint(2, 2)));
    access.reset();

    // A new width replaces the context. The depth stays 32, and the pixel written earlier now
    // reads 0.
    bitmap.SetSize(C2DSize(20, 10));
    EXPECT_EQ(20, bitmap.GetSize().cx);
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    access.reset(bitmap.NewPixelAccess());
    EXPECT_EQ(0u, access->GetPixel(C2DPoint(2, 2))) << "new pixels are zero";
    access.reset();

    // A zero width drops the context but keeps the reported depth. The next nonzero SetSize uses
    // that depth to build a 32-bit context.
    bitmap.SetSize(C2DSize(0, 10));
    EXPECT_EQ(nullptr, bitmap.GetPlatformContext());
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    bitmap.SetSize(C2DSize(3, 2)); // the requested depth makes the new context
    ASSERT_NE(nullptr, bitmap.GetPlatformContext());
    EXPECT_EQ(32u, CGBitmapContextGetBitsPerPixel(bitmap.GetPlatformContext()));
}

} // namespace
