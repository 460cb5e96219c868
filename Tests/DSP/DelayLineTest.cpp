/*
 * Tests CCircularAudioBuffer, a float ring whose size is rounded up to a power of two with a
 * matching mask, by reading and setting its public members directly. FillRamp writes index + 1
 * into each slot, so a test can see which slots a Clear or Skip zeroed and which it kept. The
 * cases cover size rounding and its minimum of 2, the empty ring, Resize that only grows, the
 * kMaxSize cap, Clear, Skip wrapping past the end, and copies that have their own array.
 */
#include "Tavro/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

using Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer;

namespace {

// Writes 1, 2, 3 ... into the ring in storage order, so that moves and clears show.
void FillRamp(CCircularAudioBuffer& ring)
{
    // Every ramp value is non-zero, so a cleared slot can always be told apart from a kept one.
    for (int32_t i = 0; i < ring.m_size; ++i)
        ring.m_data[i] = static_cast<float>(i + 1);
}

} // namespace

TEST(DelayLine, SizesRoundUpToAPowerOfTwoOfAtLeastTwo)
{
    struct Case
    {
        uint32_t requested;
        int32_t size;
    };
    // 1 rounds up to the minimum of 2, exact powers of two are kept, and anything above one goes
    // to the next: 4097 becomes 8192.
    const Case cases[] = {{1, 2},       {2, 2},       {3, 4},       {5, 8},       {1765, 2048},
                          {1921, 2048}, {3841, 4096}, {4096, 4096}, {4097, 8192}, {7681, 8192}};
    for (const Case& c : cases)
    {
        CCircularAudioBuffer ring(c.requested);
        EXPECT_EQ(ring.m_size, c.size) << c.requested;
        EXPECT_EQ(ring.m_mask, c.size - 1) << c.requested;
        EXPECT_EQ(ring.m_writePosition, 0);
        ASSERT_NE(ring.m_data, nullptr);
        for (int32_t i = 0; i < ring.m_size; ++i)
            ASSERT_EQ(ring.m_data[i], 0.0f) << "a new ring starts silent";

        // Growing an empty ring with Resize must give the same size and mask as the constructor.
        CCircularAudioBuffer grown(0);
        grown.Resize(static_cast<int32_t>(c.requested));
        EXPECT_EQ(grown.m_size, c.size) << c.requested;
        EXPECT_EQ(grown.m_mask, c.size - 1) << c.requested;
    }
}

TEST(DelayLine, EmptyRingHasNoArrayUntilResized)
{
    CCircularAudioBuffer ring(0);
    EXPECT_EQ(ring.m_data, nullptr);
    EXPECT_EQ(ring.m_size, 0);
    EXPECT_EQ(ring.m_mask, 0);
    ring.Clear();
    // Clear and Skip on a ring without an array do nothing, and the position stays at 0.
    ring.Skip(10);
    EXPECT_EQ(ring.m_writePosition, 0);

    ring.Resize(1);
    ASSERT_NE(ring.m_data, nullptr);
    EXPECT_EQ(ring.m_size, 2);
    EXPECT_EQ(ring.m_mask, 1);
}

TEST(DelayLine, ResizeOnlyGrowsAndKeepsThePosition)
{
    CCircularAudioBuffer ring(8);
    FillRamp(ring);
    ring.m_writePosition = 5;
    float* const array = ring.m_data;

    // Requests of 8 or less, including 0 and negative values, keep the array, its size and its
    // contents.
    for (int32_t n : {8, 7, 1, 0, -3})
    {
        ring.Resize(n);
        EXPECT_EQ(ring.m_data, array) << n;
        EXPECT_EQ(ring.m_size, 8) << n;
        for (int32_t i = 0; i < 8; ++i)
            ASSERT_EQ(ring.m_data[i], static_cast<float>(i + 1)) << "content kept, n = " << n;
    }

    // 9 rounds up to 16, and the write position survives the growth.
    ring.Resize(9);
    EXPECT_EQ(ring.m_size, 16);
    EXPECT_EQ(ring.m_mask, 15);
    EXPECT_EQ(ring.m_writePosition, 5);
}

TEST(DelayLine, AbsurdSizesAreRefused)
{
    // One above kMaxSize leaves the ring empty; on a ring that already exists, an oversized Resize
    // keeps the old array and size.
    CCircularAudioBuffer ring(static_cast<uint32_t>(CCircularAudioBuffer::kMaxSize) + 1);
    EXPECT_EQ(ring.m_data, nullptr);
    EXPECT_EQ(ring.m_size, 0);

    CCircularAudioBuffer small(4);
    small.Resize(INT32_MAX);
    EXPECT_EQ(small.m_size, 4);
    ASSERT_NE(small.m_data, nullptr);
}

TEST(DelayLine, ClearZeroesAndKeepsThePosition)
{
    CCircularAudioBuffer ring(4);
    FillRamp(ring);
    ring.m_writePosition = 3;
    ring.Clear();
    EXPECT_EQ(ring.m_writePosition, 3);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ring.m_data[i], 0.0f);
}

TEST(DelayLine, SkipWritesZerosFromThePositionAndWraps)
{
    struct Case
    {
        int32_t position;
        int32_t skip;
        int32_t newPosition;
        const char* zeros; // '0' where the sample is cleared, 'x' where it is kept
    };
    // Worked case: from position 6, skipping 4 in a ring of 8 clears slots 6, 7, 0 and 1, and the
    // position becomes (6 + 4) & 7 = 2; zero and negative skips change nothing.
    const Case cases[] = {
        {2, 3, 5, "xx000xxx"}, {6, 4, 2, "00xxxx00"}, // wraps around the end
        {5, 8, 5, "00000000"},                        // exactly the size: everything, position unchanged
        {5, 9, 0, "00000000"},                        // more than the size: cleared, position back to 0
        {3, 0, 3, "xxxxxxxx"}, {3, -2, 3, "xxxxxxxx"},
    };
    for (const Case& c : cases)
    {
        CCircularAudioBuffer ring(8);
        FillRamp(ring);
        ring.m_writePosition = c.position;
        ring.Skip(c.skip);
        EXPECT_EQ(ring.m_writePosition, c.newPosition) << c.position << " + " << c.skip;
        for (int32_t i = 0; i < 8; ++i)
        {
            const float expected = c.zeros[i] == '0' ? 0.0f : static_cast<float>(i + 1);
            EXPECT_EQ(ring.m_data[i], expected) << c.position << " + " << c.skip << " at " << i;
        }
    }
}

TEST(DelayLine, CopyHasItsOwnSamples)
{
    CCircularAudioBuffer ring(4);
    FillRamp(ring);
    ring.m_writePosition = 2;

    // The copy gets its own array with the same contents and position, so clearing the original
    // leaves it intact.
    CCircularAudioBuffer copy(ring);
    ASSERT_NE(copy.m_data, ring.m_data);
    EXPECT_EQ(copy.m_size, 4);
    EXPECT_EQ(copy.m_mask, 3);
    EXPECT_EQ(copy.m_writePosition, 2);
    ring.Clear();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(copy.m_data[i], static_cast<float>(i + 1));

    CCircularAudioBuffer empty(0);
    // Copying an empty ring allocates nothing.
    CCircularAudioBuffer emptyCopy(empty);
    EXPECT_EQ(emptyCopy.m_data, nullptr);
    EXPECT_EQ(emptyCopy.m_size, 0);
}
