/*
 * Converts each end colour to hue, saturation and value once, when it is set. At draw time
 * Interpolate clamps the position, runs the three components linearly between the ends and
 * converts the result back to red, green and blue. GetColorAt and GetColorBytesAt both go through
 * Interpolate; they differ only in the scale applied to the value and in the final conversion to
 * bytes.
 */
#include "Tavro/DataModel/Controls/CHSVColorGradient.h"

namespace Tavro::DataModel::Controls {

namespace {

int Largest(int a, int b, int c)
{
    const int ab = a > b ? a : b;
    return ab > c ? ab : c;
}

int Smallest(int a, int b, int c)
{
    const int ab = a < b ? a : b;
    return ab < c ? ab : c;
}

} // namespace

// ---- colours

void CHSVColorGradient::SetLowColor(const Graphics::CRGBColor& color)
{
    m_low = ToHSV(color);
}

void CHSVColorGradient::SetHighColor(const Graphics::CRGBColor& color)
{
    m_high = ToHSV(color);
}

CHSVColorGradient::HSV CHSVColorGradient::ToHSV(const Graphics::CRGBColor& color)
{
    const int r = color.R;
    const int g = color.G;
    const int b = color.B;
    const int max = Largest(r, g, b);
    // Black returns before the division by max, with hue and saturation 0.
    if (max == 0)
        return {0.0f, 0.0f, 0.0f};

    const float delta = static_cast<float>(max - Smallest(r, g, b));
    // For (255, 128, 0): max 255, delta 255, saturation 1, value 255, and below hue (128 - 0) /
    // 255 ≈ 0.502, between red and yellow.
    HSV hsv = {0.0f, delta / static_cast<float>(max), static_cast<float>(max)};
    // Greys stop here with hue 0, so the hue formulas never divide by a zero delta.
    if (delta == 0.0f)
        return hsv;

    // Red is tested first, so yellow (red and green both largest) takes the red formula.
    if (r == max)
        hsv.hue = static_cast<float>(g - b) / delta;
    else if (g == max)
        hsv.hue = static_cast<float>(b - r) / delta + 2.0f;
    else
        hsv.hue = static_cast<float>(r - g) / delta + 4.0f;
    // Only the red formula goes negative: (255, 0, 128) gives (0 - 128) / 255 ≈ -0.502, stored as
    // 5.498.
    if (hsv.hue < 0.0f)
        hsv.hue += 6.0f;
    return hsv;
}

// ---- colour at a position

void CHSVColorGradient::GetColorAt(float x, float rgb[3]) const
{
    // Scaling the value by 1 / 255 brings v, and with it p = (1 - s) * v, into [0, 1], so every
    // channel lands there too.
    Interpolate(x, 1.0f / 255.0f, rgb);
}

void CHSVColorGradient::GetColorBytesAt(float x, unsigned char rgb[3]) const
{
    float channels[3];
    Interpolate(x, 1.0f, channels);
    for (int i = 0; i < 3; ++i)
    {
        // The arithmetic keeps every channel in [0, 255]; the bound only guards the rounding
        // of the last bit.
        const float channel = channels[i] < 255.0f ? channels[i] : 255.0f;
        rgb[i] = static_cast<unsigned char>(channel);
    }
}

void CHSVColorGradient::Interpolate(float x, float valueScale, float rgb[3]) const
{
    // Written so that NaN fails the test and clamps to 0.
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;

    const float h = (m_high.hue - m_low.hue) * x + m_low.hue;
    const float s = (m_high.saturation - m_low.saturation) * x + m_low.saturation;
    const float v = ((m_high.value - m_low.value) * x + m_low.value) * valueScale;

    // Zero saturation is grey whatever the hue, so all three channels take the value.
    if (s == 0.0f)
    {
        rgb[0] = rgb[1] = rgb[2] = v;
        return;
    }

    const float p = (1.0f - s) * v;
    // Hues lie in [0, 6); the bounds only guard the rounding of the interpolation.
    int sector = static_cast<int>(h);
    if (sector < 0)
        sector = 0;
    else if (sector > 5)
        sector = 5;

    // For h = 2.5, s = 1, v = 255: p = 0, sector 2, giving red 0, green 255, blue 0 + 255 * 0.5 =
    // 127.5.
    switch (sector)
    {
    case 0:
        rgb[0] = v;
        rgb[1] = p + (v - p) * h;
        rgb[2] = p;
        break;
    case 1:
        rgb[0] = p + (v - p) * (2.0f - h);
        rgb[1] = v;
        rgb[2] = p;
        break;
    case 2:
        rgb[0] = p;
        rgb[1] = v;
        rgb[2] = p + (v - p) * (h - 2.0f);
        break;
    case 3:
        rgb[0] = p;
        rgb[1] = p + (v - p) * (4.0f - h);
        rgb[2] = v;
        break;
    case 4:
        rgb[0] = p + (v - p) * (h - 4.0f);
        rgb[1] = p;
        rgb[2] = v;
        break;
    default:
        rgb[0] = v;
        rgb[1] = p;
        rgb[2] = p + (v - p) * (6.0f - h);
        break;
    }
}

} // namespace Tavro::DataModel::Controls
