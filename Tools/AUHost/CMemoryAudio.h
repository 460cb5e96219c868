// Audio held in memory as a source and as a sink of the render loop, for checks that feed
// a unit chosen samples and compare what comes out (CValidator), and for renders timed
// without making or reading their input (CBenchmark).
#pragma once

#include "Tools/AUHost/IAudioSink.h"
#include "Tools/AUHost/IAudioSource.h"

#include <vector>

namespace AUHost {

class CMemoryAudio : public IAudioSource, public IAudioSink
{
public:
    // ---- Construction. Main thread. channels[c][frame]; all channels as long as the first.
    CMemoryAudio(std::vector<std::vector<float>> channels, double sampleRate);
    // An empty sink of channels.
    CMemoryAudio(int channels, double sampleRate);

    const std::vector<std::vector<float>>& GetChannels() const { return m_channels; }
    // As a source: frames long, the channels repeated from their start as often as that
    // takes (a long signal from a short one). 0: the channels once, as stored.
    void SetRepeatedLength(int64_t frames) { m_repeatedLength = frames; }

    // ---- IAudioSource: reads from the start after Prepare.
    int GetChannelCount() const override { return static_cast<int>(m_channels.size()); }
    double GetSampleRate() const override { return m_sampleRate; }
    int64_t GetFrameCount() const override;
    int GetMaximumFrames() const override { return m_maxFrames; }
    bool Prepare(int maxFrames, std::string& error) override;
    bool Read(float* const* channels, int frames, std::string& error) override;

    // ---- IAudioSink: appends. May allocate.
    bool Write(const float* const* channels, int frames, std::string& error) override;

private:
    std::vector<std::vector<float>> m_channels;
    double m_sampleRate;
    int m_maxFrames = 0;
    size_t m_position = 0;
    int64_t m_repeatedLength = 0;
};

} // namespace AUHost
