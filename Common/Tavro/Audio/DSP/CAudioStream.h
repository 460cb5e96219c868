#pragma once

#include "Tavro/Audio/DSP/IAudioStream.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A stream record over a buffer it does not own; its owner (the host adapter) rewrites the
// fields for every block, between processing calls. The channel of an interleaved buffer is
// {buffer, channel index, frames * channels, channel count}; a channel that the host does not
// deliver is {one float, 0, frames, 0}, which reads that float for every sample, or lands
// every write in it.
class CAudioStream : public IAudioStream
{
public:
    // count: the number of floats the stream spans (see GetSampleCount); stride: the distance
    // between samples.
    explicit CAudioStream(float* data = nullptr, int32_t offset = 0, int32_t count = 0, int32_t stride = 1)
        : m_data(data),
          m_offset(offset),
          m_count(count),
          m_stride(stride)
    {
    }

    // Replaces every field.
    void Set(float* data, int32_t offset, int32_t count, int32_t stride)
    {
        m_data = data;
        m_offset = offset;
        m_count = count;
        m_stride = stride;
    }

    // ---- stream

    // data + offset; null when there is no buffer. Audio thread: no lock, no allocation.
    const float* GetData() const override { return m_data != nullptr ? m_data + m_offset : nullptr; }
    float* GetData() override { return m_data != nullptr ? m_data + m_offset : nullptr; }

    // count / stride (integer division) when the stride is not 0, else count: 1024 floats at
    // stride 2 are 512 samples, at stride 0 they are 1024.
    int32_t GetSampleCount() const override { return m_stride != 0 ? m_count / m_stride : m_count; }
    int32_t GetStride() const override { return m_stride; }

    ~CAudioStream() override = default;

    // ---- fields

    int32_t GetOffset() const { return m_offset; }
    int32_t GetCount() const { return m_count; }

private:
    float* m_data;
    int32_t m_offset;
    int32_t m_count;
    int32_t m_stride;
};

} // namespace Tavro::Audio::DSP
