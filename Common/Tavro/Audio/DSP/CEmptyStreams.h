#pragma once

#include "Tavro/Audio/DSP/CEmptyStream.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// Any number of silent channels sharing one embedded CEmptyStream, so silent inputs cost one
// float whatever the channel count; built on the stack for a tail or a silent block. The
// writable GetAt returns the same read-only silence (its writable GetData is null).
class CEmptyStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    // A negative channel count counts as 0.
    CEmptyStreams(int32_t channelCount, int32_t sampleCount)
        : m_count(channelCount > 0 ? channelCount : 0),
          m_stream(sampleCount)
    {
    }

    int32_t GetCount() const override { return m_count; }

    ~CEmptyStreams() override = default;

    // The shared silent stream, whatever the index.
    const IAudioStream& GetAt(int32_t) const override { return m_stream; }
    IAudioStream& GetAt(int32_t) override { return m_stream; }

private:
    int32_t m_count;
    CEmptyStream m_stream;
};

} // namespace Tavro::Audio::DSP
