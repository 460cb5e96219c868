/*
 * Unit tests that drive CFlanger through the FlangerTest helpers (Start, Process, ProcessSignal,
 * CVariations, ToValues) and inspect it through its getters for the order values, gains,
 * oscillator and both circular delay lines. They cover parameter conversion, delay and feedback
 * behaviour, oscillator phase, per-sample variation orders, strided streams, line sizing, the life
 * cycle (Initialize, Clone, ResetState, Skip), the tail, and non-finite or absurd input. Most
 * checks demand exact float equality, either against values recomputed by the same formulas or
 * against a second flanger fed a reference input.
 */
#include "FlangerTestSupport.h"

#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace FlangerTest;
using PluginsFilters::CFlanger;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The entries go in the order used throughout: gain dB, dry %, feed-forward %, feedback %, delay
// ms, depth %, rate Hz, shape, phase %. Here that is -3 dB, a sine at 0.6 Hz, 5 ms delay and 75 %
// feedback.
const CParams kDeepFlange = {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0};

// Takes the array by value and returns the changed copy, so calls can nest to change two entries.
CParams With(CParams params, int32_t index, float value)
{
    params[static_cast<size_t>(index)] = value;
    return params;
}

// A few hundred milliseconds of a chord with an impulse.
std::vector<float> TestSignal(size_t length)
{
    // Time is always measured at 44100 Hz, whatever rate the flanger runs at. Sines at 220 Hz and
    // 1250 Hz plus an impulse at sample 7 need length > 7. Sample 0 is exactly 0, and the peak
    // stays at or below 1.1.
    std::vector<float> signal(length);
    for (size_t s = 0; s < length; ++s)
    {
        const double t = static_cast<double>(s) / 44100.0;
        signal[s] = static_cast<float>(0.4 * std::sin(2 * 3.141592653589793 * 220.0 * t) +
                                       0.2 * std::sin(2 * 3.141592653589793 * 1250.0 * t));
    }
    signal[7] += 0.5f;
    return signal;
}

void ExpectSameState(const CFlanger& a, const CFlanger& b)
{
    // Compares all three orders of every parameter, plus the derived gains, feedback, delay and
    // depth.
    for (int32_t order = 0; order < 3; ++order)
    {
        for (int32_t i = 0; i < CFlanger::kParamCount; ++i)
            EXPECT_EQ(a.GetOrderValue(order, i), b.GetOrderValue(order, i)) << order << ", " << i;
    }
    EXPECT_EQ(a.GetDryGain(), b.GetDryGain());
    EXPECT_EQ(a.GetFeedForwardGain(), b.GetFeedForwardGain());
    EXPECT_EQ(a.GetFeedbackAmount(), b.GetFeedbackAmount());
    EXPECT_EQ(a.GetDelaySamples(), b.GetDelaySamples());
    EXPECT_EQ(a.GetDepth(), b.GetDepth());
}

bool AllFinite(const Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer& line)
{
    for (int32_t i = 0; i < line.m_size; ++i)
    {
        if (!std::isfinite(line.m_data[i]))
            return false;
    }
    return true;
}

} // namespace

// ---- parameters ------------------------------------------------------------------------

TEST(Flanger, ParameterVectorOfWrongLengthChangesNothing)
{
    CFlanger flanger;
    // Two flangers started identically, so any effect of a rejected SetParams shows up as a
    // difference.
    Start(flanger, 44100.0, kDeepFlange);
    CFlanger reference;
    Start(reference, 44100.0, kDeepFlange);

    const float ones[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Counts on either side of the nine entries of CParams, and zero.
    for (int32_t count : {8, 10, 0})
    {
        flanger.SetParams(Tavro::Audio::DSP::CParamsValues(count, ones));
        ExpectSameState(flanger, reference);
    }
}

TEST(Flanger, SetParamsBeforeInitializeIsIgnored)
{
    CFlanger flanger;
    // Without Start the flanger is not initialized, so SetParams must leave every value at 0.
    flanger.SetParams(ToValues(kDeepFlange));
    for (int32_t i = 0; i < CFlanger::kParamCount; ++i)
        EXPECT_EQ(flanger.GetOrderValue(0, i), 0.0f) << i;
    EXPECT_EQ(flanger.GetDryGain(), 0.0f);
}

TEST(Flanger, ParametersAreKeptInInternalUnits)
{
    CFlanger flanger;
    Start(flanger, 44100.0, {-3, 100, 70, 75, 5, 100, 0.6f, 1, 25});
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kGain), -3.0f);
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kDry), 100 * 0.01f);
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kFeedForward), 70 * 0.01f);
    // 0.75 stays as it is, although the gain is -3 dB.
    EXPECT_EQ(flanger.GetFeedbackAmount(), 75 * 0.01f) << "feedback is not scaled by the gain";
    // Milliseconds to samples with the double constant 0.001.
    EXPECT_EQ(flanger.GetDelaySamples(), 220.5f);
    EXPECT_EQ(flanger.GetDepth(), 100 * 0.01f);
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kRate), 0.6f);
    // 4096 table points per period × rate / sample rate, here about 0.0557 points per sample.
    EXPECT_EQ(flanger.GetCurrentOscillator().m_increment, 4096 * static_cast<double>(0.6f) / 44100.0);
    // 25 % of a 4096-point period gives an offset of 1024 points.
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phaseOffset, 4096.0f * (25 * 0.01f));
    EXPECT_TRUE(flanger.IsTriangleCurrent());
}

