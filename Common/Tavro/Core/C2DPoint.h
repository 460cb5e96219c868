#pragma once

#include "Tavro/Core/C2DSize.h"

#include <cstdint>

namespace Tavro::Core {

class C2DRectangle;

// An integer point in pixels; y grows downwards. Plain value; any thread.
class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    void Set(int32_t xValue, int32_t yValue)
    {
        x = xValue;
        y = yValue;
    }

    bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DPoint& other) const { return x != other.x || y != other.y; }

    C2DPoint& operator+=(const C2DPoint& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    // Moves the point by the size's width and height.
    void Offset(const C2DSize& delta)
    {
        x += delta.cx;
        y += delta.cy;
    }

    // Moves the point by another point's x and y (as +=).
    void Offset(const C2DPoint& delta)
    {
        x += delta.x;
        y += delta.y;
    }

    void Negate()
    {
        x = -x;
        y = -y;
    }

    // True when the point lies in the rectangle: its left and top edges are inside, its
    // right and bottom edges (x + cx, y + cy) are not, so an empty rectangle holds no point.
    // Defined in C2DRectangle.h.
    inline bool IsInRectangle(const C2DRectangle& rectangle) const;

    int32_t x = 0;
    int32_t y = 0;
};

} // namespace Tavro::Core

// IsInRectangle needs the complete rectangle; including it here keeps the point usable on
// its own.
#include "Tavro/Core/C2DRectangle.h"
