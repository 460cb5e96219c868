// Two threads on one unit: the host's parameter writes against the audio thread's render,
// and instances opened at the same time.
#include "RecordingGain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AudioUnitThreads, ParametersMayBeSetWhileAnotherThreadRenders)
{
    OpenUnit unit;
    RenderHarness harness(unit, 2, 64);
    ASSERT_EQ(noErr, harness.SetFormats());
    ASSERT_EQ(noErr, harness.Connect());
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i)
            AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, (i % 2) ? 0.5f : 1.0f,
                                  0);
    });
    for (int block = 0; block < 200; ++block)
    {
        ASSERT_EQ(noErr, harness.Render(64));
        // The gain is read once per block: every frame of a block has the same one.
        const Float32 ratio = harness.output[0][10] / harness.input[0][10];
        ASSERT_TRUE(ratio == 0.5f || ratio == 1.0f) << ratio;
        ASSERT_EQ(ratio, harness.output[1][63] / harness.input[1][63]);
    }
    stop = true;
    writer.join();
}

TEST(AudioUnitThreads, InstancesOpenedAtTheSameTimeAreIndependent)
{
    RecordingGainComponent(); // registered before the threads start
    AudioUnit units[2] = {};
    OSStatus statuses[2] = {-1, -1};
    std::thread threads[2];
    for (int t = 0; t < 2; ++t)
        threads[t] = std::thread([&, t] { statuses[t] = OpenAComponent(RecordingGainComponent(), &units[t]); });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(noErr, statuses[0]);
    ASSERT_EQ(noErr, statuses[1]);
    ASSERT_NE(RecordingGainOf(units[0]), RecordingGainOf(units[1]));
    AudioUnitSetParameter(units[0], GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.2f, 0);
    Float32 value = 0.0f;
    AudioUnitGetParameter(units[1], GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &value);
    EXPECT_EQ(1.0f, value);
    for (AudioUnit unit : units)
        EXPECT_EQ(noErr, CloseComponent(unit));
}

} // namespace
