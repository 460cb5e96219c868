// Image catalogs: slots filled with shares, parts of pictures drawn, sizes, transparency and
// the hit test against a mouse mask at the drawers' threshold.
#include "GraphicsTestSupport.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"
#include "Tavro/Graphics/CSharedImage.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

using Tavro::Test::CCopyLogSurface;
using Tavro::Test::FlatPicture;

TEST(ImageCatalog, SlotsHoldSharesAndEmptyOrOutsideSlotsDoNothing)
{
    auto picture = FlatPicture(C2DSize(10, 10));
    CImageCatalog catalog(2);
    // The catalog has slots 0 and 1; 5 and -1 lie outside it and take no share, so only the test's
    // own reference counts.
    catalog.SetNormalImage(5, *picture, nullptr);
    catalog.SetNormalImage(-1, *picture, nullptr);
    EXPECT_EQ(1, picture->GetShareCount()) << "slots outside the catalog take nothing";

    CCopyLogSurface surface;
    // Empty slots behave like slots outside the catalog: nothing is drawn, the size is 0, they are
    // transparent, never hit, and not even the same image as themselves.
    for (int index : {0, 1, 5, -1})
    {
        catalog.DrawImage(index, surface, C2DRectangle(0, 0, 10, 10), C2DPoint(0, 0));
        EXPECT_EQ(0, catalog.GetImageSize(index).cx);
        EXPECT_TRUE(catalog.IsTransparent(index));
        EXPECT_FALSE(catalog.HitTest(index, C2DPoint(1, 1), C2DPoint(0, 0), 0.2f));
        EXPECT_FALSE(catalog.IsSameImage(index, index));
    }
    EXPECT_EQ("", surface.Take());

    // Each filled slot adds one share, 1 + 2 = 3; the normal slot is opaque, the alpha slot
    // transparent, and both hold the same picture.
    catalog.SetNormalImage(0, *picture, nullptr);
    catalog.SetAlphaImage(1, *picture, nullptr, 128);
    EXPECT_EQ(3, picture->GetShareCount());
    EXPECT_TRUE(catalog.IsSameImage(0, 1));
    EXPECT_FALSE(catalog.IsTransparent(0));
    EXPECT_TRUE(catalog.IsTransparent(1));
    // Refilling slot 0 with the picture it already holds leaves the share count at 3.
    catalog.SetNormalImage(0, *catalog.GetImage(0), nullptr);
    EXPECT_EQ(3, picture->GetShareCount()) << "a slot refilled with its own picture";

    // Parts are cut to the 10x10 picture: (5,5,20,20) copies 5x5; (-5,2,8,3) copies 3x3 from (0,2)
    // to (1,2) at opacity 128; (10,0,5,5) lies wholly outside and logs nothing.
    catalog.DrawImage(0, surface, C2DRectangle(5, 5, 20, 20), C2DPoint(30, 40));
    catalog.DrawImage(1, surface, C2DRectangle(-5, 2, 8, 3), C2DPoint(1, 2));
    catalog.DrawImage(0, surface, C2DRectangle(10, 0, 5, 5), C2DPoint(0, 0));
    EXPECT_EQ("Image(5,5->30,40 5x5) Alpha(0,2->1,2 3x3 128) ", surface.Take());
}

TEST(ImageCatalog, HitTestsAgainstTheMaskOrThePictureRectangle)
{
    auto picture = FlatPicture(C2DSize(10, 10));
    CDIBBitmap mask(C2DSize(10, 10), 32);
    {
        std::unique_ptr<IRGBPixelAccess> access(mask.NewPixelAccess());
        // With threshold 0.2, a grey of 51 (0.2 of 255) hits and 50 misses; the red pixel's
        // brightness of 63 is above it and hits.
        access->SetPixel(C2DPoint(9, 9), CRGBColor(51, 51, 51));
        access->SetPixel(C2DPoint(0, 0), CRGBColor(50, 50, 50));
        access->SetPixel(C2DPoint(3, 3), CRGBColor(255, 0, 0)); // brightness 63
    }
    CImageCatalog catalog(2);
    catalog.SetNormalImage(0, *picture, &mask);
    catalog.SetNormalImage(1, *picture, nullptr);
    struct Case
    {
        int index;
        C2DPoint point;
        bool hit;
    } cases[] = {
        {0, {9, 9}, true},   {0, {0, 0}, false},  {0, {3, 3}, true},   {0, {5, 5}, false},
        {0, {10, 5}, false}, {0, {5, 10}, false}, {0, {-1, 0}, false}, {1, {0, 0}, true},
        {1, {9, 9}, true},   {1, {10, 9}, false}, {1, {9, 10}, false}, {1, {-1, 0}, false},
    };
    // Slot 1 has no mask, so any point inside its 10x10 rectangle hits and any point from 10
    // onwards or below 0 misses.
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, catalog.HitTest(c.index, c.point, C2DPoint(0, 0), 0.2f))
            << "slot " << c.index << " at (" << c.point.x << ", " << c.point.y << ")";
    // The point is taken relative to the origin argument: (109,209) minus (100,200) is mask pixel
    // (9,9).
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(109, 209), C2DPoint(100, 200), 0.2f)) << "relative to the origin";
}

TEST(ImageCatalog, ADynamicCatalogShrinksAndGrows)
{
    auto picture = FlatPicture(C2DSize(4, 4));
    CDynamicImageCatalog catalog(4);
    for (int i = 0; i < 4; ++i)
        catalog.SetNormalImage(i, *picture, nullptr);
    // Four slots plus the test's own reference give 5 shares.
    EXPECT_EQ(5, picture->GetShareCount());
    catalog.SetCount(2);
    EXPECT_EQ(3, picture->GetShareCount()) << "slots 2 and 3 gave up their shares";
    catalog.SetCount(-1);
    EXPECT_EQ(2, catalog.GetCount()) << "a negative count is refused";
    // Growing again adds empty slots: slot 1 still holds the 4-wide picture, while slots 2 and 3
    // have size 0 and no image.
    catalog.SetCount(4);
    EXPECT_EQ(4, catalog.GetCount());
    EXPECT_EQ(4, catalog.GetImageSize(1).cx);
    EXPECT_EQ(0, catalog.GetImageSize(2).cx);
    EXPECT_EQ(nullptr, catalog.GetImage(3));
}

} // namespace
