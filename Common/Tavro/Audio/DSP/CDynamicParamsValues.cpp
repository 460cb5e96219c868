/*
 * Construction and copying of the resizable parameter vector. The copy constructor builds an empty
 * vector and delegates to assignment, so both share one resize-then-copy path.
 */
#include "Tavro/Audio/DSP/CDynamicParamsValues.h"

namespace Tavro::Audio::DSP {

CDynamicParamsValues::CDynamicParamsValues(int32_t count, const float* values) : m_values(Core::CStepGrowthStrategy(1))
{
    // A negative count clamps to 0, so the fill loop then runs no times.
    m_values.SetCount(count > 0 ? count : 0);
    float* data = m_values.GetData();
    for (int32_t i = 0; i < m_values.GetCount(); ++i)
        data[i] = values != nullptr ? values[i] : 0.0f;
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
    : Containers::IConstCount(),
      Containers::TIConstValueVector<float>(),
      Containers::TIValueVector<float>(),
      m_values(Core::CStepGrowthStrategy(1))
{
    *this = other;
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
    if (this != &other)
    {
        m_values.SetCount(other.m_values.GetCount());
        Core::TMemoryCopier<float>::Copy(m_values.GetData(), other.m_values.GetData(), other.m_values.GetCount());
    }
    return *this;
}

} // namespace Tavro::Audio::DSP
