// The colour scale: the gradient's colours along the bar as the configuration places them, its
// redraw rules and its bounded strip.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "Tavro/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ColorWidgetsTest;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;

// One row of the pixel table. The type is kIntType or kFloatType, and the range's minimum also
// serves as its default.
struct ScaleCase
{
    const char* name;
    int type;
    float minValue, maxValue;
    bool vertical;
    bool reversed;
    C2DSize size;
    // Pixels along the bar (x when horizontal, y from the top when vertical) and their colour.
    std::vector<std::pair<int, unsigned>> pixels;
    // When given, the colours the strip holds (one per position).
    std::vector<unsigned> strip = {};
};

class ColorScalePixels : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(ColorScalePixels, ShowsTheGradientAsTheConfigurationPlacesIt)
{
    const ScaleCase& c = GetParam();
    CParamInfo info;
    Describe(info, c.type, c.minValue, c.maxValue, c.minValue);
    CGUIColorScaleViewer scale(info);
    scale.GetConfig().SetReverse(c.reversed);
    // Orientation 1 is vertical and 0 is horizontal.
    scale.GetDrawer().SetOrientation(c.vertical ? 1 : 0);
    scale.SetSize(c.size);
    // The drawer must keep the requested size exactly, or the pixel positions below would not
    // match the bitmap.
    ASSERT_EQ(Pair(scale.GetDrawer().GetSize()), Pair(c.size));

    CDrawnPicture picture(scale.GetDrawer(), c.size.cx, c.size.cy);
    for (const auto& [at, color] : c.pixels)
    {
        // Every pixel across the bar's thickness is the same.
        for (int across : {0, (c.vertical ? c.size.cx : c.size.cy) - 1})
        {
            const int x = c.vertical ? across : at;
            const int y = c.vertical ? at : across;
            EXPECT_EQ(picture.Pixel(x, y), color) << "at (" << x << ", " << y << ")";
            EXPECT_EQ(picture.Alpha(x, y), 255u) << "opaque at (" << x << ", " << y << ")";
        }
    }
    // The strip's pixels are 32-bit with alpha in the top byte, hence the 0xFF000000 added to each
    // expected colour. The null check sits inside the loop, so a case without a strip list never
    // requires a strip.
    const auto* strip = static_cast<const uint32_t*>(scale.GetDrawer().GetStrip().GetBits());
    for (size_t i = 0; i < c.strip.size(); ++i)
    {
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip[i], 0xFF000000u | c.strip[i]) << "strip pixel " << i;
    }
}

// On a 256-pixel bar over 0..1, pixel i shows grey level i, for example Grey(64) at x = 64.
// Vertically, the top row holds the maximum. Four integer positions give strip colours at 255 × k
// / 3 (0, 85, 170, 255). An empty range or a single position shows the low colour over the whole
// bar.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorScalePixels,
    ::testing::Values(
        ScaleCase{"HorizontalBlackToWhite",
                  kFloatType,
                  0,
                  1,
                  false,
                  false,
                  C2DSize(256, 10),
                  {{0, Grey(0)}, {255, Grey(255)}, {64, Grey(64)}, {192, Grey(192)}}},
        ScaleCase{
            "VerticalMaximumOnTop", kFloatType, 0, 1, true, false, C2DSize(10, 256), {{0, Grey(255)}, {255, Grey(0)}}},
        ScaleCase{
            "ReversedSwapsTheEnds", kFloatType, 0, 1, false, true, C2DSize(256, 10), {{0, Grey(255)}, {255, Grey(0)}}},
        ScaleCase{"FourPositionsAsFourBands",
                  kIntType,
                  0,
                  3,
                  false,
                  false,
                  C2DSize(200, 10),
                  // The four colours, stretched (smoothly, by the surface) over the 200 pixels.
                  {{0, Grey(0)}, {199, Grey(255)}},
                  {Grey(0), Grey(85), Grey(170), Grey(255)}},
        ScaleCase{"MinimumEqualsMaximum",
                  kFloatType,
                  0.5f,
                  0.5f,
                  false,
                  false,
                  C2DSize(100, 10),
                  {{0, Grey(0)}, {50, Grey(0)}, {99, Grey(0)}}},
        // A single position: the bar shows the colour of that position over its whole length.
        ScaleCase{"SinglePositionFillsTheBar",
                  kIntType,
                  2,
                  2,
                  false,
                  false,
                  C2DSize(100, 10),
                  {{0, Grey(0)}, {99, Grey(0)}}}),
    CCaseNameOf<ScaleCase>());

