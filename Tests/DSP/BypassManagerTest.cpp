/*
 * Tests CFilterBypassManager, which crossfades between a filter's output and its dry input when
 * bypass is switched on or off. CConstantFilter writes a fixed value and counts each call it
 * receives, so a zero input read back through Gains shows the crossfade gain sample by sample. The
 * call counts show whether the manager took the sound path or the tail path. CBlock owns the
 * sample buffers and the stream records that point into them. Start repeats the setup order of
 * sample rate first, then fade time. The flanger tests drive a second CFlanger directly and check
 * that the managed one stays in the same state.
 */
#include "Tavro/Audio/DSP/CFilterBypassManager.h"

#include "FlangerTestSupport.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Tavro::Audio::DSP;
using Tavro::Containers::TIConstVector;
using Tavro::Containers::TIVector;

namespace {

// Writes a constant to every output on Process (so with a zero input the crossfaded output
// is the gain itself), and counts what the manager calls.
class CConstantFilter : public CBaseCoreDSPFilter
{
public:
    // The tail size goes into the base class's m_tailSize; the silent-input tests pass 100 so the
    // tail ends inside the second 64-sample block.
    CConstantFilter(int32_t inputs = 1, int32_t outputs = 1, int32_t tailSize = 0) : m_processInfo(inputs, outputs)
    {
        m_tailSize = tailSize;
    }

    IFilter* Clone() const override { return nullptr; }

    const Tavro::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        // A function-level static is used because GetInfo returns a reference that must outlive
        // the call; all instances share it.
        static const Tavro::DataModel::Objects::CProductInfo s_info("Constant", "1", "", "");
        return s_info;
    }

    const IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

    // The inputs are ignored: each output sample, stepped by the stream's stride, gets `value`,
    // and processCalls lets tests tell real processing from the tail and skip paths.
    void Process(const TIConstVector<IAudioStream>&, TIVector<IAudioStream>& outputs, int32_t sampleCount,
                 const IParamsVariations*) override
    {
        ++processCalls;
        for (int32_t c = 0; c < outputs.GetCount(); ++c)
        {
            IAudioStream& out = outputs.GetAt(c);
            for (int32_t i = 0; i < sampleCount; ++i)
                out.GetData()[i * out.GetStride()] = value;
        }
    }

    // Counts the call, then leaves the tail bookkeeping and the "tail still running" result to the
    // base class.
    bool ProcessTail(TIVector<IAudioStream>& outputs, int32_t sampleCount, const IParamsVariations* variations) override
    {
        ++tailCalls;
        return CBaseCoreDSPFilter::ProcessTail(outputs, sampleCount, variations);
    }

    // Only accumulates, so a test can check that the bypassed branch advanced the filter by
    // exactly the block length.
    void Skip(int32_t sampleCount) override { skipped += sampleCount; }

    void ResetTail() override
    {
        ++resetTailCalls;
        CBaseCoreDSPFilter::ResetTail();
    }

    // Defaults to 1 so that, with a zero input, each output sample equals the gain the crossfade
    // applied to the filter.
    float value = 1.0f;
    int32_t processCalls = 0;
    int32_t tailCalls = 0;
    int32_t resetTailCalls = 0;
    int32_t skipped = 0;

private:
    CProcessInfo m_processInfo;
};

// A block of `channels` buffers of n samples each, all `value`.
class CBlock
{
public:
    // Each record points at its channel's vector with offset 0, n samples and stride 1; they hold
    // raw pointers, so the inner vectors must not be resized after construction.
    CBlock(int32_t channels, int32_t n, float value = 0.0f)
        : m_samples(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n), value))
    {
        for (auto& channel : m_samples)
            m_records.emplace_back(channel.data(), 0, n, 1);
    }

    // The returned streams view this block's records and are only usable while the CBlock lives.
    CAudioStreams Streams() { return CAudioStreams(static_cast<int32_t>(m_records.size()), m_records.data()); }
    std::vector<float>& operator[](size_t channel) { return m_samples[channel]; }

