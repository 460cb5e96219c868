// The StereoFlanger and MonoFlanger bundles as a host sees them: loaded from their bundle
// folders, opened through their entry and driven through the Audio Unit calls (properties,
// parameters, presets, state, rendering). The user's Library folder is redirected into a
// temporary home for the whole run, so nothing is written into the real one.
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostTool.h"
#include "Tools/AUHost/CHostedUnit.h"

#include "PlatformOpenGL/GLTestObjects.h"
#include "Support/LoadedComponentLibrary.h"
#include "Support/LoadedLibraries.h"

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/Foundation/ScopedAutoreleasePool.h"
#include "Platform/Foundation/UserFolders.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


// The host unloads each bundle with dlclose while the process goes on. The leak checker then
// walks every thread's dynamic TLS blocks, and glibc leaves a closed bundle's slot pointing at
// released memory: the checker's own tracer faults reading it (after the tests have passed).
// Thread-local storage is not searched for roots in this executable; the heap, stacks and
// globals still are.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

namespace FlangerEndToEnd {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// Fixtures

fs::path g_home;

class CTemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_home = fs::temp_directory_path() / ("flanger-e2e-home-" + std::to_string(getpid()));
        fs::remove_all(g_home);
        fs::create_directories(g_home);
        Platform::Foundation::SetHomeFolderForTesting(g_home.c_str());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(g_home, ignored);
    }
};

::testing::Environment* const g_homeEnvironment = ::testing::AddGlobalTestEnvironment(new CTemporaryHome);

struct SDeliverable
{
    const char* name;
    const char* bundle;
    UInt32 channels;
    const char* viewBundle;
    const char* viewClass;
};

const SDeliverable kDeliverables[] = {
    {"StereoFlanger", STEREO_FLANGER_BUNDLE, 2, "FerrowFlangerStereoCocoaUI.bundle",
     "FerrowFlangerStereoCocoaUI_ViewFactory"},
    {"MonoFlanger", MONO_FLANGER_BUNDLE, 1, "FerrowFlangerMonoCocoaUI.bundle", "FerrowFlangerMonoCocoaUI_ViewFactory"},
};

void PrintTo(const SDeliverable& deliverable, std::ostream* out)
{
    *out << deliverable.name;
}

// An instance, closed at the end of the scope.
struct CUnit
{
    explicit CUnit(const std::string& path)
    {
        std::string error;
        EXPECT_TRUE(unit.Open(Tavro::Testing::LoadedComponentLibrary(path).GetComponent(), error)) << error;
    }
    AudioUnit Get() const { return unit.GetUnit(); }
    AUHost::CHostedUnit unit;
};

// A copy of the deliverable's executable in a bundle tree of its own under the test home, so
// that the data folder it reads is the test's: that data folder, made empty, and the copy's
// bundle path. Every copy is a module of its own (the loader keeps the shipped one apart).
struct SBundleCopy
{
    std::string bundle;
    fs::path data;
};

SBundleCopy CopyOfTheBundle(const SDeliverable& deliverable, const std::string& folder)
{
    const fs::path bundle = g_home / folder / (std::string(deliverable.name) + ".component");
    const fs::path macOS = bundle / "Contents" / "MacOS";
    const fs::path data = macOS / (std::string(deliverable.name) + " data");
    fs::create_directories(data);
    fs::copy_file(fs::path(deliverable.bundle) / "Contents" / "MacOS" / deliverable.name, macOS / deliverable.name,
                  fs::copy_options::overwrite_existing);
    return {bundle.string(), data};
}

template <class T>
OSStatus GetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, T& value)
{
    UInt32 size = sizeof(T);
    return AudioUnitGetProperty(unit, id, scope, element, &value, &size);
}

std::string Text(CFStringRef string)
{
    char buffer[1024] = {};
    if (!CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingUTF8))
        return "<not text>";
    return buffer;
}

std::vector<float> Parameters(AudioUnit unit)
{
    std::vector<float> values;
    for (AudioUnitParameterID id = 0; id < 10; ++id)
    {
        AudioUnitParameterValue value = -12345.0f;
        EXPECT_EQ(AudioUnitGetParameter(unit, id, kAudioUnitScope_Global, 0, &value), noErr);
        values.push_back(value);
    }
    return values;
}

class FlangerTest : public ::testing::TestWithParam<SDeliverable>
{
};

INSTANTIATE_TEST_SUITE_P(Deliverables, FlangerTest, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<SDeliverable>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Description, buses and views

TEST_P(FlangerTest, DescribesItsVersionBusesAndOneChannelConfiguration)
{
    const SDeliverable& d = GetParam();
    CUnit unit(d.bundle);
    std::string error;
    SInt32 version = 0;
    ASSERT_TRUE(unit.unit.GetVersion(version, error)) << error;
    EXPECT_EQ(version, 0x00010000);

    std::vector<AUChannelInfo> configurations;
    ASSERT_TRUE(unit.unit.GetChannelConfigurations(configurations, error)) << error;
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(configurations[0].inChannels, static_cast<SInt16>(d.channels));
    EXPECT_EQ(configurations[0].outChannels, static_cast<SInt16>(d.channels));

    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        AudioStreamBasicDescription format{};
        ASSERT_EQ(GetProperty(unit.Get(), kAudioUnitProperty_StreamFormat, scope, 0, format), noErr);
        EXPECT_EQ(format.mChannelsPerFrame, d.channels);
        EXPECT_EQ(format.mBitsPerChannel, 32u);
        EXPECT_NE(format.mFormatFlags & kAudioFormatFlagIsFloat, 0u);
        EXPECT_NE(format.mFormatFlags & kAudioFormatFlagIsNonInterleaved, 0u);
        EXPECT_EQ(format.mBytesPerFrame, 4u);
        EXPECT_EQ(format.mSampleRate, 44100.0);
    }
    Float64 latency = -1.0;
    Float64 tail = -1.0;
    ASSERT_TRUE(unit.unit.GetSecondsProperty(kAudioUnitProperty_Latency, latency, error)) << error;
    ASSERT_TRUE(unit.unit.GetSecondsProperty(kAudioUnitProperty_TailTime, tail, error)) << error;
    EXPECT_EQ(latency, 0.0);
    EXPECT_EQ(tail, 0.0);
}

