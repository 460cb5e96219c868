// The surface colour map: the surface sampled from the bottom row up, coloured through the
// gradient, stretched over the widget; its bounded sample counts and its events.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ColorWidgetsTest;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::Graphics::CRGBColor;

// One row of the pixel table: the function the surface is described with, and the pixels checked
// in the drawn picture as (column, row counted from the top, expected colour).
struct PixelCase
{
    const char* name;
    std::function<float(float, float)> z;
    std::vector<std::tuple<int, int, unsigned>> pixels; // x, y from the top, colour
};

class SurfaceColorMapPixels : public ::testing::TestWithParam<PixelCase>
{
};

// Draws the map at the widget's own 100 x 50 and checks each listed pixel's colour and full
// opacity; row 49 is the bottom of the picture, so a low surface y lands there.
TEST_P(SurfaceColorMapPixels, ColoursTheSamplesWithYUpward)
{
    const PixelCase& c = GetParam();
    CCaptureSurface surface;
    DescribeSurface(surface, c.z);
    CGUISurfaceColorMap map(surface);
    // The picture below is made at the same 100 x 50, so each checked pixel is a widget pixel.
    map.SetSize(C2DSize(100, 50));
    CDrawnPicture picture(map.GetDrawer(), 100, 50);
    for (const auto& [x, y, color] : c.pixels)
    {
        EXPECT_EQ(picture.Pixel(x, y), color) << "at (" << x << ", " << y << ")";
        EXPECT_EQ(picture.Alpha(x, y), 255u) << "opaque at (" << x << ", " << y << ")";
    }
}

// In each row the range's bottom draws the low colour and its top the high colour, here Grey(0)
// and Grey(255); values past either end take that end's colour.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfaceColorMapPixels,
    ::testing::Values(
        PixelCase{"ZEqualsX",
                  [](float x, float) { return x; },
                  {{0, 0, Grey(0)}, {0, 49, Grey(0)}, {99, 0, Grey(255)}, {99, 49, Grey(255)}}},
        PixelCase{"ZEqualsY",
                  [](float, float y) { return y; },
                  // The top row's y, summed from 49 single-precision steps, falls just short of 1.
                  {{0, 49, Grey(0)}, {99, 49, Grey(0)}, {0, 0, Grey(254)}, {99, 0, Grey(254)}}},
        PixelCase{"AboveTheRangeInTheHighColour",
                  [](float, float) { return 2.0f; },
                  {{0, 0, Grey(255)}, {50, 25, Grey(255)}}},
        PixelCase{
            "BelowTheRangeInTheLowColour", [](float, float) { return -1.0f; }, {{0, 0, Grey(0)}, {50, 25, Grey(0)}}},
        // The viewer's clamp takes NaN to the top of the range.
        PixelCase{"NaNInTheHighColour", [](float, float) { return kNaN; }, {{0, 0, Grey(255)}, {50, 25, Grey(255)}}},
        PixelCase{"PlusInfinityInTheHighColour", [](float, float) { return kInf; }, {{50, 25, Grey(255)}}},
        PixelCase{"MinusInfinityInTheLowColour", [](float, float) { return -kInf; }, {{50, 25, Grey(0)}}}),
    CCaseNameOf<PixelCase>());

// X is made an integer axis 0..3, so the map takes 4 sample columns, and z = x / 3 gives 0, 1/3,
// 2/3 and 1, which the gradient turns into 0, 85, 170 and 255 (255 / 3 = 85).
TEST(SurfaceColorMapTest, AnAxisWithPositionsGetsOneSamplePerPosition)
{
    CCaptureSurface surface;
    DescribeSurface(surface, [](float x, float) { return x / 3.0f; });
    Describe(surface.GetSurfaceInfo().GetWritableXInfo(), kIntType, 0, 3, 0);
    CGUISurfaceColorMap map(surface);
    map.SetSize(C2DSize(200, 50));
    CDrawnPicture picture(map.GetDrawer(), 200, 50);

    const auto& bitmap = map.GetDrawer().GetSampleBitmap();
    // Four sample columns are fewer than the 200 widget pixels, so the bitmap keeps the widget's
    // 200 x 50.
    EXPECT_EQ(Pair(bitmap.GetSize()), std::make_pair(200, 50)) << "max(nx, W) x max(ny, H)";
    // The bitmap is read as 32-bit words, 200 to a row, so sample (i, row) sits at word row * 200
    // + i; only the first four words of a row carry the axis samples.
    const auto* bits = static_cast<const uint32_t*>(bitmap.GetBits());
    ASSERT_NE(bits, nullptr);
    const unsigned columns[4] = {Grey(0), Grey(85), Grey(170), Grey(255)};
    for (int row : {0, 49})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bits[size_t(row) * 200 + size_t(i)], 0xFF000000u | columns[i]) << "sample column " << i;
    // Stretched over 200 pixels, the first sample column covers the left edge and the last the
    // right edge.
    EXPECT_EQ(picture.Pixel(0, 25), Grey(0));
    EXPECT_EQ(picture.Pixel(199, 25), Grey(255));
}

