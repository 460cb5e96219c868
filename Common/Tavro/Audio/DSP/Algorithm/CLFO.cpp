/*
 * Fills and steps a wavetable oscillator whose table is a CCircularAudioBuffer sized at
 * construction. The fills write one period into the table, and SetRate turns a rate in Hz into
 * table points per sample. Advance and Wrap move the phase once per block, while the per-sample
 * reads are left to callers.
 */
#include "Tavro/Audio/DSP/Algorithm/CLFO.h"

#include <cmath>

namespace Tavro::Audio::DSP::Algorithm {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

CLFO::CLFO(int32_t points) : m_table(0)
{
    // Resize leaves new storage uncleared, so Clear follows. A count of 0 or below, or one above
    // kMaxSize, leaves the table empty, and the fills then do nothing.
    m_table.Resize(points);
    m_table.Clear();
}

CLFO::~CLFO()
{
}

void CLFO::FillSine(float minimum, float maximum)
{
    if (m_table.m_data == nullptr)
        return;
    const int32_t n = m_table.m_size;
    const double angleStep = (2.0 * kPi) / n;
    const float span = maximum - minimum;
    for (int32_t i = 0; i < n; ++i)
    {
        const float scaled = static_cast<float>((std::sin(i * angleStep) + 1.0) * 0.5 * span);
        m_table.m_data[i] = scaled + minimum;
    }
}

void CLFO::FillTriangle()
{
    const int32_t n = m_table.m_size;
    if (m_table.m_data == nullptr || n < 4)
        return;
    float* t = m_table.m_data;
    // Example with 8 points: q = 2 and the step is 0.5, giving 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5.
    // Because N is a power of two of at least 4, 4q equals N and every point is written.
    const int32_t q = n / 4;
    const double b = 1.0 / q;
    for (int32_t i = 0; i < q; ++i)
        t[i] = static_cast<float>(i * b);
    t[q] = 1.0f;
    for (int32_t k = 1; k < 2 * q; ++k)
        t[q + k] = static_cast<float>(1.0 - k * b);
    t[3 * q] = -1.0f;
    for (int32_t k = 1; k < q; ++k)
        t[3 * q + k] = static_cast<float>(k * b - 1.0);
}

void CLFO::SetRate(double rate, float phaseFraction, double sampleRate)
{
    if (sampleRate == 0.0)
        return;
    const int32_t n = m_table.m_size;
    // Example: with 1024 points, 0.5 Hz at 48 kHz gives 512 / 48000, about 0.0107 points per
    // sample; a phase fraction of 0.25 gives an offset of 256 points.
    m_increment = n * rate / sampleRate;
    m_phaseOffset = static_cast<float>(n) * phaseFraction;
}

void CLFO::Wrap()
{
    const double n = m_table.m_size;
    if (n == 0.0)
        return;
    // Most blocks end inside the period, where the formula gives the phase back unchanged
    // (the quotient rounds below 1, so the subtrahend is +0): no division then. 0 and -0 take
    // the formula, which turns -0 into +0.
    if (m_phase > 0.0 && m_phase < n)
        return;
    // Example with 1024 points: 1030.5 becomes 6.5, and -1030 becomes -6.
    m_phase = m_phase - n * std::trunc(m_phase / n);
}

void CLFO::Advance(int32_t n)
{
    m_phase = m_phase + n;
    Wrap();
}

} // namespace Tavro::Audio::DSP::Algorithm
