#pragma once

#include "Tavro/Audio/DSP/Algorithm/CCircularAudioBuffer.h"
#include "Tavro/Audio/DSP/Algorithm/CLFO.h"
#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"

#include <cstdint>

namespace PluginsFilters {

// The flanger: one input, one output. The dry input is mixed with a copy of the input
// delayed by a time that a low-frequency oscillator sweeps (the feed-forward path); a second
// delay line holds the dry signal plus its own delayed content scaled by the feedback amount
// (the feedback path). The stereo build runs two of them with the same parameter values.
//
// Parameters, in host units (index: name, unit, range, default):
//   0 Gain dB -20..20 (0), 1 Dry % 0..100 (100), 2 Feedfwd % -100..100 (0),
//   3 Feedback % -100..100 (0), 4 Delay ms 0..10 (5), 5 Depth % 0..100 (70),
//   6 Rate Hz 0..20 (0.4), 7 Shape 0 sine / 1 triangle (0), 8 Phase % 0..100 (0).
// One static setting, "max delay" (ms, 0..60, default 20), sizes both delay lines.
//
// Values outside the ranges are not clamped (only Gain, by its table to -60..60 dB); every
// delay-line and table index is masked, so no value reaches outside the buffers. A NaN or
// infinite parameter value is replaced by the parameter's default (an increment of a ramp
// by 0), and a NaN or infinite input sample is processed as silence, so neither ever enters
// the delay lines.
//
// Threads as for every filter: no lock; the callers serialise the calls. Process, Skip and
// ProcessTail run on the audio thread and never allocate.
class CFlanger : public Tavro::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // Parameter indices of every value vector.
    enum EParam : int32_t
    {
        kGain = 0,
        kDry,
        kFeedForward,
        kFeedback,
        kDelay,
        kDepth,
        kRate,
        kShape,
        kPhase,
        kParamCount
    };

    // Table points of both oscillators.
    static constexpr int32_t kOscillatorPoints = 4096;

    // ------------------------------------------------------------------------------------
    // Construction (main thread; allocates)

    // No parameter values yet (all orders 0) and empty delay lines: Initialize before the
    // first Process. Both oscillators filled; the sine is current.
    CFlanger();
    // Parameters, coefficients and delay-line contents of the other; fresh oscillators at
    // phase 0 with increment 0 until the next coefficient update; the current shape of the
    // other.
    CFlanger(const CFlanger& other);
    CFlanger& operator=(const CFlanger&) = delete;
    ~CFlanger() override;

    // A new copy (see the copy constructor); the caller owns it.
    Tavro::Audio::DSP::IFilter* Clone() const override;

    // ------------------------------------------------------------------------------------
    // Description (process-wide objects, built on first use)

    // "Flanger", version "1", "Classic Flanger Effect".
    const Tavro::DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // 1 input "In", 1 output "Out".
    const Tavro::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    // Ten presets; "Random" (kind 1) is a mask. Count 10, regular count 9.
    const Tavro::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

    // ------------------------------------------------------------------------------------
    // Set-up

    // Applies nine values at once. Ignored before the first Initialize (sample rate 0) and
    // for a vector that does not hold exactly nine values. No allocation.
    void SetParams(const Tavro::Containers::TIConstValueVector<float>& values) override;

    // With at least one value: both delay lines grow (never shrink) to hold
    // trunc(float(maxDelayMs * 0.002) * sampleRate) + 1 samples, rounded up to a power of
    // two (20 ms at 44100 Hz: 1765 -> 2048), and the tail size follows (see GetTailSize).
    // The lines are not cleared here
    // (Initialize does it next). An empty vector changes nothing; a NaN or infinite value
    // counts as the default 20 ms, a negative one as 0, and a size beyond the ring's maximum
    // as that maximum. Main thread; allocates.
    void ApplyStaticSettings(const Tavro::Containers::TIConstValueVector<float>& staticSettings) override;

    // The tail (GetTailSize, samples) follows the settings, so that silence after a sound
    // still plays out what the delay lines hold: with feedback 0 it is the delay-line length
    // L; with feedback g, 0 < |g| < 1, it is the time the recirculating signal takes to fall
    // below -120 dB, L x (1 + ceil(ln(1e-6) / ln |g|)) (each pass through the line takes at
    // most L samples and scales it by |g|); with |g| >= 1 the signal never decays and the
    // tail is the maximum, kMaxTailSeconds at the sample rate (also the cap of the others).
    // Recomputed when the feedback or the line length changes, once per block at most.
    static constexpr double kMaxTailSeconds = 300.0;

    // ------------------------------------------------------------------------------------
    // Real-time processing (audio thread: no lock, no allocation, no throw)

