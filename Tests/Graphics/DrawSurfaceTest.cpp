// The draw surface over Core Graphics: the calls it makes (through the context recorder), the
// pen stack, origin and clip, pictures copied in pixels, and the life of its context.
#include "GraphicsTestSupport.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/GoldenImage.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CSharedImage.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// The recorder appends each call the context receives, written as its name and arguments followed
// by a space, to the ostringstream passed as its user data.
constexpr auto Record = Tavro::Test::RecordContextCall;

// A surface over a flipped 32-bit bitmap context whose calls are logged.
struct RecordedSurface
{
    // The recorder is attached only after the surface is built, so calls made by the constructor
    // never appear in Log.
    explicit RecordedSurface(C2DSize size = C2DSize(40, 30))
    {
        CGContextRef context = CreateFlippedBitmapContext(size, 32);
        pixels = static_cast<uint8_t*>(CGBitmapContextGetData(context));
        surface = std::make_unique<CDrawSurface>(context);
        CGContextSetRecorder(context, Record, &log);
    }
    // The surface is released first while the pixels still exist. The pixel buffer, which this
    // helper owns, is deleted after it.
    ~RecordedSurface()
    {
        surface.reset();
        delete[] pixels;
    }
    // Returns what was logged since the last call and empties the log, so each check sees only the
    // calls from the step before it.
    std::string Log()
    {
        std::string text = log.str();
        log.str("");
        return text;
    }

    std::ostringstream log;
    uint8_t* pixels = nullptr;
    std::unique_ptr<CDrawSurface> surface;
};

TEST(DrawSurfaceCalls, RectangleOutlinesStrokeFourLinesThroughTheirCorners)
{
    // Corners are stroked at pixel centres, from x + 0.5 to x + cx − 0.5. A 1 x 1 rectangle at
    // (10, 20) therefore gives four zero-length segments at (10.5, 20.5). A zero width or height
    // logs nothing. With cx = −3 the far corner is x + cx − 1, stroked at −3.5.
    struct Case
    {
        C2DRectangle rectangle;
        const char* log;
    } cases[] = {
        {C2DRectangle(10, 20, 1, 1),
         "StrokeLineSegments(10.5,20.5,10.5,20.5) StrokeLineSegments(10.5,20.5,10.5,20.5) "
         "StrokeLineSegments(10.5,20.5,10.5,20.5) StrokeLineSegments(10.5,20.5,10.5,20.5) "},
        {C2DRectangle(0, 0, 0, 5), ""},
        {C2DRectangle(0, 0, 4, 0), ""},
        // Negative extents are drawn: B = (-4, 0).
        {C2DRectangle(0, 0, -3, 2), "StrokeLineSegments(0.5,0.5,-3.5,0.5) StrokeLineSegments(-3.5,0.5,-3.5,1.5) "
                                    "StrokeLineSegments(-3.5,1.5,0.5,1.5) StrokeLineSegments(0.5,1.5,0.5,0.5) "},
    };
    for (const Case& c : cases)
    {
        RecordedSurface s;
        s.surface->DrawRectangle(c.rectangle);
        EXPECT_EQ(c.log, s.Log()) << c.rectangle.x << "," << c.rectangle.y << "," << c.rectangle.cx << ","
                                  << c.rectangle.cy;
    }
}