private:
    std::vector<std::vector<float>> m_samples;
    std::vector<CAudioStream> m_records;
};

// The manager as the plug-in sets it up: sample rate, then a 10 ms fade.
void Start(CFilterBypassManager& manager, double sampleRate = 44100.0)
{
    // The fade step depends on both values, and SetFadeTime also aligns the gain with the bypass
    // state, so the rate must be known first.
    manager.SetSampleRate(sampleRate);
    manager.SetFadeTime(10.0f);
}

// Output of one block of zeros through the manager; with a CConstantFilter writing 1 the
// samples are the gains the crossfade used.
std::vector<float> Gains(CFilterBypassManager& manager, IFilter& filter, int32_t n)
{
    // The output is filled with -1 so any sample the manager fails to write stands out.
    CBlock input(1, n, 0.0f);
    CBlock output(1, n, -1.0f);
    CAudioStreams inputs = input.Streams();
    CAudioStreams outputs = output.Streams();
    manager.Process(filter, inputs, outputs, n, nullptr);
    return output[0];
}

} // namespace

// ---- fade step and length ------------------------------------------------------------------

TEST(BypassManager, StartsActiveWithoutFade)
{
    CFilterBypassManager manager;
    EXPECT_TRUE(manager.IsActive());
    EXPECT_FALSE(manager.IsFading());
    // The gain is 0 while active because no fade time has been set yet; Start moves it to 1.
    EXPECT_EQ(0.0f, manager.GetGain());
    EXPECT_EQ(0.0f, manager.GetStep());
    EXPECT_EQ(0.0, manager.GetSampleRate());
    EXPECT_EQ(0, manager.Get().GetCount());
}

TEST(BypassManager, FadeTimeGivesStepFromSinglePrecisionMillisecond)
{
    CFilterBypassManager manager;
    Start(manager);
    EXPECT_EQ(1.0f, manager.GetGain());
    // 999.999952502551 / 441000 rounded to float, not 1 / 441.
    EXPECT_EQ(0.002267573494464159f, manager.GetStep());
    EXPECT_NE(static_cast<float>(1.0 / 441.0), manager.GetStep());

    // Bypassed when the fade time is set: the step points towards the input.
    manager.SetBypass(true);
    // Setting rate and fade time again while bypassed flips the step's sign towards the input and
    // puts the gain at 0.
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(10.0f);
    EXPECT_EQ(-0.002267573494464159f, manager.GetStep());
    EXPECT_EQ(0.0f, manager.GetGain());
}

TEST(BypassManager, FadeLastsTheFadeTimeInBothDirections)
{
    // Sample counts from the single-precision gain walk (the last update reaches 0 or 1).
    struct SCase
    {
        double sampleRate;
        float milliseconds;
        int32_t samples;
    };
    // Nominal lengths are rate times time: 44100 Hz × 10 ms = 441, 2.5 ms gives 110.25 and ends at
    // 111, and 96 kHz ends at 961 rather than 960 because the gain walk is accumulated in float.
    const SCase cases[] = {{44100.0, 10.0f, 441},
                           {48000.0, 10.0f, 480},
                           {96000.0, 10.0f, 961},
                           {22050.0, 10.0f, 221},
                           {44100.0, 2.5f, 111}};
    for (const SCase& c : cases)
    {
        for (bool towardsBypass : {true, false})
        {
            CFilterBypassManager manager;
            CConstantFilter filter;
            // The opposite state is set first so that SetFadeTime places the gain at the starting
            // end, and the later switch begins a real fade.
            manager.SetBypass(!towardsBypass);
            manager.SetSampleRate(c.sampleRate);
            manager.SetFadeTime(c.milliseconds);
            manager.SetBypass(towardsBypass);
            ASSERT_TRUE(manager.IsFading());

            const float end = towardsBypass ? 0.0f : 1.0f;
            int32_t reached = -1;
            int32_t processed = 0;
            // The 4096-sample cap stops the loop if a fade never ends.
            while (manager.IsFading() && processed < 4096)
            {
                const std::vector<float> gains = Gains(manager, filter, 64);
                for (int32_t i = 0; i < 64 && reached < 0; ++i)
                {
                    // Exact comparison works because the walk is clamped, so the last update lands
                    // on exactly 0 or 1.
                    if (gains[static_cast<size_t>(i)] == end)
                        reached = processed + i;
                }
                processed += 64;
            }
            // Sample `samples` is the first one at the end gain: `samples` updates got there.
            EXPECT_EQ(c.samples, reached)
                << c.sampleRate << " Hz, " << c.milliseconds << " ms, " << (towardsBypass ? "off" : "on");
            EXPECT_EQ(!towardsBypass, manager.IsActive());
            EXPECT_EQ(end, manager.GetGain());
        }
    }
}

