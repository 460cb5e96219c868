#pragma once

#include <cstdint>

namespace Tavro::Core {

// Carries elements into a new buffer with the element type's assignment operator, for
// objects that own resources or hold pointers into themselves (descriptions, settings,
// serializers, presets).
template <class T>
class TEqualOperatorCopier
{
public:
    // Assigns source[i] to destination[i] for i from 0 to count - 1, in that order; the ranges
    // do not overlap.
    static void Copy(T* destination, const T* source, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            destination[i] = source[i];
    }
};

} // namespace Tavro::Core
