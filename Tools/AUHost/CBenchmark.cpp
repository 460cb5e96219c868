/*
 * Times each stage of a plug-in's life over several repeats and reports the median of each, plus a
 * separate line for the first load and open of the process. Run builds a fresh library and unit
 * per repeat, prepares the in-memory signal and parameter changes before any timing starts, then
 * times initialise, both renders, state save, state restore and close, each through Timed. Every
 * step's times vector gets one entry per repeat that reaches it. Print then formats the steps that
 * Run produced as a table.
 */
#include "Tools/AUHost/CBenchmark.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"
#include "Tools/AUHost/CMemoryAudio.h"
#include "Tools/AUHost/CRenderer.h"
#include "Tools/AUHost/CTestSignal.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

namespace AUHost {

namespace {

// The order of these values must match kStepNames, which Run indexes by them.
enum EStep
{
    kLoad,
    kOpen,
    kInitialize,
    kRenderStatic,
    kRenderChanging,
    kStateSave,
    kStateRestore,
    kClose,
    kStepCount
};

const char* const kStepNames[kStepCount] = {
    "load library", "open instance", "initialize",    "render, static", "render, a change every block",
    "state save",   "state restore", "close instance"};

// Takes the vector by value so that sorting does not reorder the caller's times; an even count
// averages the two middle values, e.g. {1, 2, 3, 4} gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Runs action and adds its duration to times; false when the action failed.
bool Timed(std::vector<double>& times, const std::function<bool()>& action)
{
    // The duration is recorded even when the action fails.
    const auto start = std::chrono::steady_clock::now();
    const bool done = action();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return done;
}

// A change of the first parameter that is not "Bypass" before every block, between its
// minimum and its maximum.
std::vector<SRenderEvent> ChangeEveryBlock(const std::vector<SParameter>& parameters, int64_t frames, int blockSize)
{
    std::vector<SRenderEvent> events;
    // The first parameter not named "Bypass" is used; with none, no events are made and the
    // changing render runs like the static one.
    const auto chosen = std::find_if(parameters.begin(), parameters.end(),
                                     [](const SParameter& parameter) { return parameter.name != "Bypass"; });
    if (chosen == parameters.end())
        return events;
    // One event at the start of each block, alternating from the minimum, e.g. 1500 frames in
    // blocks of 512 give events at 0, 512 and 1024 with values min, max, min.
    for (int64_t position = 0, block = 0; position < frames; position += blockSize, ++block)
    {
        SRenderEvent event;
        event.position = position;
        event.parameter = chosen->id;
        event.value = block % 2 ? chosen->maxValue : chosen->minValue;
        events.push_back(event);
    }
    return events;
}

// The test signal in memory, frames of it at most kSignalPeriodSeconds long, repeated to the
// length asked for (memory stays small for an hour of signal).
CMemoryAudio MakeSignal(int channels, const CBenchmark::SSettings& settings)
{
    constexpr double kSignalPeriodSeconds = 10.0;
    // The full length in frames, e.g. 3600 s at 44100 Hz is 158760000 frames, while only one
    // period of at most 10 s (441000 frames) is stored per channel.
    const int64_t frames = static_cast<int64_t>(std::llround(settings.seconds * settings.sampleRate));
    CTestSignal period(channels, settings.sampleRate, std::min(settings.seconds, kSignalPeriodSeconds));
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
    {
        samples[static_cast<size_t>(c)].resize(static_cast<size_t>(period.GetFrameCount()));
        for (int64_t i = 0; i < period.GetFrameCount(); ++i)
            samples[static_cast<size_t>(c)][static_cast<size_t>(i)] = period.SampleAt(c, i);
    }
    CMemoryAudio signal(std::move(samples), settings.sampleRate);
    // Only the stored period is held in memory; the requested length is set here from frames.
    signal.SetRepeatedLength(frames);
    return signal;
}

// The first load and open of the process, what a host pays when it scans or opens a project
// (the later repeats find the libraries loaded): CPU time and resident memory added.
struct SFirstLoad
{
    double cpu = 0.0;
    double resident = 0.0;

