// The cost of loading a deliverable as a host pays it when it scans, opens a project or starts
// a render: in a fresh process, the bundle's executable opened by the dynamic loader through
// the first instance's open, then that instance's first render of one 512-frame block. A
// child process (this program started again with "--child BUNDLE") measures itself with
// getrusage and /proc/self/statm around the steps and writes the figures to its output; the
// benchmark runs one child per iteration and reports the CPU time of the load and the
// resident memory it added (counters "load_cpu_ms", "first_render_cpu_ms", "load_rss_MB",
// "process_rss_MB"), for both deliverables.

#include "Platform/Foundation/UserFolders.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kSampleRate = 44100.0;
constexpr UInt32 kBlock = 512;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

OSStatus Silence(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                 AudioBufferList* ioData)
{
    static float zeros[kBlock] = {};
    for (UInt32 c = 0; c < ioData->mNumberBuffers; ++c)
    {
        if (ioData->mBuffers[c].mData == nullptr)
            ioData->mBuffers[c].mData = zeros;
        else
            std::memset(ioData->mBuffers[c].mData, 0, frames * sizeof(float));
    }
    return noErr;
}

// The child: load and open, then one render; prints "cpu_load cpu_render rss_before rss_after".
int RunChild(const char* bundle)
{
    char pattern[] = "/tmp/flanger-load-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 2;
    Platform::Foundation::SetHomeFolderForTesting(pattern);
    std::string error;
    AUHost::CComponentLibrary library;
    AUHost::CHostedUnit unit;

    const double rssBefore = ResidentMegabytes();
    const double start = CpuSeconds();
    if (!library.Load(bundle, "", error) || !unit.Open(library.GetComponent(), error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double loaded = CpuSeconds();
    const double rssLoaded = ResidentMegabytes();

    std::vector<AUChannelInfo> configurations;
    int channels = 0, outputChannels = 0;
    std::vector<std::vector<float>> output;
    alignas(AudioBufferList) unsigned char storage[offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer)] = {};
    AudioBufferList& list = *reinterpret_cast<AudioBufferList*>(storage);
    if (!unit.GetChannelConfigurations(configurations, error))
        return 1;
    AUHost::CHostedUnit::DefaultChannels(configurations, channels, outputChannels);
    output.assign(static_cast<size_t>(outputChannels), std::vector<float>(kBlock));
    list.mNumberBuffers = static_cast<UInt32>(outputChannels);
    for (int c = 0; c < outputChannels && c < 2; ++c)
        list.mBuffers[c] = {1, kBlock * static_cast<UInt32>(sizeof(float)), output[static_cast<size_t>(c)].data()};
    const double renderStart = CpuSeconds();
    if (!unit.SetStreamFormats(kSampleRate, static_cast<UInt32>(channels), static_cast<UInt32>(outputChannels),
                               error) ||
        !unit.SetMaximumFramesPerSlice(kBlock, error) || !unit.SetRenderCallback(&Silence, nullptr, error) ||
        !unit.Initialize(error) || unit.Render(0.0, kBlock, list) != noErr)
    {
        std::fprintf(stderr, "render: %s\n", error.c_str());
        return 1;
    }
    const double rendered = CpuSeconds();
    std::printf("%.9g %.9g %.9g %.9g\n", loaded - start, rendered - renderStart, rssBefore, rssLoaded);
    std::fflush(stdout);
    // The process ends here: what a host does after its scan is not measured.
    std::_Exit(0);
}

std::string g_self;

// One child per iteration; its figures become the counters (averaged over the iterations).
void LoadInFreshProcess(benchmark::State& state, const char* bundle)
{
    double load = 0.0, render = 0.0, added = 0.0, total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        int pipe_[2];
        if (pipe(pipe_) != 0)
        {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_[0]);
        std::vector<char*> argv = {g_self.data(), const_cast<char*>("--child"), const_cast<char*>(bundle), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, g_self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_[1]);
        char text[256] = {};
        size_t length = 0;
        ssize_t n = 0;
        while (spawned == 0 && length + 1 < sizeof text &&
               (n = read(pipe_[0], text + length, sizeof text - 1 - length)) > 0)
            length += static_cast<size_t>(n);
        close(pipe_[0]);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the child failed");
            return;
        }
        double l = 0.0, r = 0.0, before = 0.0, after = 0.0;
        if (std::sscanf(text, "%lf %lf %lf %lf", &l, &r, &before, &after) != 4)
        {
            state.SkipWithError("the child printed no figures");
            return;
        }
        state.SetIterationTime(l);
        load += l;
        render += r;
        added += after - before;
        total += after;
        ++runs;
    }
    if (runs > 0)
    {
        state.counters["load_cpu_ms"] = 1000.0 * load / runs;
        state.counters["first_render_cpu_ms"] = 1000.0 * render / runs;
        state.counters["load_rss_MB"] = added / runs;
        state.counters["process_rss_MB"] = total / runs;
    }
}

void BM_StereoFlangerLoad(benchmark::State& state)
{
    LoadInFreshProcess(state, FLANGER_STEREO_BUNDLE);
}
BENCHMARK(BM_StereoFlangerLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MonoFlangerLoad(benchmark::State& state)
{
    LoadInFreshProcess(state, FLANGER_MONO_BUNDLE);
}
BENCHMARK(BM_MonoFlangerLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2]);
    g_self = "/proc/self/exe";
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0)
        g_self.assign(path, static_cast<size_t>(length));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