// Once initialised, the tail time follows the feedback, so that a host renders the ring-out
// after the input ends: one delay line (2048 samples at 44.1 kHz) without feedback, the time
// to fall below -120 dB with it, the cap when it never decays.
TEST_P(FlangerTest, ReportsTheFlangersTailAsItsTailTime)
{
    constexpr AudioUnitParameterID kFeedback = 4;
    struct SCase
    {
        float feedback;
        double samples;
    };
    const SCase cases[] = {
        {0.0f, 2048}, {50.0f, 2048 * 21}, {99.0f, 2048 * 1376}, {-99.0f, 2048 * 1376}, {-100.0f, 300 * 44100}};
    for (const SCase& c : cases)
    {
        CUnit unit(GetParam().bundle);
        std::string error;
        ASSERT_TRUE(unit.unit.SetParameter(kFeedback, c.feedback, error)) << error;
        ASSERT_TRUE(unit.unit.Initialize(error)) << error;
        Float64 tail = -1.0;
        ASSERT_TRUE(unit.unit.GetSecondsProperty(kAudioUnitProperty_TailTime, tail, error)) << error;
        EXPECT_EQ(tail, c.samples / 44100.0) << "feedback " << c.feedback;
    }
    // A change between renders counts at once, before any render: set after Initialize,
    // after a render, and back.
    CUnit unit(GetParam().bundle);
    std::string error;
    ASSERT_TRUE(unit.unit.Initialize(error)) << error;
    for (const SCase& c : cases)
    {
        ASSERT_TRUE(unit.unit.SetParameter(kFeedback, c.feedback, error)) << error;
        Float64 tail = -1.0;
        ASSERT_TRUE(unit.unit.GetSecondsProperty(kAudioUnitProperty_TailTime, tail, error)) << error;
        EXPECT_EQ(tail, c.samples / 44100.0) << "feedback " << c.feedback << " set after Initialize";
    }
}

TEST_P(FlangerTest, ShipsItsDataFolderAndViewBundleInTheBundleTree)
{
    const SDeliverable& d = GetParam();
    const fs::path macOS = fs::path(d.bundle) / "Contents" / "MacOS";
    EXPECT_TRUE(fs::is_regular_file(macOS / d.name));
    const fs::path data = macOS / (std::string(d.name) + " data");
    for (const char* folder : {"Model", "Skins", "Presets"})
        EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
    // No bank is shipped: the filter's built-in presets are offered (a user's bank goes here).
    EXPECT_TRUE(fs::is_empty(data / "Presets"));
    std::ifstream manual(data / "manual.pdf", std::ios::binary);
    std::string head(5, '\0');
    manual.read(&head[0], 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_TRUE(fs::is_directory(fs::path(d.bundle) / "Contents" / "Resources" / d.viewBundle));
}

// The desktop viewer is a tools' library: loading a plug-in never brings it (Xlib itself may
// come with the drawing library, which has an X backend of its own).
TEST_P(FlangerTest, LoadsWithoutTheDesktopViewer)
{
    CUnit unit(GetParam().bundle);
    ASSERT_NE(unit.Get(), nullptr);
    for (const std::string& path : Tavro::Test::LoadedLibraryPaths())
        EXPECT_EQ(path.find("libPlatformX11Viewer.so"), std::string::npos) << path;
}

// Mesa's renderer (with the code generator under it) is the heaviest library a plug-in could
// bring; a host that scans, opens or renders never needs it, so it is loaded only when the
// first OpenGL pixel format or context is made. Run in a process of its own (ctest does): an
// earlier test of the same process could have made a context.
TEST_P(FlangerTest, LoadsAndRendersWithoutOpenGLUntilAContextIsMade)
{
    const char* const renderer[] = {"libOSMesa.so", "libGLU.so", "libLLVM"};
    const char* const dispatching[] = {"libGL.so", "libOpenGL.so", "libGLX.so", "libGLdispatch.so"};
    if (Tavro::Test::IsLibraryLoaded(Tavro::Test::LoadedLibraryPaths(), "libOSMesa.so"))
        GTEST_SKIP() << "an earlier test of this process made an OpenGL context; run this test alone";

    const SDeliverable& d = GetParam();
    CUnit unit(d.bundle);
    ASSERT_NE(unit.Get(), nullptr);
    std::string error;
    std::vector<std::vector<float>> output(d.channels, std::vector<float>(256, 1.0f));
    alignas(AudioBufferList) unsigned char storage[offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer)] = {};
    AudioBufferList& list = *reinterpret_cast<AudioBufferList*>(storage);
    list.mNumberBuffers = d.channels;
    for (UInt32 c = 0; c < d.channels; ++c)
        list.mBuffers[c] = {1, 256 * sizeof(float), output[c].data()};
    const AURenderCallback silence = [](void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                                        UInt32 frames, AudioBufferList* ioData) -> OSStatus {
        for (UInt32 c = 0; c < ioData->mNumberBuffers; ++c)
            if (ioData->mBuffers[c].mData != nullptr)
                std::memset(ioData->mBuffers[c].mData, 0, frames * sizeof(float));
        return noErr;
    };
    ASSERT_TRUE(unit.unit.SetStreamFormats(44100.0, d.channels, d.channels, error) &&
                unit.unit.SetMaximumFramesPerSlice(256, error) &&
                unit.unit.SetRenderCallback(silence, nullptr, error) && unit.unit.Initialize(error))
        << error;
    ASSERT_EQ(unit.unit.Render(0.0, 256, list), noErr);
    EXPECT_EQ(output[0][0], 0.0f) << "rendered";
    for (const char* name : renderer)
        EXPECT_FALSE(Tavro::Test::IsLibraryLoaded(Tavro::Test::LoadedLibraryPaths(), name))
            << name << " was loaded with the plug-in";

    // The first context loads the renderer, and still no dispatching library.
    id context = Tavro::Test::NewContext();
    ASSERT_NE(context, nullptr);
    const std::vector<std::string> libraries = Tavro::Test::LoadedLibraryPaths();
    EXPECT_TRUE(Tavro::Test::IsLibraryLoaded(libraries, "libOSMesa.so"));
    EXPECT_TRUE(Tavro::Test::IsLibraryLoaded(libraries, "libLLVM"));
    for (const char* name : dispatching)
        EXPECT_FALSE(Tavro::Test::IsLibraryLoaded(libraries, name)) << name;
    Tavro::Test::Release(context);
}

