// The block-level rules of the effect's render and MIDI paths: parameter delivery per block
// (glides, ramps, the order-0-only block), stream records over the host's buffers, the
// silence threshold, the pass-through, and the controller conversions.
#include "TavroExt/AUPlugin/AUPlugRenderHelpers.h"

#include "Platform/AudioUnitSDK/AUEffectBase.h"
#include "Platform/AudioUnitSDK/AUElement.h"
#include "Platform/CoreMIDI/MIDIServices.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"

#include <gtest/gtest.h>

#include <alloca.h>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

namespace {

using Tavro::Audio::DSP::CAudioStream;
using Tavro::Audio::DSP::CDynamicParamsVariations;
using Tavro::Audio::DSP::CParamsValues;
using Tavro::Audio::Plugin::CMIDICCSetting;
namespace Render = TavroExt::AUPlugin::AUPlugRender;

constexpr int32_t kParams = 3;

// The global element of a unit with a bypass parameter and three filter parameters, and the
// per-instance block state that the render keeps beside it.
class BlockVariations : public ::testing::Test
{
protected:
    // Two orders per parameter: order 0 is the value at the block's start and order 1 is the
    // per-frame increment. The object last holds the target that was handed most recently, one
    // entry per filter parameter.
    BlockVariations() : unit(nullptr), variations(2, kParams), last(kParams)
    {
        unit.CreateElements();
        // The parameter IDs run 0 to kParams, since ID 0 is the bypass and filter parameter k is
        // ID k + 1. Set follows the same offset.
        unit.Globals()->UseIndexedParameters(kParams + 1);
    }

    void Set(int32_t k, float value) { unit.Globals()->SetParameter(static_cast<AudioUnitParameterID>(k + 1), value); }

    void Block(uint32_t frames)
    {
        // Each call stands for one render block. It reads the global element and rewrites
        // variations, last and ramped, so each test calls it in block order and checks the state
        // after each call.
        Render::BuildBlockVariations(*unit.Globals(), kParams, ranges, frames, variations, last, ramped);
    }

    int32_t Orders() const { return variations.GetCount(); }
    float Order(int32_t order, int32_t k) const { return variations.GetVariation(order).GetValue(k); }

