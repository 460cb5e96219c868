// Throughput of the whole stereo plug-in as a host drives it: the StereoFlanger bundle loaded
// through the host library, 512-frame render calls at 44.1 kHz (input pulled through the
// render callback, parameter delivery, bypass manager, two flangers), with static parameters
// and with host automation of two parameters before every block (each block then glides).
// Reports frames per second and the multiple of real time of the stereo stream.

#include "Platform/Foundation/UserFolders.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kSampleRate = 44100.0;
constexpr UInt32 kBlock = 512;

struct SInput
{
    std::vector<float> channels[2];
};

OSStatus Input(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
               AudioBufferList* ioData)
{
    SInput* input = static_cast<SInput*>(refCon);
    for (UInt32 c = 0; c < ioData->mNumberBuffers && c < 2; ++c)
    {
        if (ioData->mBuffers[c].mData == nullptr)
            ioData->mBuffers[c].mData = input->channels[c].data();
        else
            std::copy(input->channels[c].begin(), input->channels[c].begin() + frames,
                      static_cast<float*>(ioData->mBuffers[c].mData));
    }
    return noErr;
}

// Render calls of `frames` frames (at most kBlock).
void RenderStereo(benchmark::State& state, bool automate, UInt32 frames = kBlock)
{
    char pattern[] = "/tmp/flanger-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    Platform::Foundation::SetHomeFolderForTesting(pattern);

    AUHost::CComponentLibrary library;
    AUHost::CHostedUnit unit;
    SInput input;
    for (int c = 0; c < 2; ++c)
    {
        input.channels[c].resize(kBlock);
        for (UInt32 i = 0; i < kBlock; ++i)
            input.channels[c][i] = static_cast<float>(0.4 * std::sin(0.031 * i + c) + 0.1 * std::sin(0.23 * i));
    }
    std::string error;
    if (!library.Load(FLANGER_STEREO_BUNDLE, "", error) || !unit.Open(library.GetComponent(), error) ||
        !unit.SetStreamFormats(kSampleRate, 2, 2, error) || !unit.SetMaximumFramesPerSlice(kBlock, error) ||
        !unit.SetRenderCallback(Input, &input, error) || !unit.SelectFactoryPreset({1, ""}, error) ||
        !unit.Initialize(error) || !unit.Reset(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }

    std::vector<float> output[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<char> memory(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
    AudioBufferList* list = reinterpret_cast<AudioBufferList*>(memory.data());
    list->mNumberBuffers = 2;
    Float64 sampleTime = 0.0;
    int64_t block = 0;
    for (auto _ : state)
    {
        if (automate)
        {
            const float phase = static_cast<float>(block % 64) / 64.0f;
            unit.SetParameter(5, 2.0f + 6.0f * phase, error);    // Delay
            unit.SetParameter(6, 100.0f - 50.0f * phase, error); // Depth
        }
        for (int c = 0; c < 2; ++c)
            list->mBuffers[c] = {1, frames * static_cast<UInt32>(sizeof(float)), output[c].data()};
        if (unit.Render(sampleTime, frames, *list) != noErr)
        {
            state.SkipWithError("render failed");
            break;
        }
        benchmark::DoNotOptimize(output[0].data());
        benchmark::DoNotOptimize(output[1].data());
        sampleTime += frames;
        ++block;
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames / kSampleRate, benchmark::Counter::kIsRate);
    unit.Close();
    library.Unload();
    Platform::Foundation::SetHomeFolderForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

void BM_StereoPluginRender(benchmark::State& state)
{
    RenderStereo(state, false);
}

void BM_StereoPluginRenderAutomated(benchmark::State& state)
{
    RenderStereo(state, true);
}

// Small blocks: what a render call costs besides the flanging (compare with 16 frames of
// FlangerStaticParameters, twice).
void BM_StereoPluginRender16Frames(benchmark::State& state)
{
    RenderStereo(state, false, 16);
}

BENCHMARK(BM_StereoPluginRender);
BENCHMARK(BM_StereoPluginRender16Frames);
BENCHMARK(BM_StereoPluginRenderAutomated);

} // namespace

BENCHMARK_MAIN();
