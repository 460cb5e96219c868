#include "Tools/AUHost/CMemoryAudio.h"

#include <algorithm>

namespace AUHost
{

CMemoryAudio::CMemoryAudio(std::vector<std::vector<float>> channels, double sampleRate)
    : m_channels(std::move(channels)), m_sampleRate(sampleRate)
{
}

CMemoryAudio::CMemoryAudio(int channels, double sampleRate)
    : m_channels(static_cast<size_t>(std::max(channels, 0))), m_sampleRate(sampleRate)
{
}

int64_t CMemoryAudio::GetFrameCount() const
{
    return m_channels.empty() ? 0 : static_cast<int64_t>(m_channels[0].size());
}

bool CMemoryAudio::Prepare(int maxFrames, std::string& error)
{
    if (maxFrames < 1)
    {
        error = "audio in memory needs a positive block size";
        return false;
    }
    m_maxFrames = maxFrames;
    m_position = 0;
    return true;
}

bool CMemoryAudio::Read(float* const* channels, int frames, std::string& error)
{
    if (frames < 0 || frames > m_maxFrames)
    {
        error = "read of " + std::to_string(frames) + " frames from memory";
        return false;
    }
    for (size_t c = 0; c < m_channels.size(); ++c)
    {
        const std::vector<float>& channel = m_channels[c];
        const size_t available = channel.size() > m_position ? channel.size() - m_position : 0;
        const size_t got = std::min(available, static_cast<size_t>(frames));
        std::copy_n(channel.begin() + static_cast<long>(m_position), got, channels[c]);
        std::fill(channels[c] + got, channels[c] + frames, 0.0f);
    }
    m_position += static_cast<size_t>(frames);
    return true;
}

bool CMemoryAudio::Write(const float* const* channels, int frames, std::string& /*error*/)
{
    for (size_t c = 0; c < m_channels.size(); ++c)
        m_channels[c].insert(m_channels[c].end(), channels[c], channels[c] + frames);
    return true;
}

} // namespace AUHost
