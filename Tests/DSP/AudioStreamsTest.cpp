/*
 * Tests the audio stream records, which describe a channel as a buffer pointer, offset, length and
 * stride, and the vectors that group them, through the free helpers that copy, clear and crossfade
 * them. The cases cover stride arithmetic on interleaved buffers and stride-0 records that repeat
 * one float. They also cover silent sources and destinations without a buffer, and the crossfade
 * gain ramp. Every record points into a local vector or float that must outlive it; the records
 * own nothing, except the dynamic stream, which owns and copies its samples.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/AudioStreamsHelpers.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreamToStreams.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CDynamicAudioStream.h"
#include "Tavro/Audio/DSP/CEmptyStreams.h"

using namespace Tavro::Audio::DSP;

namespace {

// Returns count consecutive values from start, e.g. Ramp(3) is {1, 2, 3} and Ramp(8, 0) is 0 to 7.
std::vector<float> Ramp(int32_t count, float start = 1.0f)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] = start + static_cast<float>(i);
    return samples;
}

TEST(AudioStreamTest, SampleCountFollowsTheStride)
{
    struct Case
    {
        int32_t count;
        int32_t stride;
        int32_t expected;
    };
    // The expected count is count divided by stride, rounded down (1023 / 2 gives 511); stride 0,
    // which reads one float repeatedly, keeps the full count, and count 0 gives 0.
    const Case cases[] = {{1024, 1, 1024}, {1024, 2, 512}, {1023, 2, 511}, {1024, 0, 1024}, {0, 1, 0}};
    for (const Case& c : cases)
    {
        const CAudioStream record(nullptr, 0, c.count, c.stride);
        EXPECT_EQ(c.expected, record.GetSampleCount()) << c.count << " / " << c.stride;
        EXPECT_EQ(c.stride, record.GetStride());
    }

    // The default record has no buffer, no samples and stride 1.
    const CAudioStream none;
    EXPECT_EQ(nullptr, none.GetData());
    EXPECT_EQ(0, none.GetSampleCount());
    EXPECT_EQ(1, none.GetStride());
}

TEST(AudioStreamTest, OffsetAndStrideSelectOneChannelOfAnInterleavedBuffer)
{
    std::vector<float> interleaved = Ramp(8, 0.0f); // L0 R0 L1 R1 ...
    // Offset 1 and stride 2 over 8 floats select elements 1, 3, 5 and 7, which makes 4 samples.
    CAudioStream right(interleaved.data(), 1, 8, 2);
    ASSERT_EQ(interleaved.data() + 1, right.GetData());
    ASSERT_EQ(4, right.GetSampleCount());

    std::vector<float> out(4, -1.0f);
    CAudioStream plain(out.data(), 0, 4, 1);
    // Reads at stride 2 and writes at stride 1, so out receives 1, 3, 5, 7.
    CopyStream(right, plain, 4);
    EXPECT_EQ((std::vector<float>{1.0f, 3.0f, 5.0f, 7.0f}), out);

    // And back: writing into the odd samples leaves the even ones alone.
    std::vector<float> target(8, 0.0f);
    CAudioStream targetRight(target.data(), 1, 8, 2);
    CopyStream(right, targetRight, 4);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.0f, 3.0f, 0.0f, 5.0f, 0.0f, 7.0f}), target);
}

// The host adapter's records for channels the host does not deliver: inputs read one silent
// float at stride 0, outputs all land in one scratch float.
TEST(AudioStreamTest, MissingChannelsReadZeroAndSurplusOutputsWriteToScratch)
{
    const int32_t frames = 16;
    float silent = 0.0f;
    // The 7s on either side of the scratch float show whether any write strays past it.
    float guard[3] = {7.0f, 0.0f, 7.0f}; // guard[1] is the scratch float
    std::vector<float> hostIn = Ramp(frames);
    std::vector<float> hostOut(frames, 0.0f);

    // A stride-0 record reports frames samples yet always addresses the same float.
    CAudioStream inputs[2] = {CAudioStream(hostIn.data(), 0, frames, 1), CAudioStream(&silent, 0, frames, 0)};
    CAudioStream outputs[2] = {CAudioStream(hostOut.data(), 0, frames, 1), CAudioStream(&guard[1], 0, frames, 0)};
    const CAudioStreams in(2, inputs);
    CAudioStreams out(2, outputs);
    ASSERT_EQ(frames, in.GetAt(1).GetSampleCount());
    ASSERT_EQ(frames, out.GetAt(1).GetSampleCount());

    const IAudioStream& missing = in.GetAt(1);
    for (int32_t i = 0; i < frames; ++i)
        EXPECT_EQ(0.0f, missing.GetData()[i * missing.GetStride()]);

    // Swap the channels: host input 0 goes to the scratch output, the missing input to the
    // host output.
    CopyStream(in.GetAt(0), out.GetAt(1), frames);
    // Sixteen zeros from the silent input land in the host output, which already held zeros, so
    // the check below shows that nothing other than zeros was written there.
    CopyStream(in.GetAt(1), out.GetAt(0), frames);
    // All sixteen writes hit guard[1], so it keeps the last one, hostIn[15], which is 16.
    EXPECT_EQ(hostIn[frames - 1], guard[1]);
    EXPECT_EQ(7.0f, guard[0]);
    EXPECT_EQ(7.0f, guard[2]);
    EXPECT_EQ(std::vector<float>(frames, 0.0f), hostOut);
    // The silent float is only read, never written.
    EXPECT_EQ(0.0f, silent);
}

TEST(AudioStreamTest, StreamVectorsReportTheirChannels)
{
    CAudioStream records[3];
    EXPECT_EQ(3, CAudioStreams(3, records).GetCount());
    // A null array gives count 0 whatever count is passed.
    EXPECT_EQ(0, CAudioStreams(3, nullptr).GetCount());

    EXPECT_EQ(0, CAudioStreamToStreams(nullptr).GetCount());
    CAudioStreamToStreams one(&records[1]);
    EXPECT_EQ(1, one.GetCount());
    EXPECT_EQ(&records[1], &one.GetAt(0));

    CEmptyStreams silence(5, 64);
    EXPECT_EQ(5, silence.GetCount());
    // Every index returns the same shared record.
    EXPECT_EQ(&silence.GetAt(0), &silence.GetAt(4));
    EXPECT_EQ(64, silence.GetAt(3).GetSampleCount());
    EXPECT_EQ(0, silence.GetAt(3).GetStride());
    // The non-const overload gives a record with no buffer, so writes through it go nowhere.
    EXPECT_EQ(nullptr, silence.GetAt(3).GetData());
    // The cast selects the const overload, whose record points at a readable zero.
    const IAudioStream& readable = static_cast<const CEmptyStreams&>(silence).GetAt(3);
    ASSERT_NE(nullptr, readable.GetData());
    EXPECT_EQ(0.0f, readable.GetData()[0]);
}

TEST(AudioStreamTest, CopyStreamFromSilenceZeroesAndIntoSilenceWritesNothing)
{
    std::vector<float> buffer = Ramp(8);
    CAudioStream stream(buffer.data(), 0, 8, 1);
    CEmptyStream silence(8);

    CopyStream(stream, silence, 8); // must not crash or write anywhere
    EXPECT_EQ(Ramp(8), buffer);

    CopyStream(silence, stream, 8);
    EXPECT_EQ(std::vector<float>(8, 0.0f), buffer);

    // A source record without a buffer reads as silence too.
    const std::vector<float> ramp = Ramp(8);
    std::copy(ramp.begin(), ramp.end(), buffer.begin());
    // A temporary default record has no buffer and is copied as zeros.
    CopyStream(CAudioStream(), stream, 8);
    EXPECT_EQ(std::vector<float>(8, 0.0f), buffer);
}

TEST(AudioStreamTest, CopyStreamOntoItselfChangesNothing)
{
    std::vector<float> buffer = Ramp(8);
    CAudioStream a(buffer.data(), 0, 8, 1);
    CAudioStream b(buffer.data(), 0, 8, 1);
    // Source and destination alias the same buffer, and the values must survive.
    CopyStream(a, b, 8);
    EXPECT_EQ(Ramp(8), buffer);
}

TEST(AudioStreamTest, CopyStreamsCopiesTheCommonChannelsOnly)
{
    std::vector<float> left = Ramp(4, 10.0f);
    std::vector<float> right = Ramp(4, 20.0f);
    std::vector<float> out(4, 0.0f);
    CAudioStream sources[2] = {CAudioStream(left.data(), 0, 4, 1), CAudioStream(right.data(), 0, 4, 1)};
    CAudioStream destinations[1] = {CAudioStream(out.data(), 0, 4, 1)};
    CAudioStreams destination(1, destinations);
    // The source has two channels and the destination one, so only channel 0 (left) is copied and
    // right is ignored.
    CopyStreams(CAudioStreams(2, sources), destination, 4);
    EXPECT_EQ(left, out);
}

struct CrossfadeCase
{
    float gain;
    float step;
    std::vector<float> expected; // with a = 0 and b = 1 the output is the gain per sample
    float finalGain;
    bool underWay;
};

TEST(AudioStreamTest, CrossfadeRampsTheGainAndReportsWhetherItIsUnderWay)
{
    // With a = 0 and b = 1, each output sample is the gain before that sample's step. The gain is
    // clamped to 0..1: 0 + 3 × 0.5 would be 1.5 but ends at 1. The result is true only while the
    // final gain lies strictly inside 0..1 (0.75 and 0.25 here), and false once it has reached 1
    // or 0.
    const CrossfadeCase cases[] = {
        {0.0f, 0.25f, {0.0f, 0.25f, 0.5f}, 0.75f, true},
        {0.0f, 0.5f, {0.0f, 0.5f, 1.0f}, 1.0f, false},
        {1.0f, -0.25f, {1.0f, 0.75f, 0.5f}, 0.25f, true},
        {0.5f, -0.5f, {0.5f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const CrossfadeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " step " << c.step);
        // Channel 1 uses a = 2 and b = 4, so its output is a + (b − a) × g = 2 + 2g.
        std::vector<float> a0(3, 0.0f), a1(3, 2.0f), b0(3, 1.0f), b1(3, 4.0f);
        std::vector<float> o0(3, -1.0f), o1(3, -1.0f);
        CAudioStream as[2] = {CAudioStream(a0.data(), 0, 3, 1), CAudioStream(a1.data(), 0, 3, 1)};
        CAudioStream bs[2] = {CAudioStream(b0.data(), 0, 3, 1), CAudioStream(b1.data(), 0, 3, 1)};
        CAudioStream os[2] = {CAudioStream(o0.data(), 0, 3, 1), CAudioStream(o1.data(), 0, 3, 1)};
        CAudioStreams out(2, os);
        float gain = c.gain;
        EXPECT_EQ(c.underWay, CrossfadeStreams(CAudioStreams(2, as), CAudioStreams(2, bs), out, 3, gain, c.step));
        EXPECT_EQ(c.finalGain, gain);
        EXPECT_EQ(c.expected, o0);
        // Every channel runs the same ramp: o1 = 2 + 2 g.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(2.0f + 2.0f * c.expected[i], o1[i]);
    }
}

TEST(AudioStreamTest, CrossfadeWorksInPlaceAndWithoutChannelsKeepsTheGain)
{
    std::vector<float> io = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<float> b = {3.0f, 3.0f, 3.0f, 3.0f};
    CAudioStream ios[1] = {CAudioStream(io.data(), 0, 4, 1)};
    CAudioStream bs[1] = {CAudioStream(b.data(), 0, 4, 1)};
    CAudioStreams inOut(1, ios);
    float gain = 0.0f;
    // io is both source a and output. With gains 0, 0.25, 0.5 and 0.75 the outputs are 1 + 2g,
    // giving 1, 1.5, 2 and 2.5; the gain ends at exactly 1, so the result is false.
    EXPECT_FALSE(CrossfadeStreams(inOut, CAudioStreams(1, bs), inOut, 4, gain, 0.25f));
    EXPECT_EQ((std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}), io);
    EXPECT_EQ(1.0f, gain);

    CAudioStreams none(0, nullptr);
    float unchanged = 0.3f;
    // With no channels the gain is not advanced and the call reports true for 0.3.
    EXPECT_TRUE(CrossfadeStreams(none, none, none, 4, unchanged, 0.5f));
    EXPECT_EQ(0.3f, unchanged);
}

TEST(AudioStreamTest, ClearStreamsZeroesWholeStreamsAtTheirStride)
{
    std::vector<float> interleaved = Ramp(8);
    // Stride 2 over 8 floats covers indices 0, 2, 4 and 6, so only those are cleared; Ramp(8)
    // leaves 2, 4, 6 and 8 at the odd indices.
    CAudioStream records[2] = {CAudioStream(interleaved.data(), 0, 8, 2), CAudioStream(nullptr, 0, 8, 1)};
    CAudioStreams streams(2, records);
    ClearStreams(streams); // the record without a buffer is skipped
    EXPECT_EQ((std::vector<float>{0.0f, 2.0f, 0.0f, 4.0f, 0.0f, 6.0f, 0.0f, 8.0f}), interleaved);

    CEmptyStreams silence(2, 16);
    // The call must return without writing anything.
    ClearStreams(silence); // read-only silence: nothing to write
}

TEST(AudioStreamTest, DynamicStreamGrowsAndCopiesItsSamples)
{
    CDynamicAudioStream stream;
    EXPECT_EQ(0, stream.GetSampleCount());
    EXPECT_EQ(1, stream.GetStride());
    // SetCount sets the sample count and provides storage for it.
    stream.GetVector().SetCount(4);
    for (int32_t i = 0; i < 4; ++i)
        stream.GetData()[i] = static_cast<float>(i);
    const float* storage = stream.GetData();
    stream.GetVector().SetCount(2);
    stream.GetVector().SetCount(4);
    EXPECT_EQ(storage, stream.GetData()); // shrinking the count never frees the storage

    CDynamicAudioStream copy;
    // Assignment gives the copy its own storage holding the same four values.
    copy = stream;
    ASSERT_EQ(4, copy.GetSampleCount());
    EXPECT_NE(stream.GetData(), copy.GetData());
    EXPECT_EQ(3.0f, copy.GetData()[3]);
}

} // namespace