TEST(Flanger, GainComesFromTheDecibelTable)
{
    struct Case
    {
        float dB;
        float gain;
    };
    // 0 dB falls midway between two table points, hence not exactly 1.
    const Case cases[] = {{0.0f, 1.0000224113464355f}, {20.0f, 10.0f},       {-20.0f, 0.1f},
                          {-3.0f, 0.70795006f},        {100.0f, 999.99921f}, {-100.0f, 0.001f}};
    for (const Case& c : cases)
    {
        CFlanger flanger;
        // The gain scales the feed-forward path as well: at 50 % it must be exactly half of the
        // dry gain.
        Start(flanger, 44100.0, With(With(kDefaults, CFlanger::kGain, c.dB), CFlanger::kFeedForward, 50));
        EXPECT_NEAR(flanger.GetDryGain(), c.gain, c.gain * 1.5e-7f) << c.dB;
        EXPECT_EQ(flanger.GetFeedForwardGain(), flanger.GetDryGain() * (50 * 0.01f)) << c.dB;
    }
}

TEST(Flanger, DefaultsPassTheInputTimesTheTableGain)
{
    CFlanger flanger;
    Start(flanger, 44100.0, kDefaults);
    const std::vector<float> input = TestSignal(1024);
    const std::vector<float> output = ProcessSignal(flanger, input);
    // 0 dB from the table. With the defaults only the dry path sounds.
    const float gain = 1.0000224113464355f;
    for (size_t s = 0; s < input.size(); ++s)
        ASSERT_EQ(output[s], input[s] * gain) << s;
}

// ---- delays ----------------------------------------------------------------------------

TEST(Flanger, ZeroDelayIsOneSample)
{
    CFlanger flanger;
    // Dry 0, feed-forward 100 and depth 0 leave only the delayed path. A 0 ms delay still delays
    // it by one sample.
    Start(flanger, 44100.0, {0, 0, 100, 0, 0, 0, 0.4f, 0, 0});
    const float gain = flanger.GetFeedForwardGain();
    EXPECT_EQ(gain, 1.0000224113464355f);
    const std::vector<float> input = TestSignal(700);
    const std::vector<float> output = ProcessSignal(flanger, input);
    EXPECT_EQ(output[0], 0.0f);
    for (size_t s = 1; s < input.size(); ++s)
        ASSERT_EQ(output[s], input[s - 1] * gain) << s;
}

TEST(Flanger, StandingOscillatorHoldsTheDelay)
{
    // 1000 Hz makes milliseconds samples. Depth 100 %, Delay 2: d = (L + 1) * 2, heard d + 1.
    struct Case
    {
        float shape;
        float phasePercent;
        size_t heardDelay;
    };
    // The sine is traced like this. At phase 25 % the value L is 1, so d = 4 and the delay heard
    // is 5. At 75 %, L = -1 and the delay heard is 1. At 0 %, L = 0 and the delay heard is 3.
    const Case cases[] = {{0, 25, 5}, {0, 75, 1}, {0, 0, 3}, {1, 25, 5}, {1, 50, 3}, {1, 75, 1}};
    for (const Case& c : cases)
    {
        CFlanger flanger;
        Start(flanger, 1000.0, {0, 0, 100, 0, 2, 100, 0, c.shape, c.phasePercent});
        const float gain = flanger.GetFeedForwardGain();
        const std::vector<float> input = TestSignal(300);
        const std::vector<float> output = ProcessSignal(flanger, input, 64);
        for (size_t s = 0; s < input.size(); ++s)
        {
            const float expected = s < c.heardDelay ? 0.0f : input[s - c.heardDelay] * gain;
            ASSERT_EQ(output[s], expected) << "shape " << c.shape << ", phase " << c.phasePercent << ", sample " << s;
        }
        // At rate 0 the phase itself stays 0. Only the phase offset sets the position.
        EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, 0.0) << "rate 0 stands still";
    }
}

