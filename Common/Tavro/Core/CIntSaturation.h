#pragma once

#include <cmath>
#include <cstdint>

namespace Tavro::Core {

// Conversions to int32 that never leave the int range, for values that reach int fields from
// unchecked input (skin ratios and weights, model parameters): a float-to-int conversion
// outside the range is undefined behaviour in C++, so every such conversion goes through here.
// Any thread; no state.
class CIntSaturation
{
public:
    // Truncates toward zero; NaN gives 0, values beyond the range (infinities included) give
    // INT32_MIN or INT32_MAX.
    static int32_t Truncate(double value)
    {
        if (std::isnan(value))
        {
            return 0;
        }
        if (value >= 2147483648.0)
        {
            return INT32_MAX;
        }
        if (value <= -2147483649.0)
        {
            return INT32_MIN;
        }
        return static_cast<int32_t>(value);
    }

    // Clamps a wide integer into the int32 range.
    static int32_t Clamp(int64_t value)
    {
        if (value > INT32_MAX)
        {
            return INT32_MAX;
        }
        if (value < INT32_MIN)
        {
            return INT32_MIN;
        }
        return static_cast<int32_t>(value);
    }
};

} // namespace Tavro::Core