    static double CpuSeconds()
    {
        // Zero-initialised so that a failing getrusage leaves zero times rather than garbage.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // User plus system time of the whole process, seconds and microseconds combined.
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
    static double ResidentBytes()
    {
        long pages = 0, resident = 0;
        // The second field of statm is the resident size in pages, turned into bytes with the page
        // size.
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    }
    void Start()
    {
        // Storing negated readings makes Stop's addition leave the difference, the cost of what
        // ran in between.
        cpu = -CpuSeconds();
        resident = -ResidentBytes();
    }
    void Stop()
    {
        cpu += CpuSeconds();
        resident += ResidentBytes();
    }
    CBenchmark::SStep Step() const
    {
        char name[80];
        // The resident change is shown signed in MB, e.g. "+12.3 MB"; frames stay 0, so Print
        // shows only the CPU seconds for this line.
        std::snprintf(name, sizeof name, "first load+open CPU, %+.1f MB", resident / (1024.0 * 1024.0));
        CBenchmark::SStep step;
        step.name = name;
        step.medianSeconds = cpu;
        return step;
    }
};

} // namespace

bool CBenchmark::Run(const SSettings& settings, std::vector<SStep>& steps, std::string& error)
{
    std::vector<std::vector<double>> times(kStepCount);
    int64_t frames = 0;
    SFirstLoad firstLoad;
    for (int repeat = 0; repeat < settings.repeats; ++repeat)
    {
        // Declared before unit, so the unit is destroyed first and the library is unloaded only
        // after its instance is gone.
        CComponentLibrary library;
        CHostedUnit unit;
        // Only the first repeat's load and open are bracketed; later repeats do not change
        // firstLoad.
        if (repeat == 0)
            firstLoad.Start();
        // On any failure Run returns at once with error set, and steps is left as the caller
        // passed it.
        if (!Timed(times[kLoad], [&] { return library.Load(settings.component, settings.description, error); }) ||
            !Timed(times[kOpen], [&] { return unit.Open(library.GetComponent(), error); }))
            return false;
        if (repeat == 0)
            firstLoad.Stop();
        std::vector<SParameter> parameters;
        std::vector<AUChannelInfo> configurations;
        if (!unit.GetParameters(parameters, error) || !unit.GetChannelConfigurations(configurations, error))
            return false;
        int channels = 0;
        int outputChannels = 0;
        CHostedUnit::DefaultChannels(configurations, channels, outputChannels);
        // The signal is made before anything is timed: the renders time the unit and the
        // host's render loop (its callback, buffers and block size as for process), not the
        // making of the test signal.
        CMemoryAudio signal = MakeSignal(channels, settings);
        // frames is overwritten each repeat; with the same settings every repeat gets the same
        // count, and the last one labels the render steps.
        frames = signal.GetFrameCount();
        // A length that rounds to zero frames, e.g. 0.00001 s at 44100 Hz, is refused before
        // anything renders.
        if (frames < 1)
        {
            char text[128];
            std::snprintf(text, sizeof text, "--seconds: %.9g s is less than one frame at %.9g Hz", settings.seconds,
                          settings.sampleRate);
            error = text;
            return false;
        }
        CRenderer renderer(unit, signal, nullptr, channels, outputChannels, settings.blockSize);
        if (!unit.SetStreamFormats(settings.sampleRate, static_cast<UInt32>(channels),
                                   static_cast<UInt32>(outputChannels), error) ||
            !unit.SetMaximumFramesPerSlice(static_cast<UInt32>(settings.blockSize), error) || !renderer.Prepare(error))
            return false;
        const std::vector<SRenderEvent> changes = ChangeEveryBlock(parameters, frames, settings.blockSize);
        CFPropertyListRef state = nullptr;
        // Reset before each render, and Prepare again before the second, so each render starts
        // from the unit's initial state instead of what the previous render left.
        const bool done = Timed(times[kInitialize], [&] { return unit.Initialize(error); }) && unit.Reset(error) &&
                          Timed(times[kRenderStatic], [&] { return renderer.Run({}, 0, nullptr, error); }) &&
                          unit.Reset(error) && renderer.Prepare(error) &&
                          Timed(times[kRenderChanging], [&] { return renderer.Run(changes, 0, nullptr, error); }) &&
                          Timed(times[kStateSave], [&] { return unit.SaveState(state, error); });
        // Wrapping state before checking done releases a saved state even when restore is skipped
        // or fails; a null state is allowed.
        CCFObject owner(state);
        if (!done || !Timed(times[kStateRestore], [&] { return unit.RestoreState(state, error); }))
            return false;
        // Close has no failure to report, so its action always returns true.
        Timed(times[kClose], [&] {
            unit.Close();
            return true;
        });
    }
    // Steps are filled only after every repeat succeeded.
    steps.clear();
    for (int step = 0; step < kStepCount; ++step)
    {
        SStep result;
        result.name = kStepNames[step];
        result.medianSeconds = Median(times[static_cast<size_t>(step)]);
        // Only the two render steps carry frames, which Print needs for its per-frame and
        // real-time columns.
        result.frames = step == kRenderStatic || step == kRenderChanging ? frames : 0;
        steps.push_back(result);
    }
    steps.push_back(firstLoad.Step());
    return true;
}

void CBenchmark::Print(const SSettings& settings, const std::vector<SStep>& steps, std::ostream& out)
{
    char line[160];
    std::snprintf(line, sizeof line, "Medians of %d runs; %.9g s of signal at %.9g Hz in blocks of %d frames\n",
                  settings.repeats, settings.seconds, settings.sampleRate, settings.blockSize);
    out << line;
    out << "Timed in this process, without file I/O: each step alone; a render is the host's render loop as "
           "process runs it (render callback, buffers, block size) over the test signal made in memory "
           "beforehand, without a tail\n";
    std::snprintf(line, sizeof line, "%-30s %14s %14s %14s\n", "step", "median", "ns per frame", "x real time");
    out << line;
    for (const SStep& step : steps)
    {
        std::snprintf(line, sizeof line, "%-30s %11.3f ms", step.name.c_str(), step.medianSeconds * 1000.0);
        out << line;
        // Rows without frames, or with a zero median, get no rate columns, which avoids dividing
        // by zero.
        if (step.frames > 0 && step.medianSeconds > 0.0)
        {
            // E.g. 441000 frames at 44100 Hz are 10 s of audio; a median of 0.1 s gives 226.76 ns
            // per frame and 100.0 times real time.
            const double realTime = static_cast<double>(step.frames) / settings.sampleRate;
            std::snprintf(line, sizeof line, " %14.2f %14.1f",
                          step.medianSeconds * 1e9 / static_cast<double>(step.frames), realTime / step.medianSeconds);
            out << line;
        }
        out << "\n";
    }
}

} // namespace AUHost