TEST(Flanger, FeedbackEchoesDecayToExactZeros)
{
    struct Case
    {
        float feedbackPercent;
        float delayMs; // samples at 1000 Hz
    };
    // The periods are delay + 1: 11 samples at 50 %, 4 at -70 % (echoes alternating in sign), and
    // 1 at 99 %.
    for (const Case& c : {Case{50, 10}, Case{-70, 3}, Case{99, 0}})
    {
        CFlanger flanger;
        // Dry 100, feed-forward 0 and depth 0: the output is the dry impulse followed by the
        // feedback echoes alone.
        Start(flanger, 1000.0, {0, 100, 0, c.feedbackPercent, c.delayMs, 0, 0.4f, 0, 0});
        const float feedback = flanger.GetFeedbackAmount();
        const size_t period = static_cast<size_t>(c.delayMs) + 1;
        const std::vector<float> output = ProcessSignal(flanger, Impulse(20000), 256);

        // Models each echo as the previous one times the feedback, flushed to 0 below FLT_MIN. At
        // 99 % and a period of 1 that flush comes after about 8700 samples, well inside 20000.
        float echo = flanger.GetDryGain();
        size_t lastEcho = 0;
        for (size_t s = 0; s < output.size(); ++s)
        {
            if (s % period == 0)
            {
                if (s > 0)
                {
                    echo = echo * feedback;
                    if (std::fabs(echo) < FLT_MIN)
                        echo = 0.0f;
                }
                ASSERT_EQ(output[s], echo) << "feedback " << c.feedbackPercent << ", sample " << s;
                if (echo != 0.0f)
                    lastEcho = s;
            }
            else
                ASSERT_EQ(output[s], 0.0f) << "feedback " << c.feedbackPercent << ", sample " << s;
            ASSERT_TRUE(output[s] == 0.0f || std::fabs(output[s]) >= FLT_MIN) << "no denormal";
        }
        // The last nonzero echo must come before the final period, which proves that the echoes
        // stop in exact zeros.
        EXPECT_LT(lastEcho, output.size() - period) << "the echoes end in exact zeros";
    }
}

TEST(Flanger, DelayBeyondTheLineWrapsInsideIt)
{
    // Delay 10 ms at 1000 Hz with a "max delay" of 0 ms: a ring of 2 samples.
    CFlanger flanger;
    // Dry 100, feed-forward 100, feedback 50, depth 100, rate 5. The delay of up to about 20
    // samples is far beyond the 2-sample ring, and the output must still stay finite.
    Start(flanger, 1000.0, {0, 100, 100, 50, 10, 100, 5, 0, 0}, 0.0f);
    EXPECT_EQ(flanger.GetInputLine().m_size, 2);
    const std::vector<float> output = ProcessSignal(flanger, TestSignal(2000), 128);
    for (float v : output)
        ASSERT_TRUE(std::isfinite(v));
}

// ---- oscillator ------------------------------------------------------------------------

TEST(Flanger, ShapeSwitchKeepsThePhase)
{
    CFlanger flanger;
    Start(flanger, 44100.0, With(kDefaults, CFlanger::kRate, 5));
    ProcessSignal(flanger, TestSignal(1000));
    const double phase = flanger.GetCurrentOscillator().m_phase;
    ASSERT_GT(phase, 0.0);
    ASSERT_FALSE(flanger.IsTriangleCurrent());

    struct Step
    {
        float shape;
        bool triangle;
    };
    // Shapes 1 and 0.5 select the triangle, while 0 and 2 select the sine. The phase and increment
    // must survive every switch.
    for (const Step& step : {Step{1, true}, Step{0.5f, true}, Step{0, false}, Step{2, false}})
    {
        flanger.SetParams(ToValues(With(With(kDefaults, CFlanger::kRate, 5), CFlanger::kShape, step.shape)));
        EXPECT_EQ(flanger.IsTriangleCurrent(), step.triangle) << step.shape;
        EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, phase) << step.shape;
        EXPECT_EQ(flanger.GetCurrentOscillator().m_increment, 4096 * 5.0 / 44100.0) << step.shape;
    }
}

TEST(Flanger, PhaseWrapsOncePerBlock)
{
    CFlanger flanger;
    Start(flanger, 1000.0, With(kDefaults, CFlanger::kRate, 20));
    // 81.92 points per sample: 100 samples reach 8192 points, two periods.
    std::vector<float> input = TestSignal(100);
    std::vector<float> output(100);
    Process(flanger, input.data(), output.data(), 100);
    // 100 × 81.92 = 8192, so the end phase must come back to about 0 rather than stay at 8192.
    const double expected = 100 * (4096 * static_cast<double>(20.0f) / 1000.0);
    EXPECT_NEAR(flanger.GetCurrentOscillator().m_phase, expected - 8192, 1e-9);
    EXPECT_GE(flanger.GetCurrentOscillator().m_phase, 0.0);
    EXPECT_LT(flanger.GetCurrentOscillator().m_phase, 4096.0);
}

TEST(Flanger, SkipMovesTheOscillatorByTablePointsAndZeroesTheLines)
{
    CFlanger flanger;
    Start(flanger, 44100.0, kDeepFlange);
    ProcessSignal(flanger, TestSignal(300));
    const double phase = flanger.GetCurrentOscillator().m_phase;
    const int32_t position = flanger.GetInputLine().m_writePosition;
    // The write position advances one per sample from 0.
    EXPECT_EQ(position, 300);

    flanger.Skip(512);
    // Skip adds its count straight to the phase as table points, not as multiples of the
    // increment.
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, phase + 512) << "512 points, not 512 increments";
    EXPECT_EQ(flanger.GetInputLine().m_writePosition, 812);
    EXPECT_EQ(flanger.GetFeedbackLine().m_writePosition, 812);
    for (int32_t i = 0; i < 812; ++i)
    {
        const bool skipped = i >= 300;
        // Sample 0 of the test signal is 0, so index 0 reads 0 even though it was written.
        ASSERT_EQ(flanger.GetInputLine().m_data[i] == 0.0f, skipped || i == 0) << i;
    }

    flanger.Skip(4000);
    // The phase plus 4512 passes 4096 and is reduced by one period.
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, phase + 512 + 4000 - 4096);
    const int32_t size = flanger.GetInputLine().m_size;
    // A skip longer than the line clears both lines completely and puts both write positions back
    // at 0.
    flanger.Skip(size + 1);
    EXPECT_EQ(flanger.GetInputLine().m_writePosition, 0);
    EXPECT_EQ(flanger.GetFeedbackLine().m_writePosition, 0);
    for (int32_t i = 0; i < size; ++i)
    {
        ASSERT_EQ(flanger.GetInputLine().m_data[i], 0.0f);
        ASSERT_EQ(flanger.GetFeedbackLine().m_data[i], 0.0f);
    }
}