// Sample rates and sizes: the bitmap the map needs, grown only when too small and bounded.
struct RateCase
{
    const char* name;
    float rate;
    C2DSize size;
    std::pair<int, int> bitmap;
};

class SurfaceColorMapRates : public ::testing::TestWithParam<RateCase>
{
};

// The rate is set before the size, so SetSize is the step that sizes the bitmap from it.
TEST_P(SurfaceColorMapRates, SizesTheSampleBitmap)
{
    const RateCase& c = GetParam();
    CCaptureSurface surface;
    DescribeSurface(surface, [](float x, float y) { return x * y; });
    CGUISurfaceColorMap map(surface);
    map.GetDrawer().SetSampleRate(c.rate);
    map.SetSize(c.size);
    const C2DSize stored = map.GetDrawer().GetSize();
    // The stored size can be empty or negative, so the picture is made at least 1 x 1.
    CDrawnPicture picture(map.GetDrawer(), std::max(stored.cx, 1), std::max(stored.cy, 1));
    EXPECT_EQ(Pair(map.GetDrawer().GetSampleBitmap().GetSize()), c.bitmap);
}

// At rate 2 a 100 x 50 widget needs 200 x 100 samples; at rate 0.5 the bitmap stays at the
// widget's size; 1e30 is cut to 16 per pixel, 1600 x 800. NaN, negative rates and empty or
// negative sizes leave a 0 x 0 bitmap.
INSTANTIATE_TEST_SUITE_P(Table, SurfaceColorMapRates,
                         ::testing::Values(RateCase{"One", 1.0f, C2DSize(100, 50), {100, 50}},
                                           RateCase{"TwoGrowsTheBitmap", 2.0f, C2DSize(100, 50), {200, 100}},
                                           RateCase{"HalfKeepsTheWidgetSize", 0.5f, C2DSize(100, 50), {100, 50}},
                                           // 16 samples a pixel at most.
                                           RateCase{"HugeBounded", 1e30f, C2DSize(100, 50), {1600, 800}},
                                           RateCase{"NaNDrawsNothing", kNaN, C2DSize(100, 50), {0, 0}},
                                           RateCase{"NegativeDrawsNothing", -1.0f, C2DSize(100, 50), {0, 0}},
                                           RateCase{"EmptyWidget", 1.0f, C2DSize(0, 0), {0, 0}},
                                           RateCase{"NegativeWidth", 1.0f, C2DSize(-5, 20), {0, 0}}),
                         CCaseNameOf<RateCase>());

// A zoom of 2 on X leaves 100 extra pixels on a 100-wide map, which fits width x (zoom - 1) = 100
// x (2 - 1); Y is not zoomed, so it has none.
TEST(SurfaceColorMapTest, ZoomFiresTheChangedEventAndRedraws)
{
    CCaptureSurface surface;
    DescribeSurface(surface, [](float x, float) { return x; });
    CGUISurfaceColorMap map(surface);
    map.SetSize(C2DSize(100, 50));
    Tavro::Tests::CRecordingListener changed;
    // The listener is detached at the end of the test, before it goes out of scope.
    map.GetDrawer().GetChangedEvent().AddListener(&changed);
    CRedrawCounter redraws(map.GetDrawer());

    map.GetViewer().GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_FLOAT_EQ(map.GetDrawer().GetXExtraPixels(), 100.0f);
    EXPECT_FLOAT_EQ(map.GetDrawer().GetYExtraPixels(), 0.0f);
    // At least one redraw is asked for, since more than one redraw may follow the change.
    EXPECT_GE(redraws.count, 1) << "the configuration change redraws the map";
    map.SetSize(C2DSize(120, 50));
    EXPECT_EQ(changed.GetCount(), 2) << "a size change fires it too";
    map.GetDrawer().GetChangedEvent().DetachListener(&changed);
}

// The first three setters pass the values the map starts with (black low, white high, rate 1), so
// they must not redraw; each of the three real changes redraws once.
TEST(SurfaceColorMapTest, SettersRedrawAtOnceOnAChange)
{
    CCaptureSurface surface;
    DescribeSurface(surface, [](float x, float) { return x; });
    CGUISurfaceColorMap map(surface);
    map.SetSize(C2DSize(10, 10));
    CRedrawCounter redraws(map.GetDrawer());
    map.GetDrawer().SetLowColor(CRGBColor(0, 0, 0));
    map.GetDrawer().SetHighColor(CRGBColor(255, 255, 255));
    map.GetDrawer().SetSampleRate(1.0f);
    EXPECT_EQ(redraws.count, 0) << "values already held";
    map.GetDrawer().SetLowColor(CRGBColor(255, 0, 0));
    map.GetDrawer().SetHighColor(CRGBColor(0, 0, 255));
    map.GetDrawer().SetSampleRate(0.5f);
    EXPECT_EQ(redraws.count, 3);
    map.GetDrawer().SetAntiAlias(true);
    EXPECT_EQ(redraws.count, 3) << "anti-alias is stored only";
    CDrawnPicture picture(map.GetDrawer(), 10, 10);
    // With a red low colour and z = x, the left column is the low end and draws pure red.
    EXPECT_EQ(picture.Pixel(0, 5), 0xFF0000u);
}

} // namespace