TEST(BypassManager, BypassOnBeforeBlocksOf256WalksTheFadeAcrossTwoBlocks)
{
    CFilterBypassManager manager;
    CConstantFilter filter;
    Start(manager);
    manager.SetBypass(true);
    // About -1/441 at 44100 Hz and 10 ms, so one update per sample takes the gain from 1 to 0 in
    // 441 samples.
    const float step = manager.GetStep();
    ASSERT_LT(step, 0.0f);

    // Block 1: gains 1, 1 - step, ... 1 - 255 step; the gain left is 1 - 256/441.
    const std::vector<float> first = Gains(manager, filter, 256);
    EXPECT_EQ(1.0f, first[0]);
    for (size_t i = 1; i < 256; ++i)
    {
        ASSERT_LT(first[i], first[i - 1]) << i;
        EXPECT_NEAR(1.0 + static_cast<double>(i) * step, first[i], 1e-5) << i;
    }
    // 1 - 256 × 0.0022676 ≈ 0.4195, the gain left after 256 updates.
    EXPECT_EQ(0.4194957f, manager.GetGain());
    EXPECT_NEAR(1.0 - 256.0 / 441.0, manager.GetGain(), 1e-5);
    EXPECT_TRUE(manager.IsFading());
    EXPECT_EQ(1, filter.processCalls);

    // Block 2: the 185th update reaches 0; pure input from there on; the fade ends.
    const std::vector<float> second = Gains(manager, filter, 256);
    // The second block starts where the first stopped; 441 - 256 = 185 more updates reach 0, so
    // sample 184 is still positive.
    EXPECT_EQ(0.4194957f, second[0]);
    EXPECT_GT(second[184], 0.0f);
    for (size_t i = 185; i < 256; ++i)
        EXPECT_EQ(0.0f, second[i]) << i;
    EXPECT_FALSE(manager.IsFading());
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(0.0f, manager.GetGain());
    EXPECT_EQ(2, filter.processCalls);
    EXPECT_EQ(0, filter.tailCalls);

    // Block 3: the bypassed branch; the filter only runs its tail path.
    CBlock input(1, 256, 0.25f);
    CBlock output(1, 256, -1.0f);
    CAudioStreams inputs = input.Streams();
    CAudioStreams outputs = output.Streams();
    manager.Process(filter, inputs, outputs, 256, nullptr);
    EXPECT_EQ(2, filter.processCalls);
    EXPECT_EQ(1, filter.tailCalls);
    EXPECT_EQ(256, filter.skipped);
    EXPECT_EQ(input[0], output[0]);
}

TEST(BypassManager, SwitchingBackDuringAFadeReversesItFromTheCurrentGain)
{
    CFilterBypassManager manager;
    CConstantFilter filter;
    Start(manager);
    manager.SetBypass(true);
    Gains(manager, filter, 100);
    // About 1 - 100/441 ≈ 0.773 after 100 samples.
    const float reached = manager.GetGain();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);

    manager.SetBypass(false);
    EXPECT_TRUE(manager.IsFading());
    EXPECT_GT(manager.GetStep(), 0.0f);
    EXPECT_EQ(reached, manager.GetGain());

    // No jump: the next block starts where the last one stopped and climbs back.
    const std::vector<float> back = Gains(manager, filter, 128);
    EXPECT_EQ(reached, back[0]);
    for (size_t i = 1; i < back.size(); ++i)
        ASSERT_GE(back[i], back[i - 1]) << i;
    EXPECT_EQ(1.0f, back[127]);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_TRUE(manager.IsActive());

    // A switch that does not change the state does nothing.
    const float step = manager.GetStep();
    manager.SetBypass(false);
    EXPECT_EQ(step, manager.GetStep());
    EXPECT_FALSE(manager.IsFading());
}