// ---- variations ------------------------------------------------------------------------

TEST(Flanger, RampChangesTheGainAtEverySample)
{
    CFlanger flanger;
    Start(flanger, 44100.0, kDefaults);
    const CParams start = With(kDefaults, CFlanger::kGain, -20);
    const CParams step = {0.1f, 0, 0, 0, 0, 0, 0, 0, 0};
    // Order 0 sets the starting values for the block. Order 1 adds 0.1 dB to the gain at each
    // sample.
    CVariations variations({start, step});
    std::vector<float> input(200, 0.5f);
    std::vector<float> output(200);
    Process(flanger, input.data(), output.data(), 200, variations.Get());

    // Accumulated in float exactly as the flanger does it, so each probe's table gain matches bit
    // for bit.
    float gain = -20.0f;
    for (size_t s = 0; s < output.size(); ++s)
    {
        CFlanger probe;
        Start(probe, 44100.0, With(kDefaults, CFlanger::kGain, gain));
        ASSERT_EQ(output[s], 0.5f * probe.GetDryGain()) << s;
        gain += 0.1f;
    }
    // After 200 samples order 0 holds -20 plus 200 steps, not 199.
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kGain), gain) << "order 0 ends one step past the block";
}

TEST(Flanger, ZeroIncrementsEqualOrderZeroAlone)
{
    const std::vector<float> input = TestSignal(512);
    const CParams zero = {};

    CFlanger ramped;
    Start(ramped, 44100.0, kDefaults);
    // Started with the defaults. Order 0 of the variations overrides them with kDeepFlange for
    // this block.
    CVariations twoOrders({kDeepFlange, zero});
    std::vector<float> rampedOutput(512);
    // The Process helper takes a non-const input pointer, so the constness is cast away here.
    Process(ramped, const_cast<float*>(input.data()), rampedOutput.data(), 512, twoOrders.Get());

    CFlanger plain;
    Start(plain, 44100.0, kDefaults);
    CVariations oneOrder({kDeepFlange});
    std::vector<float> plainOutput(512);
    Process(plain, const_cast<float*>(input.data()), plainOutput.data(), 512, oneOrder.Get());

    for (size_t s = 0; s < input.size(); ++s)
        ASSERT_EQ(rampedOutput[s], plainOutput[s]) << s;
}

TEST(Flanger, OnlyThreeOrdersAreRead)
{
    const std::vector<float> input = TestSignal(400);
    // A velocity row and an acceleration row. The fourth, junk row in the second run must be
    // ignored.
    const CParams velocity = {0.01f, 0, 0, 0.01f, 0.002f, 0, 0.01f, 0, 0};
    const CParams acceleration = {0, 0, 0, 0.0001f, 0, 0, 0, 0, 0};
    const CParams junk = {5, 5, 5, 5, 5, 5, 5, 5, 5};

    std::vector<float> outputs[2];
    for (int32_t run = 0; run < 2; ++run)
    {
        CFlanger flanger;
        Start(flanger, 44100.0, kDefaults);
        std::vector<CParams> orders = {kDeepFlange, velocity, acceleration};
        if (run == 1)
            orders.push_back(junk);
        CVariations variations(orders);
        outputs[run].resize(input.size());
        Process(flanger, const_cast<float*>(input.data()), outputs[run].data(), 400, variations.Get());
    }
    for (size_t s = 0; s < input.size(); ++s)
        ASSERT_EQ(outputs[0][s], outputs[1][s]) << s;
}

TEST(Flanger, RampedShapeSwitchesWithinTheBlock)
{
    CFlanger flanger;
    Start(flanger, 44100.0, With(kDefaults, CFlanger::kRate, 3));
    const CParams step = {0, 0, 0, 0, 0, 0, 0, 0.25f, 0};
    CVariations variations({With(kDefaults, CFlanger::kRate, 3), step});
    std::vector<float> input = TestSignal(8);
    std::vector<float> output(8);
    Process(flanger, input.data(), output.data(), 8, variations.Get());
    EXPECT_TRUE(flanger.IsTriangleCurrent()) << "Shape reached exactly 1 after four samples";
    // The phase advances by the same increment over all eight samples, undisturbed by the shape
    // switch.
    EXPECT_NEAR(flanger.GetCurrentOscillator().m_phase, 8 * 4096 * static_cast<double>(3.0f) / 44100.0, 1e-9);
}

// ---- streams ---------------------------------------------------------------------------

