#pragma once

#include "Tavro/Audio/DSP/IAudioStream.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// One stream seen as a one-channel vector (or an empty vector when there is no stream); the
// stereo build hands each channel of a block to its own mono filter this way. Does not own
// the stream. No allocation.
class CAudioStreamToStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    explicit CAudioStreamToStreams(IAudioStream* stream) : m_stream(stream), m_count(stream != nullptr ? 1 : 0) {}

    // 1, or 0 without a stream.
    int32_t GetCount() const override { return m_count; }

    ~CAudioStreamToStreams() override = default;

    // The stream, whatever the index; only valid when GetCount() is 1.
    const IAudioStream& GetAt(int32_t) const override { return *m_stream; }
    IAudioStream& GetAt(int32_t) override { return *m_stream; }

private:
    IAudioStream* m_stream;
    int32_t m_count;
};

} // namespace Tavro::Audio::DSP
