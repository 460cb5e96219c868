/*
 * Allocates, grows, zeroes and skips a power-of-two ring of floats whose per-sample reads and
 * writes callers do through the public fields. Every size passes through RoundUpSize, which keeps
 * sizes at 0 or a power of two up to kMaxSize, so the mask is always the size minus one.
 * Construction and Resize allocate; Clear and Skip only write zeros and move the write position.
 */
#include "Tavro/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <cstring>

namespace Tavro::Audio::DSP::Algorithm {

CCircularAudioBuffer::CCircularAudioBuffer(uint32_t size)
{
    if (size == 0)
        return;
    // Widening to int64 lets a uint32 above INT32_MAX reach the kMaxSize check instead of turning
    // negative.
    const int32_t rounded = RoundUpSize(static_cast<int64_t>(size));
    if (rounded == 0)
        return;
    m_data = new float[rounded];
    m_size = rounded;
    m_mask = rounded - 1;
    Clear();
}

CCircularAudioBuffer::CCircularAudioBuffer(const CCircularAudioBuffer& other)
    : m_size(other.m_size),
      m_mask(other.m_mask),
      m_writePosition(other.m_writePosition)
{
    // A source without an array leaves this copy's m_data null; by the invariant, its copied size
    // is then 0 as well.
    if (other.m_data != nullptr && other.m_size > 0)
    {
        m_data = new float[other.m_size];
        std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_size) * sizeof(float));
    }
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
    delete[] m_data;
}

int32_t CCircularAudioBuffer::RoundUpSize(int64_t n)
{
    if (n > kMaxSize)
        return 0;
    if (n < 2)
        return 2;
    if ((n & (n - 1)) == 0)
        return static_cast<int32_t>(n);
    // m halvings bring n down to 1; the ring gets 2^(m + 1) samples.
    int32_t m = 0;
    // For n = 1765 there are ten halvings (1765, 882, 441 ... 6, 3, 1), so m = 10 and the ring
    // gets 2^11 = 2048 samples.
    for (int64_t rest = n; rest > 1; rest /= 2)
        ++m;
    return int32_t(1) << (m + 1);
}

void CCircularAudioBuffer::Resize(int32_t n)
{
    if (m_size >= n)
        return;
    const int32_t rounded = RoundUpSize(n);
    if (rounded == 0)
        return;
    delete[] m_data;
    m_data = new float[rounded];
    m_size = rounded;
    m_mask = rounded - 1;
}

void CCircularAudioBuffer::Clear()
{
    if (m_data != nullptr)
        std::memset(m_data, 0, static_cast<size_t>(m_size) * sizeof(float));
}

void CCircularAudioBuffer::Skip(int32_t n)
{
    if (m_data == nullptr || n <= 0)
        return;
    if (n > m_size)
    {
        Clear();
        m_writePosition = 0;
        return;
    }
    // At most two runs: up to the end of the array, then from its start.
    const int32_t first = n < m_size - m_writePosition ? n : m_size - m_writePosition;
    std::memset(m_data + m_writePosition, 0, static_cast<size_t>(first) * sizeof(float));
    if (n > first)
        std::memset(m_data, 0, static_cast<size_t>(n - first) * sizeof(float));
    m_writePosition = (m_writePosition + n) & m_mask;
}

} // namespace Tavro::Audio::DSP::Algorithm
