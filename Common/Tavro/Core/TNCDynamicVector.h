#pragma once

#include <cassert>
#include <cstdint>

namespace Tavro::Core {

// A growable array whose content is NOT carried over when it reallocates ("NC"): after a
// reallocation the buffer holds default-constructed objects (or undefined bytes for plain
// types). Use it for scratch storage that is refilled after each resize; use TDynamicVector
// when the elements must survive.
//
// TGrowthStrategy decides the capacity (CExpGrowthStrategy, CStepGrowthStrategy): it needs
// `int32_t GetNewCapacity(int32_t count, int32_t capacity) const`.
//
// Invariants: the capacity is 0 exactly when the data pointer is null; the count never
// exceeds the capacity; the vector owns its buffer (array new / array delete).
// Not synchronised: one thread at a time. Copying is disabled because the vector owns its
// buffer; a holder that needs copies resizes and assigns element by element.
template <class T, class TGrowthStrategy>
class TNCDynamicVector
{
public:
    using ElementType = T;
    using GrowthStrategyType = TGrowthStrategy;

    // Empty: null data, count and capacity 0.
    explicit TNCDynamicVector(const TGrowthStrategy& strategy = TGrowthStrategy()) : m_strategy(strategy) {}

    // Destroys every allocated element and frees the buffer.
    virtual ~TNCDynamicVector()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    // ------------------------------------------------------------------------------------
    // Sets the count to `count` (always), then lets the growth strategy pick the capacity:
    // a larger capacity reallocates; a smaller one reallocates only when `shrink` is true.
    // A count of 0 with a shrink that reaches capacity 0 frees the buffer. Old elements are
    // lost on reallocation. May allocate. count >= 0.
    virtual void SetCount(int32_t count, bool shrink = false)
    {
        m_count = count;
        int32_t capacity = 0;
        if (!NeedsReallocation(count, shrink, capacity))
            return;
        T* old = m_data;
        m_data = capacity == 0 ? nullptr : new T[capacity];
        m_capacity = capacity;
        delete[] old;
    }

    // ------------------------------------------------------------------------------------
    // Accessors. Element access requires 0 <= index < GetCount(); it is not checked in
    // release builds.
    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    const TGrowthStrategy& GetGrowthStrategy() const { return m_strategy; }

    T& GetAt(int32_t index)
    {
        assert(index >= 0 && index < m_count);
        return m_data[index];
    }
    const T& GetAt(int32_t index) const
    {
        assert(index >= 0 && index < m_count);
        return m_data[index];
    }
    T& operator[](int32_t index) { return GetAt(index); }
    const T& operator[](int32_t index) const { return GetAt(index); }

protected:
    // The capacity rule shared by both vectors: true, with the new capacity, when the buffer
    // must be replaced for `count` items.
    bool NeedsReallocation(int32_t count, bool shrink, int32_t& newCapacity) const
    {
        newCapacity = m_strategy.GetNewCapacity(count, m_capacity);
        return newCapacity > m_capacity || (shrink && newCapacity < m_capacity);
    }

    T* m_data = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    TGrowthStrategy m_strategy;
};

} // namespace Tavro::Core