TEST_P(FlangerTest, NamesTheCocoaViewBundleInItsResourcesFolder)
{
    const SDeliverable& d = GetParam();
    CUnit unit(d.bundle);
    UInt32 size = 0;
    Boolean writable = true;
    ASSERT_EQ(
        AudioUnitGetPropertyInfo(unit.Get(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &size, &writable),
        noErr);
    EXPECT_EQ(size, 16u);
    EXPECT_FALSE(writable);

    AudioUnitCocoaViewInfo info{};
    ASSERT_EQ(GetProperty(unit.Get(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info), noErr);
    ASSERT_NE(info.mCocoaAUViewBundleLocation, nullptr);
    ASSERT_NE(info.mCocoaAUViewClass[0], nullptr);
    CFStringRef path = CFURLCopyFileSystemPath(info.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle);
    EXPECT_EQ(fs::canonical(Text(path)), fs::canonical(fs::path(d.bundle) / "Contents" / "Resources" / d.viewBundle));
    EXPECT_EQ(Text(info.mCocoaAUViewClass[0]), d.viewClass);
    CFRelease(path);
    CFRelease(info.mCocoaAUViewBundleLocation);
    CFRelease(info.mCocoaAUViewClass[0]);
}

TEST_P(FlangerTest, LendsOneGUIObjectPerInstanceAndOffersNoMIDIOutput)
{
    const SDeliverable& d = GetParam();
    CUnit first(d.bundle);
    CUnit second(d.bundle);
    UInt32 size = 0;
    Boolean writable = true;
    ASSERT_EQ(AudioUnitGetPropertyInfo(first.Get(), 64000, kAudioUnitScope_Global, 0, &size, &writable), noErr);
    EXPECT_EQ(size, 8u);
    EXPECT_FALSE(writable);
    void* gui1 = nullptr;
    void* gui1Again = nullptr;
    void* gui2 = nullptr;
    ASSERT_EQ(GetProperty(first.Get(), 64000, kAudioUnitScope_Global, 0, gui1), noErr);
    ASSERT_EQ(GetProperty(first.Get(), 64000, kAudioUnitScope_Global, 0, gui1Again), noErr);
    ASSERT_EQ(GetProperty(second.Get(), 64000, kAudioUnitScope_Global, 0, gui2), noErr);
    EXPECT_NE(gui1, nullptr);
    EXPECT_EQ(gui1, gui1Again);
    EXPECT_NE(gui1, gui2);

    // The flanger has no output parameters: the MIDI output is the base's (not offered),
    // although a callback can still be handed over.
    EXPECT_EQ(AudioUnitGetPropertyInfo(first.Get(), kAudioUnitProperty_MIDIOutputCallbackInfo, kAudioUnitScope_Global,
                                       0, &size, &writable),
              kAudioUnitErr_InvalidProperty);
    AUMIDIOutputCallbackStruct callback{};
    EXPECT_EQ(AudioUnitSetProperty(first.Get(), kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                   &callback, sizeof(callback)),
              noErr);
    EXPECT_EQ(AudioUnitSetProperty(first.Get(), kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                   &callback, 8),
              kAudioUnitErr_InvalidParameter);
}

// The GUI object is the plug-in's own window: it opens inside a host view with the factory
// skin of the data folder, without any message (no fallback, no parse report), at the
// skin's size, and closes again.
TEST_P(FlangerTest, TheGUIObjectOpensInAHostView)
{
    CUnit unit(GetParam().bundle);
    void* object = nullptr;
    ASSERT_EQ(GetProperty(unit.Get(), 64000, kAudioUnitScope_Global, 0, object), noErr);
    auto* gui = static_cast<Tavro::Audio::Plugin::IPluginGUI*>(object);
    ASSERT_NE(gui, nullptr);
    EXPECT_FALSE(gui->Open(nullptr));
    // A host opens and closes its views inside the pool of its event loop; the skin's
    // notifications are autoreleased into it.
    Platform::Foundation::ScopedAutoreleasePool pool;
    std::vector<std::string> shown;
    Platform::Headless::SetAlertHandler([&shown](const Platform::Headless::ShownAlert& alert) {
        shown.push_back(alert.messageText + "|" + alert.informativeText);
    });
    id host = Send<id>(objc_getClass("NSView"), Platform::Foundation::Sel("alloc"));
    host = Send<id, CGRect>(host, Platform::Foundation::Sel("initWithFrame:"), CGRect{{0, 0}, {400, 300}});
    EXPECT_TRUE(gui->Open(host));
    EXPECT_NE(gui->GetNativeView(), nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(gui->GetSize().cx, 640);
    EXPECT_EQ(gui->GetSize().cy, 304);
    gui->Close();
    EXPECT_EQ(gui->GetNativeView(), nullptr);
    Send<void>(host, Platform::Foundation::Sel("release"));
    Platform::Headless::SetAlertHandler({});
}

// ---------------------------------------------------------------------------------------
// Parameters

TEST_P(FlangerTest, ParameterInfoTable)
{
    struct SExpected
    {
        const char* name;
        float minValue;
        float maxValue;
        float defaultValue;
    };
    const SExpected expected[] = {
        {"Bypass", 0, 1, 0},        {"Gain", -20, 20, 0}, {"Dry", 0, 100, 100},  {"Feedfwd", -100, 100, 0},
        {"Feedback", -100, 100, 0}, {"Delay", 0, 10, 5},  {"Depth", 0, 100, 70}, {"Rate", 0, 20, 0.4f},
        {"Shape", 0, 1, 0},         {"Phase", 0, 100, 0},
    };
    CUnit unit(GetParam().bundle);
    for (AudioUnitParameterID id = 0; id < 10; ++id)
    {
        AudioUnitParameterInfo info{};
        ASSERT_EQ(GetProperty(unit.Get(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, id, info), noErr)
            << id;
        EXPECT_STREQ(info.name, expected[id].name);
        ASSERT_NE(info.cfNameString, nullptr);
        EXPECT_EQ(Text(info.cfNameString), expected[id].name);
        EXPECT_EQ(info.flags, 0xCA000010u) << id;
        EXPECT_EQ(info.unit, kAudioUnitParameterUnit_Generic);
        EXPECT_EQ(info.minValue, expected[id].minValue) << id;
        EXPECT_EQ(info.maxValue, expected[id].maxValue) << id;
        EXPECT_EQ(info.defaultValue, expected[id].defaultValue) << id;
        CFRelease(info.cfNameString);
    }
    // A freshly opened instance holds the defaults.
    const std::vector<float> values = Parameters(unit.Get());
    for (AudioUnitParameterID id = 0; id < 10; ++id)
        EXPECT_EQ(values[id], expected[id].defaultValue) << id;

    AudioUnitParameterInfo info{};
    EXPECT_EQ(GetProperty(unit.Get(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 10, info),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(GetProperty(unit.Get(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Input, 0, info),
              kAudioUnitErr_InvalidParameter);
}

// ---------------------------------------------------------------------------------------
// Presets

const std::vector<std::string> kBuiltInPresets = {
    "Chorus", "Deep Flange", "Fast Treble Flange", "Helicopter", "Slow Bass Flange", "Classic Flange", "Wow", "Vibrato",
    "Metal",  "Random"};

std::vector<std::string> PresetNames(const std::vector<AUHost::SPreset>& presets)
{
    std::vector<std::string> names;
    for (size_t j = 0; j < presets.size(); ++j)
    {
        EXPECT_EQ(presets[j].number, static_cast<SInt32>(j)) << presets[j].name;
        names.push_back(presets[j].name);
    }
    return names;
}

// Chooses the preset as a host chooses it: the unit then holds the values and names the preset
// as its present one.
void ExpectChoosingAppliesIt(CUnit& unit, const AUHost::SPreset& preset, const std::vector<float>& values)
{
    std::string error;
    ASSERT_TRUE(unit.unit.SelectFactoryPreset(preset, error)) << error;
    EXPECT_EQ(Parameters(unit.Get()), values);
    AUHost::SPreset present;
    ASSERT_TRUE(unit.unit.GetPresentPreset(present, error)) << error;
    EXPECT_EQ(present.number, preset.number);
    EXPECT_EQ(present.name, preset.name);
}

TEST_P(FlangerTest, ListsTheTenBuiltInPresetsAndSelectsThemByNumber)
{
    CUnit unit(GetParam().bundle);
    std::string error;
    std::vector<AUHost::SPreset> presets;
    ASSERT_TRUE(unit.unit.GetFactoryPresets(presets, error)) << error;
    ASSERT_EQ(PresetNames(presets), kBuiltInPresets);

    const std::vector<float> deepFlange = {0, -3, 100, 70, 75, 5, 100, 0.6f, 0, 0};
    ExpectChoosingAppliesIt(unit, presets[1], deepFlange);
    AUHost::SPreset present;

    // Out of range: refused, nothing changes.
    for (SInt32 number : {10, 1000})
    {
        AUPreset preset = {number, nullptr};
        EXPECT_EQ(AudioUnitSetProperty(unit.Get(), kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                                       sizeof(preset)),
                  kAudioUnitErr_InvalidProperty)
            << number;
    }
    EXPECT_EQ(Parameters(unit.Get()), deepFlange);
    ASSERT_TRUE(unit.unit.GetPresentPreset(present, error)) << error;
    EXPECT_EQ(present.number, 1);
}

// A copy of the deliverable with a bank in its data folder's "Presets/factory.presets": each
// new instance offers the bank's presets in place of the built-in ones, as the host lists
// them; a bank that cannot be read, or none, leaves the built-in presets.
TEST_P(FlangerTest, ABankInTheDataFolderReplacesTheBuiltInPresets)
{
    const SBundleCopy copy = CopyOfTheBundle(GetParam(), "bank-bundles");
    const fs::path bank = copy.data / "Presets" / "factory.presets";
    fs::create_directories(bank.parent_path());
    const std::string threePresets =
        "<?xml version=\"1.0\"?>\n<Presets><PresetCount>3</PresetCount>"
        "<Preset0><version>2</version><progName>Gentle Sweep</progName></Preset0>"
        "<Preset1><version>2</version><progName>Jet Plane</progName><bypass>0</bypass>"
        "<inputParams><paramCount>9</paramCount><param0>-3</param0><param1>80</param1><param2>25</param2>"
        "<param3>60</param3><param4>2.5</param4><param5>40</param5><param6>1.5</param6><param7>1</param7>"
        "<param8>50</param8></inputParams></Preset1>"
        "<Preset2><version>2</version><progName>Through Zero</progName></Preset2></Presets>\n";
    struct SCase
    {
        const char* what;
        const char* text; // null: no bank file
        std::vector<std::string> names;
    };
    const SCase cases[] = {
        {"a bank of three", threePresets.c_str(), {"Gentle Sweep", "Jet Plane", "Through Zero"}},
        {"a bank of one",
         "<Presets><PresetCount>1</PresetCount><Preset0><progName>Solo</progName></Preset0></Presets>",
         {"Solo"}},
        {"an unreadable bank", "<Presets><PresetCount>3</Preset", kBuiltInPresets},
        {"no bank", nullptr, kBuiltInPresets},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(bank);
        if (c.text != nullptr)
            std::ofstream(bank, std::ios::binary) << c.text;
        CUnit unit(copy.bundle);
        std::string error;
        std::vector<AUHost::SPreset> presets;
        ASSERT_TRUE(unit.unit.GetFactoryPresets(presets, error)) << error;
        EXPECT_EQ(PresetNames(presets), c.names);
    }

    // A bank preset, chosen as a host chooses it, sets its record's values and name.
    std::ofstream(bank, std::ios::binary) << threePresets;
    CUnit unit(copy.bundle);
    std::string error;
    std::vector<AUHost::SPreset> presets;
    ASSERT_TRUE(unit.unit.GetFactoryPresets(presets, error)) << error;
    ASSERT_EQ(presets.size(), 3u);
    ExpectChoosingAppliesIt(unit, presets[1], {0, -3, 80, 25, 60, 2.5f, 40, 1.5f, 1, 50});
}

// ---------------------------------------------------------------------------------------
// State

const std::vector<float> kEdited = {1, -6.5f, 80, -25, 40, 2.25f, 55, 3, 1, 30};

void Edit(AudioUnit unit)
{
    for (AudioUnitParameterID id = 0; id < 10; ++id)
        ASSERT_EQ(AudioUnitSetParameter(unit, id, kAudioUnitScope_Global, 0, kEdited[id], 0), noErr);
}

CFDictionaryRef SaveEdited(const SDeliverable& d)
{
    CUnit unit(d.bundle);
    Edit(unit.Get());
    CFPropertyListRef state = nullptr;
    std::string error;
    EXPECT_TRUE(unit.unit.SaveState(state, error)) << error;
    return static_cast<CFDictionaryRef>(state);
}

TEST_P(FlangerTest, StateSavedOnOneInstanceRestoresTheParametersOnAnother)
{
    const SDeliverable& d = GetParam();
    CFDictionaryRef state = SaveEdited(d);
    ASSERT_NE(state, nullptr);

    // The plug-in state: its XML text followed by exactly one zero byte.
    const void* value = CFDictionaryGetValue(state, CFSTR("FRW_PluginState"));
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(CFGetTypeID(value), CFDataGetTypeID());
    const CFDataRef data = static_cast<CFDataRef>(value);
    const std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                            static_cast<size_t>(CFDataGetLength(data)));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_EQ(bytes.find('\0'), bytes.size() - 1);
    EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
    EXPECT_NE(bytes.find("<Preset>"), std::string::npos);

    CUnit other(d.bundle);
    std::string error;
    ASSERT_TRUE(other.unit.RestoreState(state, error)) << error;
    EXPECT_EQ(Parameters(other.Get()), kEdited);
    CFRelease(state);
}

// The saved state with its plug-in chunk replaced (or removed): whatever it holds, the restore
// succeeds, the base's part restores, and no parameter becomes unusable.
TEST_P(FlangerTest, DamagedStateChunksRestoreWhatTheyCanAndNeverFail)
{
    const SDeliverable& d = GetParam();
    CFDictionaryRef saved = SaveEdited(d);
    ASSERT_NE(saved, nullptr);
    const CFDataRef good = static_cast<CFDataRef>(CFDictionaryGetValue(saved, CFSTR("FRW_PluginState")));
    ASSERT_NE(good, nullptr);
    const std::string goodText(reinterpret_cast<const char*>(CFDataGetBytePtr(good)),
                               static_cast<size_t>(CFDataGetLength(good)) - 1);

    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const std::string badNumbers = "<?xml version=\"1.0\"?><Preset><version>2</version><progName>Odd</progName>"
                                   "<inputParams><paramCount>9</paramCount><param0>nan</param0><param1>50</param1>"
                                   "<param2>1e40</param2><param4>inf</param4></inputParams></Preset>";

    struct SCase
    {
        const char* what;
        bool present;
        std::string bytes;
        bool readsChunk; // the chunk parses and sets the parameters
    };
    const SCase cases[] = {
        {"missing key", false, "", false},
        {"empty data", true, "", false},
        {"garbage", true, garbage, false},
        {"truncated XML", true, goodText.substr(0, goodText.size() / 2), false},
        {"truncated XML without its zero byte", true, goodText.substr(0, goodText.size() - 3), false},
        {"deeply nested XML", true, "<?xml version=\"1.0\"?><Preset>" + deep, false},
        {"unusable numbers", true, badNumbers + std::string(1, '\0'), true},
    };
    for (const SCase& c : cases)
    {
        CFMutableDictionaryRef state = CFDictionaryCreateMutableCopy(nullptr, 0, saved);
        CFDictionaryRemoveValue(state, CFSTR("FRW_PluginState"));
        if (c.present)
        {
            CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                          static_cast<CFIndex>(c.bytes.size()));
            CFDictionarySetValue(state, CFSTR("FRW_PluginState"), data);
            CFRelease(data);
        }
        CUnit unit(d.bundle);
        EXPECT_EQ(AudioUnitSetProperty(unit.Get(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                                       sizeof(state)),
                  noErr)
            << c.what;
        const std::vector<float> values = Parameters(unit.Get());
        if (!c.readsChunk)
        {
            EXPECT_EQ(values, kEdited) << c.what;
        }
        else
        {
            // Values that are not finite numbers fall back to the defaults; the rest is read.
            const std::vector<float> expected = {0, 0, 50, 0, 0, 5, 70, 0.4f, 0, 0};
            EXPECT_EQ(values, expected) << c.what;
        }
        for (float value : values)
            EXPECT_TRUE(std::isfinite(value)) << c.what;
        CFRelease(state);
    }

    // Something else than data under the key is ignored as well.
    CFMutableDictionaryRef state = CFDictionaryCreateMutableCopy(nullptr, 0, saved);
    CFDictionarySetValue(state, CFSTR("FRW_PluginState"), CFSTR("<Preset/>"));
    CUnit unit(d.bundle);
    EXPECT_EQ(AudioUnitSetProperty(unit.Get(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                                   sizeof(state)),
              noErr);
    EXPECT_EQ(Parameters(unit.Get()), kEdited);
    CFRelease(state);
    CFRelease(saved);
}

// The plug-in state's text (without its zero byte).
std::string StateText(CFDictionaryRef state)
{
    const CFDataRef data = static_cast<CFDataRef>(CFDictionaryGetValue(state, CFSTR("FRW_PluginState")));
    if (data == nullptr || CFDataGetLength(data) == 0)
        return "";
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                       static_cast<size_t>(CFDataGetLength(data)) - 1);
}

// A copy of the deliverable whose data folder holds a model file ("Model/model.model"): the
// plug-in loads it as its own model when an instance connects, and the model's persistent
// values travel as the "model" object of the plug-in state, through a save and a restore.
TEST_P(FlangerTest, AModelFileInTheDataFolderKeepsItsValuesInThePluginState)
{
    const SDeliverable& d = GetParam();
    const SBundleCopy copy = CopyOfTheBundle(d, "model-bundles");
    const fs::path model = copy.data / "Model";
    fs::create_directories(model);
    std::ofstream(model / "model.model") << "<MODEL>\n"
                                            "  <PARAM id=\"depth_scale\" max=\"2\" default=\"0.5\"/>\n"
                                            "  <PARAM id=\"gain_follow\" min=\"-20\" max=\"20\"/>\n"
                                            "  <PARAM_LINK from=\"dsp.input1\" to=\"gain_follow\"/>\n"
                                            "  <STRING id=\"title\" default=\"flange\"/>\n"
                                            "  <PERSISTENT_OBJECTS object_ids=\"depth_scale;title\"/>\n"
                                            "</MODEL>\n";
    const std::string& path = copy.bundle;

    // Saved: the model's persistent values with their defaults.
    CFPropertyListRef saved = nullptr;
    std::string error;
    {
        CUnit unit(path);
        ASSERT_TRUE(unit.unit.SaveState(saved, error)) << error;
    }
    std::string text = StateText(static_cast<CFDictionaryRef>(saved));
    const std::string depth = "<name>depth_scale</name><value>0.5</value>";
    const std::string title = "<name>title</name><value>flange</value>";
    ASSERT_NE(text.find("<model><model><state>"), std::string::npos) << text;
    ASSERT_NE(text.find(depth), std::string::npos) << text;
    ASSERT_NE(text.find(title), std::string::npos) << text;
    CFDictionaryRef shipped = SaveEdited(d);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(StateText(shipped).find("depth_scale"), std::string::npos) << "the shipped bundle has no model file";
    CFRelease(shipped);

    // Restored with other values into a new instance, which saves them again.
    text.replace(text.find(depth), depth.size(), "<name>depth_scale</name><value>1.25</value>");
    text.replace(text.find(title), title.size(), "<name>title</name><value>restored</value>");
    CFMutableDictionaryRef state = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(saved));
    CFDataRef data =
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.c_str()), static_cast<CFIndex>(text.size() + 1));
    CFDictionarySetValue(state, CFSTR("FRW_PluginState"), data);
    CFRelease(data);
    CFRelease(saved);
    CFPropertyListRef again = nullptr;
    {
        CUnit unit(path);
        ASSERT_TRUE(unit.unit.RestoreState(state, error)) << error;
        ASSERT_TRUE(unit.unit.SaveState(again, error)) << error;
    }
    const std::string restored = StateText(static_cast<CFDictionaryRef>(again));
    EXPECT_NE(restored.find("<name>depth_scale</name><value>1.25</value>"), std::string::npos) << restored;
    EXPECT_NE(restored.find("<name>title</name><value>restored</value>"), std::string::npos) << restored;
    CFRelease(again);
    CFRelease(state);
}

// ---------------------------------------------------------------------------------------
// Instances and threads

TEST(FlangerInstances, InstancesOpenAndCloseFromTwoThreadsAtOnce)
{
    for (const SDeliverable& d : kDeliverables)
    {
        const Component component = Tavro::Testing::LoadedComponentLibrary(d.bundle).GetComponent();
        std::atomic<int> failures{0};
        auto openAndClose = [&]() {
            for (int i = 0; i < 8; ++i)
            {
                AudioUnit unit = nullptr;
                if (OpenAComponent(component, &unit) != noErr || unit == nullptr)
                {
                    ++failures;
                    continue;
                }
                AudioUnitParameterValue delay = 0.0f;
                if (AudioUnitSetParameter(unit, 5, kAudioUnitScope_Global, 0, 7.5f, 0) != noErr ||
                    AudioUnitGetParameter(unit, 5, kAudioUnitScope_Global, 0, &delay) != noErr || delay != 7.5f)
                    ++failures;
                if (CloseComponent(unit) != noErr)
                    ++failures;
            }
        };
        std::thread first(openAndClose);
        std::thread second(openAndClose);
        first.join();
        second.join();
        EXPECT_EQ(failures.load(), 0) << d.name;
    }
}

TEST(FlangerInstances, TheViewPropertyFollowsTheBundleTreeWhateverTheExecutableIsCalled)
{
    const fs::path folder = g_home / "bundles";
    const fs::path macOS = folder / "Renamed.component" / "Contents" / "MacOS";
    fs::create_directories(macOS);
    fs::copy_file(fs::path(STEREO_FLANGER_BUNDLE) / "Contents" / "MacOS" / "StereoFlanger", macOS / "Renamed");

    AUHost::CComponentLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load((folder / "Renamed.component").string(), "", error)) << error;
    {
        AUHost::CHostedUnit unit;
        ASSERT_TRUE(unit.Open(library.GetComponent(), error)) << error;
        // No Resources folder yet: the view bundle cannot be found.
        AudioUnitCocoaViewInfo info{};
        EXPECT_EQ(GetProperty(unit.GetUnit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info), -43);
        EXPECT_EQ(info.mCocoaAUViewBundleLocation, nullptr);

        const fs::path view =
            folder / "Renamed.component" / "Contents" / "Resources" / "FerrowFlangerStereoCocoaUI.bundle";
        fs::create_directories(view);
        ASSERT_EQ(GetProperty(unit.GetUnit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info), noErr);
        CFStringRef path = CFURLCopyFileSystemPath(info.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle);
        EXPECT_EQ(fs::canonical(Text(path)), fs::canonical(view));
        CFRelease(path);
        CFRelease(info.mCocoaAUViewBundleLocation);
        CFRelease(info.mCocoaAUViewClass[0]);
        unit.Close();
    }
    library.Unload();
}

// ---------------------------------------------------------------------------------------
// Rendering through the host

struct SAudio
{
    std::vector<std::vector<float>> channels;
    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

bool WriteWav(const std::string& path, const SAudio& audio, int sampleRate = 44100)
{
    SF_INFO info{};
    info.channels = static_cast<int>(audio.channels.size());
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<float> interleaved(audio.Frames() * audio.channels.size());
    for (size_t c = 0; c < audio.channels.size(); ++c)
        for (size_t i = 0; i < audio.Frames(); ++i)
            interleaved[i * audio.channels.size() + c] = audio.channels[c][i];
    const bool written = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(audio.Frames())) ==
                         static_cast<sf_count_t>(audio.Frames());
    return sf_close(file) == 0 && written;
}

bool ReadWav(const std::string& path, SAudio& audio)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return false;
    std::vector<float> interleaved(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    audio.channels.assign(static_cast<size_t>(info.channels), std::vector<float>(static_cast<size_t>(read)));
    for (int c = 0; c < info.channels; ++c)
        for (sf_count_t i = 0; i < read; ++i)
            audio.channels[c][i] = interleaved[static_cast<size_t>(i * info.channels + c)];
    return read == info.frames;
}

int RunHost(const std::vector<std::string>& args, std::string& out, std::string& err)
{
    AUHost::CHostTool tool;
    std::ostringstream outStream;
    std::ostringstream errStream;
    const int status = tool.Run(args, outStream, errStream, false);
    out = outStream.str();
    err = errStream.str();
    return status;
}

// A folder named name under the test home holding input as in.wav; its path.
fs::path WriteRenderInput(const std::string& name, const SAudio& input)
{
    const fs::path folder = g_home / name;
    fs::create_directories(folder);
    EXPECT_TRUE(WriteWav((folder / "in.wav").string(), input)) << folder;
    return folder;
}

// process of the stereo deliverable from in into outPath with options, read back into
// output; the host's messages in out and err.
bool ProcessStereo(const std::string& in, const std::string& outPath, const std::vector<std::string>& options,
                   SAudio& output, std::string& out, std::string& err)
{
    std::vector<std::string> args = {"process", STEREO_FLANGER_BUNDLE, "-i", in, "-o", outPath};
    args.insert(args.end(), options.begin(), options.end());
    return RunHost(args, out, err) == 0 && ReadWav(outPath, output);
}

TEST(FlangerRender, TheStereoDeliverableRendersThroughTheHost)
{
    SAudio input;
    input.channels.assign(2, std::vector<float>(44100));
    for (size_t i = 0; i < input.Frames(); ++i)
    {
        input.channels[0][i] = static_cast<float>(0.5 * std::sin(0.03 * static_cast<double>(i)));
        input.channels[1][i] = static_cast<float>(0.3 * std::sin(0.011 * static_cast<double>(i) + 1.0));
    }
    const fs::path folder = WriteRenderInput("render", input);
    const std::string in = (folder / "in.wav").string();

    struct SCase
    {
        const char* what;
        std::vector<std::string> options;
        bool bypassed;
    };
    const SCase cases[] = {
        {"Deep Flange", {"--preset", "Deep Flange", "--reset", "--tail", "0"}, false},
        {"bypassed", {"--bypass", "--reset", "--tail", "0"}, true},
    };
    for (const SCase& c : cases)
    {
        const std::string outPath = (folder / (std::string(c.what) + ".wav")).string();
        std::string out;
        std::string err;
        SAudio output;
        ASSERT_TRUE(ProcessStereo(in, outPath, c.options, output, out, err)) << err;
        ASSERT_EQ(output.channels.size(), 2u);
        ASSERT_EQ(output.Frames(), input.Frames());
        double difference = 0.0;
        double energy = 0.0;
        // Past the bypass crossfade of 10 ms.
        for (size_t ch = 0; ch < 2; ++ch)
        {
            for (size_t i = 0; i < output.Frames(); ++i)
            {
                ASSERT_TRUE(std::isfinite(output.channels[ch][i])) << c.what;
                if (i >= 1024)
                    difference += std::fabs(output.channels[ch][i] - input.channels[ch][i]);
                energy += output.channels[ch][i] * output.channels[ch][i];
            }
        }
        EXPECT_GT(energy, 1.0) << c.what;
        if (c.bypassed)
            EXPECT_EQ(difference, 0.0) << c.what;
        else
            EXPECT_GT(difference, 10.0) << c.what;
    }
}

// The host resets the unit before it renders, as hosts do before playback: with the
// default settings (dry only) a constant input gives its settled output from the first
// frame. Without the reset the first block is the same, since Initialize already starts the
// filter from the host's values (no glide up from 0).
TEST(FlangerRender, TheHostResetsTheUnitBeforeTheFirstFrame)
{
    SAudio input;
    input.channels.assign(2, std::vector<float>(2048, 0.25f));
    const fs::path folder = WriteRenderInput("reset", input);
    const std::string in = (folder / "in.wav").string();
    const std::vector<std::string> cases[] = {{}, {"--reset"}, {"--no-reset"}};
    for (const std::vector<std::string>& extra : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(extra));
        std::vector<std::string> options = {"--block", "512"};
        options.insert(options.end(), extra.begin(), extra.end());
        std::string out;
        std::string err;
        SAudio output;
        ASSERT_TRUE(ProcessStereo(in, (folder / "out.wav").string(), options, output, out, err)) << err;
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const float settled = output.channels[ch][1024];
            EXPECT_NEAR(settled, 0.25f, 1e-4f);
            EXPECT_EQ(output.channels[ch][0], settled);
        }
    }
}

