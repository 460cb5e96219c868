#pragma once

#include "Tavro/Containers/TIValueVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A vector of parameter values of fixed length: parameter sets, defaults, preset rows and
// output parameter values, one float per parameter in the filter's parameter order.
//
// Reads outside 0 .. count - 1 return 0 and writes there do nothing, so a caller holding a
// vector of another length cannot corrupt memory. Construction allocates; reads and writes
// never do. One thread at a time.
class CParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    // `count` values (a negative count counts as 0), copied from `values` or all 0 when
    // `values` is null. No array is allocated for count 0. Allocates.
    explicit CParamsValues(int32_t count = 0, const float* values = nullptr);
    // As many values as `source` holds, copied one by one with its GetValue. Allocates.
    explicit CParamsValues(const Containers::TIConstValueVector<float>& source);
    CParamsValues(const CParamsValues& other);
    // The length is fixed at construction.
    CParamsValues& operator=(const CParamsValues&) = delete;

    // ---- values

    int32_t GetCount() const override { return m_count; }

    // Frees the array.
    ~CParamsValues() override;

    // Value `index`; 0 outside 0 .. count - 1. Any thread that owns the object; no
    // allocation.
    float GetValue(int32_t index) const override { return index >= 0 && index < m_count ? m_values[index] : 0.0f; }

    // Stores `value` at `index`; nothing outside 0 .. count - 1. No allocation.
    void SetValue(int32_t index, float value) override
    {
        if (index >= 0 && index < m_count)
            m_values[index] = value;
    }

private:
    void Allocate(int32_t count);

    float* m_values = nullptr;
    int32_t m_count = 0;
};

} // namespace Tavro::Audio::DSP
