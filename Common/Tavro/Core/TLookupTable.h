#pragma once

#include "Tavro/Core/ICount.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"

#include <cstdint>

namespace Tavro::Core {

// A function of one variable sampled at N evenly spaced points from a minimum to a maximum
// (both included) and read back with clamped interpolation (TInterpolator, normally
// TLinearInterpolator<T, T>). It holds N + 1 entries: the last repeats the value at the
// maximum, so that an interpolation at the maximum never reads past the table.
//
// Built once (usually as a process-wide constant); Lookup is cheap enough for per-sample
// use: a clamp, a subtraction, a multiplication and one interpolation, no function call and
// no division. After construction every const operation may run on any thread; SetCount
// must not run while another thread reads the table.
template <class T, class TInterpolator>
class TLookupTable : public virtual Containers::ICount
{
public:
    using Function = T (*)(T);

    // ------------------------------------------------------------------------------------
    // Construction (allocates)

    // entry i = function(((maximum - minimum) * (1 / (N - 1))) * i + minimum) for i from 0
    // to N - 1, in T's precision; entry N = function(maximum). A point count below 2 is
    // taken as 2, so that the table always holds the two entries an interpolation reads.
    TLookupTable(int32_t points, Function function, T minimum, T maximum)
        : m_points(points < 2 ? 2 : points),
          m_minimum(minimum),
          m_maximum(maximum)
    {
        m_storage.SetCount(m_points + 1);
        m_entries = m_storage.GetData();
        m_scale = ComputeScale();
        const T step = (m_maximum - m_minimum) * (static_cast<T>(1) / static_cast<T>(m_points - 1));
        for (int32_t i = 0; i < m_points; ++i)
            m_entries[i] = function(step * static_cast<T>(i) + m_minimum);
        m_entries[m_points] = function(m_maximum);
    }

    TLookupTable(const TLookupTable&) = delete;
    TLookupTable& operator=(const TLookupTable&) = delete;

    // ------------------------------------------------------------------------------------
    // Description

    // N, the number of points (the table holds N + 1 entries).
    int32_t GetCount() const override { return m_points; }

    ~TLookupTable() override {}

    T GetMinimum() const { return m_minimum; }
    T GetMaximum() const { return m_maximum; }
    // (N - 1) / (maximum - minimum), or 0 when they are equal.
    T GetScale() const { return m_scale; }
    // The N + 1 entries.
    const T* GetEntries() const { return m_entries; }

    // ------------------------------------------------------------------------------------
    // Reading (any thread, no allocation)

    // x clamped to [minimum, maximum] (NaN reads as the minimum); pos = (x - minimum) * scale;
    // the interpolation of the entries at pos.
    T Lookup(T x) const
    {
        x = x > m_minimum ? x : m_minimum;
        x = x < m_maximum ? x : m_maximum;
        return TInterpolator::Interpolate(m_entries, (x - m_minimum) * m_scale);
    }

    // ------------------------------------------------------------------------------------
    // Changes (allocates)

    // Stores N (below 2 taken as 2) and resizes the storage to N + 1 entries, keeping the
    // existing ones; the scale follows N. The entries are NOT recomputed: new ones hold
    // undefined values until the owner writes them.
    void SetCount(int32_t points) override
    {
        m_points = points < 2 ? 2 : points;
        m_storage.SetCount(m_points + 1);
        m_entries = m_storage.GetData();
        m_scale = ComputeScale();
    }

private:
    T ComputeScale() const
    {
        return m_maximum == m_minimum ? static_cast<T>(0) : static_cast<T>(m_points - 1) / (m_maximum - m_minimum);
    }

    int32_t m_points;
    TDynamicVector<T, CStepGrowthStrategy, TMemoryCopier<T>> m_storage{CStepGrowthStrategy(1)};
    T* m_entries = nullptr;
    T m_minimum;
    T m_maximum;
    T m_scale = static_cast<T>(0);
};

} // namespace Tavro::Core