// A host-scheduled ramp of Dry from 0 to 100 % reaches the flanger as per-sample increments:
// with only the dry path (Feedfwd and Feedback 0) the output rises linearly with the ramp
// and then holds the ramp's end.
TEST(FlangerRender, AHostRampOfDryRisesLinearlyPerSample)
{
    SAudio input;
    input.channels.assign(2, std::vector<float>(4096, 0.5f));
    const fs::path folder = WriteRenderInput("ramp", input);
    const std::string in = (folder / "in.wav").string();
    const std::string outPath = (folder / "out.wav").string();
    std::string out;
    std::string err;
    SAudio output;
    ASSERT_TRUE(ProcessStereo(in, outPath, {"--block", "512", "--param", "Dry=0", "--ramp", "0:2048:Dry=0..100"},
                              output, out, err))
        << err;
    const float settled = output.channels[0][4000];
    EXPECT_NEAR(settled, 0.5f, 1e-4f);
    for (size_t ch = 0; ch < 2; ++ch)
    {
        for (size_t i = 0; i < 4096; ++i)
        {
            const double expected = i < 2048 ? settled * static_cast<double>(i) / 2048.0 : settled;
            ASSERT_NEAR(output.channels[ch][i], expected, 2e-6) << "channel " << ch << " frame " << i;
        }
    }
}

