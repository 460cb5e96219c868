// The factory skin of each deliverable as a user meets it: the bundle loaded through the host
// library, an instance opened, and its plug-in GUI opened inside the content view of a
// headless window, which is then sized to the GUI as a host sizes it.
//
// - BM_FactorySkinOpen: opening the GUI on a fresh instance up to the end of the window's first
//   display pass (the skin's pre-parse, parse, model, build and first paint). Aim: under 50 ms.
//   Counter "first_open_ms": the first open of the process (nothing cached yet).
// - BM_FactorySkinRedraw: a full redraw of the open window (everything marked, then the
//   display pass). Aim: under 16 ms.
// - BM_FactorySkinIdle: the open window left alone for 10 s of the real clock, the run loop
//   turned in 50 ms steps (its timers, the GUI's ticks among them, fire as they fall due).
//   Counters "cpu_percent" (process CPU time over the wall time, in % of one core; aim under 1)
//   and "painted_frames" (display passes that painted anything; aim 0). BM_InstanceIdle: the
//   same 10 s of an instance without its GUI, what the window's figure includes anyway.
//
// Each run states it when the factory skin did not load (a box was shown, or no view was made)
// instead of measuring the fallback.

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/Foundation/UserFolders.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using Platform::Foundation::Sel;

// The instance's plug-in GUI object (a private property of the deliverables).
constexpr AudioUnitPropertyID kPluginGUIProperty = 64000;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The display passes of one window that painted something, as the window server reports them.
struct SPaintCount
{
    id window = nullptr;
    int frames = 0;
    CGRect bounds = CGRectNull; // the union of everything painted

    static void Observe(id window, const std::vector<CGRect>& painted, void* info)
    {
        auto* count = static_cast<SPaintCount*>(info);
        if (window == nullptr || window != count->window || painted.empty())
            return;
        ++count->frames;
        for (const CGRect& rect : painted)
            count->bounds = CGRectUnion(count->bounds, rect);
    }
};

// The bundle's library, loaded once per deliverable for the whole run (a plug-in bundle is
// never unloaded).
Component LoadedComponent(const char* bundle, std::string& error)
{
    static std::map<std::string, std::unique_ptr<AUHost::CComponentLibrary>> libraries;
    std::unique_ptr<AUHost::CComponentLibrary>& library = libraries[bundle];
    if (!library)
    {
        auto loading = std::make_unique<AUHost::CComponentLibrary>();
        if (!loading->Load(bundle, "", error))
            return nullptr;
        library = std::move(loading);
    }
    return library->GetComponent();
}

// An instance with its GUI open in a shown window sized to it. Boxes are recorded and answered
// at once, file panels cancelled.
class COpenSkin
{
public:
    COpenSkin() = default;
    COpenSkin(const COpenSkin&) = delete;
    COpenSkin& operator=(const COpenSkin&) = delete;
    ~COpenSkin() { Close(); }

