/*
 * Copying for the owned-sample stream: the copy constructor starts empty and delegates to
 * assignment, which resizes and then copies every sample.
 */
#include "Tavro/Audio/DSP/CDynamicAudioStream.h"

namespace Tavro::Audio::DSP {

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other)
    : IAudioStream(),
      m_samples(Core::CStepGrowthStrategy(1))
{
    *this = other;
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    // Self-assignment does nothing, so a stream never resizes against itself.
    if (this != &other)
    {
        m_samples.SetCount(other.m_samples.GetCount());
        Core::TMemoryCopier<float>::Copy(m_samples.GetData(), other.m_samples.GetData(), other.m_samples.GetCount());
    }
    return *this;
}

} // namespace Tavro::Audio::DSP
