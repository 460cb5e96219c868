#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DSize.h"

#include <cstdint>

namespace Tavro::Core {

// An integer rectangle in pixels: top-left corner (x, y), width cx and height cy. It covers
// the columns x to x + cx - 1 and the rows y to y + cy - 1; the right and bottom edges
// x + cx and y + cy lie outside it. y grows downwards. A width or height of 0 or below is
// empty. Plain value; any thread.
class C2DRectangle
{
public:
    C2DRectangle() = default;
    C2DRectangle(int32_t xValue, int32_t yValue, int32_t width, int32_t height)
        : x(xValue),
          y(yValue),
          cx(width),
          cy(height)
    {
    }
    C2DRectangle(const C2DPoint& origin, const C2DSize& size) : x(origin.x), y(origin.y), cx(size.cx), cy(size.cy) {}
    // Both corners are inside the rectangle: the corners (2, 3) and (2, 3) give 1 x 1.
    C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight)
        : x(topLeft.x),
          y(topLeft.y),
          cx(bottomRight.x - topLeft.x + 1),
          cy(bottomRight.y - topLeft.y + 1)
    {
    }

    // Turns a negative width or height into the same area with a positive extent:
    // (10, 10, -4, 5) becomes (6, 10, 4, 5).
    void Normalize()
    {
        if (cx < 0)
        {
            x += cx;
            cx = -cx;
        }
        if (cy < 0)
        {
            y += cy;
            cy = -cy;
        }
    }

    // The common area. Its origin is the larger x and the larger y of the two; its extents
    // are clamped at 0, so disjoint rectangles give an empty rectangle at that origin.
    C2DRectangle GetIntersection(const C2DRectangle& other) const
    {
        const int32_t left = x > other.x ? x : other.x;
        const int32_t top = y > other.y ? y : other.y;
        const int32_t right = x + cx < other.x + other.cx ? x + cx : other.x + other.cx;
        const int32_t bottom = y + cy < other.y + other.cy ? y + cy : other.y + other.cy;
        const int32_t width = right - left;
        const int32_t height = bottom - top;
        return C2DRectangle(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
    }

    // Removes the band of this rectangle that `other` covers across this rectangle's whole
    // height (a left or right part) or whole width (a top or bottom part), so the remainder
    // stays one rectangle. When `other` covers only a corner, a middle band, or nothing,
    // the rectangle is unchanged. When `other` covers it entirely, the height ends at 0 or
    // below (the rectangle is empty).
    void Subtract(const C2DRectangle& other)
    {
        const int32_t right = x + cx;
        const int32_t bottom = y + cy;
        const int32_t otherRight = other.x + other.cx;
        const int32_t otherBottom = other.y + other.cy;
        const bool insideHorizontally = other.x <= x && right <= otherRight;
        const bool insideVertically = other.y <= y && bottom <= otherBottom;

        if (!insideHorizontally && insideVertically)
        {
            if (x < other.x && right <= otherRight && right > other.x)
            {
                cx = other.x - x;
            }
            else if (x >= other.x && otherRight - x > 0)
            {
                cx -= otherRight - x;
                x = otherRight;
            }
        }
        else if (insideHorizontally)
        {
            if (y < other.y && bottom <= otherBottom && bottom > other.y)
            {
                cy = other.y - y;
            }
            else if (y >= other.y && otherBottom - y > 0)
            {
                cy -= otherBottom - y;
                y = otherBottom;
            }
        }
    }

    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};

inline bool C2DPoint::IsInRectangle(const C2DRectangle& rectangle) const
{
    return x >= rectangle.x && x < rectangle.x + rectangle.cx && y >= rectangle.y && y < rectangle.y + rectangle.cy;
}

} // namespace Tavro::Core
