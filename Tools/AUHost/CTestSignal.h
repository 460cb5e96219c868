// The input the host renders when no file is given: a few seconds of an A minor chord
// (220, 261.63 and 329.63 Hz, 0.2 each) with white noise (0.05 peak), faded in and out
// over 10 ms, the same on every channel except the noise, which differs per channel. The
// signal is deterministic: the same settings give the same samples on every run.
#pragma once

#include "Tools/AUHost/IAudioSource.h"

#include <cstdint>
#include <vector>

namespace AUHost {

class CTestSignal : public IAudioSource
{
public:
    static constexpr double kDefaultSeconds = 3.0;

    // ---- Construction
    CTestSignal(int channels, double sampleRate, double seconds = kDefaultSeconds);

    // ---- IAudioSource
    int GetChannelCount() const override { return m_channels; }
    double GetSampleRate() const override { return m_sampleRate; }
    int64_t GetFrameCount() const override { return m_frames; }
    int GetMaximumFrames() const override { return m_maxFrames; }
    bool Prepare(int maxFrames, std::string& error) override;
    bool Read(float* const* channels, int frames, std::string& error) override;

    // The sample of a channel at a frame (what Read delivers there).
    float SampleAt(int channel, int64_t frame) const;

private:
    int m_channels;
    double m_sampleRate;
    int64_t m_frames;
    int m_maxFrames = 0;
    int64_t m_position = 0;
};

} // namespace AUHost
