#pragma once

namespace Tavro::Core {

// A pair of floats (scale factors, sub-pixel positions). Plain value, two contiguous floats,
// so an array of them is an array of x, y pairs.
class C2DFloatPoint
{
public:
    C2DFloatPoint() = default;
    C2DFloatPoint(float xValue, float yValue) : x(xValue), y(yValue) {}

    float x = 0.0f;
    float y = 0.0f;
};

} // namespace Tavro::Core