TEST(BypassManager, SetSampleRateEndsAFadeAtTheRequestedState)
{
    for (bool bypassed : {true, false})
    {
        CFilterBypassManager manager;
        CConstantFilter filter;
        manager.SetBypass(!bypassed);
        Start(manager);
        manager.SetBypass(bypassed);
        Gains(manager, filter, 100);
        ASSERT_TRUE(manager.IsFading());

        // A new sample rate in mid-fade snaps the gain to the end of the requested state and stops
        // the fade.
        manager.SetSampleRate(48000.0);
        EXPECT_FALSE(manager.IsFading());
        EXPECT_EQ(bypassed ? 0.0f : 1.0f, manager.GetGain());

        // The next block is processed without fading.
        CBlock input(1, 64, 0.5f);
        CBlock output(1, 64, -1.0f);
        CAudioStreams inputs = input.Streams();
        CAudioStreams outputs = output.Streams();
        manager.Process(filter, inputs, outputs, 64, nullptr);
        // Bypassed, the input passes through unchanged; active, the output is the stub's constant
        // 1.
        EXPECT_EQ(bypassed ? input[0] : std::vector<float>(64, 1.0f), output[0]);
        EXPECT_FALSE(manager.IsFading());
    }
}

TEST(BypassManager, WithoutFadeTimeBypassSwitchesAtOnce)
{
    struct SCase
    {
        double sampleRate;
        float milliseconds;
    };
    // Each case lacks a usable fade: zero or NaN sample rate, or a zero, negative or NaN fade
    // time; the step stays 0 and every switch takes effect at once.
    const SCase cases[] = {{0.0, 10.0f}, {44100.0, 0.0f}, {44100.0, -5.0f}, {44100.0, NAN}, {NAN, 10.0f}};
    for (const SCase& c : cases)
    {
        CFilterBypassManager manager;
        CConstantFilter filter;
        manager.SetSampleRate(c.sampleRate);
        manager.SetFadeTime(c.milliseconds);
        EXPECT_EQ(0.0f, manager.GetStep());

        manager.SetBypass(true);
        EXPECT_FALSE(manager.IsFading());
        EXPECT_FALSE(manager.IsActive());
        EXPECT_EQ(0.0f, manager.GetGain());

        CBlock input(1, 32, 0.5f);
        CBlock output(1, 32, -1.0f);
        CAudioStreams inputs = input.Streams();
        CAudioStreams outputs = output.Streams();
        manager.Process(filter, inputs, outputs, 32, nullptr);
        EXPECT_EQ(input[0], output[0]);
        // An immediate bypass means the filter's Process never runs for this block.
        EXPECT_EQ(0, filter.processCalls);

        manager.SetBypass(false);
        EXPECT_TRUE(manager.IsActive());
        EXPECT_EQ(1.0f, manager.GetGain());
        manager.Process(filter, inputs, outputs, 32, nullptr);
        EXPECT_EQ(std::vector<float>(32, 1.0f), output[0]);
    }
}

TEST(BypassManager, ImmediateSwitchLeavesTheGainAtItsEndSoALaterFadeStartsThere)
{
    // The fade time is given after an immediate switch: the fade back must still start from
    // the input (gain 0), not from the filter's output.
    CFilterBypassManager manager;
    CConstantFilter filter;
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(0.0f);
    manager.SetBypass(true);
    manager.SetFadeTime(10.0f);
    manager.SetBypass(false);
    ASSERT_TRUE(manager.IsFading());

    const std::vector<float> gains = Gains(manager, filter, 16);
    EXPECT_EQ(0.0f, gains[0]);
    // One update from 0 equals one step, so the fade back starts from the input.
    EXPECT_EQ(manager.GetStep(), gains[1]);
}

