#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"

namespace Tavro::Audio::DSP {

CDynamicParamsVariations::CDynamicParamsVariations(int32_t orderCount, int32_t paramCount)
    : m_orders(Core::CStepGrowthStrategy(1))
{
    // Each order is zeroed so that a reader never sees undefined values, even before the
    // adapter's first block.
    const CDynamicParamsValues zeros(paramCount);
    m_orders.SetCount(orderCount > 0 ? orderCount : 0);
    for (int32_t k = 0; k < m_orders.GetCount(); ++k)
        m_orders.GetAt(k) = zeros;
}

void CDynamicParamsVariations::TrimNullVariations()
{
    int32_t count = m_orders.GetCount();
    while (count >= 2)
    {
        const CDynamicParamsValues& order = m_orders.GetData()[count - 1];
        const float* values = order.GetVector().GetData();
        const int32_t valueCount = order.GetCount();
        bool allZero = true;
        for (int32_t i = 0; i < valueCount && allZero; ++i)
            allZero = values[i] == 0.0f;
        if (!allZero)
            break;
        --count;
    }
    m_orders.SetCount(count, false);
}

} // namespace Tavro::Audio::DSP
