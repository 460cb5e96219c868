// The image drawers: normal, repeat and stretch modes of the image graphics (with its stretch
// cache), film-strip frames and the picture choice of the image drawer, through a surface that
// logs the copies it is asked for.
#include "GraphicsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/CImageGraphics.h"
#include "Tavro/Graphics/CMultiFilmStripDrawer.h"
#include "Tavro/Graphics/CMultiImageDrawer.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Tests::TRecordingArgListener;

namespace {

using Tavro::Test::CCopyLogSurface;
using Tavro::Test::FlatPicture;

using CRedrawListener = TRecordingArgListener<const C2DRectangle&, C2DRectangle>;

TEST(ImageGraphics, RepeatModeTilesFromTheOrigin)
{
    auto picture = FlatPicture(C2DSize(40, 20));
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetSize(C2DSize(100, 30));
    drawer.SetDrawMode(CImageGraphics::eRepeat);
    CCopyLogSurface surface;
    drawer.Draw(surface, nullptr);
    // Tiles start at (0,0) and step by the picture size: across 100 they are 40, 40 and a cut 20;
    // down 30 they are 20 and a cut 10, each copied from the picture's top-left.
    EXPECT_EQ("Image(0,0->0,0 40x20) Image(0,0->40,0 40x20) Image(0,0->80,0 20x20) "
              "Image(0,0->0,20 40x10) Image(0,0->40,20 40x10) Image(0,0->80,20 20x10) ",
              surface.Take());
    // Only the tile at (40,20) meets the clip (50,25,30,5); its part starts at 50 - 40 = 10 and 25
    // - 20 = 5 and measures 30x5.
    CSimple2DRegion clip(C2DRectangle(50, 25, 30, 5));
    drawer.Draw(surface, &clip);
    EXPECT_EQ("Image(10,5->50,25 30x5) ", surface.Take());

    // (95,25) lies in the tile at (80,20) and is tested as picture point (15,5), i.e. 95 mod 40
    // and 25 mod 20.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(95, 25))) << "wrapped into the picture";
    drawer.SetAlphaImage(*picture, nullptr, 77);
    drawer.Draw(surface, &clip);
    EXPECT_EQ("Alpha(10,5->50,25 30x5 77) ", surface.Take()) << "the opacity applies to every tile";
}

TEST(ImageGraphics, NormalModeAndModeChanges)
{
    auto picture = FlatPicture(C2DSize(40, 20));
    CImageGraphics drawer;
    CCopyLogSurface surface;
    drawer.SetSize(C2DSize(10, 10));
    // No picture is set, so drawing logs nothing and the drawer is transparent and never hit.
    drawer.Draw(surface, nullptr);
    EXPECT_EQ("", surface.Take()) << "an empty drawer draws nothing";
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));

    CRedrawListener redraw;
    drawer.GetRedrawEvent().AddListener(&redraw);
    // A new picture fires no redraw, and neither does eNormal, which is therefore already the
    // mode; only eStretch fires, giving a count of 1.
    drawer.SetImage(*picture, nullptr);
    EXPECT_EQ(0, redraw.GetCount()) << "a new picture fires nothing";
    // The drawer takes the picture's size, 40x20.
    drawer.FitSizeToImage();
    EXPECT_EQ(40, drawer.GetSize().cx);
    drawer.SetDrawMode(CImageGraphics::eNormal);
    drawer.SetDrawMode(CImageGraphics::eStretch);
    EXPECT_EQ(1, redraw.GetCount());
    // Mode 7 matches no named mode and draws one copy at the picture's size, like normal mode.
    drawer.SetDrawMode(7);
    drawer.Draw(surface, nullptr);
    EXPECT_EQ("Image(0,0->0,0 40x20) ", surface.Take()) << "an unknown mode draws as normal";
    EXPECT_FALSE(drawer.IsTransparent());
    // (40,0) is one column past the 40-wide picture, so it misses.
    EXPECT_FALSE(drawer.HitTest(C2DPoint(40, 0)));
    drawer.GetRedrawEvent().DetachListener(&redraw);
}

