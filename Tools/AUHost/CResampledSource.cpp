/*
 * Presents an inner source at another sample rate. Read pulls the inner source in chunks of 8192
 * frames, interleaves them, converts them into m_converted and hands out planar frames from
 * m_offset. When the inner source is used up, the converter is flushed once; after that Read gives
 * what remains and then silence. The length is fixed in the constructor, and Prepare must come
 * before Read.
 */
#include "Tools/AUHost/CResampledSource.h"

#include <algorithm>
#include <cmath>

namespace AUHost {

CResampledSource::CResampledSource(IAudioSource& inner, double sampleRate)
    : m_inner(inner),
      m_sampleRate(sampleRate),
      m_frames(static_cast<int64_t>(
          std::llround(static_cast<double>(inner.GetFrameCount()) * sampleRate / inner.GetSampleRate())))
{
}

bool CResampledSource::Prepare(int maxFrames, std::string& error)
{
    const int channels = m_inner.GetChannelCount();
    // The inner source is prepared for kChunkFrames reads, whatever maxFrames the caller asks for.
    if (maxFrames < 1 || !m_inner.Prepare(kChunkFrames, error) ||
        !m_converter.Setup(channels, m_inner.GetSampleRate(), m_sampleRate, error))
        return false;
    m_maxFrames = maxFrames;
    m_chunk.assign(static_cast<size_t>(channels), std::vector<float>(kChunkFrames));
    m_chunkPointers.clear();
    for (std::vector<float>& channel : m_chunk)
        m_chunkPointers.push_back(channel.data());
    m_interleaved.assign(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(channels), 0.0f);
    m_converted.clear();
    m_offset = 0;
    m_innerRead = 0;
    m_flushed = false;
    return true;
}

bool CResampledSource::Read(float* const* channels, int frames, std::string& error)
{
    const size_t count = static_cast<size_t>(m_inner.GetChannelCount());
    // Converts more until enough frames are buffered or the converter has been flushed.
    while ((m_converted.size() - m_offset) / count < static_cast<size_t>(frames) && !m_flushed)
    {
        // Drop what was delivered before the buffer grows again.
        m_converted.erase(m_converted.begin(), m_converted.begin() + static_cast<long>(m_offset));
        m_offset = 0;
        // What is left is counted against the inner source's declared frame count.
        const int64_t left = m_inner.GetFrameCount() - m_innerRead;
        if (left <= 0)
        {
            // The flush drains the converter's delay, and it happens once only, since m_flushed
            // ends the loop for good.
            if (!m_converter.Process(nullptr, 0, m_converted, error))
                return false;
            m_flushed = true;
            break;
        }
        const int chunk = static_cast<int>(std::min<int64_t>(kChunkFrames, left));
        if (!m_inner.Read(m_chunkPointers.data(), chunk, error))
            return false;
        m_innerRead += chunk;
        for (size_t c = 0; c < count; ++c)
        {
            for (int i = 0; i < chunk; ++i)
                m_interleaved[static_cast<size_t>(i) * count + c] = m_chunk[c][static_cast<size_t>(i)];
        }
        if (!m_converter.Process(m_interleaved.data(), static_cast<size_t>(chunk), m_converted, error))
            return false;
    }
    const size_t available = (m_converted.size() - m_offset) / count;
    // Fewer than frames only after the flush; the rest of each channel is filled with zeros.
    const size_t got = std::min(available, static_cast<size_t>(frames));
    for (size_t c = 0; c < count; ++c)
    {
        for (size_t i = 0; i < got; ++i)
            channels[c][i] = m_converted[m_offset + i * count + c];
        std::fill(channels[c] + got, channels[c] + frames, 0.0f);
    }
    // Delivered frames are erased the next time the loop converts more.
    m_offset += got * count;
    return true;
}

} // namespace AUHost