TEST(Flanger, StridedStreamsMatchContiguousOnes)
{
    const std::vector<float> input = TestSignal(600);
    CFlanger contiguous;
    Start(contiguous, 44100.0, kDeepFlange);
    const std::vector<float> expected = ProcessSignal(contiguous, input, 600);

    // Input with a stride of 2, the gaps filled with 123. Output with a stride of 3, prefilled
    // with -7 so that stray writes are visible.
    std::vector<float> interleavedIn(1200, 123.0f);
    std::vector<float> interleavedOut(1800, -7.0f);
    for (size_t s = 0; s < input.size(); ++s)
        interleavedIn[2 * s] = input[s];
    CFlanger strided;
    Start(strided, 44100.0, kDeepFlange);
    Process(strided, interleavedIn.data(), interleavedOut.data(), 600, nullptr, 2, 3);
    for (size_t s = 0; s < input.size(); ++s)
    {
        ASSERT_EQ(interleavedOut[3 * s], expected[s]) << s;
        ASSERT_EQ(interleavedOut[3 * s + 1], -7.0f) << "other channels untouched";
        ASSERT_EQ(interleavedOut[3 * s + 2], -7.0f) << "other channels untouched";
    }
}

TEST(Flanger, MissingStreamsOrStateProduceNoReadOfMemory)
{
    CFlanger flanger;
    std::vector<float> input = TestSignal(64);
    std::vector<float> output(64, 1.0f);

    // No stream on a side: nothing at all happens.
    Tavro::Audio::DSP::CAudioStream in(input.data(), 0, 64, 1);
    Tavro::Audio::DSP::CAudioStream out(output.data(), 0, 64, 1);
    Tavro::Audio::DSP::CAudioStreams inputs(1, &in);
    Tavro::Audio::DSP::CAudioStreams outputs(1, &out);
    Tavro::Audio::DSP::CAudioStreams none(0, nullptr);
    // An empty stream list on either side leaves the output untouched.
    flanger.Process(none, outputs, 64, nullptr);
    flanger.Process(inputs, none, 64, nullptr);
    EXPECT_EQ(output[0], 1.0f);

    // Before Initialize the delay lines have no storage: silence.
    flanger.Process(inputs, outputs, 64, nullptr);
    for (float v : output)
        ASSERT_EQ(v, 0.0f);
    // These calls without storage must simply return.
    flanger.Skip(64);
    flanger.ResetState();
}

// ---- static setting and life cycle -----------------------------------------------------

TEST(Flanger, MaxDelaySizesBothLinesPerSampleRate)
{
    struct Case
    {
        double sampleRate;
        float maxDelay;
        int32_t size;
    };
    // As the cases show, each line holds 2 × delay + 1 samples rounded up to a power of two. For
    // example, 882 samples at 44.1 kHz gives 1765 and a line of 2048. Zero and negative delays
    // give the minimum of 2, and NaN falls back to 20 ms.
    const Case cases[] = {{44100, 20, 2048},   {48000, 20, 2048},   {96000, 20, 4096},
                          {192000, 20, 8192},  {192000, 60, 32768}, {44100, 0, 2},
                          {44100, kNaN, 2048}, {44100, -5, 2},      {44100, 1e30f, 2}};
    for (const Case& c : cases)
    {
        CFlanger flanger;
        Start(flanger, c.sampleRate, kDefaults, c.maxDelay);
        if (c.maxDelay > 1e20f)
        {
            // Far beyond any sensible delay: the largest ring there is.
            EXPECT_EQ(flanger.GetInputLine().m_size, Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer::kMaxSize);
            EXPECT_EQ(flanger.GetFeedbackLine().m_size, Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer::kMaxSize);
            continue;
        }
        EXPECT_EQ(flanger.GetInputLine().m_size, c.size) << c.sampleRate << " Hz, " << c.maxDelay << " ms";
        EXPECT_EQ(flanger.GetFeedbackLine().m_size, c.size) << c.sampleRate << " Hz, " << c.maxDelay << " ms";
        EXPECT_EQ(flanger.GetTailSize(), c.size) << "without feedback the tail is one line";
    }

    // Without static settings the default of 20 ms applies.
    CFlanger flanger;
    // With null static settings the line is sized for 20 ms. Passing true also resets the
    // parameters to their defaults.
    flanger.Initialize(nullptr, true, 44100.0);
    EXPECT_EQ(flanger.GetInputLine().m_size, 2048);
    EXPECT_EQ(flanger.GetDelaySamples(), 220.5f) << "reset applies the defaults";

    // An empty vector changes nothing.
    flanger.ApplyStaticSettings(Tavro::Audio::DSP::CParamsValues(0));
    EXPECT_EQ(flanger.GetInputLine().m_size, 2048);
}

TEST(Flanger, ReinitializingAtALowerRateKeepsTheLinesButClearsThem)
{
    CFlanger flanger;
    Start(flanger, 96000.0, kDeepFlange);
    ProcessSignal(flanger, TestSignal(500));
    // No reset this time. At 44.1 kHz a 2048 line would do, but the 4096 line is kept, zeroed, and
    // the phase is set back to 0.
    flanger.Initialize(nullptr, false, 44100.0);
    EXPECT_EQ(flanger.GetInputLine().m_size, 4096) << "lines only grow";
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, 0.0);
    for (int32_t i = 0; i < 4096; ++i)
    {
        ASSERT_EQ(flanger.GetInputLine().m_data[i], 0.0f);
        ASSERT_EQ(flanger.GetFeedbackLine().m_data[i], 0.0f);
    }
    // Without reset the parameters stay as they were (in the old rate's samples until the
    // next SetParams).
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kGain), -3.0f);
}