TEST(ImageGraphics, StretchModeRendersItsCacheOncePerPictureAndSize)
{
    auto picture = FlatPicture(C2DSize(4, 4), CRGBColor(0, 255, 0));
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(CImageGraphics::eStretch);
    drawer.SetSize(C2DSize(8, 6));
    CCopyLogSurface surface;
    drawer.Draw(surface, nullptr);
    // Stretch mode draws the cache, made at the drawer's 8x6 size, in one Bitmap copy rather than
    // copying the picture.
    EXPECT_EQ("Bitmap(0,0->0,0 8x6) ", surface.Take());
    const IBitmap& cache = drawer.GetStretchCache();
    ASSERT_EQ(8, cache.GetSize().cx);
    // Byte 1 of the cache serves as a marker: once overwritten with 7, it shows whether a later
    // draw rendered the cache again.
    auto* pixels = static_cast<uint8_t*>(const_cast<void*>(cache.GetBits()));
    EXPECT_EQ(255, pixels[1]) << "green rendered";

    // A mark in the cache survives a redraw at the same size, not a new picture or size.
    pixels[1] = 7;
    // Same picture and same size: the cache is kept, so the 7 remains.
    drawer.Draw(surface, nullptr);
    EXPECT_EQ(7, static_cast<const uint8_t*>(drawer.GetStretchCache().GetBits())[1]);
    // Setting the picture again, even the same one, renders the cache again (255 returns); a new
    // size of 9x6 does too.
    drawer.SetImage(*picture, nullptr);
    drawer.Draw(surface, nullptr);
    EXPECT_EQ(255, static_cast<const uint8_t*>(drawer.GetStretchCache().GetBits())[1]);
    const_cast<uint8_t*>(static_cast<const uint8_t*>(drawer.GetStretchCache().GetBits()))[1] = 7;
    drawer.SetSize(C2DSize(9, 6));
    drawer.Draw(surface, nullptr);
    EXPECT_EQ(255, static_cast<const uint8_t*>(drawer.GetStretchCache().GetBits())[1]);
    surface.Take();

    // In stretch mode the hit test accepts even (-50,500), far outside the 9x6 drawer.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(-50, 500)));
    // With an alpha element of opacity 10, the surface still gets an AlphaBitmap copy at opacity
    // 255 of the clip's part of the cache, in place.
    drawer.SetAlphaImage(*picture, nullptr, 10);
    CSimple2DRegion clip(C2DRectangle(2, 1, 3, 3));
    drawer.Draw(surface, &clip);
    EXPECT_EQ("AlphaBitmap(2,1->2,1 3x3 255) ", surface.Take());
}

// A stretched picture with transparent pixels replaces the previous one in the cache rather
// than being drawn over it, whichever kind of element it is.
class StretchCacheGhost : public ::testing::TestWithParam<bool>
{
protected:
    // Sets the picture as an alpha element at full opacity when the parameter is true, otherwise
    // as a normal element.
    void Set(CImageGraphics& drawer, ISharedImage& picture)
    {
        if (GetParam())
            drawer.SetAlphaImage(picture, nullptr, 255);
        else
            drawer.SetImage(picture, nullptr);
    }
    // Pixel (4, 4) of the drawer drawn onto a fresh 8 x 8 bitmap, packed as CRGBColor::Pack.
    static uint32_t CentreAfterDraw(CImageGraphics& drawer)
    {
        // The surface lives in its own block, so it is destroyed before the pixel access is
        // created.
        CDIBBitmap target(C2DSize(8, 8), 32);
        {
            std::unique_ptr<IAdaptedDrawSurface> surface(target.NewDrawSurface());
            drawer.Draw(*surface, nullptr);
        }
        return std::unique_ptr<IRGBPixelAccess>(target.NewPixelAccess())->GetPixel(C2DPoint(4, 4));
    }
};

TEST_P(StretchCacheGhost, ATransparentPictureLeavesNoTraceOfTheOldOne)
{
    const uint32_t red = CRGBColor(255, 0, 0).Pack();
    auto opaque = FlatPicture(C2DSize(2, 2), CRGBColor(255, 0, 0));
    CDIBBitmap clear(C2DSize(2, 2), 32);
    // A 2x2 bitmap that nothing draws on supplies the transparent picture; dynamic_cast gives null
    // if CreateImage's result is not a shared image, which the assertion catches.
    std::unique_ptr<ISharedImage> transparent(dynamic_cast<ISharedImage*>(clear.CreateImage()));
    ASSERT_NE(nullptr, transparent);

    CImageGraphics drawer;
    drawer.SetDrawMode(CImageGraphics::eStretch);
    drawer.SetSize(C2DSize(8, 8));
    Set(drawer, *opaque);
    ASSERT_EQ(red, CentreAfterDraw(drawer));
    Set(drawer, *transparent);
    // With red cached first, the transparent picture must read 0 at the centre of a fresh target,
    // so no red from the old picture remains under it.
    EXPECT_EQ(0u, CentreAfterDraw(drawer));
}

INSTANTIATE_TEST_SUITE_P(Table, StretchCacheGhost, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances after the element kind the parameter
                             // selects.
                             return info.param ? "AlphaElement" : "NormalElement";
                         });

