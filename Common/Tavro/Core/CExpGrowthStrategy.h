#pragma once

#include <cstdint>

namespace Tavro::Core {

// Capacity policy for vectors that grow by appending one item at a time (the framework
// string): capacities grow by half and stay multiples of 4, so repeated appends cost
// amortised constant time. Stateless; any thread.
class CExpGrowthStrategy
{
public:
    // Returns the capacity that should hold `count` items when `capacity` are allocated now.
    // A result equal to `capacity` means "keep the buffer". A result below `capacity` is a
    // shrink proposal that the vector honours only when asked to shrink. The count is kept
    // at or above two thirds of the capacity before shrinking is proposed, so a count that
    // moves back and forth around a boundary does not reallocate each time.
    // count >= 0 and capacity >= 0.
    int32_t GetNewCapacity(int32_t count, int32_t capacity) const
    {
        // 64-bit intermediates: 3 * capacity and the round-up must not overflow near the
        // top of the signed 32-bit range. Below it the results are those of 32-bit maths.
        const int64_t n = count;
        const int64_t cap = capacity;
        int64_t wanted;
        if (n > cap)
        {
            const int64_t grown = (3 * cap) / 2;
            wanted = n > grown ? n : grown;
        }
        else
        {
            if (n >= (2 * cap) / 3)
                return capacity;
            wanted = n;
        }
        const int64_t rounded = wanted == 0 ? 0 : ((wanted - 1) / 4) * 4 + 4;
        return rounded > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rounded);
    }
};

} // namespace Tavro::Core