    AUEffectBase unit;
    CDynamicParamsVariations variations;
    CParamsValues last;
    bool ramped = false;
    // Wide enough for every value of the delivery tests; the gate has tests of its own.
    Render::SParamRange ranges[kParams] = {{-100.0f, 100.0f, 0.0f}, {-100.0f, 100.0f, 0.0f}, {-100.0f, 100.0f, 0.0f}};
};

// A change takes three blocks. The first glides from the old value, the second hands over the
// exact value as order 0 alone, and the third hands over no orders.
TEST_F(BlockVariations, AJumpGlidesOverOneBlockThenHandsTheExactValueThenNothing)
{
    Set(0, 0.2f);
    // The first block glides from 0 to 0.2 and is not checked; the second block hands over the
    // exact value.
    Block(100); // from the initial 0 to 0.2
    Block(100);
    ASSERT_EQ(1, Orders());
    EXPECT_EQ(0.2f, Order(0, 0));
    Block(100);
    EXPECT_EQ(0, Orders());

    Set(0, 0.6f);
    Block(100);
    ASSERT_EQ(2, Orders());
    EXPECT_EQ(0.2f, Order(0, 0));
    // (0.6 - 0.2) / 100 is worked in double and rounded to float once, which gives 0.004. Exact
    // equality pins that rounding order.
    EXPECT_EQ(static_cast<float>((double(0.6f) - double(0.2f)) / 100.0), Order(1, 0));
    EXPECT_NEAR(0.004f, Order(1, 0), 1e-9f);
    // Unchanged parameters keep their value and no increment.
    EXPECT_EQ(0.0f, Order(0, 1));
    EXPECT_EQ(0.0f, Order(1, 1));
    // last already holds the target while the glide is still running, so the next block compares
    // against 0.6 and not against a midpoint.
    EXPECT_EQ(0.6f, last.GetValue(0));

    Block(100);
    ASSERT_EQ(1, Orders());
    EXPECT_EQ(0.6f, Order(0, 0));
    Block(100);
    EXPECT_EQ(0, Orders());
}

TEST_F(BlockVariations, AnEmptyBlockKeepsTheJumpForTheNextBlock)
{
    Set(2, 5.0f);
    // A block of 0 frames cannot spread an increment over frames. It leaves last at 0 and hands
    // over nothing, so the jump is not lost.
    Block(0);
    EXPECT_EQ(0.0f, last.GetValue(2));
    EXPECT_EQ(0, Orders());
    Block(50);
    ASSERT_EQ(2, Orders());
    EXPECT_EQ(0.0f, Order(0, 2));
    // The jump of 5.0 is spread over the 50 frames of the next block, which gives 0.1 per frame.
    EXPECT_EQ(0.1f, Order(1, 2));
    EXPECT_EQ(5.0f, last.GetValue(2));
}

TEST_F(BlockVariations, AHostRampIsHandedOverAndTheNextBlockContinuesFromItsEnd)
{
    Set(1, 1.0f);
    // Three blocks settle parameter 1 at 1.0: the glide, the exact value, then nothing.
    Block(64);
    Block(64);
    Block(64);
    ASSERT_EQ(0, Orders());

    // A scheduled ramp from 1 to 2 over this block of 100 frames.
    unit.Globals()->SetRampSlice(2, 1.0f, 2.0f, 0.01f);
    Block(100);
    ASSERT_EQ(2, Orders());
    EXPECT_EQ(1.0f, Order(0, 1));
    // The host's ramp step is passed on as the increment, with no glide of the block's own. Here
    // (2 - 1) over 100 frames gives 0.01.
    EXPECT_EQ(0.01f, Order(1, 1));
    // The slice ends before the next block, so that block reads only the arrived value 2.0.
    unit.Globals()->EndRampSlice(2);

    // The value stays where the ramp arrived: no glide back from 1, only the exact end.
    Block(100);
    ASSERT_EQ(1, Orders());
    EXPECT_EQ(2.0f, Order(0, 1));
    EXPECT_EQ(2.0f, last.GetValue(1));
    Block(100);
    EXPECT_EQ(0, Orders());
}

// ---- stream records

TEST(StreamRecords, ChannelsFillRecordsInOrderAndMissingOnesReadTheSpare)
{
    float left[4] = {1, 2, 3, 4};
    // Two interleaved channels of 4 frames each.
    float interleaved[8] = {};
    AudioBufferList* list =
        static_cast<AudioBufferList*>(alloca(offsetof(AudioBufferList, mBuffers) + 3 * sizeof(AudioBuffer)));
    list->mNumberBuffers = 3;
    list->mBuffers[0] = {1, sizeof left, left};
    // A buffer with zero channels gives no record, so the next buffer's channels take record 1
    // onward.
    list->mBuffers[1] = {0, 0, nullptr}; // skipped
    list->mBuffers[2] = {2, sizeof interleaved, interleaved};

    float spare = 0.0f;
    CAudioStream records[4];
    // The frame count is 4 and there are 4 records. Record 0 is the mono buffer, records 1 and 2
    // are the interleaved channels (the second starts one sample in with stride 2), and record 3
    // has no channel left.
    Render::FillStreamRecords(list, 4, records, 4, &spare);
    EXPECT_EQ(left, records[0].GetData());
    EXPECT_EQ(1, records[0].GetStride());
    EXPECT_EQ(4, records[0].GetSampleCount());
    EXPECT_EQ(interleaved + 1, records[2].GetData());
    EXPECT_EQ(2, records[2].GetStride());
    EXPECT_EQ(&spare, records[3].GetData());
    EXPECT_EQ(0, records[3].GetStride());
    // A spare record still reports the block's frame count. Stride 0 makes every frame read the
    // one spare float.
    EXPECT_EQ(4, records[3].GetSampleCount());

    // One buffer for two records: the second reads a constant 0.
    list->mNumberBuffers = 1;
    Render::FillStreamRecords(list, 4, records, 2, &spare);
    EXPECT_EQ(left, records[0].GetData());
    EXPECT_EQ(&spare, records[1].GetData());
    EXPECT_EQ(0, records[1].GetStride());

    // With no list, every record falls back to the spare.
    Render::FillStreamRecords(nullptr, 4, records, 2, &spare);
    EXPECT_EQ(&spare, records[0].GetData());
}

// ---- silence

struct SilenceCase
{
    const char* name;
    float loudest;
    bool silent;
};

TEST(Silence, ThresholdIsComparedInDoublePrecision)
{
    const SilenceCase cases[] = {
        {"zero", 0.0f, true},
        {"just below 1e-10", std::nextafter(1e-10f, 0.0f), true},
        {"negative just below", -std::nextafter(1e-10f, 0.0f), true},
        // The float nearest to 1e-10 is 1.0000000134e-10: above the threshold in double.
        {"float 1e-10", 1e-10f, false},
        {"1.1e-10", 1.1e-10f, false},
        {"negative 1.1e-10", -1.1e-10f, false},
        {"full scale", 1.0f, false},
    };
    for (const SilenceCase& c : cases)
    {
        float a[8] = {};
        float b[8] = {};
        // The sample sits in the last frame of the second buffer. A pass that stopped early, or
        // that read only the first buffer, would call these cases silent.
        b[7] = c.loudest; // the last sample of the last buffer
        AudioBufferList* list =
            static_cast<AudioBufferList*>(alloca(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer)));
        list->mNumberBuffers = 2;
        list->mBuffers[0] = {1, sizeof a, a};
        list->mBuffers[1] = {1, sizeof b, b};
        EXPECT_EQ(c.silent, Render::IsSilent(*list, 8)) << c.name;
    }
    AudioBufferList empty = {};
    // A list of zero buffers has no sample above the threshold, so it counts as silent.
    EXPECT_TRUE(Render::IsSilent(empty, 8));
}