TEST(Flanger, CloneCopiesStateButRestartsTheOscillator)
{
    CFlanger source;
    Start(source, 44100.0, With(kDeepFlange, CFlanger::kShape, 1));
    ProcessSignal(source, TestSignal(777));
    ASSERT_GT(source.GetCurrentOscillator().m_phase, 0.0);

    std::unique_ptr<Tavro::Audio::DSP::IFilter> copy(source.Clone());
    CFlanger* clone = dynamic_cast<CFlanger*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectSameState(*clone, source);
    EXPECT_TRUE(clone->IsTriangleCurrent());
    // The clone's oscillator starts from scratch: phase, increment and offset are all 0. Its
    // triangle table is already filled, with the peak of 1 at index 1024, a quarter of 4096.
    EXPECT_EQ(clone->GetCurrentOscillator().m_phase, 0.0);
    EXPECT_EQ(clone->GetCurrentOscillator().m_increment, 0.0);
    EXPECT_EQ(clone->GetCurrentOscillator().m_phaseOffset, 0.0f);
    EXPECT_EQ(clone->GetCurrentOscillator().m_table.m_data[1024], 1.0f) << "filled triangle";
    ASSERT_EQ(clone->GetInputLine().m_size, source.GetInputLine().m_size);
    // The data pointers differ: the clone has its own line storage with the same contents.
    EXPECT_NE(clone->GetInputLine().m_data, source.GetInputLine().m_data);
    EXPECT_EQ(clone->GetInputLine().m_writePosition, source.GetInputLine().m_writePosition);
    for (int32_t i = 0; i < source.GetInputLine().m_size; ++i)
    {
        ASSERT_EQ(clone->GetInputLine().m_data[i], source.GetInputLine().m_data[i]);
        ASSERT_EQ(clone->GetFeedbackLine().m_data[i], source.GetFeedbackLine().m_data[i]);
    }

    // With the oscillator out of play (Depth 0), both continue identically.
    const CParams still = With(kDeepFlange, CFlanger::kDepth, 0);
    source.SetParams(ToValues(still));
    clone->SetParams(ToValues(still));
    const std::vector<float> input = TestSignal(300);
    const std::vector<float> a = ProcessSignal(source, input);
    const std::vector<float> b = ProcessSignal(*clone, input);
    for (size_t s = 0; s < input.size(); ++s)
        ASSERT_EQ(a[s], b[s]) << s;
}

TEST(Flanger, ResetStateClearsLinesAndPhase)
{
    CFlanger flanger;
    Start(flanger, 44100.0, kDeepFlange);
    ProcessSignal(flanger, TestSignal(300));
    flanger.ResetState();
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, 0.0);
    // ResetState zeroes the data but leaves the write positions where they were.
    EXPECT_EQ(flanger.GetInputLine().m_writePosition, 300) << "positions are kept";
    for (int32_t i = 0; i < flanger.GetInputLine().m_size; ++i)
    {
        ASSERT_EQ(flanger.GetInputLine().m_data[i], 0.0f);
        ASSERT_EQ(flanger.GetFeedbackLine().m_data[i], 0.0f);
    }
}

TEST(Flanger, SilentTailAppliesOrderZeroSkipsAndZeroes)
{
    CFlanger flanger;
    Start(flanger, 44100.0, kDefaults);
    ProcessSignal(flanger, TestSignal(100));

    std::vector<float> output(256, 1.0f);
    Tavro::Audio::DSP::CAudioStream out(output.data(), 0, 256, 1);
    Tavro::Audio::DSP::CAudioStreams outputs(1, &out);
    // Past the tail (one delay line of 2048 samples without feedback).
    for (int32_t played = 0; played < 2048; played += 256)
        ASSERT_TRUE(flanger.ProcessTail(outputs, 256, nullptr));
    const double phase = flanger.GetCurrentOscillator().m_phase;
    const CParams step = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    CVariations variations({kDeepFlange, step});
    // Past the tail: the call returns false, writes zeros, applies only order 0 and skips the
    // phase forward by 256 points.
    EXPECT_FALSE(flanger.ProcessTail(outputs, 256, variations.Get()));
    for (float v : output)
        ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(flanger.GetOrderValue(0, CFlanger::kGain), -3.0f);
    EXPECT_EQ(flanger.GetFeedbackAmount(), 75 * 0.01f);
    EXPECT_EQ(flanger.GetOrderValue(1, CFlanger::kGain), 0.0f) << "higher orders are not applied";
    EXPECT_EQ(flanger.GetCurrentOscillator().m_phase, phase + 256);
}