// A mono file given to the stereo unit feeds both of its channels, with a note.
TEST(FlangerRender, AMonoFileFeedsBothChannelsOfTheStereoUnit)
{
    SAudio input;
    input.channels.assign(1, std::vector<float>(4096));
    for (size_t i = 0; i < input.Frames(); ++i)
        input.channels[0][i] = static_cast<float>(0.5 * std::sin(0.02 * static_cast<double>(i)));
    const fs::path folder = WriteRenderInput("mono", input);
    const std::string in = (folder / "in.wav").string();
    const std::string outPath = (folder / "out.wav").string();
    std::string out;
    std::string err;
    SAudio output;
    ASSERT_TRUE(ProcessStereo(in, outPath, {}, output, out, err)) << err;
    EXPECT_EQ(err, "auhost: note: the mono input feeds all 2 input channels of the unit (it takes {2, 2})\n");
    EXPECT_NE(out.find("(2 in, 2 out, 44100 Hz)"), std::string::npos) << out;
    ASSERT_EQ(output.channels.size(), 2u);
    // The default settings pass the dry signal alone: each channel is the mono input.
    EXPECT_EQ(output.channels[0], output.channels[1]);
    for (size_t i = 0; i < input.Frames(); ++i)
        ASSERT_NEAR(output.channels[0][i], input.channels[0][i], 1e-4f) << "frame " << i;

    // Three channels are refused, with a hint naming the other component beside it.
    SAudio three;
    three.channels.assign(3, std::vector<float>(100, 0.0f));
    const std::string threePath = (folder / "three.wav").string();
    ASSERT_TRUE(WriteWav(threePath, three));
    ASSERT_EQ(RunHost({"process", STEREO_FLANGER_BUNDLE, "-i", threePath, "-o", outPath}, out, err), 1);
    EXPECT_NE(err.find("the input has 3 channel(s); the unit takes {2, 2}"), std::string::npos) << err;
    EXPECT_NE(err.find("or use another component beside it (MonoFlanger.component)"), std::string::npos) << err;
}

