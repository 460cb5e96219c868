#pragma once

#include <cstdint>

namespace Tavro::Audio::DSP::Algorithm {

// A ring of float samples whose size is a power of two, so that every position wraps with a
// bit mask: the delay lines of the flanger and the table store of the oscillator.
//
// The per-sample reads and writes are the user's own inline code on the public fields:
// write the current sample at m_data[m_writePosition]; read the sample written k samples
// earlier at m_data[(m_writePosition - k) & m_mask]; then advance the write position by one,
// masked. Because every position is masked, any k reads inside the ring.
//
// Invariants: m_size is 0 or a power of two of at least 2; m_mask = m_size - 1 (0 while the
// size is 0); m_data is null exactly while the size is 0; 0 <= m_writePosition < m_size
// (0 while empty). The ring owns m_data.
//
// One thread at a time: the thread that runs the owning filter. No lock.
class CCircularAudioBuffer
{
public:
    // The largest size a ring accepts (2^20 samples, about 22 s at 48 kHz); a larger request
    // leaves the ring as it is, so that no size computation can overflow or exhaust memory.
    static constexpr int32_t kMaxSize = int32_t(1) << 20;

    // ------------------------------------------------------------------------------------
    // Construction

    // size 0: no array. Otherwise the size is rounded up to a power of two (RoundUpSize)
    // and the array is allocated and cleared. Main thread; allocates.
    explicit CCircularAudioBuffer(uint32_t size = 0);
    // The same size, mask and write position, with a new array holding the same samples.
    // Allocates.
    CCircularAudioBuffer(const CCircularAudioBuffer& other);
    CCircularAudioBuffer& operator=(const CCircularAudioBuffer&) = delete;
    virtual ~CCircularAudioBuffer();

    // ------------------------------------------------------------------------------------
    // Set-up (main thread; may allocate)

    // Grows the ring to hold at least n samples; never shrinks. When the size is already at
    // least n nothing happens (content included). Otherwise the old samples are lost and the
    // new array is NOT cleared (call Clear before reading it); the write position is kept
    // as it was (callers clear or reset it). A request above kMaxSize changes nothing.
    void Resize(int32_t n);

    // The smallest power of two of at least 2 that holds n samples: 1 -> 2, 3 -> 4,
    // 1765 -> 2048, 4096 -> 4096. n < 1 gives 2. n > kMaxSize gives 0 (refused).
    static int32_t RoundUpSize(int64_t n);

    // ------------------------------------------------------------------------------------
    // State (audio thread: no lock, no allocation)

    // Every sample set to 0; the write position does not change.
    void Clear();

    // Writes n zeros from the write position and advances it by n (masked). When n is
    // larger than the size, clears the whole ring and sets the write position to 0 instead.
    // Nothing happens without an array or for n <= 0.
    void Skip(int32_t n);

    // ------------------------------------------------------------------------------------
    // Fields, accessed directly by the per-sample code of the users.

    float* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_mask = 0;
    int32_t m_writePosition = 0;
};

} // namespace Tavro::Audio::DSP::Algorithm
