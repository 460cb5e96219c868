#pragma once

#include <cstdint>

namespace Tavro::Audio::DSP {

// One channel of a block: a view of float samples with a first sample, a sample count and a
// stride, the distance in floats between consecutive samples (sample i lies at
// GetData() + i * GetStride()). A stride of 0 makes every sample the same float: a silent
// input reads one zero, and a discarded output writes into one scratch float.
// A block's channels are a Containers::TIVector<IAudioStream> (read-only:
// Containers::TIConstVector<IAudioStream>), channel i at GetAt(i), not range-checked.
//
// Streams are used during one processing call; nothing here locks or allocates.
class IAudioStream
{
public:
    // The first sample, for reading.
    virtual const float* GetData() const = 0;
    // The first sample, for writing; null when the stream cannot be written.
    virtual float* GetData() = 0;
    // Number of samples, >= 0 for a valid stream.
    virtual int32_t GetSampleCount() const = 0;
    // Distance in floats between consecutive samples.
    virtual int32_t GetStride() const = 0;

    virtual ~IAudioStream() = default;
};

} // namespace Tavro::Audio::DSP
