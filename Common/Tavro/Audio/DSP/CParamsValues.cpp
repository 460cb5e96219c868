/*
 * Each constructor sizes the array through Allocate first and then fills exactly m_count entries.
 * A zero or negative count leaves a null array, and the fill loops then run zero times.
 */
#include "Tavro/Audio/DSP/CParamsValues.h"

namespace Tavro::Audio::DSP {

CParamsValues::CParamsValues(int32_t count, const float* values)
{
    Allocate(count);
    for (int32_t i = 0; i < m_count; ++i)
        m_values[i] = values != nullptr ? values[i] : 0.0f;
}

CParamsValues::CParamsValues(const Containers::TIConstValueVector<float>& source)
{
    Allocate(source.GetCount());
    for (int32_t i = 0; i < m_count; ++i)
        m_values[i] = source.GetValue(i);
}

// The bases are default-constructed, so only the count and the values are taken from `other`.
CParamsValues::CParamsValues(const CParamsValues& other)
    : Containers::IConstCount(),
      Containers::TIConstValueVector<float>(),
      Containers::TIValueVector<float>()
{
    Allocate(other.m_count);
    for (int32_t i = 0; i < m_count; ++i)
        m_values[i] = other.m_values[i];
}

CParamsValues::~CParamsValues()
{
    // For an empty vector m_values is null, and delete[] on null does nothing.
    delete[] m_values;
}

void CParamsValues::Allocate(int32_t count)
{
    m_count = count > 0 ? count : 0;
    m_values = m_count > 0 ? new float[m_count] : nullptr;
}

} // namespace Tavro::Audio::DSP
