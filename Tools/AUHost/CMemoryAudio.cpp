/*
 * Holds each channel as a vector of floats and serves reads from one shared position while writes
 * are appended to every channel. Prepare records the block size and rewinds; Read then copies from
 * the position, wrapping to each channel's start when a repeated length is set and padding with
 * zeros once a channel runs out.
 */
#include "Tools/AUHost/CMemoryAudio.h"

#include <algorithm>

namespace AUHost {

CMemoryAudio::CMemoryAudio(std::vector<std::vector<float>> channels, double sampleRate)
    : m_channels(std::move(channels)),
      m_sampleRate(sampleRate)
{
}

CMemoryAudio::CMemoryAudio(int channels, double sampleRate)
    : m_channels(static_cast<size_t>(std::max(channels, 0))),
      m_sampleRate(sampleRate)
{
}

int64_t CMemoryAudio::GetFrameCount() const
{
    // A set repeated length is the source's length, whatever the stored channels hold.
    if (m_repeatedLength > 0)
        return m_repeatedLength;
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
        size_t position = m_position;
        size_t done = 0;
        // Example with repetition: a three-frame channel read for four frames at position 2 copies
        // frame 2, wraps to 0, then copies frames 0 to 2.
        while (done < static_cast<size_t>(frames))
        {
            if (m_repeatedLength > 0 && !channel.empty())
                position %= channel.size();
            const size_t available = channel.size() > position ? channel.size() - position : 0;
            const size_t got = std::min(available, static_cast<size_t>(frames) - done);
            // Nothing left to copy (an empty channel, or its end without repetition): the rest of
            // the block is zeroed below.
            if (got == 0)
                break;
            std::copy_n(channel.begin() + static_cast<long>(position), got, channels[c] + done);
            position += got;
            done += got;
        }
        std::fill(channels[c] + done, channels[c] + frames, 0.0f);
    }
    // The position advances by the frames asked for, zeros included, and is shared by all
    // channels.
    m_position += static_cast<size_t>(frames);
    return true;
}

// Writes are not limited to the prepared block size, and the error is never set.
bool CMemoryAudio::Write(const float* const* channels, int frames, std::string& /*error*/)
{
    for (size_t c = 0; c < m_channels.size(); ++c)
        m_channels[c].insert(m_channels[c].end(), channels[c], channels[c] + frames);
    return true;
}

} // namespace AUHost
