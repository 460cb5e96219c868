#pragma once

#include "Tavro/Audio/DSP/CDynamicAudioStream.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

class IAudioStream;
class IFilter;
class IParamsVariations;

// The logic of the plug-in's bypass: it runs the filter for every block and, when bypass is
// switched, crossfades linearly between the unprocessed input (gain 0) and the filter's
// output (gain 1) over the fade time. While bypassed the filter keeps running on its tail
// path into scratch streams whose samples are discarded, so its state stays in step with
// the host's timeline. Blocks of silent input take the filter's tail path instead of its
// processing.
//
// States: active (gain 1, not fading), fading towards bypass (step < 0), bypassed (gain 0,
// not fading), fading towards active (step > 0). A fade ends at the end of the block in
// which the gain reaches 0 or 1; a change of bypass during a fade reverses it from the
// current gain.
//
// The scratch streams belong to the derived CFilterBypassManager; this class only resizes
// them. It never owns the filter or the streams it is given.
//
// Threads: SetBypass, Process and ProcessSilentInput run on the audio thread inside the
// host adapter's render; SetSampleRate, SetFadeTime and Reserve when the plug-in is
// initialised, which the adapter serialises with rendering. No lock inside.
class CFilterBypassManagerBase
{
public:
    // The scratch output: channels that own their samples, presented as a stream vector.
    using CScratchStreams = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;

    virtual ~CFilterBypassManagerBase() = default;

    // ---- set-up (main thread, serialised with rendering)

    // Stores the sample rate (Hz) and ends any crossfade: the gain jumps to 1 when active,
    // to 0 when bypassed. The step keeps its value until SetFadeTime.
    void SetSampleRate(double sampleRate);

    // Fade time in milliseconds. With a positive sample rate and a positive time the gain
    // moves by 999.999952502551 / (time * sample rate) per sample (computed in double,
    // stored as float: at 44100 Hz, 10 ms give 441 samples); otherwise the step is 0 and
    // bypass switches at once. The step is negative while bypassed.
    void SetFadeTime(float milliseconds);

    // Sizes the scratch streams for the filter's outputs and blocks of up to sampleCount
    // samples, so that later blocks no longer than that allocate nothing (the scratch is
    // otherwise allocated by the first block that needs it, on the audio thread). Main
    // thread; allocates.
    void Reserve(const IFilter& filter, int32_t sampleCount);

    // ---- real-time processing (audio thread: no lock, no throw; allocates only when a block
    // needs more scratch than any before, see Reserve)

    // true = bypassed. A call that does not change the state does nothing. Otherwise the
    // fade direction flips and a fade starts (or reverses from the current gain) when the
    // step is not 0; with a step of 0 the switch happens at once.
    void SetBypass(bool bypassed);

    // One block of sound: while fading the filter processes the inputs into the scratch
    // streams (after ResetTail) and the outputs get the crossfade of inputs and scratch;
    // while active the filter processes the inputs into the outputs (after ResetTail); while
    // bypassed the filter runs its tail path into the scratch streams and the outputs get an
    // exact copy of the inputs. The crossfade covers the smallest of the three channel
    // counts, the copy the smaller of inputs and outputs. In-place buffers are allowed.
    // A block of 0 samples does not move a fade on.
    void Process(IFilter& filter, const Containers::TIConstVector<IAudioStream>& inputs,
                 Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount, const IParamsVariations* variations);

    // One block whose input is silent (the caller decides: every sample at most 1e-10 in
    // magnitude). The filter runs its tail path: into the outputs while active, into the
    // scratch streams while bypassed (the outputs are then zeroed, so tiny input values are
    // never passed on) or while fading (the outputs get the crossfade of silence and
    // scratch). Returns the filter's ProcessTail result: true while it still produces a tail.
    // The outputs must be writable over their whole sample count.
    bool ProcessSilentInput(IFilter& filter, Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                            const IParamsVariations* variations);

    // ---- state, for diagnostics and tests

    double GetSampleRate() const { return m_sampleRate; }
    bool IsFading() const { return m_fading; }
    // The weight of the filter's output: 0 = input only, 1 = filter output only.
    float GetGain() const { return m_gain; }
    float GetStep() const { return m_step; }
    // True when the filter's output is wanted (bypass off).
    bool IsActive() const { return m_active; }

protected:
    // Sample rate 0, not fading, gain 0, step 0, active. `scratchStreams` is the derived
    // manager's collection; it must outlive this object.
    explicit CFilterBypassManagerBase(CScratchStreams& scratchStreams);

private:
    // One scratch channel per filter output, each sampleCount samples long; storage grows
    // when needed and never shrinks.
    void PrepareScratchStreams(const IFilter& filter, int32_t sampleCount);

    CScratchStreams& m_scratchStreams;
    // Hz.
    double m_sampleRate = 0.0;
    bool m_fading = false;
    float m_gain = 0.0f;
    // Gain change per sample.
    float m_step = 0.0f;
    bool m_active = true;
};

} // namespace Tavro::Audio::DSP
