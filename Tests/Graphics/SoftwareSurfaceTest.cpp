// The software surfaces of the four pixel layouts: which one a context gets, the aliased lines
// and points, the anti-aliased weights, origin, clip and pen bookkeeping, and that nothing is
// written outside the clip or the bitmap whatever the coordinates.
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/GoldenImage.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CDIB16BGRIterator.h"
#include "Tavro/Graphics/CDIB24BGRIterator.h"
#include "Tavro/Graphics/CDIB32BGRIterator.h"
#include "Tavro/Graphics/CDIB8MonoIterator.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/TDIBSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace Tavro::Graphics;
using Tavro::Core::C2DFloatPoint;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// A pixel layout as the platform context describes it, and how to read one channel back.
struct Layout
{
    // Bits per pixel. SoftwareBitmap uses it to pick the stride, and Level uses it to find the
    // channel to read.
    int depth;
    // Handed to CGBitmapContextCreate: 5 for the 16-bit layout and 8 for the others.
    size_t bitsPerComponent;
    // Passed unchanged to CGBitmapContextCreate.
    CGBitmapInfo info;
    // Chooses a device grey colour space instead of device RGB.
    bool grey;
    int full; // the channel's value for white
};

// Depths appear in the order 32, 24, 16, 8. Single-layout tests pick kLayouts[0] for 32 bits and
// kLayouts[2] for 16 bits.
const Layout kLayouts[] = {
    {32, 8, 0x2002, false, 255},
    {24, 8, 0, false, 255},
    {16, 5, 0x1006, false, 31},
    {8, 8, 0, true, 255},
};

// A flipped bitmap context of one layout over memory the test owns (exactly the rows the
// iterator expects, so AddressSanitizer catches a write before the first or after the last
// row), and the software surface made for it.
struct SoftwareBitmap
{
    SoftwareBitmap(const Layout& l, int w, int h) : layout(l), width(w), height(h)
    {
        // With w = 5: 32 bits gives 20 bytes; 24 bits rounds 15 up to 16; 16 bits pads to an even
        // pixel count, 2 * 6 = 12; 8 bits rounds 5 up to 8.
        stride = l.depth == 32   ? 4 * w
                 : l.depth == 24 ? (3 * w + 3) / 4 * 4
                 : l.depth == 16 ? 2 * (w + (w & 1))
                                 : (w + 3) / 4 * 4;
        // Zero-filled, so any non-zero level that Lit finds must have been drawn.
        memory.assign(size_t(stride) * size_t(h), 0);
        CGColorSpaceRef space = l.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        CGContextRef context = CGBitmapContextCreate(memory.data(), size_t(w), size_t(h), l.bitsPerComponent,
                                                     size_t(stride), space, l.info);
        CGColorSpaceRelease(space);
        // The translate and the flip of y put y = 0 on the first row in memory, which is the row
        // that Level reads as row 0.
        CGContextTranslateCTM(context, 0, h);
        CGContextScaleCTM(context, 1, -1);
        // The surface adopts the reference it is given (see the golden test), so this context is
        // not released here.
        surface.reset(CBitmapSurface::CreateForContext(context));
    }

    // The red channel of pixel (x, y) (grey for 8 bits), in the layout's own scale.
    int Level(int x, int y) const
    {
        // Rows are stride bytes apart, so padding bytes at the end of a row are never read.
        const uint8_t* row = memory.data() + size_t(y) * size_t(stride);
        switch (layout.depth)
        {
        case 32:
            // Bytes are B, G, R, A, so red sits at offset 2; the 24-bit case below uses the same
            // B, G, R order.
            return row[4 * x + 2];
        case 24:
            return row[3 * x + 2];
        case 16:
            // Reads a little-endian word with red in bits 10 to 14. White 0x7FFF gives 0x7FFF >>
            // 10 & 31 = 31, and a 0x40 sentinel word 0x4040 gives 16.
            return (row[2 * x] | row[2 * x + 1] << 8) >> 10 & 31;
        default:
            // For 8 bits, the grey byte itself is the level.
            return row[x];
        }
    }
    // The clipping test uses this to preset every byte to a sentinel, so a stray write stands out.
    void Fill(uint8_t byte) { std::fill(memory.begin(), memory.end(), byte); }

    Layout layout;
    int width, height, stride;
    std::vector<uint8_t> memory;
    std::unique_ptr<CBitmapSurface> surface;
};

