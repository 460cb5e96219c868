// The render loop of the host: pulls a source through a unit block by block into an
// optional audio file, applying parameter changes and MIDI control changes at their
// sample positions.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CHostedUnit;
class IAudioSink;
class IAudioSource;

// A change at a sample position: it is applied before the frame at position is rendered.
// The block that would cross it is split there, so it takes effect exactly at that frame
// from the unit's point of view (its next render call starts there).
struct SRenderEvent
{
    enum EKind
    {
        kParameter,     // parameter = value
        kControlChange, // MIDI control change on channel (1 to 16)
        kRamp           // parameter from value to endValue over [position, endPosition)
    };
    EKind kind = kParameter;
    int64_t position = 0;
    int64_t endPosition = 0; // kRamp
    AudioUnitParameterID parameter = 0;
    AudioUnitParameterValue value = 0.0f;
    AudioUnitParameterValue endValue = 0.0f; // kRamp
    int channel = 1;
    int controller = 0;
    int controllerValue = 0;
};

class CRenderer
{
public:
    // Files shorter than this many seconds show no progress.
    static constexpr double kProgressMinimumSeconds = 10.0;

    // ---- Construction. Main thread. The unit, the source and the sink (null: the output
    // is discarded) must outlive the renderer. A mono source feeds every input channel of
    // the unit when inputChannels is larger.
    CRenderer(CHostedUnit& unit, IAudioSource& source, IAudioSink* sink, int inputChannels, int outputChannels,
              int blockSize);
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // ---- Set-up. Main thread, before the unit is initialised.
    // Sizes every buffer for the block size, prepares the source and the sink and connects
    // the unit's input bus 0 to the source.
    bool Prepare(std::string& error);

    // ---- Rendering. Main thread (the host renders offline on its main thread).
    // Renders every frame of the source, then tailFrames of silence (the unit's ring-out),
    // and finishes the sink.
    // events are applied in the order of their positions (equal positions in the order
    // given); a position equal to the rendered length applies after the last block, a
    // larger one is refused before anything is rendered. A ramp is scheduled with every
    // render call inside it (blocks are cut at its start and end); one of no length sets
    // its end value at its position. progress (when not null)
    // receives a progress line on long renders.
    bool Run(const std::vector<SRenderEvent>& events, int64_t tailFrames, std::ostream* progress, std::string& error);
    // Frames rendered by the last Run.
    int64_t GetRenderedFrames() const { return m_position; }

private:
    static OSStatus InputCallback(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                                  UInt32 bus, UInt32 frames, AudioBufferList* ioData);
    bool Apply(const SRenderEvent& event, std::string& error);
    // Schedules the ramps that cover the block [m_position, m_position + frames).
    bool ScheduleRamps(int64_t frames, std::string& error);

    struct FreeDeleter
    {
        void operator()(void* memory) const;
    };

    CHostedUnit& m_unit;
    IAudioSource& m_source;
    IAudioSink* m_sink;
    const int m_inputChannels;
    const int m_outputChannels;
    const int m_blockSize;

    std::vector<std::vector<float>> m_input;
    std::vector<float*> m_inputPointers;
    std::vector<std::vector<float>> m_output;
    std::vector<const float*> m_outputPointers;
    std::unique_ptr<AudioBufferList, FreeDeleter> m_outputList;
    std::vector<SRenderEvent> m_ramps; // started, not yet ended
    UInt32 m_sliceFrames = 0;
    int64_t m_position = 0;
};

} // namespace AUHost