TEST(BypassManager, BlockWithoutSamplesDoesNotEndAFade)
{
    CFilterBypassManager manager;
    CConstantFilter filter;
    Start(manager);
    manager.SetBypass(true);

    // Neither path changes the gain on a zero-length block, so the fade is still waiting to start
    // at 1.
    Gains(manager, filter, 0);
    EXPECT_TRUE(manager.IsFading());
    CBlock silent(1, 0);
    CAudioStreams outputs = silent.Streams();
    manager.ProcessSilentInput(filter, outputs, 0, nullptr);
    EXPECT_TRUE(manager.IsFading());
    EXPECT_EQ(1.0f, manager.GetGain());

    const std::vector<float> gains = Gains(manager, filter, 8);
    EXPECT_EQ(1.0f, gains[0]);
    EXPECT_LT(gains[7], gains[0]);
}

// ---- bypassed processing -------------------------------------------------------------------

TEST(BypassManager, BypassedOutputIsTheInputExactlyAndTheFilterKeepsAdvancing)
{
    using namespace FlangerTest;
    // Values from the "Deep Flange" factory preset; CParams and the Start overload for a flanger
    // come from FlangerTestSupport.
    const CParams deepFlange = {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0};
    const int32_t n = 256;

    for (bool inPlace : {false, true})
    {
        PluginsFilters::CFlanger flanger;
        PluginsFilters::CFlanger reference;
        Start(flanger, 44100.0, deepFlange);
        Start(reference, 44100.0, deepFlange);
        CFilterBypassManager manager;
        Start(manager);
        manager.SetBypass(true);
        manager.SetSampleRate(44100.0); // ends the fade: bypassed at once
        manager.SetFadeTime(10.0f);

        std::vector<float> signal(static_cast<size_t>(6 * n));
        for (size_t s = 0; s < signal.size(); ++s)
            signal[s] = static_cast<float>(0.5 * std::sin(0.031 * static_cast<double>(s))) + 1e-3f;

        // Four bypassed blocks: the input comes through bit for bit.
        std::vector<float> scratch(static_cast<size_t>(n));
        for (int32_t b = 0; b < 4; ++b)
        {
            std::vector<float> in(signal.begin() + b * n, signal.begin() + (b + 1) * n);
            std::vector<float> out(static_cast<size_t>(n), -7.0f);
            // In place, the output record points at the input buffer, so the pass-through copy is
            // tested with aliased buffers too.
            float* target = inPlace ? in.data() : out.data();
            CAudioStream inRecord(in.data(), 0, n, 1);
            CAudioStream outRecord(target, 0, n, 1);
            CAudioStreams inputs(1, &inRecord);
            CAudioStreams outputs(1, &outRecord);
            manager.Process(flanger, inputs, outputs, n, nullptr);
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(signal[static_cast<size_t>(b * n + i)], target[i]) << b << ", " << i;

            CAudioStream scratchRecord(scratch.data(), 0, n, 1);
            CAudioStreams scratchStreams(1, &scratchRecord);
            // The reference gets one ProcessTail per bypassed block, the same advance the bypassed
            // flanger is expected to receive.
            reference.ProcessTail(scratchStreams, n, nullptr);
        }

        // Bypass off: the flanger's output fades in from the state it has skipped to, which
        // is the reference's state after the same tail calls.
        manager.SetBypass(false);
        for (int32_t b = 4; b < 6; ++b)
        {
            const float startGain = manager.GetGain();
            const float step = manager.GetStep();
            std::vector<float> in(signal.begin() + b * n, signal.begin() + (b + 1) * n);
            std::vector<float> out(static_cast<size_t>(n));
            CAudioStream inRecord(in.data(), 0, n, 1);
            CAudioStream outRecord(out.data(), 0, n, 1);
            CAudioStreams inputs(1, &inRecord);
            CAudioStreams outputs(1, &outRecord);
            manager.Process(flanger, inputs, outputs, n, nullptr);

            std::vector<float> wet(in);
            // The reference output is fully wet; the expected mix blends it with the dry input by
            // the gain, x + (wet - x) × g.
            FlangerTest::Process(reference, wet.data(), wet.data(), n);
            float g = startGain;
            for (int32_t i = 0; i < n; ++i)
            {
                const float x = in[static_cast<size_t>(i)];
                const float expected = x + (wet[static_cast<size_t>(i)] - x) * g;
                ASSERT_EQ(expected, out[static_cast<size_t>(i)]) << b << ", " << i;
                // The gain advances after each sample and is clamped to [0, 1], following the
                // manager's walk closely enough for exact float equality.
                g = std::fmin(1.0f, std::fmax(0.0f, g + step));
            }
        }
        EXPECT_TRUE(manager.IsActive());
        EXPECT_FALSE(manager.IsFading());
    }
}

