#pragma once

#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::Controls {

// A colour between a low colour (x = 0) and a high colour (x = 1), interpolated in HSV: hue,
// saturation and value each run linearly, so a gradient between two saturated colours passes
// through the hues between them instead of through grey (red to blue is pure green halfway).
// The hue runs along [0, 6) sextants without wrapping: from hue 5.5 to hue 0.5 it passes
// through hue 3.
//
// Stored form, in single precision: hue in sextants [0, 6) (0 red, 1 yellow, 2 green, 3 cyan,
// 4 blue, 5 magenta), saturation (max - min) / max in [0, 1], value = the largest channel in
// [0, 255]. Black and greys have hue 0 and saturation 0, so a gradient between two greys stays
// grey.
//
// Bad input: x is clamped into [0, 1] first, a NaN counting as 0, so that the sector is always
// 0 to 5 and the bytes 0 to 255; positions inside [0, 1] give exactly the interpolated colour.
//
// A plain value object embedded in the drawers that own the colours; it notifies nobody.
// GetColorAt and GetColorBytesAt run once per drawn pixel: no allocation, no virtual call,
// single precision only. Any thread, one at a time.
class CHSVColorGradient
{
public:
    // Black to white.
    CHSVColorGradient() = default;

    // ---- colours

    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);

    // ---- colour at a position

    // Red, green and blue in [0, 1] (vertex colours).
    void GetColorAt(float x, float rgb[3]) const;
    // Red, green and blue as bytes 0 to 255, each channel truncated toward zero (pixels).
    void GetColorBytesAt(float x, unsigned char rgb[3]) const;

private:
    struct HSV
    {
        float hue;
        float saturation;
        float value;
    };

    static HSV ToHSV(const Graphics::CRGBColor& color);
    // The interpolated colour at x (clamped to [0, 1]) with its value scaled by valueScale,
    // written as red, green, blue.
    void Interpolate(float x, float valueScale, float rgb[3]) const;

    HSV m_low = {0.0f, 0.0f, 0.0f};
    HSV m_high = {0.0f, 0.0f, 255.0f};
};

} // namespace Tavro::DataModel::Controls