// ---- pass-through

TEST(PassThrough, CopiesMatchingBuffersAndReusesTheLastInput)
{
    float in0[3] = {1, 2, 3};
    float out0[3] = {};
    float out1[3] = {};
    float out2[6] = {9, 9, 9, 9, 9, 9};
    AudioBufferList inputs = {1, {{1, sizeof in0, in0}}};
    AudioBufferList* outputs =
        static_cast<AudioBufferList*>(alloca(offsetof(AudioBufferList, mBuffers) + 3 * sizeof(AudioBuffer)));
    outputs->mNumberBuffers = 3;
    outputs->mBuffers[0] = {1, sizeof out0, out0};
    outputs->mBuffers[1] = {1, sizeof out1, out1};
    outputs->mBuffers[2] = {2, sizeof out2, out2};
    // out0 has the same channel count as the input and gets a copy. out1 lies beyond the single
    // input and reuses the last input. out2 has two channels against one, so it is left as it was.
    Render::PassThrough(inputs, *outputs, 3);
    EXPECT_EQ(std::vector<float>(in0, in0 + 3), std::vector<float>(out0, out0 + 3));
    EXPECT_EQ(std::vector<float>(in0, in0 + 3), std::vector<float>(out1, out1 + 3));
    EXPECT_EQ(9.0f, out2[0]); // channel counts differ
}

// ---- MIDI conversions

CMIDICCSetting MakeSetting(bool enabled, int channel, int number, float minValue, float maxValue)
{
    CMIDICCSetting setting;
    setting.SetEnabled(enabled);
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetCurve(6); // linear
    setting.SetMin(minValue);
    setting.SetMax(maxValue);
    return setting;
}

struct MatchCase
{
    bool enabled;
    int settingChannel;
    int settingNumber;
    int channelIndex;
    int controller;
    bool matches;
};

TEST(ControlChangeMapping, ChannelZeroMeansAnyAndChannelsCountFromOne)
{
    // The fields are enabled, setting channel, number, channel index and controller. Setting
    // channel 6 matches index 5 but not 6, so the index counts from zero and the setting from one.
    const MatchCase cases[] = {
        {true, 0, 7, 5, 7, true},  {true, 0, 7, 15, 7, true},  {true, 6, 7, 5, 7, true},
        {true, 6, 7, 6, 7, false}, {false, 0, 7, 5, 7, false}, {true, 0, 7, 5, 8, false},
    };
    for (const MatchCase& c : cases)
    {
        const CMIDICCSetting setting = MakeSetting(c.enabled, c.settingChannel, c.settingNumber, 0.0f, 1.0f);
        EXPECT_EQ(c.matches, Render::MatchesControlChange(setting, c.channelIndex, c.controller))
            << c.settingChannel << " " << c.channelIndex << " " << c.controller;
    }
}