// The tail: silence after a sound plays out what the delay lines hold. While the tail lasts
// the silence is processed like any input (the same output as Process of zeros), the
// ring-out is below -120 dB of the feedback line's peak when it ends, and then the output is
// exact zeros.
TEST(Flanger, TailPlaysOutTheDelayLinesAndTheFeedbackRingOut)
{
    struct SCase
    {
        float feedback;   // %
        int32_t tailSize; // samples, at 44.1 kHz with the default 20 ms line (2048 samples)
    };
    // Each size is line × (1 + n), where n is the number of echoes until |feedback|^n < 1e-6. For
    // example, 0.5^20 ≈ 9.5e-7 gives n = 20. At 100 % the tail is capped at 300 s × 44100.
    const SCase cases[] = {
        {0.0f, 2048},               // one pass through the line
        {50.0f, 2048 * (1 + 20)},   // 0.5^20 < 1e-6
        {99.0f, 2048 * (1 + 1375)}, // ln(1e-6) / ln(0.99) = 1374.6
        {-99.0f, 2048 * (1 + 1375)},
        {100.0f, 300 * 44100}, // never decays: the cap
    };
    constexpr int32_t kBlock = 512;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.feedback);
        const CParams params = With(With(kDeepFlange, CFlanger::kFeedback, c.feedback), CFlanger::kDelay, 4.0f);
        CFlanger flanger;
        Start(flanger, 44100.0, params);
        ASSERT_EQ(flanger.GetTailSize(), c.tailSize);
        if (c.feedback == 100.0f)
            continue; // the cap only: five minutes of ring-out are not worth rendering here
        // The same sound goes into the twin below, so both flangers enter the silence in identical
        // states.
        ProcessSignal(flanger, TestSignal(4096), kBlock);
        // The same sound, then the same silence through Process, for comparison.
        CFlanger processed;
        Start(processed, 44100.0, params);
        ProcessSignal(processed, TestSignal(4096), kBlock);

        float peak = 0.0f;
        for (int32_t i = 0; i < flanger.GetFeedbackLine().m_size; ++i)
            peak = std::max(peak, std::fabs(flanger.GetFeedbackLine().m_data[i]));
        // The feedback line's peak after the sound is the reference level for -120 dB. It must be
        // large enough for that test to mean something.
        ASSERT_GT(peak, 0.1f);

        std::vector<float> zeros(kBlock, 0.0f);
        std::vector<float> expected(kBlock);
        std::vector<float> output(kBlock);
        Tavro::Audio::DSP::CAudioStream out(output.data(), 0, kBlock, 1);
        Tavro::Audio::DSP::CAudioStreams outputs(1, &out);
        int64_t played = 0;
        float lastBlockPeak = 0.0f;
        while (flanger.ProcessTail(outputs, kBlock, nullptr))
        {
            // Each tail block must equal what Process makes of a block of zeros in the twin.
            Process(processed, zeros.data(), expected.data(), kBlock);
            ASSERT_EQ(output, expected) << "silence processed, not skipped, at " << played;
            lastBlockPeak = 0.0f;
            for (float y : output)
                lastBlockPeak = std::max(lastBlockPeak, std::fabs(y));
            played += kBlock;
            // One extra block is allowed because the tail is played in whole blocks. Beyond that
            // the loop fails instead of running forever.
            ASSERT_LE(played, c.tailSize + kBlock) << "the tail never ends";
        }
        EXPECT_GE(played, c.tailSize);
        EXPECT_LE(lastBlockPeak, 1e-6f * peak) << "ring-out above -120 dB when the tail ends";
        for (int32_t block = 0; block < 4; ++block)
        {
            // Prefilled with 1, so that exact zeros prove the call wrote every sample.
            std::fill(output.begin(), output.end(), 1.0f);
            ASSERT_FALSE(flanger.ProcessTail(outputs, kBlock, nullptr));
            for (float y : output)
                ASSERT_EQ(y, 0.0f);
        }
    }
}

TEST(Flanger, TailFollowsTheFeedbackAndTheLineLength)
{
    CFlanger flanger;
    // 48000 Hz × 30 ms = 1440 samples.
    Start(flanger, 48000.0, kDefaults, 30.0f); // 2881 samples: a line of 4096
    EXPECT_EQ(flanger.GetTailSize(), 4096);
    flanger.SetParams(ToValues(With(kDefaults, CFlanger::kFeedback, 50.0f)));
    // 50 % feedback needs 20 echoes to fall below 1e-6: 4096 × 21.
    EXPECT_EQ(flanger.GetTailSize(), 4096 * 21);

    // A ramp of the feedback: the tail follows at the end of the block.
    const CParams none = {};
    std::vector<float> signal = TestSignal(8);
    // Two samples in place. Feedback starts at 50 and steps by -25 per sample, ending at 0 after
    // the block, so the tail drops back to one line.
    Process(flanger, signal.data(), signal.data(), 2,
            CVariations({With(kDefaults, CFlanger::kFeedback, 50.0f), With(none, CFlanger::kFeedback, -25.0f)}).Get());
    EXPECT_EQ(flanger.GetFeedbackAmount(), 0.0f);
    EXPECT_EQ(flanger.GetTailSize(), 4096);

    // A copy reports the same tail.
    flanger.SetParams(ToValues(With(kDefaults, CFlanger::kFeedback, -99.0f)));
    std::unique_ptr<Tavro::Audio::DSP::IFilter> copy(flanger.Clone());
    // -99 % gives 1 + 1375 passes, the same as +99 %.
    EXPECT_EQ(copy->GetTailSize(), 4096 * 1376);
}

