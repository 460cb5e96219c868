#include "Tavro/Audio/DSP/COutputDataSync.h"

#include <cmath>
#include <cstdint>

namespace Tavro::Audio::DSP {

namespace {

// Rates arrive from preference files and hosts: anything that is not a finite positive number
// means "no pacing".
double SanitiseRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0 ? rate : 0.0;
}

} // namespace

void COutputDataSync::SetRefreshRate(double rate)
{
    m_refreshRate = SanitiseRate(rate);
    UpdatePeriod();
}

void COutputDataSync::SetSampleRate(double sampleRate)
{
    m_sampleRate = SanitiseRate(sampleRate);
    UpdatePeriod();
    m_counter = m_period;
}

void COutputDataSync::AddSamples(int32_t n)
{
    // Audio thread: no lock, no allocation, no throw.
    const int64_t counter = static_cast<int64_t>(m_counter) + n;
    m_counter = counter > INT32_MAX ? INT32_MAX : counter < INT32_MIN ? INT32_MIN : static_cast<int32_t>(counter);
}

void COutputDataSync::UpdatePeriod()
{
    if (m_refreshRate == 0.0)
    {
        m_period = 0;
        return;
    }
    // A tiny refresh rate gives a quotient far beyond int32 (or infinity); converting that
    // would be undefined, so it saturates.
    const double period = m_sampleRate / m_refreshRate;
    m_period = period >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(period);
}

} // namespace Tavro::Audio::DSP
