#pragma once

#include "Tavro/Audio/DSP/IAudioStream.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A stream that owns its samples (stride 1): the bypass manager's scratch output. The owner
// sets the sample count before each use with GetVector().SetCount(n), which allocates only
// when n passes the capacity and never shrinks; new samples are undefined until written.
class CDynamicAudioStream : public IAudioStream
{
public:
    using CVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

    // Empty (no samples, null data).
    CDynamicAudioStream() : m_samples(Core::CStepGrowthStrategy(1)) {}
    CDynamicAudioStream(const CDynamicAudioStream& other);
    // Resizes to the other's count (allocating only beyond the capacity), copies its samples.
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);

    // ---- stream

    const float* GetData() const override { return m_samples.GetData(); }
    float* GetData() override { return m_samples.GetData(); }
    int32_t GetSampleCount() const override { return m_samples.GetCount(); }
    int32_t GetStride() const override { return 1; }

    ~CDynamicAudioStream() override = default;

    // ---- storage

    CVector& GetVector() { return m_samples; }
    const CVector& GetVector() const { return m_samples; }

private:
    CVector m_samples;
};

} // namespace Tavro::Audio::DSP
