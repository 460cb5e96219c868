#pragma once

#include "Tavro/Audio/DSP/IAudioStream.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// Silence of a given length at the cost of one float: the stride is 0, so every sample reads
// the same zero. It cannot be written (the writable GetData is null).
class CEmptyStream : public IAudioStream
{
public:
    explicit CEmptyStream(int32_t sampleCount = 0) : m_sampleCount(sampleCount) {}

    const float* GetData() const override { return &m_zero; }
    float* GetData() override { return nullptr; }
    int32_t GetSampleCount() const override { return m_sampleCount; }
    int32_t GetStride() const override { return 0; }

    ~CEmptyStream() override = default;

    void SetSampleCount(int32_t sampleCount) { m_sampleCount = sampleCount; }

private:
    float m_zero = 0.0f;
    int32_t m_sampleCount;
};

} // namespace Tavro::Audio::DSP
