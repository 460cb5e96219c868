// A source read at another sample rate: the frames of an inner source converted to the
// processing rate of the unit (CSampleRateConverter). Its length is the inner length times
// the rate ratio, rounded.
#pragma once

#include "Tools/AUHost/CSampleRateConverter.h"
#include "Tools/AUHost/IAudioSource.h"

#include <vector>

namespace AUHost {

class CResampledSource : public IAudioSource
{
public:
    // ---- Construction. Main thread. inner must outlive this source.
    CResampledSource(IAudioSource& inner, double sampleRate);

    // ---- IAudioSource
    int GetChannelCount() const override { return m_inner.GetChannelCount(); }
    double GetSampleRate() const override { return m_sampleRate; }
    int64_t GetFrameCount() const override { return m_frames; }
    int GetMaximumFrames() const override { return m_maxFrames; }
    bool Prepare(int maxFrames, std::string& error) override;
    // May allocate while the converter's output grows.
    bool Read(float* const* channels, int frames, std::string& error) override;

private:
    static constexpr int kChunkFrames = 8192;

    IAudioSource& m_inner;
    const double m_sampleRate;
    const int64_t m_frames;
    int m_maxFrames = 0;
    int64_t m_innerRead = 0;
    bool m_flushed = false;
    CSampleRateConverter m_converter;
    std::vector<std::vector<float>> m_chunk;
    std::vector<float*> m_chunkPointers;
    std::vector<float> m_interleaved;
    std::vector<float> m_converted; // interleaved frames not delivered yet, from m_offset
    size_t m_offset = 0;
};

} // namespace AUHost