TEST(DrawSurfaceCalls, LinesAndPointsStrokeHalfPixelSegments)
{
    // Integer points move by +0.5 on both axes. A single DrawPoint becomes a dash from x + 1 to x
    // + 0.5, so (3, 4) gives (4, 4.5) to (3.5, 4.5). Float points get the same offsets: (1.25,
    // 2.5) gives the dash (2.25, 3) to (1.75, 3) and the polyline vertex (1.75, 3). A polyline
    // needs at least two points.
    RecordedSurface s;
    const C2DPoint three[] = {C2DPoint(1, 2), C2DPoint(5, 2), C2DPoint(5, 7)};
    s.surface->DrawPolyline(three, 1);
    EXPECT_EQ("", s.Log()) << "one point draws nothing";
    s.surface->DrawPolyline(three, 3);
    EXPECT_EQ("StrokeLineSegments(1.5,2.5,5.5,2.5) StrokeLineSegments(5.5,2.5,5.5,7.5) ", s.Log());
    s.surface->DrawPoint(C2DPoint(3, 4));
    EXPECT_EQ("StrokeLineSegments(4,4.5,3.5,4.5) ", s.Log()) << "a half-pixel dash";
    s.surface->DrawPoints(three, 2);
    EXPECT_EQ("StrokeLineSegments(1.5,2.5,1.5,2.5) StrokeLineSegments(5.5,2.5,5.5,2.5) ", s.Log())
        << "integer points are zero-length lines";
    const Tavro::Core::C2DFloatPoint floats[] = {{1.25f, 2.5f}, {3.0f, 4.0f}};
    s.surface->DrawPoints(floats, 1);
    EXPECT_EQ("StrokeLineSegments(2.25,3,1.75,3) ", s.Log());
    s.surface->DrawPolyline(floats, 2);
    EXPECT_EQ("StrokeLineSegments(1.75,3,3.5,4.5) ", s.Log());
    s.surface->DrawPoints(floats, 0);
    EXPECT_EQ("", s.Log());
}

// Exposes the pen colour the surface keeps.
class PenSurface : public CDrawSurface
{
public:
    using CDrawSurface::CDrawSurface;
    using CDrawSurface::GetPenColor;
};

TEST(DrawSurfaceCalls, RestoreStateBringsBackThePenAndTheStrokeColour)
{
    CGContextRef context = CreateFlippedBitmapContext(C2DSize(8, 4), 32);
    auto* pixels = static_cast<uint8_t*>(CGBitmapContextGetData(context));
    std::ostringstream log;
    // Setting the pen sends the stroke colour scaled to 0–1, so blue becomes 0,0,1,1. SaveState
    // and RestoreState map to the context's save and restore of its graphics state.
    CGContextSetRecorder(context, Record, &log);
    {
        PenSurface surface(context);
        surface.SetPenColor(CRGBColor(0, 0, 255));
        surface.SaveState();
        surface.SetPenColor(CRGBColor(255, 0, 0));
        EXPECT_EQ(CRGBColor(255, 0, 0), surface.GetPenColor());
        surface.RestoreState();
        EXPECT_EQ(CRGBColor(0, 0, 255), surface.GetPenColor());
        EXPECT_EQ("SetRGBStrokeColor(0,0,1,1) SaveGState() SetRGBStrokeColor(1,0,0,1) RestoreGState() ", log.str());

        // With antialiasing off, the line at y = 1 fills row 1 exactly. Row 1 starts 8 × 4 = 32
        // bytes in, and in this blue, green, red byte order byte 0 is blue and byte 2 is red.
        CGContextSetShouldAntialias(context, false);
        surface.DrawLine(C2DPoint(0, 1), C2DPoint(7, 1));
        EXPECT_EQ(0xffu, pixels[8 * 4 + 0]) << "the line is blue again";
        EXPECT_EQ(0x00u, pixels[8 * 4 + 2]);

        surface.RestoreState(); // nothing saved: the pen stays
        EXPECT_EQ(CRGBColor(0, 0, 255), surface.GetPenColor());
    }
    // The surface is gone by this point, so the test frees the pixel buffer it owns.
    delete[] pixels;
}