// A preset file written by state save carries the plug-in's own values: an edit of one of
// them in the file takes effect when the file is loaded.
TEST(FlangerRender, AnEditedPresetFileTakesEffect)
{
    const fs::path folder = g_home / "aupreset";
    fs::create_directories(folder);
    const std::string saved = (folder / "deep.aupreset").string();
    const std::string edited = (folder / "edited.aupreset").string();
    std::string out;
    std::string err;
    ASSERT_EQ(
        RunHost({"state", "save", STEREO_FLANGER_BUNDLE, saved, "--preset", "Deep Flange", "--param", "Depth=42.5"},
                out, err),
        0)
        << err;
    std::ifstream file(saved, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CFDataRef bytes =
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), static_cast<CFIndex>(xml.size()));
    CFPropertyListRef list = CFPropertyListCreateWithData(nullptr, bytes, 0, nullptr, nullptr);
    CFRelease(bytes);
    ASSERT_NE(list, nullptr);
    CFMutableDictionaryRef state = static_cast<CFMutableDictionaryRef>(const_cast<void*>(list));
    const CFDataRef plugin =
        static_cast<CFDataRef>(CFDictionaryGetValue(state, CFStringMakeConstantString("FRW_PluginState")));
    ASSERT_NE(plugin, nullptr);
    std::string inner(reinterpret_cast<const char*>(CFDataGetBytePtr(plugin)),
                      static_cast<size_t>(CFDataGetLength(plugin)));
    const size_t at = inner.find("<param5>42.5</param5>");
    ASSERT_NE(at, std::string::npos) << inner;
    inner.replace(at, std::strlen("<param5>42.5</param5>"), "<param5>10</param5>");
    CFDataRef changed =
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(inner.data()), static_cast<CFIndex>(inner.size()));
    CFDictionarySetValue(state, CFStringMakeConstantString("FRW_PluginState"), changed);
    CFRelease(changed);
    CFDataRef rewritten = CFPropertyListCreateData(nullptr, state, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
    CFRelease(list);
    ASSERT_NE(rewritten, nullptr);
    std::ofstream(edited, std::ios::binary)
        .write(reinterpret_cast<const char*>(CFDataGetBytePtr(rewritten)), CFDataGetLength(rewritten));
    CFRelease(rewritten);

    ASSERT_EQ(RunHost({"state", "load", STEREO_FLANGER_BUNDLE, saved}, out, err), 0) << err;
    EXPECT_NE(out.find("  6 \"Depth\" = 42.5\n"), std::string::npos) << out;
    ASSERT_EQ(RunHost({"state", "load", STEREO_FLANGER_BUNDLE, edited}, out, err), 0) << err;
    EXPECT_NE(out.find("  6 \"Depth\" = 10\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  4 \"Feedback\" = 75\n"), std::string::npos) << out;
    // The mono flanger names the component the preset belongs to.
    EXPECT_EQ(RunHost({"state", "load", MONO_FLANGER_BUNDLE, saved}, out, err), 1);
    EXPECT_NE(err.find("this state belongs to the component aumf:Ster:Tavr, not to MonoFlanger (aumf:Mono:Tavr)"),
              std::string::npos)
        << err;
}

