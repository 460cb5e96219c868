#pragma once

#include <cstdint>

namespace Tavro::Core {

// Capacity policy for vectors of objects: growth by at least a fixed step, and a shrink
// proposal only once the count has fallen more than one step below the capacity. The
// vectors of objects in the system use a step of 1. Any thread; immutable after construction.
class CStepGrowthStrategy
{
public:
    // step >= 0.
    explicit CStepGrowthStrategy(int32_t step = 1) : m_step(step) {}

    int32_t GetStep() const { return m_step; }

    // Returns the capacity that should hold `count` items when `capacity` are allocated now.
    // A result equal to `capacity` means "keep the buffer"; a smaller one is a shrink
    // proposal that the vector honours only when asked to shrink.
    // count >= 0 and capacity >= 0.
    int32_t GetNewCapacity(int32_t count, int32_t capacity) const
    {
        if (count > capacity)
        {
            // capacity + step may pass the top of the 32-bit range; the count never does.
            const int64_t stepped = static_cast<int64_t>(capacity) + m_step;
            if (stepped <= count)
                return count;
            return stepped > INT32_MAX ? INT32_MAX : static_cast<int32_t>(stepped);
        }
        return count < capacity - m_step ? count : capacity;
    }

private:
    int32_t m_step;
};

} // namespace Tavro::Core
