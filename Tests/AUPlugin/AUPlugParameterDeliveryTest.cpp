// Parameter delivery per block: a render reads the parameters again only after some write
// since the last block that found them all where the filter has them. Whatever the host does
// in between (jumps, scheduled ramps, the bypass, a reset, values the gate replaces), the
// output must be bit for bit that of an instance that reads every parameter in every block.
#include "OpenAUPlug.h"

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using AUPluginTests::kFrames;

class ParameterDelivery : public AUPluginTests::COpenAUPlugTest
{
protected:
    void SetUp() override
    {
        COpenAUPlugTest::SetUp();
        ASSERT_EQ(noErr, OpenAComponent(m_component, &m_reference));
        const AURenderCallbackStruct input = {AUPluginTests::SineInput, nullptr};
        ASSERT_EQ(noErr, AudioUnitSetProperty(m_reference, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input,
                                              0, &input, sizeof input));
        ASSERT_EQ(noErr, AudioUnitInitialize(m_reference));
    }

    void TearDown() override
    {
        if (m_reference != nullptr)
            CloseComponent(m_reference);
        COpenAUPlugTest::TearDown();
    }

    // One block of the reference instance, which first writes parameter 2 with the value it
    // already has: the write makes it read every parameter in this block, as if there were
    // no shortcut, and changes no value.
    std::vector<float> RenderReference()
    {
        Float32 value = 0.0f;
        EXPECT_EQ(noErr, AudioUnitGetParameter(m_reference, 2, kAudioUnitScope_Global, 0, &value));
        EXPECT_EQ(noErr, AudioUnitSetParameter(m_reference, 2, kAudioUnitScope_Global, 0, value, 0));
        std::vector<float> output(kFrames);
        AudioBufferList list = {1, {{1, kFrames * static_cast<UInt32>(sizeof(float)), output.data()}}};
        AudioTimeStamp timeStamp = {};
        timeStamp.mSampleTime = m_referenceTime;
        timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
        AudioUnitRenderActionFlags flags = 0;
        EXPECT_EQ(noErr, AudioUnitRender(m_reference, &flags, &timeStamp, 0, kFrames, &list));
        m_referenceTime += kFrames;
        return output;
    }

    AudioUnit m_reference = nullptr;
    Float64 m_referenceTime = 0.0;
};

void SetBoth(AudioUnit a, AudioUnit b, AudioUnitParameterID id, float value)
{
    EXPECT_EQ(noErr, AudioUnitSetParameter(a, id, kAudioUnitScope_Global, 0, value, 0));
    EXPECT_EQ(noErr, AudioUnitSetParameter(b, id, kAudioUnitScope_Global, 0, value, 0));
}

void RampBoth(AudioUnit a, AudioUnit b, AudioUnitParameterID id, float from, float to)
{
    AudioUnitParameterEvent ramp = {};
    ramp.scope = kAudioUnitScope_Global;
    ramp.parameter = id;
    ramp.eventType = kParameterEvent_Ramped;
    ramp.eventValues.ramp.startBufferOffset = 64;
    ramp.eventValues.ramp.durationInFrames = 128;
    ramp.eventValues.ramp.startValue = from;
    ramp.eventValues.ramp.endValue = to;
    EXPECT_EQ(noErr, AudioUnitScheduleParameters(a, &ramp, 1));
    EXPECT_EQ(noErr, AudioUnitScheduleParameters(b, &ramp, 1));
}

TEST_F(ParameterDelivery, QuietBlocksBetweenWritesSoundAsIfEveryBlockReadTheParameters)
{
    // Parameters: 0 bypass, 3 feed-forward (%), 4 feedback (%), 5 delay (ms), 6 depth (%),
    // 7 rate (Hz). The delayed paths are heard from the first block on.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::function<void(AudioUnit, AudioUnit)> actions[] = {
        [](AudioUnit a, AudioUnit b) {
            SetBoth(a, b, 3, 70.0f);
            SetBoth(a, b, 4, -45.0f);
        },
        nullptr,
        nullptr,
        [](AudioUnit a, AudioUnit b) { SetBoth(a, b, 5, 7.3f); }, // a jump: one block's glide
        nullptr,
        [](AudioUnit a, AudioUnit b) { SetBoth(a, b, 5, 7.3f); }, // the same value again
        [](AudioUnit a, AudioUnit b) {
            SetBoth(a, b, 6, 31.7f);
            SetBoth(a, b, 7, 3.3f);
        },
        [](AudioUnit a, AudioUnit b) { SetBoth(a, b, 0, 1.0f); }, // bypass, then its fade
        nullptr,
        nullptr,
        nullptr,
        [](AudioUnit a, AudioUnit b) { SetBoth(a, b, 0, 0.0f); },
        nullptr,
        nullptr,
        [](AudioUnit a, AudioUnit b) {
            EXPECT_EQ(noErr, AudioUnitReset(a, kAudioUnitScope_Global, 0));
            EXPECT_EQ(noErr, AudioUnitReset(b, kAudioUnitScope_Global, 0));
        },
        nullptr,
        [](AudioUnit a, AudioUnit b) { RampBoth(a, b, 5, 3.0f, 9.0f); }, // a host ramp inside the block
        nullptr,
        nullptr,
        [nan](AudioUnit a, AudioUnit b) { SetBoth(a, b, 5, nan); }, // the gate gives the default
        nullptr,
        nullptr,
        [](AudioUnit a, AudioUnit b) { SetBoth(a, b, 6, 1000.0f); }, // clamped to the maximum
        nullptr,
        nullptr,
    };
    int block = 0;
    for (const auto& action : actions)
    {
        if (action)
            action(m_unit, m_reference);
        const std::vector<float> output = Render();
        const std::vector<float> expected = RenderReference();
        ASSERT_EQ(0, std::memcmp(expected.data(), output.data(), kFrames * sizeof(float))) << "block " << block;
        if (block == 10)
        {
            // Three quiet blocks after the bypass was set: its fade is over, the input passes.
            std::vector<float> input(kFrames);
            AudioBufferList list = {1, {{1, kFrames * static_cast<UInt32>(sizeof(float)), input.data()}}};
            AUPluginTests::SineInput(nullptr, nullptr, nullptr, 0, kFrames, &list);
            EXPECT_EQ(input, output);
        }
        ++block;
    }
    // The script moved the filter: the bypass and the jumps were heard.
    EXPECT_NEAR(5.0f * 44.1f, m_flanger->GetDelaySamples(), 1e-3f);
}

} // namespace
