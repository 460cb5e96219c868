#pragma once

#include "Tavro/Core/TNCDynamicVector.h"

#include <cstdint>

namespace Tavro::Core {

// A growable array that keeps its elements across reallocations: the first
// min(old count, new capacity) elements are carried into the new buffer through TCopier
// (TMemoryCopier for plain values, TEqualOperatorCopier for objects). Elements beyond the old
// count are default-constructed objects (undefined bytes for plain types).
// Same capacity rule, ownership and threading as TNCDynamicVector.
template <class T, class TGrowthStrategy, class TCopier>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy>
{
public:
    using CopierType = TCopier;

    explicit TDynamicVector(const TGrowthStrategy& strategy = TGrowthStrategy())
        : TNCDynamicVector<T, TGrowthStrategy>(strategy)
    {
    }

    // ------------------------------------------------------------------------------------
    // As TNCDynamicVector::SetCount, but a reallocation carries the elements in use (as
    // counted before this call) over to the new buffer, as many as it can hold. Shrinking to
    // capacity 0 frees the buffer. May allocate. count >= 0.
    void SetCount(int32_t count, bool shrink = false) override
    {
        const int32_t oldCount = this->m_count;
        this->m_count = count;
        int32_t capacity = 0;
        if (!this->NeedsReallocation(count, shrink, capacity))
            return;
        T* old = this->m_data;
        T* fresh = capacity == 0 ? nullptr : new T[capacity];
        TCopier::Copy(fresh, old, oldCount < capacity ? oldCount : capacity);
        this->m_data = fresh;
        this->m_capacity = capacity;
        delete[] old;
    }
};

} // namespace Tavro::Core
