// Side by side, in one binary: the same mono noise through our flanger, through the SWH
// LADSPA flanger (plug-in 1191 of Debian's swh-plugins, loaded with dlopen through the
// ladspa-sdk header) and through a bare copy (the floor of any effect). 512-sample blocks at
// 44.1 kHz. After the runs it prints the CPU time per sample of each and the ratios.
// Not part of CI: it needs the plug-in installed (/usr/lib/ladspa/flanger_1191.so).

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CParamsValues.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <ladspa.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The rate goes to the flanger as a double and, truncated to an integer, to the LADSPA instantiate
// call.
constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlock = 512;
// One minute of noise, processed block after block.
constexpr int32_t kSignalBlocks = 60 * 44100 / kBlock;
// The plug-in is found among the library's descriptors by its UniqueID, not by its index.
constexpr unsigned long kSwhFlangerId = 1191;
constexpr const char* kSwhLibrary = "/usr/lib/ladspa/flanger_1191.so";

// Built once on the first call, as a function-local static, and shared by all three benchmarks so
// each one processes the same samples. The fixed seed makes every run produce the same noise.
const std::vector<float>& Noise()
{
    static const std::vector<float> noise = [] {
        // kSignalBlocks is 60 * 44100 / 512 = 5167 after integer division, so the buffer holds
        // 5167 * 512 = 2645504 samples, just under a minute.
        std::vector<float> samples(static_cast<size_t>(kSignalBlocks) * kBlock);
        uint32_t state = 12345;
        for (float& sample : samples)
        {
            // Linear congruential step; the unsigned arithmetic wraps modulo 2^32.
            state = state * 1103515245u + 12345u;
            // The top 23 bits (state >> 9, from 0 to 8388607) times 1 / 2^23 fall in [0, 1);
            // subtracting 0.5 centres the noise in [-0.5, 0.5).
            sample = static_cast<float>(state >> 9) * (1.0f / 8388608.0f) - 0.5f;
        }
        return samples;
    }();
    return noise;
}

void Report(benchmark::State& state)
{
    // Items are samples, so the reported items per second is samples per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBlock);
}

void BareCopy(benchmark::State& state)
{
    const std::vector<float>& noise = Noise();
    std::vector<float> output(kBlock);
    int32_t block = 0;
    for (auto _ : state)
    {
        // Each iteration copies the next block and wraps to block 0 after the last, walking the
        // same source memory as the two effect benchmarks.
        std::memcpy(output.data(), noise.data() + static_cast<size_t>(block) * kBlock, kBlock * sizeof(float));
        // DoNotOptimize and ClobberMemory keep the copy from being removed as a dead store.
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
        block = (block + 1) % kSignalBlocks;
    }
    Report(state);
}

void OurFlanger(benchmark::State& state)
{
    // "Deep Flange": feedback, a full sweep, both paths.
    const float params[PluginsFilters::CFlanger::kParamCount] = {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0};
    PluginsFilters::CFlanger flanger;
    flanger.Initialize(nullptr, true, kSampleRate);
    // Parameters are set once, before timing, so the loop measures processing alone.
    flanger.SetParams(Tavro::Audio::DSP::CParamsValues(PluginsFilters::CFlanger::kParamCount, params));
    const std::vector<float>& noise = Noise();
    std::vector<float> output(kBlock);
    // The output stream wraps one fixed buffer and is built once; only the input stream moves from
    // block to block.
    Tavro::Audio::DSP::CAudioStream out(output.data(), 0, kBlock, 1);
    Tavro::Audio::DSP::CAudioStreams outputs(1, &out);
    int32_t block = 0;
    for (auto _ : state)
    {
        // The const_cast exists only because the stream takes a non-const pointer; the flanger
        // reads this block of the shared noise.
        Tavro::Audio::DSP::CAudioStream in(const_cast<float*>(noise.data()) + static_cast<size_t>(block) * kBlock, 0,
                                           kBlock, 1);
        Tavro::Audio::DSP::CAudioStreams inputs(1, &in);
        flanger.Process(inputs, outputs, kBlock, nullptr);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
        block = (block + 1) % kSignalBlocks;
    }
    Report(state);
}

// The default of a LADSPA control port from its hints (the range's middle without one).
LADSPA_Data DefaultValue(const LADSPA_PortRangeHint& hint)
{
    const LADSPA_PortRangeHintDescriptor d = hint.HintDescriptor;
    const float low = hint.LowerBound;
    const float high = hint.UpperBound;
    // A logarithmic hint is honoured only when both bounds are positive, because the logarithm of
    // zero or of a negative bound is undefined; otherwise the interpolation is linear.
    const bool logarithmic = LADSPA_IS_HINT_LOGARITHMIC(d) && low > 0.0f && high > 0.0f;
    const auto between = [&](float weight) {
        // Interpolating in log space gives the geometric point: with low 1, high 100 and weight
        // 0.25 it yields 100^0.25 ≈ 3.16, where the linear form yields 25.75.
        return logarithmic ? std::exp(std::log(low) * (1.0f - weight) + std::log(high) * weight)
                           : low * (1.0f - weight) + high * weight;
    };
    switch (d & LADSPA_HINT_DEFAULT_MASK)
    {
    case LADSPA_HINT_DEFAULT_MINIMUM:
        return low;
    case LADSPA_HINT_DEFAULT_LOW:
        return between(0.25f);
    case LADSPA_HINT_DEFAULT_HIGH:
        return between(0.75f);
    case LADSPA_HINT_DEFAULT_MAXIMUM:
        return high;
    case LADSPA_HINT_DEFAULT_0:
        return 0.0f;
    case LADSPA_HINT_DEFAULT_1:
        return 1.0f;
    case LADSPA_HINT_DEFAULT_100:
        return 100.0f;
    case LADSPA_HINT_DEFAULT_440:
        return 440.0f;
    // Covers the middle hint and ports that carry no default hint.
    default:
        return between(0.5f);
    }
}