TEST(ControlChangeMapping, ValuesSpanTheSettingsRange)
{
    const CMIDICCSetting unit = MakeSetting(true, 0, 7, 0.0f, 1.0f);
    // With the linear curve, controller 127 gives the setting's max and 0 gives its min.
    EXPECT_EQ(1.0f, Render::ParameterValueFromController(unit, 127));
    EXPECT_EQ(0.0f, Render::ParameterValueFromController(unit, 0));
    const CMIDICCSetting gain = MakeSetting(true, 0, 1, -20.0f, 20.0f);
    EXPECT_EQ(20.0f, Render::ParameterValueFromController(gain, 127));
    EXPECT_EQ(-20.0f, Render::ParameterValueFromController(gain, 0));
}

struct OutputCase
{
    float minValue;
    float maxValue;
    float value;
    int controllerValue;
};

TEST(ControlChangeOutput, ValuesAreScaledRoundedAndLimited)
{
    // Scaled into 0 .. 127 and rounded: 0.5 gives 63.5, which becomes 64. Values outside min ..
    // max are limited to 0 or 127.
    const OutputCase cases[] = {
        {0.0f, 1.0f, 0.5f, 64},
        {0.0f, 1.0f, 1.0f, 127},
        {0.0f, 1.0f, 2.0f, 127},
        {0.0f, 1.0f, -1.0f, 0},
        {0.0f, 1.0f, 0.0f, 0},
        {-20.0f, 20.0f, 0.0f, 64},
        // min equal to max: the distance from min, limited to 0 .. 1.
        {3.0f, 3.0f, 3.25f, 32},
        {3.0f, 3.0f, 5.0f, 127},
        {3.0f, 3.0f, 1.0f, 0},
    };
    for (const OutputCase& c : cases)
    {
        const CMIDICCSetting setting = MakeSetting(true, 1, 20, c.minValue, c.maxValue);
        EXPECT_EQ(c.controllerValue, Render::ControllerValueFromParameter(setting, c.value))
            << c.minValue << " " << c.maxValue << " " << c.value;
    }
}

TEST(ControlChangeOutput, StatusNeverLeavesTheControlChangeKind)
{
    // The status is 0xB0 plus the channel minus one. Channels outside 1 .. 16 come out as 0xB0, as
    // the last two checks show.
    EXPECT_EQ(0xB0, Render::ControlChangeStatus(1));
    EXPECT_EQ(0xB5, Render::ControlChangeStatus(6));
    EXPECT_EQ(0xBF, Render::ControlChangeStatus(16));
    // Channel 0 (the settings' default) would give 0xAF, polyphonic aftertouch on channel 16.
    EXPECT_EQ(0xB0, Render::ControlChangeStatus(0));
    EXPECT_EQ(0xB0, Render::ControlChangeStatus(17));
}

TEST(ControlChangeOutput, OnePacketOfThreeBytesAtTimeZero)
{
    // The buffer is aligned to 8 so that the 64-bit time stamp inside the list sits at its natural
    // alignment.
    alignas(8) Byte buffer[Render::kControlChangeListSize];
    MIDIPacketList* list = reinterpret_cast<MIDIPacketList*>(buffer);
    ASSERT_TRUE(Render::BuildControlChangeList(list, 0xB0, 20, 64));
    // Read through the bytes: the list's declared layout is longer than its 268-byte buffer.
    UInt32 packets = 0;
    std::memcpy(&packets, buffer, sizeof packets);
    ASSERT_EQ(1u, packets);
    const Byte* packet = buffer + offsetof(MIDIPacketList, packet);
    // The time starts at 1, so reading 0 shows that the list wrote it.
    MIDITimeStamp time = 1;
    std::memcpy(&time, packet + offsetof(MIDIPacket, timeStamp), sizeof time);
    EXPECT_EQ(0u, time);
    UInt16 length = 0;
    std::memcpy(&length, packet + offsetof(MIDIPacket, length), sizeof length);
    // The three bytes are the status, the controller number and the value.
    ASSERT_EQ(3, length);
    const Byte* data = packet + offsetof(MIDIPacket, data);
    EXPECT_EQ(0xB0, data[0]);
    EXPECT_EQ(20, data[1]);
    EXPECT_EQ(64, data[2]);
}

} // namespace
