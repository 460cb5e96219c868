#pragma once

#include <cstdint>
#include <cstring>

namespace Tavro::Core {

// Carries elements into a new buffer as raw bytes. Only for element types whose bytes are
// their value (characters, numbers, pointers, plain structs of them).
template <class T>
class TMemoryCopier
{
public:
    // Copies `count` elements; the ranges do not overlap. count == 0 touches neither pointer
    // (either may be null then).
    static void Copy(T* destination, const T* source, int32_t count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                        static_cast<size_t>(count) * sizeof(T));
    }
};

} // namespace Tavro::Core
