// Throughput of the mono flanger: 512-sample blocks at 44.1 kHz, with static parameters and
// with a parameter change every block (a two-order ramp, as the host adapter delivers a
// change). Reports samples per second and the multiple of real time of one channel.

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using PluginsFilters::CFlanger;
using Tavro::Audio::DSP::CAudioStream;
using Tavro::Audio::DSP::CAudioStreams;
using Tavro::Audio::DSP::CDynamicParamsVariations;
using Tavro::Audio::DSP::CParamsValues;

constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlock = 512;
// Both parameter sets below hold one value per flanger parameter, so their length must follow
// kParamCount.
constexpr int32_t kParams = CFlanger::kParamCount;

// "Deep Flange" and "Helicopter": feedback, full sweep, both paths active.
constexpr float kFirst[kParams] = {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0};
// The timed loops never change these two sets; the ramp benchmark only glides between them.
constexpr float kSecond[kParams] = {-3, 100, 70, 70, 6, 70, 13, 0, 25};

// Signal builds one 512-sample block from a fixed seed, so every run processes the same input.
std::vector<float> Signal()
{
    std::vector<float> signal(kBlock);
    uint32_t state = 12345;
    for (int32_t s = 0; s < kBlock; ++s)
    {
        // This is a linear congruential step, and the uint32 arithmetic wraps modulo 2^32.
        state = state * 1103515245u + 12345u;
        // Shifting right by 9 keeps 23 bits (0 to 8388607). Scaling by 1/8388608 maps that to [0,
        // 1), and subtracting 0.5 gives [-0.5, 0.5).
        const float noise = static_cast<float>(state >> 9) * (1.0f / 8388608.0f) - 0.5f;
        // At 0.0314 radians per sample the sine repeats about every 200 samples. A peak of 0.5
        // plus at most 0.025 of noise keeps the signal under 0.53.
        signal[static_cast<size_t>(s)] = 0.5f * std::sin(0.0314f * static_cast<float>(s)) + 0.05f * noise;
    }
    return signal;
}

void Report(benchmark::State& state)
{
    // Samples are iterations times the block size. For example, 1000 iterations give 512000
    // samples.
    const double samples = static_cast<double>(state.iterations()) * kBlock;
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.counters["samples/s"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
    // Dividing by the sample rate turns the rate into seconds of audio per second of run. For
    // example, 2205000 samples/s / 44100 = 50 times real time.
    state.counters["xRealTime"] = benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsRate);
}

void FlangerStaticParameters(benchmark::State& state)
{
    CFlanger flanger;
    flanger.Initialize(nullptr, true, kSampleRate);
    flanger.SetParams(CParamsValues(kParams, kFirst));
    std::vector<float> input = Signal();
    std::vector<float> output(kBlock);
    CAudioStream in(input.data(), 0, kBlock, 1);
    CAudioStream out(output.data(), 0, kBlock, 1);
    CAudioStreams inputs(1, &in);
    CAudioStreams outputs(1, &out);
    // Every iteration reprocesses the same input block and overwrites the same output buffer.
    for (auto _ : state)
    {
        flanger.Process(inputs, outputs, kBlock, nullptr);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void FlangerRampEveryBlock(benchmark::State& state)
{
    CFlanger flanger;
    flanger.Initialize(nullptr, true, kSampleRate);
    flanger.SetParams(CParamsValues(kParams, kFirst));
    std::vector<float> input = Signal();
    std::vector<float> output(kBlock);
    CAudioStream in(input.data(), 0, kBlock, 1);
    CAudioStream out(output.data(), 0, kBlock, 1);
    CAudioStreams inputs(1, &in);
    CAudioStreams outputs(1, &out);

    // Each block glides from one parameter set to the other, like a host change.
    CDynamicParamsVariations variations(2, kParams);
    bool towardsSecond = true;
    for (auto _ : state)
    {
        const float* from = towardsSecond ? kFirst : kSecond;
        const float* to = towardsSecond ? kSecond : kFirst;
        for (int32_t i = 0; i < kParams; ++i)
        {
            variations.GetVector().GetAt(0).SetValue(i, from[i]);
            // The slope is (to - from) / 512 per sample. For example, the fourth parameter going
            // from 75 to 70 gets -5 / 512 ≈ -0.0098, and the seventh going from 0.6 to 13 gets
            // 12.4 / 512 ≈ 0.024.
            variations.GetVector().GetAt(1).SetValue(i, (to[i] - from[i]) / static_cast<float>(kBlock));
        }
        flanger.Process(inputs, outputs, kBlock, &variations);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
        // The direction alternates, so the next block starts from the set this one ramped towards
        // and the parameters swing back and forth without drifting.
        towardsSecond = !towardsSecond;
    }
    Report(state);
}

} // namespace

BENCHMARK(FlangerStaticParameters);
BENCHMARK(FlangerRampEveryBlock);

BENCHMARK_MAIN();