using Pixel = std::pair<int, int>;

// Collects every pixel whose red or grey level is non-zero, so tests can compare exact sets of
// touched pixels.
std::set<Pixel> Lit(const SoftwareBitmap& b)
{
    std::set<Pixel> lit;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.Level(x, y) != 0)
                lit.insert({x, y});
    return lit;
}

TEST(SoftwareSurfaceCreation, TheContextDepthPicksTheSurface)
{
    for (const Layout& layout : kLayouts)
    {
        SoftwareBitmap b(layout, 8, 4);
        ASSERT_NE(nullptr, b.surface) << layout.depth;
        CBitmapSurface* s = b.surface.get();
        // The software surface for each depth is a TDIBSurface over that depth's iterator.
        const bool software = layout.depth == 32   ? dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s) != nullptr
                              : layout.depth == 24 ? dynamic_cast<TDIBSurface<CDIB24BGRIterator>*>(s) != nullptr
                              : layout.depth == 16 ? dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(s) != nullptr
                                                   : dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(s) != nullptr;
        EXPECT_TRUE(software) << layout.depth;
    }
    std::vector<uint8_t> memory(8 * 4 * 8);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Makes a context with 64-bit pixels: 8 pixels of 8 bytes give 64-byte rows, and 4 rows fill
    // the 256-byte buffer.
    CGContextRef wide = CGBitmapContextCreate(memory.data(), 8, 4, 16, 64, space, 0x1);
    CGColorSpaceRelease(space);
    std::unique_ptr<CBitmapSurface> plain(CBitmapSurface::CreateForContext(wide));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(plain.get()))
        << "64 bits per pixel draws through Core Graphics only";
    // A null context gives a null surface instead of a surface that draws nothing.
    EXPECT_EQ(nullptr, CBitmapSurface::CreateForContext(nullptr));
}

// The pixel sets are exact. For example, in the 10-by-1 line y steps up at x = 6, just past the
// halfway point. The huge-ends diagonal clipped to x 2..9 and y 2..7 keeps (2,2) through (7,7).
TEST(SoftwareSurfaceLines, BresenhamWritesTheseExactPixels)
{
    struct Case
    {
        const char* name;
        C2DPoint from, to;
        std::set<Pixel> pixels;
        C2DRectangle clip;
    } cases[] = {
        {"x-major 10 by 1",
         {0, 0},
         {10, 1},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}},
         {0, 0, 16, 12}},
        {"45 degrees", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {0, 0, 16, 12}},
        {"reversed steep", {1, 4}, {0, 0}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}, {0, 0, 16, 12}},
        {"zero length", {2, 3}, {2, 3}, {{2, 3}}, {0, 0, 16, 12}},
        {"clipped at both ends",
         {0, 4},
         {15, 4},
         {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}},
         {2, 2, 8, 6}},
        {"wholly left of the clip", {0, 0}, {1, 10}, {}, {2, 2, 8, 6}},
        {"huge ends clip without overflow",
         {-2000000000, -2000000000},
         {2000000000, 2000000000},
         {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
         {2, 2, 8, 6}},
    };
    // Every case runs on all four layouts, each time on a fresh bitmap.
    for (const Layout& layout : kLayouts)
        for (const Case& c : cases)
        {
            SoftwareBitmap b(layout, 16, 12);
            b.surface->SetPenColor(CRGBColor(255, 255, 255));
            // A clip of {0, 0, 16, 12} covers the whole bitmap, so only the cases with {2, 2, 8,
            // 6} are actually clipped, to x 2..9 and y 2..7.
            b.surface->IntersectClip(c.clip);
            b.surface->DrawLine(c.from, c.to);
            EXPECT_EQ(c.pixels, Lit(b)) << c.name << ", depth " << layout.depth;
            // Aliased drawing stores the pen without blending, so each pixel it touches reaches
            // the layout's full white.
            for (const Pixel& p : c.pixels)
                EXPECT_EQ(layout.full, b.Level(p.first, p.second)) << c.name << " is opaque";
        }
}

