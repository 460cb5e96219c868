#pragma once

#include "Tavro/Graphics/TDIBPen.h"

#include <cmath>

// Anti-aliased one-pixel points and lines for the software surfaces, over any pixel iterator.
// Coordinates and the inclusive clip bounds (left, right, top, bottom) are device pixels; a
// point with integral coordinates stands on a pixel centre. The bounds must lie inside the
// iterator's bitmap and must not be empty. Non-finite coordinates, and coordinates beyond
// +-2^24 (where single precision no longer holds a pixel position), draw nothing. No
// allocation, no virtual call.
namespace Tavro::Graphics {

namespace AntiAliasing {

inline constexpr float kLargestCoordinate = 16777216.0f;
// 1/255 as the nearest single-precision value: below it a line runs along one row or column.
inline constexpr float kRowAligned = 1.0f / 255.0f;

inline bool IsDrawable(float v)
{
    return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate;
}

// Blends weight w (already 0..255) at (major, minor) of a line; w 0 leaves the pixel alone.
template <class Iterator>
inline void Plot(const TDIBPen<Iterator>& pen, bool steep, int major, int minor, int w)
{
    if (w <= 0)
        return;
    if (steep)
        pen.iterator->BlendPixel(minor, major, pen.color, w);
    else
        pen.iterator->BlendPixel(major, minor, pen.color, w);
}

// One end of a line: the pixel on the line and its neighbour below (right of it for a steep
// line) share gap * opacity. The minor position e may lie up to half a pixel outside the
// bounds; the end pixel is kept inside them and its fraction within 0..1, so nothing outside
// the clip is written and no weight leaves 0..255.
template <class Iterator>
inline void DrawEnd(const TDIBPen<Iterator>& pen, bool steep, int major, float e, float gap, float minorLow,
                    float minorHigh)
{
    const float a = float(pen.opacity);
    int l = int(e);
    if (float(l) < minorLow)
        l = int(minorLow);
    if (float(l) > minorHigh)
        l = int(minorHigh);
    float f = e - float(l);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    Plot(pen, steep, major, l, int((1.0f - f) * gap * a));
    if (float(l + 1) <= minorHigh)
        Plot(pen, steep, major, l + 1, int(f * gap * a));
}

inline int OutCode(float x, float y, float left, float right, float top, float bottom)
{
    int code = y > bottom ? 1 : (y < top ? 2 : 0);
    code |= x > right ? 4 : (x < left ? 8 : 0);
    return code;
}

} // namespace AntiAliasing

// Spreads the point over the 2 x 2 pixels around it; each pixel inside the bounds is blended,
// even with weight 0.
template <class Iterator>
void DrawAntiAliasedPoint(const TDIBPen<Iterator>& pen, float x, float y, float left, float right, float top,
                          float bottom)
{
    if (!AntiAliasing::IsDrawable(x) || !AntiAliasing::IsDrawable(y))
        return;
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const float fx = x - x0;
    const float fy = y - y0;
    const float a = float(pen.opacity);
    const struct
    {
        float column, row, weight;
    } footprint[4] = {
        {x0, y0, (1.0f - fx) * (1.0f - fy) * a},
        {x0 + 1.0f, y0, fx * (1.0f - fy) * a},
        {x0, y0 + 1.0f, (1.0f - fx) * fy * a},
        {x0 + 1.0f, y0 + 1.0f, fx * fy * a},
    };
    for (const auto& p : footprint)
    {
        if (p.column >= left && p.column <= right && p.row >= top && p.row <= bottom)
            pen.iterator->BlendPixel(int(p.column), int(p.row), pen.color, int(p.weight));
    }
}

// A one-pixel line clipped to the bounds, with two-pixel coverage across it, partial ends and
// plain stores for interior pixels of a line on a pixel row or column.
template <class Iterator>
void DrawAntiAliasedLine(const TDIBPen<Iterator>& pen, float x0, float y0, float x1, float y1, float left, float right,
                         float top, float bottom)
{
    using namespace AntiAliasing;
    if (!IsDrawable(x0) || !IsDrawable(y0) || !IsDrawable(x1) || !IsDrawable(y1))
        return;
    if (right < left || bottom < top)
        return;

    int code0 = OutCode(x0, y0, left, right, top, bottom);
    int code1 = OutCode(x1, y1, left, right, top, bottom);
    // Each pass puts one coordinate of one end on a bound; a few passes always settle a line.
    for (int pass = 0; code0 | code1; ++pass)
    {
        if ((code0 & code1) || pass == 8)
            return;
        const int code = code0 ? code0 : code1;
        float x, y;
        if (code & 1 || code & 2)
        {
            y = code & 1 ? bottom : top;
            x = (y - y0) * (x1 - x0) / (y1 - y0) + x0;
        }
        else
        {
            x = code & 4 ? right : left;
            y = (x - x0) * (y1 - y0) / (x1 - x0) + y0;
        }
        if (code0)
        {
            x0 = x;
            y0 = y;
            code0 = OutCode(x0, y0, left, right, top, bottom);
        }
        else
        {
            x1 = x;
            y1 = y;
            code1 = OutCode(x1, y1, left, right, top, bottom);
        }
    }

    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const bool steep = std::fabs(dy) > std::fabs(dx);
    float major0 = steep ? y0 : x0, minor0 = steep ? x0 : y0;
    float major1 = steep ? y1 : x1, minor1 = steep ? x1 : y1;
    if (major1 < major0)
    {
        float t = major0;
        major0 = major1;
        major1 = t;
        t = minor0;
        minor0 = minor1;
        minor1 = t;
    }
    const float minorLow = steep ? left : top;
    const float minorHigh = steep ? right : bottom;
    const float majorDelta = major1 - major0;
    const float minorDelta = minor1 - minor0;
    const float g = majorDelta == 0.0f ? 0.0f : minorDelta / majorDelta;
    const int a = pen.opacity;

    const float half0 = major0 + 0.5f;
    const int p0 = int(half0);
    const float e0 = minor0 + (float(p0) - major0) * g;
    DrawEnd(pen, steep, p0, e0, 1.0f - (half0 - std::floor(half0)), minorLow, minorHigh);

    const float half1 = major1 + 0.5f;
    const int p1 = int(half1);
    const float e1 = minor1 + (float(p1) - major1) * g;
    DrawEnd(pen, steep, p1, e1, half1 - std::floor(half1), minorLow, minorHigh);

    if (std::fabs(minorDelta) >= kRowAligned)
    {
        double position = double(e0) + double(g);
        for (int p = p0 + 1; p < p1; ++p, position += double(g))
        {
            const int i = int(position);
            const int w = int((position - double(i)) * double(a));
            Plot(pen, steep, p, i + 1, w);
            Plot(pen, steep, p, i, a - w);
        }
        return;
    }
    const int c = int(minor0 + 0.5f);
    if (std::fabs(double(minor0) - double(c)) < double(kRowAligned))
    {
        for (int p = p0 + 1; p < p1; ++p)
        {
            if (steep)
                pen.iterator->Store(c, p, pen.color);
            else
                pen.iterator->Store(p, c, pen.color);
        }
        return;
    }
    const int i = int(minor0);
    const int w = int((double(minor0) - double(i)) * double(a));
    for (int p = p0 + 1; p < p1; ++p)
    {
        Plot(pen, steep, p, i + 1, w);
        Plot(pen, steep, p, i, a - w);
    }
}

} // namespace Tavro::Graphics
