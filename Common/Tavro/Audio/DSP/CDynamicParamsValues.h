#pragma once

#include "Tavro/Containers/TIValueVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A resizable vector of parameter values: one order of the per-block variations.
//
// GetValue and SetValue do not test the index (the per-sample paths read them): callers stay
// below GetCount(). The owner resizes the vector through GetVector().SetCount(), which
// allocates only when the count passes the capacity; values beyond the old count are then
// undefined until written. One thread at a time.
class CDynamicParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    using CVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

    // `count` values (a negative count counts as 0) copied from `values`, or 0 when `values`
    // is null. Allocates when count > 0.
    explicit CDynamicParamsValues(int32_t count = 0, const float* values = nullptr);
    CDynamicParamsValues(const CDynamicParamsValues& other);
    // Resizes to the other's count (allocating only beyond the capacity) and copies its
    // values.
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other);

    // ---- values

    int32_t GetCount() const override { return m_values.GetCount(); }

    ~CDynamicParamsValues() override = default;

    // Audio thread: no lock, no allocation, no throw. 0 <= index < GetCount(), not checked.
    float GetValue(int32_t index) const override { return m_values.GetData()[index]; }

    // Audio thread: no lock, no allocation, no throw. 0 <= index < GetCount(), not checked.
    void SetValue(int32_t index, float value) override { m_values.GetData()[index] = value; }

    // ---- storage

    // The owned storage, for resizing (SetCount may allocate) and direct access.
    CVector& GetVector() { return m_values; }
    const CVector& GetVector() const { return m_values; }

private:
    CVector m_values;
};

} // namespace Tavro::Audio::DSP
