#pragma once

#include "Tavro/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <cstdint>

namespace Tavro::Audio::DSP::Algorithm {

// A wavetable low-frequency oscillator: a table of N points (a power of two) holding one
// period, filled once with a sine or a triangle, read with a double-precision phase counted
// in table points.
//
// Reading one sample is the user's own inline code (the flanger's per-sample loop):
//   p = m_phase + m_phaseOffset (double); i = trunc(p); f = float(p - i);
//   m_phase += m_increment;
//   value = t[i] + (t[i + 1] - t[i]) * f, both indices masked with m_table.m_mask.
// The phase is wrapped only once per block (Wrap), never per sample.
//
// One thread at a time: the thread that runs the owning filter. No lock.
class CLFO
{
public:
    // ------------------------------------------------------------------------------------
    // Construction (main thread; allocates)

    // A table of `points` rounded up to a power of two, cleared; phase, increment and
    // offset 0.
    explicit CLFO(int32_t points);
    CLFO(const CLFO&) = delete;
    CLFO& operator=(const CLFO&) = delete;
    virtual ~CLFO();

    // t[i] = float((sin(i * 2pi / N) + 1) * 0.5 * (maximum - minimum)) + minimum, the angle
    // and product in double precision, the span and the final sum in single precision.
    // Nothing happens without a table.
    void FillSine(float minimum, float maximum);
    // From 0 up to 1 at N/4, down to -1 at 3N/4 and back towards 0, in steps of 4/N.
    // Nothing happens without a table or with fewer than 4 points.
    void FillTriangle();

    // ------------------------------------------------------------------------------------
    // Phase arithmetic (audio thread: no lock, no allocation)

    // increment = N * rate / sampleRate (double); phase offset = N * phaseFraction (float).
    // A sample rate of 0 changes nothing.
    void SetRate(double rate, float phaseFraction, double sampleRate);
    void ResetPhase() { m_phase = 0.0; }
    // phase -= N * trunc(phase / N): a phase in [0, N) stays, a negative one ends in (-N, 0].
    void Wrap();
    // phase += n table points (not n increments), then Wrap.
    void Advance(int32_t n);

    // ------------------------------------------------------------------------------------
    // Fields, accessed directly by the per-sample code of the users.

    double m_increment = 0.0;     // table points per sample
    float m_phaseOffset = 0.0f;   // table points added to the phase when reading
    CCircularAudioBuffer m_table; // N points
    double m_phase = 0.0;         // table points; within [0, N) after each Wrap
};

} // namespace Tavro::Audio::DSP::Algorithm