TEST(SoftwareSurfaceLines, PolylinesPointsAndOutlinesGoThroughTheSameSoftwarePath)
{
    SoftwareBitmap b(kLayouts[0], 16, 12);
    b.surface->SetPenColor(CRGBColor(255, 255, 255));
    const C2DPoint corners[] = {{1, 1}, {4, 1}, {4, 3}};
    // A polyline with 1 or 0 points, 0 points and a zero-width outline all draw nothing.
    b.surface->DrawPolyline(corners, 1);
    b.surface->DrawPolyline(corners, 0);
    b.surface->DrawPoints(corners, 0);
    b.surface->DrawRectangle(C2DRectangle(8, 8, 0, 3));
    EXPECT_TRUE(Lit(b).empty()) << "counts below 2 (1 for points) and a zero width draw nothing";

    b.surface->DrawPolyline(corners, 3);
    // A 1x1 outline lights only its own pixel, (10, 10).
    b.surface->DrawRectangle(C2DRectangle(10, 10, 1, 1));
    b.surface->DrawPoints(corners, 1);
    const C2DPoint outside[] = {{-1, 0}, {16, 0}, {0, 12}};
    // Each of these points lies one step past an edge of the 16x12 bitmap and is skipped.
    b.surface->DrawPoints(outside, 3);
    // The polyline lights the path (1,1)-(4,1)-(4,3). The corner (4,1), drawn again as the first
    // point, does not change the set.
    EXPECT_EQ((std::set<Pixel>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {10, 10}}), Lit(b));
}

TEST(SoftwareSurfaceLines, SixteenBitWhiteIs7FFFForLinesAndPoints)
{
    // Rows here are 8 pixels of 2 bytes, which is the 16 in the word helper below.
    SoftwareBitmap b(kLayouts[2], 8, 2);
    b.surface->SetPenColor(CRGBColor(255, 255, 255));
    b.surface->DrawLine(C2DPoint(0, 0), C2DPoint(3, 0));
    b.surface->DrawPoint(C2DPoint(5, 1));
    const auto word = [&b](int x, int y) {
        return b.memory[size_t(y) * 16 + 2 * x] | b.memory[size_t(y) * 16 + 2 * x + 1] << 8;
    };
    // White fills all three 5-bit channels in bits 0 to 14 and leaves the top bit clear: 0x7FFF.
    EXPECT_EQ(0x7FFF, word(0, 0));
    EXPECT_EQ(0x7FFF, word(3, 0));
    EXPECT_EQ(0x7FFF, word(5, 1));
}

// The level a channel reaches from 0 when white is blended in with these weights in turn (a
// weight of -1 stands for the opaque store of a row-aligned line).
int Blended(const Layout& layout, const std::vector<int>& weights)
{
    // With full = 255, a weight of 127 gives (255 * 127) >> 8 = 126. The zero-length line's two
    // 127 weights give 126, then 126 + ((129 * 127) >> 8) = 189.
    int c = 0;
    for (int w : weights)
        c = w < 0 ? layout.full : c + (((layout.full - c) * w) >> 8);
    return c;
}