    // The instance, and the window not yet holding anything; "" or what failed.
    std::string Prepare(const char* bundle)
    {
        std::string error;
        const Component component = LoadedComponent(bundle, error);
        if (component == nullptr || !m_unit.Open(component, error))
            return "the deliverable did not open: " + error;
        void* object = nullptr;
        UInt32 size = sizeof(object);
        if (AudioUnitGetProperty(m_unit.GetUnit(), kPluginGUIProperty, kAudioUnitScope_Global, 0, &object, &size) !=
                noErr ||
            object == nullptr)
            return "the instance lends no GUI object";
        m_gui = static_cast<Tavro::Audio::Plugin::IPluginGUI*>(object);
        m_window = Send<id>(objc_getClass("NSWindow"), Sel("alloc"));
        m_window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
            m_window, Sel("initWithContentRect:styleMask:backing:defer:"), CGRect{{100, 100}, {400, 300}},
            NSWindowStyleMaskTitled, NSBackingStoreBuffered, NO);
        Send<void, BOOL>(m_window, Sel("setReleasedWhenClosed:"), NO);
        Send<void, id>(m_window, Sel("makeKeyAndOrderFront:"), nil);
        Send<void>(m_window, Sel("displayIfNeeded"));
        Platform::Headless::ClearShown();
        return "";
    }

    // Opens the GUI, shows it, sizes the window to it and runs the first display pass.
    void Open()
    {
        m_gui->Open(Send<id>(m_window, Sel("contentView")));
        m_gui->SetVisible(true);
        const Tavro::Core::C2DSize size = m_gui->GetSize();
        Send<void, CGSize>(m_window, Sel("setContentSize:"),
                           CGSize{static_cast<CGFloat>(size.cx), static_cast<CGFloat>(size.cy)});
        Send<void>(m_window, Sel("displayIfNeeded"));
    }

    // "" when the factory skin is what shows, else why not.
    std::string SkinProblem() const
    {
        const std::vector<Platform::Headless::ShownAlert> alerts = Platform::Headless::ShownAlerts();
        if (!alerts.empty())
            return "the factory skin did not load: \"" + alerts.front().messageText + "\" " +
                   alerts.front().informativeText;
        if (m_gui->GetNativeView() == nullptr)
            return "the factory skin did not load: the GUI made no view";
        const Tavro::Core::C2DSize size = m_gui->GetSize();
        if (size.cx <= 0 || size.cy <= 0)
            return "the factory skin did not load: the GUI is empty";
        // The pass painted the window white first: a skin shows something else somewhere.
        const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(m_window);
        for (size_t y = 0; y < bitmap.height; ++y)
        {
            const uint8_t* row = bitmap.pixels + y * bitmap.bytesPerRow;
            if (std::any_of(row, row + 4 * bitmap.width, [](uint8_t byte) { return byte != 255; }))
                return "";
        }
        return "the factory skin shows nothing: the window is white";
    }

    void Close()
    {
        if (m_gui != nullptr)
            m_gui->Close();
        m_gui = nullptr;
        if (m_window != nullptr)
        {
            Send<void>(m_window, Sel("close"));
            Send<void>(m_window, Sel("release"));
            m_window = nullptr;
        }
        m_unit.Close();
    }

    id Window() const { return m_window; }
    Tavro::Core::C2DSize Size() const { return m_gui->GetSize(); }

private:
    AUHost::CHostedUnit m_unit;
    Tavro::Audio::Plugin::IPluginGUI* m_gui = nullptr;
    id m_window = nullptr;
};

// The headless application on the real clock, one screen, a home of its own (the GUI writes
// its global settings there) and boxes answered without printing; undone at the end.
class CSession
{
public:
    CSession()
    {
        NSApplicationLoad();
        Platform::Headless::UseVirtualClock(false);
        Platform::Headless::SetScreenFrames({CGRect{{0, 0}, {1440, 900}}});
        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::ClearShown();
        m_pool = Platform::Foundation::AutoreleasePoolPush();
    }
    ~CSession()
    {
        Platform::Headless::RunUntilIdle();
        Platform::Foundation::AutoreleasePoolPop(m_pool);
        Platform::Headless::SetDisplayObserver(nullptr, nullptr);
        Platform::Headless::SetAlertHandler({});
        Platform::Headless::ClearShown();
        Platform::Headless::SetScreenFrames({});
    }
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

private:
    void* m_pool = nullptr;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_FactorySkinOpen(benchmark::State& state, const char* bundle)
{
    static std::map<std::string, bool> opened;
    CSession session;
    double first = -1.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            COpenSkin skin;
            const std::string failed = skin.Prepare(bundle);
            if (!failed.empty())
            {
                state.SkipWithError(failed.c_str());
                break;
            }
            const auto start = std::chrono::steady_clock::now();
            state.ResumeTiming();
            skin.Open();
            state.PauseTiming();
            const double took = Milliseconds(std::chrono::steady_clock::now() - start);
            if (!opened[bundle])
                first = took;
            opened[bundle] = true;
            const std::string problem = skin.SkinProblem();
            if (!problem.empty())
            {
                state.SkipWithError(problem.c_str());
                break;
            }
        }
        Platform::Headless::RunUntilIdle();
        state.ResumeTiming();
    }
    if (first >= 0.0)
        state.counters["first_open_ms"] = first;
}

