// The effect instance driven from two threads at once, as hosts do: one thread renders while
// another resets the unit (hosts do on transport stop), selects presets and restores states.
// Run under ThreadSanitizer (label threading): no report is the first result.
#include "OpenAUPlug.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using AUPluginTests::kFrames;

class RenderWhileResetting : public AUPluginTests::COpenAUPlugTest
{
};

TEST_F(RenderWhileResetting, ResetPresetsAndStatesFromAnotherThreadKeepTheAudioFinite)
{
    CFPropertyListRef state = nullptr;
    UInt32 size = sizeof state;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size));

    std::atomic<bool> stop{false};
    std::atomic<int> renders{0};
    std::atomic<int> nonFinite{0};
    std::thread renderer([&] {
        while (!stop.load())
        {
            for (float y : Render())
            {
                if (!std::isfinite(y))
                    ++nonFinite;
            }
            ++renders;
        }
    });

    // Bounded by time: a couple of seconds of every call the host may make meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int calls = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        EXPECT_EQ(noErr, AudioUnitReset(m_unit, kAudioUnitScope_Global, 0));
        AUPreset preset = {calls % 10, nullptr};
        EXPECT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                                              &preset, sizeof preset));
        if (calls % 4 == 0)
        {
            EXPECT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                                  &state, sizeof state));
        }
        ++calls;
    }
    stop.store(true);
    renderer.join();
    CFRelease(state);

    EXPECT_GT(renders.load(), 10) << "the render thread ran";
    EXPECT_GT(calls, 10) << "the other thread ran";
    EXPECT_EQ(0, nonFinite.load());
    EXPECT_EQ(0u, m_plug->GetNonFiniteBlockCount());
}

// An input callback that asks, from a thread of its own, for a Reset while the render that
// called it is under way.
struct SResettingInput
{
    AudioUnit unit = nullptr;
    bool resetNow = false;

    static OSStatus Callback(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* stamp, UInt32 bus,
                             UInt32 frames, AudioBufferList* ioData)
    {
        SResettingInput& self = *static_cast<SResettingInput*>(refCon);
        if (self.resetNow)
        {
            self.resetNow = false;
            std::thread other([&self] { EXPECT_EQ(noErr, AudioUnitReset(self.unit, kAudioUnitScope_Global, 0)); });
            other.join();
        }
        return AUPluginTests::SineInput(nullptr, flags, stamp, bus, frames, ioData);
    }
};

// A Reset that arrives during a render is applied by the next render before any of its
// samples: the output equals that of a Reset made between the two renders.
TEST_F(RenderWhileResetting, ADeferredResetEqualsAResetBetweenRenders)
{
    AudioUnit deferred = nullptr;
    ASSERT_EQ(noErr, OpenAComponent(m_component, &deferred));
    SResettingInput input;
    input.unit = deferred;
    const AURenderCallbackStruct callback = {SResettingInput::Callback, &input};
    ASSERT_EQ(noErr, AudioUnitSetProperty(deferred, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                          &callback, sizeof callback));
    ASSERT_EQ(noErr, AudioUnitInitialize(deferred));

    // Feedback and a long delay, so that what a Reset clears is heard long after.
    const AUPreset deepFlange = {1, nullptr};
    for (AudioUnit unit : {m_unit, deferred})
    {
        ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                                              &deepFlange, sizeof deepFlange));
        ASSERT_EQ(noErr, AudioUnitReset(unit, kAudioUnitScope_Global, 0));
    }

    Float64 time = 0.0;
    const auto renderDeferred = [&] {
        std::vector<float> output(kFrames);
        AudioBufferList list = {1, {{1, kFrames * static_cast<UInt32>(sizeof(float)), output.data()}}};
        AudioTimeStamp stamp = {};
        stamp.mSampleTime = time;
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        time += kFrames;
        AudioUnitRenderActionFlags flags = 0;
        EXPECT_EQ(noErr, AudioUnitRender(deferred, &flags, &stamp, 0, kFrames, &list));
        return output;
    };

    std::vector<float> between;
    std::vector<float> during;
    for (int block = 0; block < 12; ++block)
    {
        if (block == 4)
        {
            // The deferred instance is asked during this block's render; the other after it.
            input.resetNow = true;
        }
        const std::vector<float> a = Render();
        const std::vector<float> b = renderDeferred();
        if (block == 4)
        {
            ASSERT_EQ(noErr, AudioUnitReset(m_unit, kAudioUnitScope_Global, 0));
            EXPECT_FALSE(input.resetNow) << "the callback ran";
        }
        between.insert(between.end(), a.begin(), a.end());
        during.insert(during.end(), b.begin(), b.end());
    }
    ASSERT_EQ(between.size(), during.size());
    for (size_t i = 0; i < between.size(); ++i)
        ASSERT_EQ(between[i], during[i]) << "sample " << i;
    CloseComponent(deferred);
}

} // namespace