TEST(BypassManager, CrossfadeCoversTheSmallestChannelCount)
{
    // One input, two filter outputs, two host outputs: only channel 0 is crossfaded.
    CFilterBypassManager manager;
    // One input and two outputs: the crossfade covers min(1, 2) = 1 channel.
    CConstantFilter filter(1, 2);
    Start(manager);
    manager.SetBypass(true);

    CBlock input(1, 16, 0.0f);
    CBlock output(2, 16, -1.0f);
    CAudioStreams inputs = input.Streams();
    CAudioStreams outputs = output.Streams();
    manager.Process(filter, inputs, outputs, 16, nullptr);
    // The manager's scratch has one stream per filter output, two here, even though only one
    // channel is crossfaded.
    EXPECT_EQ(2, manager.Get().GetCount());
    EXPECT_EQ(1.0f, output[0][0]);
    EXPECT_LT(output[0][15], 1.0f);
    // The manager does not write the second host output, so it keeps its -1 fill.
    EXPECT_EQ(std::vector<float>(16, -1.0f), output[1]);
}

TEST(BypassManager, ReservedScratchIsNotReallocatedByShorterBlocks)
{
    CFilterBypassManager manager;
    CConstantFilter filter(2, 2);
    // Reserve sizes the scratch for the filter's two outputs and 512 samples before any block
    // runs; the pointers are taken here so later blocks can be checked for reallocation.
    manager.Reserve(filter, 512);
    ASSERT_EQ(2, manager.Get().GetCount());
    const float* channel0 = manager.Get().GetAt(0).GetData();
    const float* channel1 = manager.Get().GetAt(1).GetData();
    EXPECT_GE(manager.Get().GetVector().GetAt(1).GetVector().GetCapacity(), 512);

    Start(manager);
    manager.SetBypass(true);
    for (int32_t n : {512, 100, 256})
    {
        CBlock input(2, n, 0.0f);
        CBlock output(2, n, -1.0f);
        CAudioStreams inputs = input.Streams();
        CAudioStreams outputs = output.Streams();
        manager.Process(filter, inputs, outputs, n, nullptr);
        EXPECT_EQ(channel0, manager.Get().GetAt(0).GetData());
        EXPECT_EQ(channel1, manager.Get().GetAt(1).GetData());
        // Each block sets the scratch's sample count to its own length while the data pointer
        // stays the same.
        EXPECT_EQ(n, manager.Get().GetAt(1).GetSampleCount());
    }
}

// ---- silent input --------------------------------------------------------------------------

