#pragma once

#include <cstdint>

namespace Tavro::Core {

// Linear interpolation between consecutive table entries, the reading rule of TLookupTable.
// TValue is the entry type, TPosition the type of the fractional position (both float for
// the audio tables). Any thread; stateless.
template <class TValue, class TPosition>
class TLinearInterpolator
{
public:
    // With i = trunc(position): entries[i] + (entries[i + 1] - entries[i]) * (position - i).
    // The caller keeps 0 <= position and i + 1 inside the table; nothing is checked.
    static TValue Interpolate(const TValue* entries, TPosition position)
    {
        const int32_t i = static_cast<int32_t>(position);
        const TValue left = entries[i];
        return left + (entries[i + 1] - left) * (position - static_cast<TPosition>(i));
    }
};

} // namespace Tavro::Core
