#include "Tavro/Audio/DSP/CFilterBypassManagerBase.h"

#include "Tavro/Audio/DSP/AudioStreamsHelpers.h"
#include "Tavro/Audio/DSP/CEmptyStreams.h"
#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"

namespace Tavro::Audio::DSP {

namespace {

// 1 / 0.001f: the fade step is meant as 1 / (time * 0.001f * rate) with the single-precision
// millisecond factor, whose reciprocal is not exactly 1000.
constexpr double kPerMillisecond = 999.999952502551;

} // namespace

CFilterBypassManagerBase::CFilterBypassManagerBase(CScratchStreams& scratchStreams) : m_scratchStreams(scratchStreams)
{
}

// ---- set-up -------------------------------------------------------------------------------

void CFilterBypassManagerBase::SetSampleRate(double sampleRate)
{
    // Main thread, serialised with rendering.
    m_sampleRate = sampleRate;
    m_fading = false;
    m_gain = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(float milliseconds)
{
    // Main thread, serialised with rendering.
    if (m_sampleRate > 0.0 && milliseconds > 0.0f)
        m_step = static_cast<float>(kPerMillisecond / (static_cast<double>(milliseconds) * m_sampleRate));
    else
        m_step = 0.0f;
    if (!m_active)
        m_step = -m_step;
}

void CFilterBypassManagerBase::Reserve(const IFilter& filter, int32_t sampleCount)
{
    // Main thread; allocates. The counts stay where the reservation put them: the next block
    // sets its own.
    PrepareScratchStreams(filter, sampleCount);
}

// ---- real-time processing -------------------------------------------------------------------

void CFilterBypassManagerBase::SetBypass(bool bypassed)
{
    // Audio thread: no lock, no allocation, no throw.
    if (m_active == !bypassed)
        return;
    m_active = !bypassed;
    m_step = -m_step;
    m_fading = m_step != 0.0f;
    // Without a fade the switch is immediate, and the gain must say so: a fade started later
    // from here begins at the end the signal is really at, not where an earlier fade left it.
    if (!m_fading)
        m_gain = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::Process(IFilter& filter, const Containers::TIConstVector<IAudioStream>& inputs,
                                       Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                                       const IParamsVariations* variations)
{
    // Audio thread: no lock, no throw; allocates only when the scratch must grow.
    if (m_fading)
    {
        PrepareScratchStreams(filter, sampleCount);
        filter.ResetTail();
        filter.Process(inputs, m_scratchStreams, sampleCount, variations);
        const bool fading = CrossfadeStreams(inputs, m_scratchStreams, outputs, sampleCount, m_gain, m_step);
        // An empty block leaves the gain where it was; taken as the fade's result it would
        // end a fade that has just begun (gain still 0 or 1) without any ramp at all.
        if (sampleCount > 0)
            m_fading = fading;
    }
    else if (m_active)
    {
        filter.ResetTail();
        filter.Process(inputs, outputs, sampleCount, variations);
    }
    else
    {
        // The filter never hears the input while bypassed, but its state keeps moving, so
        // leaving bypass fades in from where it would be now.
        PrepareScratchStreams(filter, sampleCount);
        filter.ProcessTail(m_scratchStreams, sampleCount, variations);
        CopyStreams(inputs, outputs, sampleCount);
    }
}

bool CFilterBypassManagerBase::ProcessSilentInput(IFilter& filter, Containers::TIVector<IAudioStream>& outputs,
                                                  int32_t sampleCount, const IParamsVariations* variations)
{
    // Audio thread: no lock, no throw; allocates only when the scratch must grow.
    const CEmptyStreams silence(filter.GetProcessInfo().GetOutputInfos().GetCount(), sampleCount);
    if (m_fading)
    {
        PrepareScratchStreams(filter, sampleCount);
        const bool result = filter.ProcessTail(m_scratchStreams, sampleCount, variations);
        const bool fading = CrossfadeStreams(silence, m_scratchStreams, outputs, sampleCount, m_gain, m_step);
        if (sampleCount > 0)
            m_fading = fading;
        return result;
    }
    if (m_active)
        return filter.ProcessTail(outputs, sampleCount, variations);

    CopyStreams(silence, outputs, sampleCount);
    PrepareScratchStreams(filter, sampleCount);
    return filter.ProcessTail(m_scratchStreams, sampleCount, variations);
}

// ---- private --------------------------------------------------------------------------------

void CFilterBypassManagerBase::PrepareScratchStreams(const IFilter& filter, int32_t sampleCount)
{
    // Audio thread (or main thread from Reserve): allocates only beyond the capacities.
    const int32_t channels = filter.GetProcessInfo().GetOutputInfos().GetCount();
    const int32_t samples = sampleCount > 0 ? sampleCount : 0;
    m_scratchStreams.GetVector().SetCount(channels);
    for (int32_t c = 0; c < channels; ++c)
        m_scratchStreams.GetVector().GetAt(c).GetVector().SetCount(samples);
}

} // namespace Tavro::Audio::DSP
