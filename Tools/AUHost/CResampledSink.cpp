/*
 * Converts rendered audio back to the inner sink's rate. Write interleaves each planar block and
 * feeds it to CSampleRateConverter, and Deliver passes whole converted frames on to the inner sink
 * in planar blocks of at most 8192. Finish flushes the converter and trims or pads so the inner
 * sink gets exactly round(rendered × innerRate / renderRate) frames. Prepare must come first; it
 * sizes the buffers and resets the counters.
 */
#include "Tools/AUHost/CResampledSink.h"

#include <algorithm>
#include <cmath>

namespace AUHost {

CResampledSink::CResampledSink(IAudioSink& inner, int channels, double renderRate, double innerRate)
    : m_inner(inner),
      m_channels(channels),
      m_renderRate(renderRate),
      m_innerRate(innerRate)
{
}

bool CResampledSink::Prepare(int maxFrames, std::string& error)
{
    // The inner sink is prepared for 8192-frame blocks whatever maxFrames is, because converted
    // blocks do not match rendered block sizes.
    m_innerMaxFrames = 8192;
    if (maxFrames < 1 || !m_inner.Prepare(m_innerMaxFrames, error) ||
        !m_converter.Setup(m_channels, m_renderRate, m_innerRate, error))
        return false;
    const size_t channels = static_cast<size_t>(m_channels);
    // Sized for one block of maxFrames, so Write expects no more frames than that.
    m_interleaved.assign(static_cast<size_t>(maxFrames) * channels, 0.0f);
    m_planar.assign(channels, std::vector<float>(static_cast<size_t>(m_innerMaxFrames)));
    m_planarPointers.clear();
    for (const std::vector<float>& channel : m_planar)
        m_planarPointers.push_back(channel.data());
    m_converted.clear();
    m_rendered = 0;
    m_delivered = 0;
    return true;
}

bool CResampledSink::Write(const float* const* channels, int frames, std::string& error)
{
    const size_t count = static_cast<size_t>(m_channels);
    for (size_t c = 0; c < count; ++c)
    {
        for (int i = 0; i < frames; ++i)
            m_interleaved[static_cast<size_t>(i) * count + c] = channels[c][i];
    }
    m_rendered += frames;
    return m_converter.Process(m_interleaved.data(), static_cast<size_t>(frames), m_converted, error) &&
           Deliver(INT64_MAX, error);
}

bool CResampledSink::Finish(std::string& error)
{
    const int64_t total =
        static_cast<int64_t>(std::llround(static_cast<double>(m_rendered) * m_innerRate / m_renderRate));
    if (!m_converter.Process(nullptr, 0, m_converted, error))
        return false;
    // The converter may give a frame more or less than the exact length: trim or pad.
    const size_t wanted =
        static_cast<size_t>(std::max<int64_t>(total - m_delivered, 0)) * static_cast<size_t>(m_channels);
    // m_converted now holds the undelivered flush output; resize trims it or pads it with zeros to
    // exactly the frames still owed, and to none if more were already delivered.
    m_converted.resize(wanted, 0.0f);
    return Deliver(total, error) && m_inner.Finish(error);
}

bool CResampledSink::Deliver(int64_t limit, std::string& error)
{
    const size_t count = static_cast<size_t>(m_channels);
    size_t offset = 0;
    for (;;)
    {
        const int64_t whole = static_cast<int64_t>((m_converted.size() - offset) / count);
        // Each pass takes the fewest of the whole frames left, the inner block size and what the
        // limit still allows.
        const int frames = static_cast<int>(std::min<int64_t>({whole, m_innerMaxFrames, limit - m_delivered}));
        if (frames <= 0)
            break;
        for (size_t c = 0; c < count; ++c)
        {
            for (int i = 0; i < frames; ++i)
                m_planar[c][static_cast<size_t>(i)] = m_converted[offset + static_cast<size_t>(i) * count + c];
        }
        if (!m_inner.Write(m_planarPointers.data(), frames, error))
            return false;
        offset += static_cast<size_t>(frames) * count;
        m_delivered += frames;
    }
    // One erase after the loop instead of one per block; only frames not yet delivered stay.
    m_converted.erase(m_converted.begin(), m_converted.begin() + static_cast<long>(offset));
    return true;
}

} // namespace AUHost