TEST(BypassManager, SilentInputWhileActivePlaysTheFlangerTail)
{
    using namespace FlangerTest;
    // Feedback echoes are in the lines when the input goes silent: the tail plays them out
    // (the silence is processed like sound, not skipped).
    const CParams echoes = {0, 100, 50, 90, 3, 0, 0.4f, 0, 0};
    PluginsFilters::CFlanger flanger;
    PluginsFilters::CFlanger reference;
    Start(flanger, 44100.0, echoes);
    Start(reference, 44100.0, echoes);
    CFilterBypassManager manager;
    Start(manager);

    std::vector<float> impulse = Impulse(128, 0.8f);
    std::vector<float> referenceOut(impulse);
    // The reference processes the impulse in place, giving the exact output and state the managed
    // flanger should match.
    FlangerTest::Process(reference, referenceOut.data(), referenceOut.data(), 128);
    {
        CAudioStream in(impulse.data(), 0, 128, 1);
        CAudioStreams inputs(1, &in);
        // The same streams serve as input and output, so the manager must handle in-place
        // processing.
        manager.Process(flanger, inputs, inputs, 128, nullptr);
    }
    ASSERT_EQ(referenceOut, impulse);

    // Silent block: at most 1e-10 in magnitude, processed in place.
    std::vector<float> tiny(200);
    for (size_t i = 0; i < tiny.size(); ++i)
        tiny[i] = i % 2 == 0 ? 1e-10f : -1e-10f;
    CAudioStream record(tiny.data(), 0, 200, 1);
    CAudioStreams streams(1, &record);
    // The alternating ±1e-10 values have magnitude 1e-10, at the silence limit, and true reports
    // that echoes are still playing.
    EXPECT_TRUE(manager.ProcessSilentInput(flanger, streams, 200, nullptr));

    std::vector<float> zeros(200, 0.0f);
    FlangerTest::Process(reference, zeros.data(), zeros.data(), 200);
    // The output equals the reference fed exact zeros, so the tiny input was discarded rather than
    // processed.
    EXPECT_EQ(zeros, tiny);
    EXPECT_GT(*std::max_element(tiny.begin(), tiny.end()), 0.1f) << "the echoes are heard";

    // Both flangers are in the same state: the next sound block is identical.
    std::vector<float> next = Impulse(300, 0.3f, 5);
    std::vector<float> expected(next);
    FlangerTest::Process(reference, expected.data(), expected.data(), 300);
    CAudioStream nextRecord(next.data(), 0, 300, 1);
    CAudioStreams nextStreams(1, &nextRecord);
    manager.Process(flanger, nextStreams, nextStreams, 300, nullptr);
    EXPECT_EQ(expected, next);
}

// A sound during the tail restarts it: the silence after the second sound lasts the whole
// tail again (one delay line, 2048 samples, without feedback).
TEST(BypassManager, SoundDuringTheTailRestartsIt)
{
    using namespace FlangerTest;
    PluginsFilters::CFlanger flanger;
    Start(flanger, 44100.0, {0, 100, 50, 0, 3, 0, 0.4f, 0, 0});
    // 2048 samples is four 512-sample blocks: after the first sound, three silent blocks do not
    // use it up; after the second sound, four silent blocks still report a tail and the fifth
    // reports none.
    ASSERT_EQ(flanger.GetTailSize(), 2048);
    CFilterBypassManager manager;
    Start(manager);
    std::vector<float> buffer(512);
    CAudioStream record(buffer.data(), 0, 512, 1);
    CAudioStreams streams(1, &record);
    // Both lambdas reuse one buffer; a sound is a single 0.5 impulse at sample 0.
    const auto sound = [&] {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        buffer[0] = 0.5f;
        manager.Process(flanger, streams, streams, 512, nullptr);
    };
    const auto silence = [&] {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        return manager.ProcessSilentInput(flanger, streams, 512, nullptr);
    };

    sound();
    for (int block = 0; block < 3; ++block)
        ASSERT_TRUE(silence()) << block;
    sound();
    for (int block = 0; block < 4; ++block)
        ASSERT_TRUE(silence()) << "the tail restarted with the sound, block " << block;
    EXPECT_FALSE(silence());
    EXPECT_EQ(std::vector<float>(512, 0.0f), buffer);
}

