#pragma once

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Helpers shared by the flanger tests: parameter rows in host units, variations built from
// rows, and one-stream processing over plain buffers.
namespace FlangerTest {

using CParams = std::array<float, PluginsFilters::CFlanger::kParamCount>;

// Gain, Dry, Feedfwd, Feedback, Delay, Depth, Rate, Shape, Phase.
constexpr CParams kDefaults = {0.0f, 100.0f, 0.0f, 0.0f, 5.0f, 70.0f, 0.4f, 0.0f, 0.0f};

inline Tavro::Audio::DSP::CParamsValues ToValues(const CParams& params)
{
    return Tavro::Audio::DSP::CParamsValues(static_cast<int32_t>(params.size()), params.data());
}

// Initialize (with reset) at the sample rate with a "max delay" in ms, then SetParams.
inline void Start(PluginsFilters::CFlanger& flanger, double sampleRate, const CParams& params, float maxDelay = 20.0f)
{
    const Tavro::Audio::DSP::CParamsValues settings(1, &maxDelay);
    flanger.Initialize(&settings, true, sampleRate);
    flanger.SetParams(ToValues(params));
}

// Variations of as many orders as rows given, each row nine values.
class CVariations
{
public:
    explicit CVariations(const std::vector<CParams>& orders)
        : m_variations(static_cast<int32_t>(orders.size()), PluginsFilters::CFlanger::kParamCount)
    {
        for (size_t k = 0; k < orders.size(); ++k)
        {
            for (int32_t i = 0; i < PluginsFilters::CFlanger::kParamCount; ++i)
                m_variations.GetVector().GetAt(static_cast<int32_t>(k)).SetValue(i, orders[k][i]);
        }
    }
    const Tavro::Audio::DSP::IParamsVariations* Get() const { return &m_variations; }

private:
    Tavro::Audio::DSP::CDynamicParamsVariations m_variations;
};

// Processes n samples from `input` into `output` (which may be the same buffer), each with
// its stride.
inline void Process(Tavro::Audio::DSP::IFilter& filter, float* input, float* output, int32_t n,
                    const Tavro::Audio::DSP::IParamsVariations* variations = nullptr, int32_t inputStride = 1,
                    int32_t outputStride = 1)
{
    Tavro::Audio::DSP::CAudioStream in(input, 0, n * inputStride, inputStride);
    Tavro::Audio::DSP::CAudioStream out(output, 0, n * outputStride, outputStride);
    Tavro::Audio::DSP::CAudioStreams inputs(1, &in);
    Tavro::Audio::DSP::CAudioStreams outputs(1, &out);
    filter.Process(inputs, outputs, n, variations);
}

// Processes a whole signal in blocks of `block` samples without variations.
inline std::vector<float> ProcessSignal(Tavro::Audio::DSP::IFilter& filter, std::vector<float> input,
                                        int32_t block = 256)
{
    std::vector<float> output(input.size(), 0.0f);
    for (size_t pos = 0; pos < input.size(); pos += static_cast<size_t>(block))
    {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), input.size() - pos));
        Process(filter, input.data() + pos, output.data() + pos, n);
    }
    return output;
}

inline std::vector<float> Impulse(size_t length, float height = 1.0f, size_t at = 0)
{
    std::vector<float> signal(length, 0.0f);
    signal[at] = height;
    return signal;
}

} // namespace FlangerTest
