// A sink at another sample rate: the rendered frames converted back to the rate of the
// inner sink (CSampleRateConverter), so that a file keeps its rate and length whatever
// rate the unit processed at. Finish writes exactly the rendered length times the rate
// ratio, rounded.
#pragma once

#include "Tools/AUHost/CSampleRateConverter.h"
#include "Tools/AUHost/IAudioSink.h"

#include <cstdint>
#include <vector>

namespace AUHost {

class CResampledSink : public IAudioSink
{
public:
    // ---- Construction. Main thread. inner must outlive this sink.
    CResampledSink(IAudioSink& inner, int channels, double renderRate, double innerRate);

    // ---- IAudioSink. Write and Finish may allocate while the converter's output grows.
    bool Prepare(int maxFrames, std::string& error) override;
    bool Write(const float* const* channels, int frames, std::string& error) override;
    bool Finish(std::string& error) override;

private:
    // Writes whole frames of m_converted to the inner sink, at most limit in all.
    bool Deliver(int64_t limit, std::string& error);

    IAudioSink& m_inner;
    const int m_channels;
    const double m_renderRate;
    const double m_innerRate;
    int m_innerMaxFrames = 0;
    int64_t m_rendered = 0;
    int64_t m_delivered = 0;
    CSampleRateConverter m_converter;
    std::vector<float> m_interleaved;
    std::vector<float> m_converted;
    std::vector<std::vector<float>> m_planar;
    std::vector<const float*> m_planarPointers;
};

} // namespace AUHost
