// Picture files loaded into images (24-bit pictures widened to 32), and pictures combined with
// a mask's brightness into one picture with transparency.
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/ImageIO/ImageIO.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CSharedImage.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ImageLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// Pictures come from a PNG folder beside the golden-image folder, whose path is given by the
// TAVRO_GOLDEN_FOLDER build definition.
const std::string kPictures = std::string(TAVRO_GOLDEN_FOLDER) + "/../PNG/";

// The B, G, R, A bytes of pixel (x, y) of a 32-bit bitmap.
std::string Bytes(const IBitmap& bitmap, int x, int y)
{
    // Assumes tightly packed rows of GetSize().cx pixels at four bytes each. For example, pixel
    // (1, 2) of a 3-wide bitmap starts at byte 4 * (2 * 3 + 1) = 28. The size_t casts keep the
    // product out of int arithmetic.
    const auto* p =
        static_cast<const uint8_t*>(bitmap.GetBits()) + 4 * (size_t(y) * size_t(bitmap.GetSize().cx) + size_t(x));
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// Writes in the same B, G, R, A order that Bytes reads back, so each case can state its
// expectation as the four bytes it wants.
void SetPixel(CDIBBitmap& bitmap, int x, int y, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    auto* p = static_cast<uint8_t*>(bitmap.GetBits()) + 4 * (size_t(y) * size_t(bitmap.GetSize().cx) + size_t(x));
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
}

// The expected bytes follow alpha = (R + 2G + B) / 4 of the mask, with each colour scaled by alpha
// / 255 and rounded down. For {0, 128, 0}, alpha is 256 / 4 = 64, and blue is 200 * 64 / 255 =
// 50.2, giving 50. For {255, 0, 255}, alpha is 510 / 4 = 127, and blue is 200 * 127 / 255 = 99.6,
// giving 99.
TEST(MaskComposition, TheMaskBrightnessBecomesTheAlpha)
{
    struct Case
    {
        const char* name;
        uint8_t mask[3]; // R, G, B
        const char* result;
    } cases[] = {
        {"white keeps the pixel", {255, 255, 255}, "200,100,50,255"},
        {"black clears it", {0, 0, 0}, "0,0,0,0"},
        {"half green gives alpha 64", {0, 128, 0}, "50,25,12,64"},
        {"blue and red count once, green twice", {255, 0, 255}, "99,49,24,127"},
    };
    for (const Case& c : cases)
    {
        // Every case gets fresh 1x1 bitmaps, so nothing left from the previous case can reach the
        // result.
        CDIBBitmap image(C2DSize(1, 1), 32), mask(C2DSize(1, 1), 32), result(C2DSize(1, 1), 32);
        SetPixel(image, 0, 0, 200, 100, 50, 255);
        // The table lists the mask as R, G, B, but SetPixel takes blue first, so the indices are
        // reversed here.
        SetPixel(mask, 0, 0, c.mask[2], c.mask[1], c.mask[0], 255);
        ComposeMaskedBitmap(image, mask, result);
        EXPECT_EQ(c.result, Bytes(result, 0, 0)) << c.name;
    }
}

TEST(MaskComposition, ASmallerMaskLeavesTheRestTransparent)
{
    CDIBBitmap source(C2DSize(4, 3), 32), maskSource(C2DSize(2, 2), 32);
    {
        std::unique_ptr<IAdaptedDrawSurface> s(source.NewDrawSurface());
        // CRGBColor takes red first, so these pixels read back as B, G, R bytes 200, 100, 50.
        s->SetBrushColor(CRGBColor(50, 100, 200));
        s->FillRectangle(C2DRectangle(0, 0, 4, 3));
        std::unique_ptr<IAdaptedDrawSurface> m(maskSource.NewDrawSurface());
        m->SetBrushColor(CRGBColor(255, 255, 255));
        m->FillRectangle(C2DRectangle(0, 0, 2, 2));
    }
    std::unique_ptr<IImage> image(source.CreateImage()), mask(maskSource.CreateImage());
    // The result keeps the picture's 4x3 size. Only the 2x2 corner covered by the white mask stays
    // opaque; every other pixel reads 0,0,0,0.
    std::unique_ptr<ISharedImage> masked(CreateMaskedImage(*image, *mask));
    ASSERT_NE(nullptr, masked);
    EXPECT_EQ(4, masked->GetSize().cx);
    EXPECT_EQ(3, masked->GetSize().cy);
    CDIBBitmap back(C2DSize(4, 3), 32);
    DrawImageIntoBitmap(*masked, back, C2DPoint(0, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(x < 2 && y < 2 ? "200,100,50,255" : "0,0,0,0", Bytes(back, x, y)) << x << ", " << y;

    // A mask larger than the picture is read only where the picture is.
    std::unique_ptr<ISharedImage> inverse(CreateMaskedImage(*mask, *image));
    // With the arguments swapped, the 2x2 picture decides the width, even though its 4x3 mask is
    // larger.
    EXPECT_EQ(2, inverse->GetSize().cx);
}

TEST(ImageLoading, TwentyFourBitPicturesComeBackAtThirtyTwo)
{
    struct Case
    {
        const char* file;
        bool loads;
        int width, height, bitsPerPixel;
    } cases[] = {
        {"rgb.png", true, 3, 2, 32},       {"rgba.png", true, 2, 1, 32},          {"corrupt.png", false, 0, 0, 0},
        {"truncated.png", false, 0, 0, 0}, {"not-a-picture.png", false, 0, 0, 0}, {"missing.png", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Corrupt, truncated, non-picture and missing files must all come back as null. Only a
        // non-null image goes on to be wrapped and measured.
        CGImageRef image = LoadPlatformImage((kPictures + c.file).c_str());
        EXPECT_EQ(c.loads, image != nullptr) << c.file;
        if (!image)
            continue;
        // Both the 24-bit rgb.png and the 32-bit rgba.png report 32 bits per pixel once wrapped.
        CSharedImage shared(image);
        EXPECT_EQ(c.width, shared.GetSize().cx) << c.file;
        EXPECT_EQ(c.height, shared.GetSize().cy) << c.file;
        EXPECT_EQ(c.bitsPerPixel, shared.GetBitsPerPixel()) << c.file;
    }
    // An empty path, a null path and the raw byte string below all give null instead of an image.
    EXPECT_EQ(nullptr, LoadPlatformImage(""));
    EXPECT_EQ(nullptr, LoadPlatformImage(nullptr));
    EXPECT_EQ(nullptr, LoadPlatformImage("\xC3\x28"));
}

TEST(ImageLoading, AWidenedPictureKeepsItsColours)
{
    CGImageRef image = LoadPlatformImage((kPictures + "rgb.png").c_str());
    ASSERT_NE(nullptr, image);
    CSharedImage widened(image);
    CDIBBitmap bitmap(C2DSize(3, 2), 32);
    // The 3x2 bitmap matches rgb.png exactly, so every pixel is drawn. In the check below, 4 * (y
    // * 3 + x) + 3 is the alpha byte of pixel (x, y).
    DrawImageIntoBitmap(widened, bitmap, C2DPoint(0, 0));
    // Every pixel opaque after widening.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(255, static_cast<const uint8_t*>(bitmap.GetBits())[4 * (y * 3 + x) + 3]) << x << ", " << y;
}

} // namespace