TEST(DrawSurfaceOrigin, CoreGraphicsSurfacesReportTheNegatedTranslationBitmapSurfacesTheOffset)
{
    std::vector<uint32_t> window(40 * 30);
    // 160 is the row length in bytes: 40 pixels of four bytes each.
    CDrawSurface plain(CGDisplayContextCreate(window.data(), 40, 30, 160));
    plain.MoveOrigin(C2DPoint(10, 20));
    EXPECT_EQ(C2DPoint(-10, -20), plain.GetOrigin());

    CDIBBitmap bitmap(C2DSize(40, 30), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    surface->MoveOrigin(C2DPoint(10, 20));
    EXPECT_EQ(C2DPoint(10, 20), surface->GetOrigin());
}

TEST(DrawSurfaceOrigin, ClipBoxFollowsIntersectionsAndTheOrigin)
{
    CDIBBitmap bitmap(C2DSize(40, 30), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    EXPECT_EQ(40, surface->GetClipBox().cx);
    EXPECT_EQ(30, surface->GetClipBox().cy);
    surface->SaveState();
    // The two clips meet at x 5 to 12 and y 6 to 16, a 7 x 10 box. Moving the origin by (5, 6)
    // then puts the box's corner at (0, 0). RestoreState removes both clips.
    surface->IntersectClip(C2DRectangle(5, 6, 10, 10));
    surface->IntersectClip(C2DRectangle(0, 0, 12, 40));
    surface->MoveOrigin(C2DPoint(5, 6));
    const C2DRectangle box = surface->GetClipBox();
    EXPECT_EQ(0, box.x);
    EXPECT_EQ(0, box.y);
    EXPECT_EQ(7, box.cx);
    EXPECT_EQ(10, box.cy);
    surface->RestoreState();
    EXPECT_EQ(40, surface->GetClipBox().cx);
}

// --- Pictures in pixels --------------------------------------------------------------------

// A 3 x 2 picture: red, green, blue over white, grey, black.
CSharedImage* MakePicture()
{
    // The words follow the order red, green, blue over white, grey, black, and every one is
    // opaque, so premultiplying leaves them unchanged. 12 is the row length in bytes (3 × 4) and
    // 32 the bits per pixel. The caller owns the returned image.
    static const uint32_t pixels[6] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu, 0xff808080u, 0xff000000u};
    return new CSharedImage(CGImageCreateWithPremultipliedBGRA(pixels, 3, 2, 12, 32));
}

// Opens a pixel access for a single read and drops it on return, so no access is held while the
// surface draws.
uint32_t PixelAt(IBitmap& bitmap, int x, int y)
{
    std::unique_ptr<IRGBPixelAccess> access(bitmap.NewPixelAccess());
    return access->GetPixel(C2DPoint(x, y));
}

TEST(DrawSurfacePictures, CopiesLandUprightAndCutToTheirSource)
{
    std::unique_ptr<CSharedImage> picture(MakePicture());
    CDIBBitmap bitmap(C2DSize(12, 6), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    // Source (0, 0), destination (1, 1) and size 3 x 2 put picture pixel (x, y) at (1 + x, 1 + y).
    // Bitmap pixel (3, 2) therefore gets picture pixel (2, 1), which is black.
    surface->DrawImage(*picture, C2DPoint(0, 0), C2DPoint(1, 1), C2DSize(3, 2));
    EXPECT_EQ(CRGBColor(255, 0, 0).Pack(), PixelAt(bitmap, 1, 1)) << "row 0 of the picture on top";
    EXPECT_EQ(CRGBColor(0, 0, 0).Pack(), PixelAt(bitmap, 3, 2));

    // From (1, 0) at the full size: the sub-image is one column narrower (green, blue) and is
    // drawn across the three columns of the destination.
    surface->DrawImage(*picture, C2DPoint(1, 0), C2DPoint(6, 1), C2DSize(3, 2));
    EXPECT_EQ(CRGBColor(0, 255, 0).Pack(), PixelAt(bitmap, 6, 1));
    EXPECT_EQ(CRGBColor(0, 0, 255).Pack(), PixelAt(bitmap, 8, 1));
    // Column 9 lies past the three destination columns, so it stays zero.
    EXPECT_EQ(0u, PixelAt(bitmap, 9, 1));

    // A source outside the picture draws nothing.
    surface->DrawImage(*picture, C2DPoint(5, 5), C2DPoint(0, 4), C2DSize(2, 2));
    EXPECT_EQ(0u, PixelAt(bitmap, 0, 4));
}

TEST(DrawSurfacePictures, OpacityZeroIsInvisibleAndLeavesTheAlphaAsItWas)
{
    std::unique_ptr<CSharedImage> picture(MakePicture());
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    // At opacity 0 all four bytes of the pixel stay zero, alpha included. The fill that follows
    // shows the surface still paints, with byte 3 of pixel (0, 0) being its alpha.
    surface->DrawAlphaImage(*picture, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(3, 2), 0);
    EXPECT_EQ(0u, PixelAt(bitmap, 0, 0));
    surface->SetBrushColor(CRGBColor(10, 20, 30));
    surface->FillRectangle(C2DRectangle(0, 0, 4, 4));
    const auto* bits = static_cast<const uint8_t*>(bitmap.GetBits());
    EXPECT_EQ(255, bits[3]) << "the fill afterwards is opaque";
}

TEST(DrawSurfacePictures, WholePictureMatchesItsGolden)
{
    std::unique_ptr<CSharedImage> picture(MakePicture());
    // The source bitmap gets one colour per row. Its surface is closed before DrawBitmap reads it.
    CDIBBitmap source(C2DSize(2, 2), 32);
    {
        std::unique_ptr<IAdaptedDrawSurface> into(source.NewDrawSurface());
        into->SetBrushColor(CRGBColor(255, 200, 0));
        into->FillRectangle(C2DRectangle(0, 0, 2, 1));
        into->SetBrushColor(CRGBColor(0, 120, 255));
        into->FillRectangle(C2DRectangle(0, 1, 2, 1));
    }

    CDIBBitmap bitmap(C2DSize(24, 16), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    // Antialiasing is off so the outlines land on whole pixels and the picture can be compared
    // exactly.
    CGContextSetShouldAntialias(surface->GetPlatformContext(), false);
    surface->SetBrushColor(CRGBColor(40, 40, 48));
    surface->FillRectangle(C2DRectangle(0, 0, 24, 16));
    surface->DrawImage(*picture, C2DPoint(0, 0), C2DPoint(1, 1), C2DSize(3, 2));
    surface->DrawImage(*picture, C2DPoint(1, 0), C2DPoint(5, 1), C2DSize(3, 2));
    // Opacity 0 leaves the background showing in this slot of the golden.
    surface->DrawAlphaImage(*picture, C2DPoint(0, 0), C2DPoint(9, 1), C2DSize(3, 2), 0);
    surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(13, 1), C2DSize(2, 2));
    // The picture scaled to twice its size (bilinear) into a 6 x 4 rectangle.
    surface->StretchImage(*picture, C2DRectangle(0, 0, 3, 2), C2DRectangle(1, 5, 6, 4));
    surface->SetPenColor(CRGBColor(255, 255, 255));
    surface->DrawRectangle(C2DRectangle(9, 5, 6, 4));
    surface->DrawRectangle(C2DRectangle(17, 1, 6, 14));

    // The finished bitmap becomes an image and is compared exactly with the stored golden named
    // DrawSurfacePictures.
    std::unique_ptr<IImage> image(bitmap.CreateImage());
    EXPECT_TRUE(
        Tavro::Test::MatchesGolden(image->GetPlatformImage(), "DrawSurfacePictures", Tavro::Test::kExactGolden));
}

// --- The context ---------------------------------------------------------------------------

TEST(DrawSurfaceContext, BitmapViewExistsOnlyOverBitmapContexts)
{
    // A display context over plain memory is not a bitmap context, so its surface has no bitmap
    // view and is not a CBitmapSurface.
    std::vector<uint32_t> window(8 * 8);
    std::unique_ptr<IAdaptedDrawSurface> windowSurface(
        CreateDrawSurface(CGDisplayContextCreate(window.data(), 8, 8, 32)));
    ASSERT_NE(nullptr, windowSurface);
    EXPECT_EQ(nullptr, windowSurface->GetBitmap());
    EXPECT_EQ(nullptr, dynamic_cast<CBitmapSurface*>(windowSurface.get()));

    CGContextRef context = CreateFlippedBitmapContext(C2DSize(8, 8), 32);
    void* pixels = CGBitmapContextGetData(context);
    {
        CDrawSurface surface(context);
        IBitmap* view = surface.GetBitmap();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(view, surface.GetBitmap()) << "the same view on every call";
        // The view wraps the context's own pixel buffer and width.
        EXPECT_EQ(pixels, view->GetBits());
        EXPECT_EQ(8, view->GetSize().cx);
    }
    // The buffer is freed only after the surface and its view are gone.
    delete[] static_cast<uint8_t*>(pixels);

    // A null context gives no surface at all.
    EXPECT_EQ(nullptr, CreateDrawSurface(nullptr));
}

TEST(DrawSurfaceContext, CreateDrawSurfaceGivesBitmapSurfacesForBitmapContexts)
{
    // Each of these depths yields a CBitmapSurface whose bitmap shares the context's pixel buffer.
    for (int depth : {8, 16, 32})
    {
        CGContextRef context = CreateFlippedBitmapContext(C2DSize(4, 4), depth);
        void* pixels = CGBitmapContextGetData(context);
        {
            std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurface(context));
            ASSERT_NE(nullptr, dynamic_cast<CBitmapSurface*>(surface.get())) << depth;
            EXPECT_EQ(pixels, surface->GetBitmap()->GetBits()) << depth;
        }
        delete[] static_cast<uint8_t*>(pixels);
    }
}

TEST(DrawSurfaceContext, DetachHandsTheContextBackOnce)
{
    std::vector<uint32_t> window(8 * 8);
    CGContextRef context = CGDisplayContextCreate(window.data(), 8, 8, 32);
    // From here the count is 2: one reference from creation, handed to the surface, and this one
    // kept by the test.
    CGContextRetain(context); // the lender's own reference
    {
        std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurface(context));
        // Detach returns the context only the first time. After that the surface has no context,
        // and drawing on it does nothing.
        EXPECT_EQ(context, surface->DetachPlatformContext());
        EXPECT_EQ(nullptr, surface->DetachPlatformContext());
        EXPECT_EQ(nullptr, surface->GetPlatformContext());
        surface->SetBrushColor(CRGBColor(1, 2, 3));
        surface->FillRectangle(C2DRectangle(0, 0, 8, 8)); // no context: nothing
    }
    EXPECT_EQ(2, CFGetRetainCount(context)) << "detached, not released";
    // A first word still at 0 shows the fill never reached the window memory.
    EXPECT_EQ(0u, window[0]);
    // Destroying the surface after the detach left both references, so the test releases twice:
    // once for the detached reference and once for its own.
    CGContextRelease(context);
    CGContextRelease(context);
}

TEST(DrawSurfaceContext, BitmapSurfaceKeepsItsOwnReferenceOfTheBitmapContext)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    CGContextRef context = bitmap.GetPlatformContext();
    // The surface retains the bitmap's context for its lifetime, raising the count by one, and
    // releases it when it is destroyed.
    const CFIndex before = CFGetRetainCount(context);
    {
        std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
        EXPECT_EQ(before + 1, CFGetRetainCount(context));
        EXPECT_EQ(bitmap.GetBits(), surface->GetBitmap()->GetBits());
    }
    EXPECT_EQ(before, CFGetRetainCount(context));
    EXPECT_NE(nullptr, bitmap.GetBits()) << "the bitmap's pixels outlive the surface";
}

} // namespace