TEST(SoftwareSurfaceAntiAliasing, WeightsOfPointsAndLinesOnEveryLayout)
{
    struct Touched
    {
        int x, y;
        std::vector<int> weights;
    };
    struct Case
    {
        const char* name;
        C2DFloatPoint from, to; // from == to with point set: a point
        bool point;
        std::vector<Touched> touched;
    };
    // Weights split 255 between the pixels a point or line end overlaps. At 5.9, 0.1 and 0.9 of
    // 255 give 25 and 229. A line half a row off centre gives 128 and 127 to the two rows, and
    // each end pixel takes a quarter, 63.
    const std::vector<Case> cases = {
        {"point on a centre", {5, 5}, {}, true, {{5, 5, {255}}}},
        {"point between four", {5.5f, 5.5f}, {}, true, {{5, 5, {63}}, {6, 5, {63}}, {5, 6, {63}}, {6, 6, {63}}}},
        {"point at 5.9", {5.9f, 5}, {}, true, {{5, 5, {25}}, {6, 5, {229}}}},
        {"point at 6", {6, 5}, {}, true, {{6, 5, {255}}}},
        {"row line",
         {2, 5},
         {10, 5},
         false,
         {{2, 5, {127}},
          {3, 5, {-1}},
          {4, 5, {-1}},
          {5, 5, {-1}},
          {6, 5, {-1}},
          {7, 5, {-1}},
          {8, 5, {-1}},
          {9, 5, {-1}},
          {10, 5, {127}}}},
        {"line between rows",
         {2, 5.5f},
         {10, 5.5f},
         false,
         {{2, 5, {63}},
          {2, 6, {63}},
          {10, 5, {63}},
          {10, 6, {63}},
          {3, 5, {128}},
          {4, 5, {128}},
          {5, 5, {128}},
          {6, 5, {128}},
          {7, 5, {128}},
          {8, 5, {128}},
          {9, 5, {128}},
          {3, 6, {127}},
          {4, 6, {127}},
          {5, 6, {127}},
          {6, 6, {127}},
          {7, 6, {127}},
          {8, 6, {127}},
          {9, 6, {127}}}},
        {"zero length", {5, 5}, {5, 5}, false, {{5, 5, {127, 127}}}},
        {"45 degrees",
         {0, 0},
         {4, 4},
         false,
         {{0, 0, {127}}, {1, 1, {255}}, {2, 2, {255}}, {3, 3, {255}}, {4, 4, {127}}}},
        {"wholly outside", {-9, 3}, {-2, 8}, false, {}},
    };
    for (const Layout& layout : kLayouts)
        for (const Case& c : cases)
        {
            SoftwareBitmap b(layout, 16, 12);
            b.surface->SetPenColor(CRGBColor(255, 255, 255));
            if (c.point)
                b.surface->DrawPoint(c.from);
            else
                b.surface->DrawLine(c.from, c.to);
            // Every pixel not listed must stay 0, so a stray write anywhere in the 16x12 bitmap
            // fails the case.
            std::vector<int> expected(16 * 12, 0);
            for (const Touched& t : c.touched)
                expected[size_t(t.y * 16 + t.x)] = Blended(layout, t.weights);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x)
                    EXPECT_EQ(expected[size_t(y * 16 + x)], b.Level(x, y))
                        << c.name << ", depth " << layout.depth << ", pixel (" << x << ", " << y << ")";
        }
    // The blend divides by 256: a full-weight point gives 254 where the row fast path gives 255.
    EXPECT_EQ(254, Blended(kLayouts[0], {255}));
}

// Lines and points along and across every clip edge and the bitmap's first and last rows and
// columns: outside the clip the sentinel stays, inside every channel stays between the sentinel
// and the pen (a weight outside 0..255 would overshoot either way).
TEST(SoftwareSurfaceAntiAliasing, NothingIsWrittenOutsideTheClipOrTheBitmap)
{
    // One clip lies inside the bitmap, one equals it, and one extends past it on every side, where
    // the bitmap itself must stop the writes.
    const C2DRectangle clips[] = {{3, 2, 9, 7}, {0, 0, 16, 12}, {-5, -5, 40, 40}};
    // Besides lines along and across the clip edges, ends at 1e30, NaN and minus infinity must be
    // dropped or clipped without writing out of bounds.
    const std::vector<std::pair<C2DFloatPoint, C2DFloatPoint>> lines = {
        {{2.3f, 2.0f}, {9.0f, 5.0f}},          {{0.3f, 0.0f}, {9.0f, 3.0f}},
        {{0.0f, 0.3f}, {3.0f, 9.0f}},          {{15.0f, 11.0f}, {6.2f, 10.6f}},
        {{15.7f, 0.2f}, {15.2f, 11.9f}},       {{-3.0f, -1.0f}, {20.0f, 14.0f}},
        {{-0.4f, 11.6f}, {16.4f, -0.4f}},      {{3.0f, 2.0f}, {11.0f, 2.0f}},
        {{3.0f, 8.0f}, {11.0f, 8.0f}},         {{11.0f, 1.0f}, {11.0f, 9.0f}},
        {{2.6f, 1.4f}, {12.4f, 9.6f}},         {{1e30f, 0.0f}, {5.0f, 5.0f}},
        {{std::nanf(""), 1.0f}, {5.0f, 5.0f}}, {{-std::numeric_limits<float>::infinity(), 4.0f}, {5.0f, 4.0f}},
    };
    const C2DFloatPoint points[] = {{2.5f, 1.5f},   {11.5f, 8.5f},         {-0.5f, -0.5f}, {15.5f, 11.5f},
                                    {15.9f, 11.9f}, {std::nanf(""), 2.0f}, {1e20f, 1e20f}};
    // The sentinel is read back through Level, so before is 64 at 8, 24 and 32 bits, and 16 at 16
    // bits.
    const uint8_t sentinel = 0x40;
    for (const Layout& layout : kLayouts)
        for (const C2DRectangle& clip : clips)
        {
            SoftwareBitmap b(layout, 16, 12);
            b.Fill(sentinel);
            const int before = b.Level(0, 0);
            b.surface->SetPenColor(CRGBColor(255, 255, 255));
            b.surface->IntersectClip(clip);
            for (const auto& line : lines)
                b.surface->DrawLine(line.first, line.second);
            b.surface->DrawPoints(points, int(std::size(points)));
            // Intersecting with the bitmap means the {-5, -5, 40, 40} clip checks the whole bitmap
            // as inside.
            const C2DRectangle inside = clip.GetIntersection(C2DRectangle(0, 0, 16, 12));
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x)
                {
                    const int level = b.Level(x, y);
                    // Inside the clip a level may rise from the sentinel toward white but never
                    // fall below it or exceed full.
                    if (C2DPoint(x, y).IsInRectangle(inside))
                        EXPECT_TRUE(level >= before && level <= layout.full)
                            << "depth " << layout.depth << ", pixel (" << x << ", " << y << ") is " << level;
                    else
                        EXPECT_EQ(before, level) << "depth " << layout.depth << ", clip (" << clip.x << ", " << clip.y
                                                 << "), pixel (" << x << ", " << y << ") outside the clip";
                }
        }
}