TEST(FilmStripDrawer, FramesComeFromIntegerOffsets)
{
    struct Case
    {
        const char* name;
        C2DSize strip;
        int frames, orientation, frame;
        C2DSize fitted;
        const char* log;
    } cases[] = {
        {"vertical", {64, 640}, 10, 1, 3, {64, 64}, "Image(0,192->0,0 64x64) "},
        {"horizontal", {640, 64}, 10, 0, 3, {64, 64}, "Image(192,0->0,0 64x64) "},
        {"uneven, frame 1", {64, 100}, 3, 1, 1, {64, 33}, "Image(0,33->0,0 64x33) "},
        {"uneven, frame 2", {64, 100}, 3, 1, 2, {64, 33}, "Image(0,66->0,0 64x33) "},
        {"no frames counts as one", {64, 100}, 0, 1, 0, {64, 100}, "Image(0,0->0,0 64x100) "},
        {"negative frames counts as one", {64, 100}, -2, 0, 0, {64, 100}, "Image(0,0->0,0 64x100) "},
        {"more frames than rows, one row each", {48, 10}, 64, 1, 63, {48, 1}, "Image(0,9->0,0 48x1) "},
        {"more frames than columns, one column each", {10, 48}, 64, 0, 32, {1, 48}, "Image(5,0->0,0 1x48) "},
    };
    // A frame's offset is frame x length / count in integer division (3 x 640 / 10 = 192, 2 x 100
    // / 3 = 66, 63 x 10 / 64 = 9, 32 x 10 / 64 = 5); its size is length / count but at least 1,
    // and a count of 0 or below counts as one frame.
    for (const Case& c : cases)
    {
        auto strip = FlatPicture(c.strip);
        CMultiFilmStripDrawer drawer;
        // One slot is created so that slot 0 exists to be filled.
        drawer.GetCatalog().SetCount(1);
        drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
        drawer.SetFrameCount(c.frames);
        drawer.SetOrientation(c.orientation);
        drawer.FitSizeToImages();
        EXPECT_EQ(c.fitted.cx, drawer.GetSize().cx) << c.name;
        EXPECT_EQ(c.fitted.cy, drawer.GetSize().cy) << c.name;
        drawer.SetCurrentFrame(c.frame);
        CCopyLogSurface surface;
        drawer.Draw(surface, nullptr);
        EXPECT_EQ(c.log, surface.Take()) << c.name;
        // (0,0) hits in every row, whichever frame is shown.
        EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0))) << c.name;
    }
}

TEST(FilmStripDrawer, ChangingBetweenSlotsOfOnePictureIsSilent)
{
    auto strip = FlatPicture(C2DSize(10, 20));
    auto other = FlatPicture(C2DSize(10, 20));
    CMultiFilmStripDrawer strips;
    CMultiImageDrawer images;
    // Both drawers get the same three slots: 0 and 1 share one picture, and 2 holds another as an
    // alpha element at opacity 9.
    for (CDynamicImageCatalog* catalog : {&strips.GetCatalog(), &images.GetCatalog()})
    {
        catalog->SetCount(3);
        catalog->SetNormalImage(0, *strip, nullptr);
        catalog->SetNormalImage(1, *strip, nullptr);
        catalog->SetAlphaImage(2, *other, nullptr, 9);
    }
    CRedrawListener stripRedraw, imageRedraw;
    strips.GetRedrawEvent().AddListener(&stripRedraw);
    images.GetRedrawEvent().AddListener(&imageRedraw);
    // Slot 1 holds the same picture as slot 0, so the film-strip drawer stays silent while the
    // image drawer fires anyway.
    strips.SetCurrentImage(1);
    images.SetCurrentImage(1);
    EXPECT_EQ(0, stripRedraw.GetCount()) << "same picture";
    EXPECT_EQ(1, imageRedraw.GetCount()) << "the image drawer always redraws";
    strips.SetCurrentImage(2);
    strips.SetCurrentFrame(0);
    strips.SetCurrentFrame(1);
    // The three calls since then produced two redraws.
    EXPECT_EQ(2, stripRedraw.GetCount());
    // An alpha slot makes each drawer transparent.
    EXPECT_TRUE(strips.IsTransparent());
    images.SetCurrentImage(2);
    EXPECT_TRUE(images.IsTransparent());
    images.FitSizeToImages();
    EXPECT_EQ(20, images.GetSize().cy);
    CCopyLogSurface surface;
    CSimple2DRegion clip(C2DRectangle(2, 3, 4, 5));
    // The clip (2,3,4,5) copies the same part of the picture to the same place, at slot 2's
    // opacity of 9.
    images.Draw(surface, &clip);
    EXPECT_EQ("Alpha(2,3->2,3 4x5 9) ", surface.Take());
    // After fitting to the 10x20 picture, (9,19) is the last pixel inside and (10,19) lies
    // outside.
    EXPECT_TRUE(images.HitTest(C2DPoint(9, 19)));
    EXPECT_FALSE(images.HitTest(C2DPoint(10, 19)));
    strips.GetRedrawEvent().DetachListener(&stripRedraw);
    images.GetRedrawEvent().DetachListener(&imageRedraw);
}