void BM_FactorySkinRedraw(benchmark::State& state, const char* bundle)
{
    CSession session;
    COpenSkin skin;
    std::string problem = skin.Prepare(bundle);
    if (problem.empty())
    {
        skin.Open();
        problem = skin.SkinProblem();
    }
    if (!problem.empty())
    {
        state.SkipWithError(problem.c_str());
        return;
    }
    SPaintCount painted;
    painted.window = skin.Window();
    Platform::Headless::SetDisplayObserver(&SPaintCount::Observe, &painted);
    for (auto _ : state)
        Send<void>(skin.Window(), Sel("display"));
    Platform::Headless::SetDisplayObserver(nullptr, nullptr);
    // Every pass must have painted the whole window, or this measured less than a full redraw.
    const Tavro::Core::C2DSize size = skin.Size();
    if (painted.frames != static_cast<int>(state.iterations()) ||
        painted.bounds.size.width < static_cast<CGFloat>(size.cx) ||
        painted.bounds.size.height < static_cast<CGFloat>(size.cy))
        state.SkipWithError("a pass painted less than the whole window");
    state.counters["width"] = size.cx;
    state.counters["height"] = size.cy;
}

// 10 s of the idle process in 50 ms turns of the run loop: the CPU time it took and the
// window's painted frames; with openWindow false, the instance alone without its GUI (what the
// window adds is the difference).
void MeasureIdle(benchmark::State& state, const char* bundle, bool openWindow)
{
    constexpr int kTicks = 200;
    constexpr double kTickMs = 50.0;
    CSession session;
    COpenSkin skin;
    std::string problem = skin.Prepare(bundle);
    if (problem.empty() && openWindow)
    {
        skin.Open();
        problem = skin.SkinProblem();
    }
    if (!problem.empty())
    {
        state.SkipWithError(problem.c_str());
        return;
    }
    // The first ticks publish the values the skin shows; what follows is the idle window.
    Platform::Headless::RunFor(500.0);
    SPaintCount painted;
    painted.window = skin.Window();
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state)
    {
        Platform::Headless::SetDisplayObserver(&SPaintCount::Observe, &painted);
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < kTicks; ++tick)
            Platform::Headless::RunFor(kTickMs);
        wall += Milliseconds(std::chrono::steady_clock::now() - start) * 0.001;
        cpu += ProcessCpuSeconds() - cpuStart;
        Platform::Headless::SetDisplayObserver(nullptr, nullptr);
    }
    if (wall > 0.0)
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["painted_frames"] = painted.frames;
}

void BM_FactorySkinIdle(benchmark::State& state, const char* bundle)
{
    MeasureIdle(state, bundle, true);
}

void BM_InstanceIdle(benchmark::State& state, const char* bundle)
{
    MeasureIdle(state, bundle, false);
}

struct SDeliverable
{
    const char* name;
    const char* bundle;
};

const SDeliverable kDeliverables[] = {{"StereoFlanger", FLANGER_STEREO_BUNDLE}, {"MonoFlanger", FLANGER_MONO_BUNDLE}};

} // namespace

int main(int argc, char** argv)
{
    // The GUI writes its global settings: into a home of this run's own, removed at the end.
    char pattern[] = "/tmp/flanger-skin-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 2;
    Platform::Foundation::SetHomeFolderForTesting(pattern);
    for (const SDeliverable& d : kDeliverables)
    {
        const std::string name = d.name;
        benchmark::RegisterBenchmark(("BM_FactorySkinOpen/" + name).c_str(), BM_FactorySkinOpen, d.bundle)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_FactorySkinRedraw/" + name).c_str(), BM_FactorySkinRedraw, d.bundle)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FactorySkinIdle/" + name).c_str(), BM_FactorySkinIdle, d.bundle)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_InstanceIdle/" + name).c_str(), BM_InstanceIdle, d.bundle)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::Foundation::SetHomeFolderForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}