TEST(SoftwareSurfaceState, OriginAndClipFollowMoveOrigin)
{
    SoftwareBitmap b(kLayouts[0], 40, 30);
    b.surface->SetPenColor(CRGBColor(255, 255, 255));
    // The origin shift maps surface point (0, 0) to pixel (10, 20).
    b.surface->MoveOrigin(C2DPoint(10, 20));
    EXPECT_EQ(10, b.surface->GetOrigin().x);
    EXPECT_EQ(20, b.surface->GetOrigin().y);
    b.surface->DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ((std::set<Pixel>{{10, 20}}), Lit(b));

    // The clip is given in moved coordinates, so it covers pixels 10..14 across and 20..24 down.
    b.surface->IntersectClip(C2DRectangle(0, 0, 5, 5));
    b.surface->DrawLine(C2DPoint(-5, 2), C2DPoint(20, 2));
    // The float line lies exactly on a row, so it takes the opaque row path and lights the same
    // clipped span as the integer line two rows up.
    b.surface->DrawLine(C2DFloatPoint(-5, 4), C2DFloatPoint(20, 4));
    EXPECT_EQ((std::set<Pixel>{{10, 20},
                               {10, 22},
                               {11, 22},
                               {12, 22},
                               {13, 22},
                               {14, 22},
                               {10, 24},
                               {11, 24},
                               {12, 24},
                               {13, 24},
                               {14, 24}}),
              Lit(b));
}

TEST(SoftwareSurfaceState, RestoreStateBringsBackTheSoftwarePen)
{
    SoftwareBitmap b(kLayouts[0], 8, 4);
    // With CRGBColor's red first, the restored pen writes blue byte 200 at offset 0 and leaves the
    // red byte at offset 2 as 0.
    b.surface->SetPenColor(CRGBColor(0, 0, 200));
    b.surface->SaveState();
    b.surface->SetPenColor(CRGBColor(255, 0, 0));
    b.surface->RestoreState();
    b.surface->DrawLine(C2DPoint(0, 0), C2DPoint(7, 0));
    b.surface->DrawLine(C2DFloatPoint(0, 2), C2DFloatPoint(7, 2));
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(0, b.memory[size_t(4 * x + 2)]) << "no red at " << x;
        EXPECT_EQ(200, b.memory[size_t(4 * x)]) << "blue at " << x;
    }
    // Row 2 starts at byte 2 * 32 (8 pixels of 4 bytes), and 4 * 3 is pixel 3's blue byte. The
    // float row line stores the pen opaquely, so it reads exactly 200.
    EXPECT_EQ(200, b.memory[size_t(2 * 32 + 4 * 3)]) << "the anti-aliased row too";
}

