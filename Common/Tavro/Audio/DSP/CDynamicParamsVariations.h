#pragma once

#include "Tavro/Audio/DSP/CDynamicParamsValues.h"
#include "Tavro/Audio/DSP/IParamsVariations.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// The variations that the host adapter fills once per block and hands to the filter.
// Element k of the vector is order k; every order holds one value per filter parameter.
//
// Built once per plug-in instance (allocates); per block the owner writes values through
// GetVector().GetAt(k).SetValue() and changes the order count with
// GetVector().SetCount(count) WITHOUT shrinking, so orders dropped by TrimNullVariations
// keep their storage and come back when the count is raised again. Neither allocates while
// the parameter count stays the same. No lock: one thread at a time (the adapter's).
class CDynamicParamsVariations : public IParamsVariations
{
public:
    using CVector = Core::TDynamicVector<CDynamicParamsValues, Core::CStepGrowthStrategy,
                                         Core::TEqualOperatorCopier<CDynamicParamsValues>>;

    // `orderCount` orders of `paramCount` values each (negative counts count as 0), all 0.
    // Allocates.
    CDynamicParamsVariations(int32_t orderCount, int32_t paramCount);
    CDynamicParamsVariations(const CDynamicParamsVariations&) = delete;
    CDynamicParamsVariations& operator=(const CDynamicParamsVariations&) = delete;

    // ---- orders

    // Audio thread: no lock, no allocation, no throw.
    int32_t GetCount() const override { return m_orders.GetCount(); }

    // Audio thread: no lock, no allocation, no throw. 0 <= order < GetCount(), not checked.
    const Containers::TIConstValueVector<float>& GetVariation(int32_t order) const override
    {
        return m_orders.GetData()[order];
    }

    // Destroys every order.
    ~CDynamicParamsVariations() override = default;

    // Drops the highest orders while they are all zero (or empty); order 0 always stays.
    // {values, zero increments} leaves one order, so the filter skips its per-sample ramp.
    // Audio thread: no lock, no allocation, no throw.
    void TrimNullVariations();

    // ---- storage

    // The owned orders, for writing values and changing the order count.
    CVector& GetVector() { return m_orders; }
    const CVector& GetVector() const { return m_orders; }

private:
    CVector m_orders;
};

} // namespace Tavro::Audio::DSP