TEST(BypassManager, SilentInputGivesExactZerosInEveryState)
{
    // The tiny input lies in the output buffer (in place): it must not be passed on.
    enum EState
    {
        kActive,
        kBypassed,
        kFadingOut,
        kFadingIn
    };
    for (EState state : {kActive, kBypassed, kFadingOut, kFadingIn})
    {
        CFilterBypassManager manager;
        CConstantFilter filter(2, 2);
        // Bypass is set before Start so the gain starts at one end; the fading states then switch
        // after Start to begin a real fade.
        manager.SetBypass(state == kBypassed || state == kFadingIn);
        Start(manager);
        if (state == kFadingOut)
            manager.SetBypass(true);
        if (state == kFadingIn)
            manager.SetBypass(false);

        CBlock block(2, 64, 1e-10f);
        // A negative value in channel 1 checks that silence is judged by magnitude, not sign.
        block[1][3] = -1e-10f;
        CAudioStreams outputs = block.Streams();
        // The stub has no tail, so every state reports false; the filter gets exactly one tail
        // call and a 64-sample Skip, never Process.
        EXPECT_FALSE(manager.ProcessSilentInput(filter, outputs, 64, nullptr)) << state;
        EXPECT_EQ(std::vector<float>(64, 0.0f), block[0]) << state;
        EXPECT_EQ(std::vector<float>(64, 0.0f), block[1]) << state;
        EXPECT_EQ(0, filter.processCalls) << state;
        EXPECT_EQ(1, filter.tailCalls) << state;
        EXPECT_EQ(64, filter.skipped) << state;
    }
}

TEST(BypassManager, InputJustAboveTheSilenceThresholdIsCopiedWhileBypassed)
{
    // 1.1e-10 is sound: the sound path copies it exactly, where the silent path zeroes 1e-10.
    CFilterBypassManager manager;
    CConstantFilter filter;
    manager.SetBypass(true);
    Start(manager);

    // 1.1e-10 is just above the 1e-10 silence limit, so it goes through the sound path and is
    // copied exactly.
    CBlock input(1, 32, 1.1e-10f);
    CBlock output(1, 32, -1.0f);
    CAudioStreams inputs = input.Streams();
    CAudioStreams outputs = output.Streams();
    manager.Process(filter, inputs, outputs, 32, nullptr);
    EXPECT_EQ(std::vector<float>(32, 1.1e-10f), output[0]);

    CBlock silent(1, 32, 1e-10f);
    CAudioStreams silentOutputs = silent.Streams();
    manager.ProcessSilentInput(filter, silentOutputs, 32, nullptr);
    EXPECT_EQ(std::vector<float>(32, 0.0f), silent[0]);
}

TEST(BypassManager, SilentInputReportsTheFilterTailActiveOrBypassed)
{
    // A tail of 100 samples in blocks of 64: true, true, then false.
    for (bool bypassed : {false, true})
    {
        CFilterBypassManager manager;
        // A tail of 100 samples covers two 64-sample blocks, since 64 < 100 ≤ 128.
        CConstantFilter filter(1, 1, 100);
        filter.value = 0.5f;
        manager.SetBypass(bypassed);
        Start(manager);

        const bool expected[] = {true, true, false, false};
        for (size_t b = 0; b < 4; ++b)
        {
            CBlock output(1, 64, -1.0f);
            CAudioStreams outputs = output.Streams();
            EXPECT_EQ(expected[b], manager.ProcessSilentInput(filter, outputs, 64, nullptr)) << b;
            // The tail reaches the host only while active; bypassed it stays in the scratch.
            const float tail = bypassed ? 0.0f : 0.5f;
            EXPECT_EQ(std::vector<float>(64, expected[b] ? tail : 0.0f), output[0]) << b;
        }
        // Two Process calls, one for each block that reported a tail.
        EXPECT_EQ(2, filter.processCalls);

        // Sound restarts the tail, but only where the filter hears it: while bypassed it
        // keeps running its tail path.
        CBlock input(1, 64, 0.25f);
        CBlock output(1, 64);
        CAudioStreams inputs = input.Streams();
        CAudioStreams outputs = output.Streams();
        manager.Process(filter, inputs, outputs, 64, nullptr);
        CBlock silent(1, 64);
        CAudioStreams silentOutputs = silent.Streams();
        // Active, the sound restarts the tail, so the next silent block reports one. Bypassed, the
        // filter only ran its tail path, so no tail is reported.
        EXPECT_EQ(!bypassed, manager.ProcessSilentInput(filter, silentOutputs, 64, nullptr)) << bypassed;
    }
}