TEST(SoftwareSurfaceState, ADetachedSurfaceWritesNothing)
{
    for (const Layout& layout : kLayouts)
    {
        SoftwareBitmap b(layout, 8, 4);
        b.surface->SetPenColor(CRGBColor(255, 255, 255));
        // After detaching, every integer and float draw call leaves the memory unchanged. The test
        // releases the context it received.
        CGContextRef context = b.surface->DetachPlatformContext();
        ASSERT_NE(nullptr, context);
        const C2DPoint ints[] = {{0, 0}, {7, 3}};
        const C2DFloatPoint floats[] = {{0, 0}, {7, 3}};
        b.surface->DrawLine(ints[0], ints[1]);
        b.surface->DrawPolyline(ints, 2);
        b.surface->DrawPoint(ints[0]);
        b.surface->DrawPoints(ints, 2);
        b.surface->DrawLine(floats[0], floats[1]);
        b.surface->DrawPolyline(floats, 2);
        b.surface->DrawPoint(floats[0]);
        b.surface->DrawPoints(floats, 2);
        EXPECT_TRUE(Lit(b).empty()) << layout.depth;
        CGContextRelease(context);
    }
}

} // namespace

namespace {

// An aliased zigzag above an anti-aliased wave on a 32-bit bitmap: the aliased half must match
// its golden exactly, the whole picture within the anti-aliasing tolerance.
TEST(SoftwareSurfacePictures, PolylinesMatchTheirGolden)
{
    const int width = 96, height = 64;
    CGContextRef context = CreateFlippedBitmapContext(C2DSize(width, height), 32);
    uint8_t* memory = static_cast<uint8_t*>(CGBitmapContextGetData(context));
    {
        // The surface adopts one reference; the test keeps its own.
        std::unique_ptr<CBitmapSurface> surface(CBitmapSurface::CreateForContext(CGContextRetain(context)));
        surface->SetBrushColor(CRGBColor(24, 24, 32));
        surface->FillRectangle(C2DRectangle(0, 0, width, height));
        surface->SetPenColor(CRGBColor(255, 200, 0));
        std::vector<C2DPoint> zigzag;
        for (int i = 0; i <= 12; ++i)
            zigzag.push_back(C2DPoint(2 + 8 * i - (i == 12 ? 3 : 0), i % 2 ? 4 : 26 - i));
        surface->DrawPolyline(zigzag.data(), int(zigzag.size()));
        surface->SetPenColor(CRGBColor(120, 220, 255));
        std::vector<C2DFloatPoint> wave;
        for (int i = 0; i <= 45; ++i)
            wave.push_back(C2DFloatPoint(2.0f + 2.0f * float(i), 46.0f + 13.0f * std::sin(float(i) * 0.35f)));
        surface->DrawPolyline(wave.data(), int(wave.size()));
        const C2DFloatPoint dots[] = {{4.5f, 60.5f}, {10.25f, 60.75f}, {90.0f, 33.0f}};
        surface->DrawPoints(dots, 3);
    }
    CGImageRef image = CGBitmapContextCreateImage(context);
    // The whole picture is checked against its golden with the anti-aliasing tolerance.
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "SoftwarePolylines", Tavro::Test::kAntiAliasedGolden));

    // The top 30 rows hold only the background and the aliased zigzag.
    const CGRect aliased = CGRectMake(0, 0, width, 30);
    // The same band is cut from the golden and written to the output folder, so the aliased part
    // can then be compared exactly.
    CGImageRef golden = CGImageCreateWithPNGFile(TAVRO_GOLDEN_FOLDER "/SoftwarePolylines.png");
    ASSERT_NE(nullptr, golden);
    CGImageRef goldenPart = CGImageCreateWithImageInRect(golden, aliased);
    const std::string partPath = std::string(TAVRO_GOLDEN_OUTPUT_FOLDER) + "/SoftwarePolylinesAliased.golden.png";
    ASSERT_TRUE(CGImageWritePNGFile(goldenPart, partPath.c_str()));
    CGImageRef part = CGImageCreateWithImageInRect(image, aliased);
    EXPECT_TRUE(Tavro::Test::CompareWithGoldenFile(part, partPath, Tavro::Test::kExactGolden,
                                                   TAVRO_GOLDEN_OUTPUT_FOLDER, "SoftwarePolylinesAliased"));
    // Each image created above is released, and then the test's own reference to the context.
    CGImageRelease(part);
    CGImageRelease(goldenPart);
    CGImageRelease(golden);
    CGImageRelease(image);
    CGContextRelease(context);
    delete[] memory;
}

} // namespace
