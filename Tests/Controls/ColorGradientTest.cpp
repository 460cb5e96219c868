#include <string>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Tavro/DataModel/Controls/CHSVColorGradient.h"
#include "Tavro/Graphics/CRGBColor.h"

using Tavro::DataModel::Controls::CHSVColorGradient;
using Tavro::Graphics::CRGBColor;
using Tavro::Tests::CCaseName;
using Tavro::Tests::kInf;
using Tavro::Tests::kNaN;

namespace {

// ---- bytes at a position

struct BytesCase
{
    const char* name;
    CRGBColor low;
    CRGBColor high;
    float x;
    CRGBColor expected;
};

const CRGBColor kBlack(0, 0, 0);
const CRGBColor kWhite(255, 255, 255);
const CRGBColor kRed(255, 0, 0);
const CRGBColor kGreen(0, 255, 0);
const CRGBColor kBlue(0, 0, 255);
const CRGBColor kYellow(255, 255, 0);
const CRGBColor kMagenta(255, 0, 255);
const CRGBColor kCyan(0, 255, 255);

const BytesCase kBytesCases[] = {
    // Value 127.5 is truncated, not rounded.
    {"BlackToWhiteMidpointIsGrey127", kBlack, kWhite, 0.5f, {127, 127, 127}},
    {"BlackToWhiteLowEnd", kBlack, kWhite, 0.0f, kBlack},
    {"BlackToWhiteHighEnd", kBlack, kWhite, 1.0f, kWhite},
    // Hues 0 and 4: halfway is hue 2, pure green, not the magenta of an RGB blend.
    {"RedToBluePassesThroughPureGreen", kRed, kBlue, 0.5f, kGreen},
    {"RedToBlueQuarterIsYellow", kRed, kBlue, 0.25f, kYellow},
    // Yellow, magenta and cyan come back exactly at their ends: hues 1, 5 and 3.
    {"YellowIsHueOne", kYellow, kBlue, 0.0f, kYellow},
    {"MagentaIsHueFive", kRed, kMagenta, 1.0f, kMagenta},
    {"CyanIsHueThree", kCyan, kRed, 0.0f, kCyan},
    // Hue 1 to hue 5 passes hue 3 (cyan), never wrapping across red.
    {"YellowToMagentaPassesCyan", kYellow, kMagenta, 0.5f, kCyan},
    // White keeps hue 0: hues 0 to 4 on the way, exactly blue at the end.
    {"WhiteToBlueEndsExactlyAtBlue", kWhite, kBlue, 1.0f, kBlue},
    {"WhiteToBlueMidpoint", kWhite, kBlue, 0.5f, {127, 255, 127}},
    {"BlackToBlueMidpoint", kBlack, kBlue, 0.5f, {63, 127, 63}},
    // Out of range and not a number: clamped first, NaN to the low end.
    {"NaNIsTheLowEnd", kRed, kBlue, kNaN, kRed},
    {"BelowZeroIsTheLowEnd", kRed, kBlue, -3.0f, kRed},
    {"AboveOneIsTheHighEnd", kRed, kBlue, 7.0f, kBlue},
    {"InfinityIsTheHighEnd", kRed, kBlue, kInf, kBlue},
    {"MinusInfinityIsTheLowEnd", kRed, kBlue, -kInf, kRed},
};

class ColorGradientBytesTest : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(ColorGradientBytesTest, GivesTheHSVInterpolatedColour)
{
    const BytesCase& c = GetParam();
    CHSVColorGradient gradient;
    gradient.SetLowColor(c.low);
    gradient.SetHighColor(c.high);

    unsigned char rgb[3] = {1, 2, 3};
    gradient.GetColorBytesAt(c.x, rgb);