TEST(ImageDrawers, EmptyCatalogsDrawNothingAndAreNeverHit)
{
    CMultiFilmStripDrawer strips;
    CMultiImageDrawer images;
    // With no slots, neither drawer draws anything or is ever hit, both are transparent, and
    // fitting the film strip gives width 0.
    strips.SetSize(C2DSize(10, 10));
    images.SetSize(C2DSize(10, 10));
    CCopyLogSurface surface;
    strips.Draw(surface, nullptr);
    images.Draw(surface, nullptr);
    EXPECT_EQ("", surface.Take());
    EXPECT_FALSE(strips.HitTest(C2DPoint(1, 1)));
    EXPECT_FALSE(images.HitTest(C2DPoint(1, 1)));
    EXPECT_TRUE(strips.IsTransparent());
    EXPECT_TRUE(images.IsTransparent());
    strips.FitSizeToImages();
    EXPECT_EQ(0, strips.GetSize().cx);
}

} // namespace

#include "Support/GoldenImage.h"
#include "Tavro/Graphics/CGraphicResourcesManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Writes a picture of flat bands (one colour per band of `band` rows) as a PNG file.
void WriteBands(const std::string& path, C2DSize size, int band, std::initializer_list<CRGBColor> colors)
{
    // Bands are filled from the top, each `band` rows tall and as wide as the bitmap; the tile's
    // two colours of 3 rows fill its 6 rows exactly.
    CDIBBitmap bitmap(size, 32);
    {
        std::unique_ptr<IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        int y = 0;
        for (const CRGBColor& c : colors)
        {
            s->SetBrushColor(c);
            s->FillRectangle(C2DRectangle(0, y, size.cx, band));
            y += band;
        }
    }
    std::unique_ptr<IImage> image(bitmap.CreateImage());
    // ASSERT_TRUE inside this void helper returns from the helper only, not from the calling test.
    ASSERT_TRUE(CGImageWritePNGFile(image->GetPlatformImage(), path.c_str()));
}

// A repeat-mode background and a film-strip frame on top, both loaded through the cache.
TEST(ImageDrawerPictures, BackgroundAndFrameMatchTheirGolden)
{
    // mkdtemp overwrites the XXXXXX in place, so the name must be a writable array rather than a
    // string literal.
    char name[] = "/tmp/tavro-drawers-XXXXXX";
    const std::string folder = mkdtemp(name);
    const std::string tile = folder + "/tile.png", strip = folder + "/strip.png";
    WriteBands(tile, C2DSize(10, 6), 3, {CRGBColor(40, 40, 48), CRGBColor(60, 60, 72)});
    WriteBands(strip, C2DSize(12, 36), 12, {CRGBColor(220, 40, 40), CRGBColor(40, 200, 60), CRGBColor(40, 80, 230)});

    CGraphicResourcesManager cache;
    // Both pictures are loaded through the resource cache from the files just written; a null
    // result stops the test before drawing.
    std::unique_ptr<ISharedImage> tileImage(cache.GetImage(tile.c_str()));
    std::unique_ptr<ISharedImage> stripImage(cache.GetImage(strip.c_str()));
    ASSERT_NE(nullptr, tileImage);
    ASSERT_NE(nullptr, stripImage);

    CImageGraphics background;
    background.SetImage(*tileImage, nullptr);
    background.SetDrawMode(CImageGraphics::eRepeat);
    // A 10x6 tile over 36x20 gives columns of 10, 10, 10 and 6 and rows of 6, 6, 6 and 2.
    background.SetSize(C2DSize(36, 20));
    CMultiFilmStripDrawer knob;
    knob.GetCatalog().SetCount(1);
    knob.GetCatalog().SetNormalImage(0, *stripImage, nullptr);
    // Three frames of the 12x36 strip make a 12x12 knob; frame 1 starts at 1 x 36 / 3 = 12, which
    // is the green band.
    knob.SetFrameCount(3);
    knob.FitSizeToImages();
    knob.SetCurrentFrame(1);

    CDIBBitmap picture(C2DSize(36, 20), 32);
    {
        std::unique_ptr<IAdaptedDrawSurface> surface(picture.NewDrawSurface());
        background.Draw(*surface, nullptr);
        // The origin moves so the knob's frame lands at (13,4) on the background.
        surface->MoveOrigin(C2DPoint(13, 4));
        knob.Draw(*surface, nullptr);
    }
    std::unique_ptr<IImage> image(picture.CreateImage());
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image->GetPlatformImage(), "ImageDrawers", Tavro::Test::kExactGolden));
    std::remove(tile.c_str());
    std::remove(strip.c_str());
    // rmdir removes only an empty folder, so both files are removed first.
    rmdir(folder.c_str());
}

} // namespace