    // Applies up to three orders of variations (order 0 at once, the others per sample,
    // taking effect from the next sample on), then processes `sampleCount` samples of input
    // stream 0 into output stream 0, each at its own stride, whatever the streams' own
    // sample counts. In place is allowed. Nothing happens without an input or an output
    // stream, or when the output cannot be written; before Initialize sized the delay lines
    // the output is zeroed.
    void Process(const Tavro::Containers::TIConstVector<Tavro::Audio::DSP::IAudioStream>& inputs,
                 Tavro::Containers::TIVector<Tavro::Audio::DSP::IAudioStream>& outputs, int32_t sampleCount,
                 const Tavro::Audio::DSP::IParamsVariations* variations) override;

    // Writes n zeros into both delay lines (or clears them when n exceeds their size) and
    // moves the current oscillator by n table points (not n increments). n < 0 does nothing.
    void Skip(int32_t sampleCount) override;

    // After output 0 went non-finite: clears both delay lines (write positions kept); the
    // oscillator, the parameters and the coefficients stay as they are, so that once the
    // lines have turned over the output is again what it would have been without the fault.
    void ClearOutputState(int32_t output) override;

    // ------------------------------------------------------------------------------------
    // State

    // Clears both delay lines (write positions kept) and sets the current oscillator's phase
    // to 0.
    void ResetState() override;

    // ------------------------------------------------------------------------------------
    // Read-only views for tests and diagnostics.

    float GetDryGain() const { return m_dryGain; }
    float GetFeedForwardGain() const { return m_feedForwardGain; }
    float GetFeedbackAmount() const { return m_feedback; }
    float GetDelaySamples() const { return m_delay; }
    float GetDepth() const { return m_depth; }
    // The parameter of order `order` (0 to 2) in internal units: Gain in dB; Dry, Feedfwd,
    // Feedback, Depth and Phase as fractions; Delay in samples; Rate in Hz; Shape as is.
    float GetOrderValue(int32_t order, int32_t param) const { return m_orders[order][param]; }
    const Tavro::Audio::DSP::Algorithm::CLFO& GetCurrentOscillator() const { return *m_currentOscillator; }
    bool IsTriangleCurrent() const { return m_currentOscillator == &m_triangleOscillator; }
    const Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer& GetInputLine() const { return m_inputLine; }
    const Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer& GetFeedbackLine() const { return m_feedbackLine; }

private:
    // Converts nine values into the set of `order`, or does nothing when the vector does
    // not hold exactly nine values.
    void ReadParams(const Tavro::Containers::TIConstValueVector<float>& values, int32_t order);
    // Every parameter, as a bit mask of UpdateCoefficients.
    static constexpr uint32_t kAllParams = (uint32_t(1) << kParamCount) - 1;
    // The five coefficients, the oscillator choice and its rate, from order 0: those that
    // depend on the parameters of `moved` (bit i for parameter i; the others keep the values
    // these parameters gave them). The feedback, delay and depth are copies and always taken.
    void UpdateCoefficients(uint32_t moved = kAllParams);
    // The tail size for the current feedback and line length (see kMaxTailSeconds).
    void UpdateTailSize();
    // Host units to internal units (see GetOrderValue).
    float ConvertParam(int32_t param, float value) const;

    // The per-sample loop without ramps; Clamped keeps the phase and delay clamps, which the
    // caller may leave out when no value of the block can reach them.
    template <bool Clamped>
    void RunStatic(const float* input, int32_t inputStride, float* output, int32_t outputStride, int32_t sampleCount);
    // The per-sample loop with ramps of `orders` orders (2 or 3).
    void RunRamp(const float* input, int32_t inputStride, float* output, int32_t outputStride, int32_t sampleCount,
                 int32_t orders);
    // True when no phase or delay of the next `sampleCount` samples without ramps can reach
    // the clamps (so that leaving them out changes nothing).
    bool ClampsUnreachable(int32_t sampleCount) const;
    // After a block: the oscillator's phase wrapped (or restarted when it overflowed).
    void FinishBlock(Tavro::Audio::DSP::Algorithm::CLFO& oscillator, double phase, int32_t writePosition);

    float m_dryGain = 0.0f;
    float m_feedForwardGain = 0.0f;
    float m_feedback = 0.0f;
    float m_delay = 0.0f; // samples
    float m_depth = 0.0f;
    // The table's gain for the Gain of order 0, kept for updates of Dry or Feedfwd alone.
    float m_gain = 0.0f;
    // The feedback the tail size was computed for.
    float m_tailFeedback = 0.0f;
    Tavro::Audio::DSP::Algorithm::CLFO* m_currentOscillator = nullptr; // not owned
    float m_orders[3][kParamCount] = {};
    Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer m_inputLine;
    Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer m_feedbackLine;
    Tavro::Audio::DSP::Algorithm::CLFO m_triangleOscillator;
    Tavro::Audio::DSP::Algorithm::CLFO m_sineOscillator;
};

} // namespace PluginsFilters