// ---- bad input -------------------------------------------------------------------------

TEST(Flanger, NonFiniteParametersFallBackToDefaults)
{
    CFlanger reference;
    Start(reference, 44100.0, kDefaults);
    for (float bad : {kNaN, kInf, -kInf})
    {
        CFlanger flanger;
        // Every parameter is non-finite, and every one must fall back to its default.
        Start(flanger, 44100.0, {bad, bad, bad, bad, bad, bad, bad, bad, bad});
        ExpectSameState(flanger, reference);
    }

    // A finite Delay whose conversion to samples overflows is treated the same way.
    CFlanger overflow;
    // 3e38 ms × 0.001 × 44100 overflows float, so the delay keeps the default of 220.5 samples.
    Start(overflow, 44100.0, With(kDefaults, CFlanger::kDelay, 3e38f));
    EXPECT_EQ(overflow.GetDelaySamples(), 220.5f);

    // A bad increment means no ramp.
    const std::vector<float> input = TestSignal(256);
    CFlanger ramped;
    Start(ramped, 44100.0, kDefaults);
    // The row of non-finite increments is dropped, leaving order 0 constant for the whole block.
    CVariations badRamp({kDeepFlange, {kNaN, kInf, -kInf, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}});
    std::vector<float> rampedOutput(256);
    Process(ramped, const_cast<float*>(input.data()), rampedOutput.data(), 256, badRamp.Get());
    CFlanger plain;
    Start(plain, 44100.0, kDeepFlange);
    const std::vector<float> plainOutput = ProcessSignal(plain, input);
    for (size_t s = 0; s < input.size(); ++s)
        ASSERT_EQ(rampedOutput[s], plainOutput[s]) << s;
}

TEST(Flanger, NonFiniteInputSamplesAreSilence)
{
    std::vector<float> dirty = TestSignal(2000);
    std::vector<float> clean = dirty;
    // Non-finite samples are placed in the dirty copy, with zeros at the same spots in the clean
    // copy.
    const size_t bad[] = {100, 101, 500, 1200};
    const float values[] = {kNaN, kInf, -kInf, kNaN};
    for (size_t i = 0; i < 4; ++i)
    {
        dirty[bad[i]] = values[i];
        clean[bad[i]] = 0.0f;
    }

    CFlanger withDirt;
    Start(withDirt, 44100.0, kDeepFlange);
    CFlanger withZeros;
    Start(withZeros, 44100.0, kDeepFlange);
    const std::vector<float> a = ProcessSignal(withDirt, dirty);
    const std::vector<float> b = ProcessSignal(withZeros, clean);
    for (size_t s = 0; s < a.size(); ++s)
    {
        ASSERT_TRUE(std::isfinite(a[s])) << s;
        ASSERT_EQ(a[s], b[s]) << s;
    }
    // No non-finite value may reach either line's storage.
    EXPECT_TRUE(AllFinite(withDirt.GetInputLine()));
    EXPECT_TRUE(AllFinite(withDirt.GetFeedbackLine()));
}

TEST(Flanger, AbsurdFiniteParametersStayInsideTheBuffersAndRecover)
{
    // Finite values at the edge of float range, for every parameter. The third row pairs a 1e9 ms
    // delay with a depth of 3e38.
    const CParams absurd[] = {
        {1e38f, 1e38f, 1e38f, 1e30f, 1e30f, 1e30f, 1e30f, 0, 3e38f},
        {-1e38f, -1e38f, -1e38f, -1e30f, -1e30f, -1e38f, -1e30f, 1, -3e38f},
        {0, 100, 100, 100, 1e9f, 3e38f, 20, 0, 0},
    };
    const std::vector<float> input = TestSignal(1500);
    CFlanger fresh;
    Start(fresh, 44100.0, kDeepFlange);
    const std::vector<float> expected = ProcessSignal(fresh, input);

    for (const CParams& params : absurd)
    {
        CFlanger flanger;
        Start(flanger, 44100.0, params);
        ProcessSignal(flanger, input);
        // Ramps that overflow within the block.
        CVariations overflowing({params, params, params});
        std::vector<float> output(512);
        Process(flanger, const_cast<float*>(input.data()), output.data(), 512, overflowing.Get());
        EXPECT_TRUE(AllFinite(flanger.GetFeedbackLine()));
        EXPECT_TRUE(AllFinite(flanger.GetInputLine()));
        EXPECT_TRUE(std::isfinite(flanger.GetCurrentOscillator().m_phase));

        // Sensible values and a reset bring back exactly the normal output.
        flanger.SetParams(ToValues(kDeepFlange));
        // The lines are zeroed and the phase set to 0. The write position differs from a fresh
        // flanger, yet the output must match exactly.
        flanger.ResetState();
        const std::vector<float> recovered = ProcessSignal(flanger, input);
        for (size_t s = 0; s < input.size(); ++s)
            ASSERT_EQ(recovered[s], expected[s]) << s;
    }
}