    EXPECT_EQ(c.expected.R, rgb[0]);
    EXPECT_EQ(c.expected.G, rgb[1]);
    EXPECT_EQ(c.expected.B, rgb[2]);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorGradientBytesTest, ::testing::ValuesIn(kBytesCases), CCaseName());

// ---- the default gradient and the float form

TEST(ColorGradientTest, DefaultIsBlackToWhite)
{
    const CHSVColorGradient gradient;
    unsigned char low[3] = {9, 9, 9};
    unsigned char middle[3] = {9, 9, 9};
    unsigned char high[3] = {9, 9, 9};
    gradient.GetColorBytesAt(0.0f, low);
    gradient.GetColorBytesAt(0.5f, middle);
    gradient.GetColorBytesAt(1.0f, high);

    EXPECT_EQ(0, low[0] + low[1] + low[2]);
    EXPECT_EQ(127, middle[0]);
    EXPECT_EQ(127, middle[1]);
    EXPECT_EQ(127, middle[2]);
    EXPECT_EQ(255, high[0]);
    EXPECT_EQ(255, high[1]);
    EXPECT_EQ(255, high[2]);
}

TEST(ColorGradientTest, FloatsAreTheBytesScaledToOne)
{
    CHSVColorGradient gradient;
    float rgb[3] = {};
    gradient.GetColorAt(0.5f, rgb);
    EXPECT_FLOAT_EQ(0.5f, rgb[0]);
    EXPECT_FLOAT_EQ(0.5f, rgb[1]);
    EXPECT_FLOAT_EQ(0.5f, rgb[2]);

    gradient.SetLowColor(kRed);
    gradient.SetHighColor(kBlue);
    gradient.GetColorAt(0.5f, rgb);
    EXPECT_FLOAT_EQ(0.0f, rgb[0]);
    EXPECT_FLOAT_EQ(1.0f, rgb[1]);
    EXPECT_FLOAT_EQ(0.0f, rgb[2]);

    gradient.GetColorAt(kNaN, rgb);
    EXPECT_FLOAT_EQ(1.0f, rgb[0]);
    EXPECT_FLOAT_EQ(0.0f, rgb[1]);
    EXPECT_FLOAT_EQ(0.0f, rgb[2]);
}

// Two greys of different hue history stay grey at every position.
TEST(ColorGradientTest, GreyEndsStayGreyEverywhere)
{
    CHSVColorGradient gradient;
    gradient.SetLowColor(CRGBColor(128, 128, 128));
    gradient.SetHighColor(CRGBColor(20, 20, 20));
    for (int i = 0; i <= 20; ++i)
    {
        const float x = static_cast<float>(i) / 20.0f;
        unsigned char rgb[3] = {};
        gradient.GetColorBytesAt(x, rgb);
        EXPECT_EQ(rgb[0], rgb[1]) << "x = " << x;
        EXPECT_EQ(rgb[1], rgb[2]) << "x = " << x;
        float f[3] = {};
        gradient.GetColorAt(x, f);
        EXPECT_EQ(f[0], f[1]) << "x = " << x;
        EXPECT_EQ(f[1], f[2]) << "x = " << x;
    }
    unsigned char first[3] = {};
    gradient.GetColorBytesAt(0.0f, first);
    EXPECT_EQ(128, first[0]);
}

// Across a dense sweep of saturated gradients (every pair of the six primaries and
// secondaries), every channel stays inside its range: the sector never leaves 0 to 5.
TEST(ColorGradientTest, EveryChannelStaysInRangeAcrossDenseSweeps)
{
    const CRGBColor colours[] = {
        kRed, kYellow, kGreen, kCyan, kBlue, kMagenta, CRGBColor(255, 0, 1), CRGBColor(1, 0, 255)};
    for (const CRGBColor& low : colours)
    {
        for (const CRGBColor& high : colours)
        {
            CHSVColorGradient gradient;
            gradient.SetLowColor(low);
            gradient.SetHighColor(high);
            for (int i = 0; i <= 1000; ++i)
            {
                const float x = static_cast<float>(i) / 1000.0f;
                float rgb[3] = {};
                gradient.GetColorAt(x, rgb);
                for (float channel : rgb)
                {
                    ASSERT_GE(channel, 0.0f) << "x = " << x;
                    ASSERT_LE(channel, 1.0f + 1e-6f) << "x = " << x;
                }
            }
        }
    }
}

} // namespace