// The auhost executable, as a separate process: --home redirects the plug-in's preferences.
TEST(FlangerRender, TheHostRedirectsThePreferencesIntoTheGivenHome)
{
    const fs::path home = g_home / "other-home";
    fs::create_directories(home);
    const std::string state = (g_home / "mono.state").string();
    const std::string command = std::string("'") + AUHOST_EXECUTABLE + "' state save '" + MONO_FLANGER_BUNDLE + "' '" +
                                state + "' --preset 2 --home '" + home.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(home / "Library" / "Preferences" / "Ferrow Audio" / "MonoFlanger"));
    EXPECT_TRUE(fs::exists(state));
}


// The unit's tail time for a factory preset at a sample rate, asked as a host asks it
// before playback (after the settings, Initialize and Reset).
double ReportedTail(const std::string& bundle, const std::string& presetName, double sampleRate, UInt32 channels)
{
    CUnit unit(bundle);
    std::string error;
    std::vector<AUHost::SPreset> presets;
    EXPECT_TRUE(unit.unit.GetFactoryPresets(presets, error)) << error;
    for (const AUHost::SPreset& preset : presets)
    {
        if (preset.name == presetName)
        {
            EXPECT_TRUE(unit.unit.SelectFactoryPreset(preset, error)) << error;
        }
    }
    EXPECT_TRUE(unit.unit.SetStreamFormats(sampleRate, channels, channels, error)) << error;
    EXPECT_TRUE(unit.unit.Initialize(error) && unit.unit.Reset(error)) << error;
    Float64 tail = -1.0;
    EXPECT_TRUE(unit.unit.GetSecondsProperty(kAudioUnitProperty_TailTime, tail, error)) << error;
    return tail;
}