// Colour setters redraw even when the colour does not change, while the orientation redraws only
// when it changes. Each redraw covers the whole 40 x 8 bar.
TEST(ColorScaleTest, ColoursRedrawOnEverySetTheOrientationOnlyOnAChange)
{
    CParamInfo info;
    Describe(info, kFloatType, 0, 1, 0);
    CGUIColorScaleViewer scale(info);
    scale.SetSize(C2DSize(40, 8));
    // The counter is attached after SetSize, so the resize is not counted.
    CRedrawCounter redraws(scale.GetDrawer());

    scale.GetDrawer().SetLowColor(CRGBColor(0, 0, 0));
    EXPECT_EQ(redraws.count, 1) << "the low colour already held still redraws";
    EXPECT_EQ(Tuple(redraws.last), std::make_tuple(0, 0, 40, 8));
    scale.GetDrawer().SetHighColor(CRGBColor(255, 255, 255));
    EXPECT_EQ(redraws.count, 2);
    scale.GetDrawer().SetOrientation(0);
    EXPECT_EQ(redraws.count, 2) << "the orientation held does not redraw";
    scale.GetDrawer().SetOrientation(1);
    EXPECT_EQ(redraws.count, 3);
    scale.GetConfig().SetZoom(2.0f);
    EXPECT_EQ(redraws.count, 4) << "a configuration change redraws";
}

// The strip is one pixel thick along the bar's length: 64 x 1 when horizontal and 1 x 32 when
// vertical. Each picture sits in its own block, because only the drawing it triggers matters
// before the strip is read.
TEST(ColorScaleTest, TheStripFollowsTheOrientation)
{
    CParamInfo info;
    Describe(info, kFloatType, 0, 1, 0);
    CGUIColorScaleViewer scale(info);
    scale.SetSize(C2DSize(64, 32));
    {
        CDrawnPicture picture(scale.GetDrawer(), 64, 32);
    }
    EXPECT_EQ(Pair(scale.GetDrawer().GetStrip().GetSize()), Pair(C2DSize(64, 1)));
    scale.GetDrawer().SetOrientation(1);
    {
        CDrawnPicture picture(scale.GetDrawer(), 64, 32);
    }
    EXPECT_EQ(Pair(scale.GetDrawer().GetStrip().GetSize()), Pair(C2DSize(1, 32)));
    scale.GetDrawer().SetOrientation(0);
    {
        CDrawnPicture picture(scale.GetDrawer(), 64, 32);
    }
    EXPECT_EQ(Pair(scale.GetDrawer().GetStrip().GetSize()), Pair(C2DSize(64, 1)));
}

// Bad input: counts bounded before the strip is allocated, empty bars, non-finite ranges.
struct BoundCase
{
    const char* name;
    int type;
    float minValue, maxValue;
    C2DSize size;
    // stored is the size the drawer keeps (a negative width is kept as 0). strip is the size of
    // the strip after one draw.
    C2DSize stored;
    C2DSize strip;
};

class ColorScaleBounds : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(ColorScaleBounds, DrawsWithinItsBoundsOrNothing)
{
    const BoundCase& c = GetParam();
    CParamInfo info;
    Describe(info, c.type, c.minValue, c.maxValue, c.minValue);
    CGUIColorScaleViewer scale(info);
    scale.SetSize(c.size);
    EXPECT_EQ(Pair(scale.GetDrawer().GetSize()), Pair(c.stored));
    // The bitmap is at least 1 x 1, so the drawing still runs for an empty bar.
    CDrawnPicture picture(scale.GetDrawer(), std::max(c.stored.cx, 1), std::max(c.stored.cy, 1));
    EXPECT_EQ(Pair(scale.GetDrawer().GetStrip().GetSize()), Pair(c.strip));
}

// A maximum of 16777215 with a minimum of 0 gives 2^24 integer positions. Capped at 16 colours for
// each of the 10 pixels, that yields a 160-pixel strip. Non-finite ranges fall back to one colour
// per pixel, giving a 50-pixel strip.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorScaleBounds,
    ::testing::Values(
        // 2^24 positions on 10 pixels: at most 16 colours a pixel.
        BoundCase{"ManyPositionsOnFewPixels", kIntType, 0, 16777215.0f, C2DSize(10, 4), C2DSize(10, 4),
                  C2DSize(160, 1)},
        BoundCase{"EmptyBar", kFloatType, 0, 1, C2DSize(0, 0), C2DSize(0, 0), C2DSize(0, 0)},
        BoundCase{"NegativeWidth", kFloatType, 0, 1, C2DSize(-5, 20), C2DSize(0, 20), C2DSize(0, 0)},
        BoundCase{"NaNRange", kFloatType, kNaN, kNaN, C2DSize(50, 4), C2DSize(50, 4), C2DSize(50, 1)},
        BoundCase{"InfiniteRange", kFloatType, -kInf, kInf, C2DSize(50, 4), C2DSize(50, 4), C2DSize(50, 1)}),
    CCaseNameOf<BoundCase>());

} // namespace
