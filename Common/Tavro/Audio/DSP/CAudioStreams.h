#pragma once

#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A stream vector over an array of records that it does not own (the host adapter's input or
// output records). Cheap to build on the stack for every block: no allocation.
class CAudioStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    // `count` records of `records`; count 0 when `records` is null.
    CAudioStreams(int32_t count, CAudioStream* records)
        : m_records(records),
          m_count(records != nullptr && count > 0 ? count : 0)
    {
    }

    int32_t GetCount() const override { return m_count; }

    ~CAudioStreams() override = default;

    // Record `index`; 0 <= index < GetCount(), not checked.
    const IAudioStream& GetAt(int32_t index) const override { return m_records[index]; }
    IAudioStream& GetAt(int32_t index) override { return m_records[index]; }

private:
    CAudioStream* m_records;
    int32_t m_count;
};

} // namespace Tavro::Audio::DSP