void SwhFlanger(benchmark::State& state)
{
    // RTLD_NOW resolves every symbol at load, so a broken library fails here rather than during
    // timing.
    void* library = dlopen(kSwhLibrary, RTLD_NOW);
    if (library == nullptr)
    {
        state.SkipWithError("swh-plugins is not installed (flanger_1191.so)");
        return;
    }
    const auto descriptorOf = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
    const LADSPA_Descriptor* descriptor = nullptr;
    // Walks the descriptors by index until the library returns null. If the ladspa_descriptor
    // symbol is missing, the loop does not run, so descriptor is null either way when 1191 is
    // absent.
    for (unsigned long i = 0; descriptorOf != nullptr && (descriptor = descriptorOf(i)) != nullptr; ++i)
    {
        if (descriptor->UniqueID == kSwhFlangerId)
            break;
    }
    if (descriptor == nullptr)
    {
        state.SkipWithError("no plug-in 1191 in the library");
        dlclose(library);
        return;
    }

    LADSPA_Handle handle = descriptor->instantiate(descriptor, static_cast<unsigned long>(kSampleRate));
    // Sized once to PortCount and never resized, because connect_port keeps pointers to its
    // elements.
    std::vector<LADSPA_Data> controls(descriptor->PortCount, 0.0f);
    const std::vector<float>& noise = Noise();
    std::vector<float> input(kBlock);
    std::vector<float> output(kBlock);
    for (unsigned long p = 0; p < descriptor->PortCount; ++p)
    {
        const LADSPA_PortDescriptor port = descriptor->PortDescriptors[p];
        if (LADSPA_IS_PORT_CONTROL(port))
        {
            controls[p] = DefaultValue(descriptor->PortRangeHints[p]);
            descriptor->connect_port(handle, p, &controls[p]);
        }
        else
        {
            // Every audio input port shares the input buffer and every audio output port shares
            // the output buffer.
            descriptor->connect_port(handle, p, LADSPA_IS_PORT_INPUT(port) ? input.data() : output.data());
        }
    }
    // In LADSPA, activate is optional; when present it comes after all ports are connected and
    // before run.
    if (descriptor->activate != nullptr)
        descriptor->activate(handle);
    int32_t block = 0;
    for (auto _ : state)
    {
        // The plug-in reads its own input buffer; the copy is the floor's cost, reported apart.
        std::memcpy(input.data(), noise.data() + static_cast<size_t>(block) * kBlock, kBlock * sizeof(float));
        descriptor->run(handle, kBlock);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
        block = (block + 1) % kSignalBlocks;
    }
    Report(state);
    // Teardown follows the LADSPA order: deactivate, then cleanup. The library is closed last
    // because the descriptor lives inside it.
    if (descriptor->deactivate != nullptr)
        descriptor->deactivate(handle);
    descriptor->cleanup(handle);
    dlclose(library);
}

// The console report, and the CPU time per sample of each benchmark kept for the ratios.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    // Called by the library with each group of finished runs. The console output is unchanged, and
    // the figures are recorded after it is printed.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median when repetitions are asked for, otherwise the single run.
        for (const Run& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // GetAdjustedCPUTime is the time per iteration in the run's time unit (nanoseconds
            // unless one is set), so dividing by kBlock gives CPU time per sample. A later entry
            // for the same function name replaces an earlier one.
            if (!run.error_occurred && (median || run.run_type == Run::RT_Iteration))
                m_nsPerSample[run.run_name.function_name] = run.GetAdjustedCPUTime() / kBlock;
        }
    }

    void PrintRatios() const
    {
        // A benchmark that was skipped or filtered out reads as 0, and that suppresses the ratio
        // lines below.
        const auto find = [&](const char* name) {
            const auto it = m_nsPerSample.find(name);
            return it != m_nsPerSample.end() ? it->second : 0.0;
        };
        const double ours = find("OurFlanger");
        const double swh = find("SwhFlanger");
        const double copy = find("BareCopy");
        std::printf("\nCPU ns per sample: ours %.2f, SWH %.2f, bare copy %.2f\n", ours, swh, copy);
        if (ours > 0.0 && swh > 0.0)
        {
            std::printf("SWH / ours: %.2fx\n", swh / ours);
            // Subtracting the copy floor compares only the effects' own work. For example, ours
            // 10, SWH 30 and copy 1 print 3.00x, then 29 / 9 = 3.22x above the floor. The guard
            // keeps both differences positive.
            if (ours > copy && swh > copy)
                std::printf("above the copy floor, SWH / ours: %.2fx\n", (swh - copy) / (ours - copy));
        }
    }

private:
    std::map<std::string, double> m_nsPerSample;
};

} // namespace

BENCHMARK(BareCopy);
BENCHMARK(OurFlanger);
BENCHMARK(SwhFlanger);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    // The custom reporter prints the usual console table and also collects the figures, so
    // PrintRatios has to come after the runs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