// Without --tail the host renders the ring-out the unit reports for the values and the rate
// it renders with: one delay line without feedback, far longer with it.
TEST(FlangerRender, TheHostRendersTheReportedTailByDefault)
{
    SAudio input;
    input.channels.assign(2, std::vector<float>(1000));
    for (size_t i = 0; i < input.Frames(); ++i)
        input.channels[0][i] = input.channels[1][i] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(i)));
    struct SCase
    {
        const char* preset;
        int sampleRate;
        double minimumTail; // seconds: what the preset's feedback must at least give
    };
    const SCase cases[] = {
        {"Chorus", 44100, 0.04},
        {"Chorus", 96000, 0.04},
        {"Deep Flange", 44100, 2.0},
        {"Deep Flange", 96000, 2.0},
        {"Fast Treble Flange", 44100, 2.5},
        {"Fast Treble Flange", 96000, 2.5},
    };
    const fs::path folder = g_home / "default-tail";
    fs::create_directories(folder);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.preset) + " at " + std::to_string(c.sampleRate) + " Hz");
        const std::string in = (folder / ("in-" + std::to_string(c.sampleRate) + ".wav")).string();
        ASSERT_TRUE(WriteWav(in, input, c.sampleRate));
        const double tail = ReportedTail(STEREO_FLANGER_BUNDLE, c.preset, c.sampleRate, 2);
        EXPECT_GE(tail, c.minimumTail);
        std::string out;
        std::string err;
        SAudio output;
        ASSERT_TRUE(ProcessStereo(in, (folder / "out.wav").string(), {"--preset", c.preset}, output, out, err)) << err;
        EXPECT_EQ(output.Frames(), input.Frames() + static_cast<size_t>(std::llround(tail * c.sampleRate)));
        EXPECT_NE(out.find("with a tail of"), std::string::npos) << out;
    }
}

// info reports the tail a host would render: for the default values, and for a preset or
// parameters given on its command line.
TEST(FlangerRender, InfoReportsTheTailForTheValuesGiven)
{
    struct SCase
    {
        std::vector<std::string> options;
        double samples;
    };
    const SCase cases[] = {
        {{}, 2048},
        {{"--preset", "Metal"}, 2048 * 1376}, // feedback 99 %: about 64 s
        {{"--param", "Feedback=50"}, 2048 * 21},
    };
    for (const SCase& c : cases)
    {
        std::vector<std::string> args = {"info", STEREO_FLANGER_BUNDLE};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out;
        std::string err;
        ASSERT_EQ(RunHost(args, out, err), 0) << err;
        char line[96];
        std::snprintf(line, sizeof line, "Tail time: %.9g s (after Initialize, for ", c.samples / 44100.0);
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
    }
    EXPECT_NEAR(ReportedTail(STEREO_FLANGER_BUNDLE, "Metal", 44100.0, 2), 2048 * 1376 / 44100.0, 1e-9);
}

// A unit bypassed when playback starts passes its input through from the first sample,
// whatever the preset, with or without the host's Reset; bypass switched on during the
// render still crossfades.
TEST(FlangerRender, ABypassedUnitIsDryFromTheFirstSample)
{
    struct SDeliverableCase
    {
        const char* bundle;
        size_t channels;
    };
    const SDeliverableCase deliverables[] = {{STEREO_FLANGER_BUNDLE, 2}, {MONO_FLANGER_BUNDLE, 1}};
    const fs::path folder = g_home / "bypass-start";
    fs::create_directories(folder);
    for (const SDeliverableCase& d : deliverables)
    {
        SAudio input;
        input.channels.assign(d.channels, std::vector<float>(4096));
        for (size_t c = 0; c < d.channels; ++c)
            for (size_t i = 0; i < input.Frames(); ++i)
                input.channels[c][i] = static_cast<float>(0.7 * std::sin(0.02 * static_cast<double>(i) + c));
        const std::string in = (folder / ("in" + std::to_string(d.channels) + ".wav")).string();
        ASSERT_TRUE(WriteWav(in, input));
        for (const char* reset : {"--reset", "--no-reset"})
        {
            SCOPED_TRACE(std::string(d.bundle) + " " + reset);
            const std::string outPath = (folder / "out.wav").string();
            std::string out;
            std::string err;
            ASSERT_EQ(RunHost({"process", d.bundle, "-i", in, "-o", outPath, "--preset", "Deep Flange", "--bypass",
                               "--block", "512", "--tail", "0", reset},
                              out, err),
                      0)
                << err;
            SAudio output;
            ASSERT_TRUE(ReadWav(outPath, output));
            ASSERT_EQ(output.channels.size(), d.channels);
            for (size_t c = 0; c < d.channels; ++c)
                EXPECT_EQ(output.channels[c], input.channels[c]) << "channel " << c;
        }
        // Switched on at frame 1024: the effect fades out over 10 ms (441 frames), so the
        // frames right after differ from the input, and the input is back after the fade.
        const std::string outPath = (folder / "switched.wav").string();
        std::string out;
        std::string err;
        ASSERT_EQ(RunHost({"process", d.bundle, "-i", in, "-o", outPath, "--preset", "Deep Flange", "--at",
                           "1024:Bypass=1", "--tail", "0"},
                          out, err),
                  0)
            << err;
        SAudio output;
        ASSERT_TRUE(ReadWav(outPath, output));
        EXPECT_NE(output.channels[0][1024 + 100], input.channels[0][1024 + 100]);
        for (size_t i = 1024 + 441; i < input.Frames(); ++i)
            ASSERT_EQ(output.channels[0][i], input.channels[0][i]) << "frame " << i;
    }
}

// A state edited to hold a value outside its parameter's range loads with a warning that
// lists the value as saved, as loaded and the range.
TEST(FlangerRender, AStateValueOutsideItsRangeIsListedOnLoad)
{
    const fs::path folder = g_home / "state-range";
    fs::create_directories(folder);
    const std::string saved = (folder / "feedback.txt").string();
    std::string out;
    std::string err;
    ASSERT_EQ(RunHost({"state", "save", STEREO_FLANGER_BUNDLE, saved, "--param", "Feedback=50"}, out, err), 0) << err;
    std::ifstream in(saved);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parameter 4 (Feedback) at 50 in the class-info data, made 150.
    const size_t at = text.find("0000000442480000");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "0000000443160000");
    std::ofstream(saved, std::ios::trunc) << text;
    ASSERT_EQ(RunHost({"state", "load", STEREO_FLANGER_BUNDLE, saved}, out, err), 0) << err;
    EXPECT_NE(err.find("auhost: warning: the state holds values outside the parameters' ranges (as saved -> as "
                       "loaded): Feedback 150 -> "),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(" (range -100 .. 100)\n"), std::string::npos) << err;
}

} // namespace
} // namespace FlangerEndToEnd
