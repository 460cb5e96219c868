// The gain effect as a host sees it: a library loaded with dlopen whose only export is
// its entry.
#include "RecordingGain.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Loads the library named by GAIN_EFFECT_LIBRARY, looks up its CAUPlugEntry export and registers
// that entry as a music effect component. Each test then opens instances through the registered
// Component.
class LoadedGain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_LOCAL keeps the library's symbols out of the global namespace, as when a host loads
        // a plug-in.
        library = dlopen(GAIN_EFFECT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library) << dlerror();
        entry = reinterpret_cast<ComponentRoutineProcPtr>(dlsym(library, "CAUPlugEntry"));
        ASSERT_NE(nullptr, entry);
        AudioComponentDescription description = {};
        description.componentType = kAudioUnitType_MusicEffect;
        description.componentSubType = AT_FOUR_CHAR_CODE('g', 'a', 'i', 'n');
        description.componentManufacturer = AT_FOUR_CHAR_CODE('T', 'a', 'v', 'r');
        component = RegisterComponent(&description, entry);
        ASSERT_NE(nullptr, component);
    }

    // A failed ASSERT in SetUp returns early, so each handle is released only if it was obtained.
    void TearDown() override
    {
        if (component)
        {
            EXPECT_EQ(noErr, UnregisterComponent(component));
        }
        if (library)
            dlclose(library);
    }

    void* library = nullptr;
    ComponentRoutineProcPtr entry = nullptr;
    Component component = nullptr;
};

TEST_F(LoadedGain, ExportsOnlyItsEntry)
{
    // Two mangled C++ names, one from the SDK base class and one from the effect, must stay
    // hidden, so dlsym must find neither.
    EXPECT_EQ(nullptr, dlsym(library, "_ZN6AUBase12DoInitializeEv"));
    EXPECT_EQ(nullptr, dlsym(library, "_ZN10GainEffect7VersionEv"));
}

TEST_F(LoadedGain, RendersAndCarriesItsStateToASecondInstance)
{
    OpenUnit first(component);
    ASSERT_EQ(noErr, first.openStatus());
    EXPECT_EQ(GainEffect::kVersion, GetComponentVersion(first));
    RenderHarness harness(first, 1, 128);
    ASSERT_EQ(noErr, harness.SetFormats());
    ASSERT_EQ(noErr, harness.Connect());
    ASSERT_EQ(noErr, AudioUnitInitialize(first));
    ASSERT_EQ(noErr, AudioUnitSetParameter(first, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 1.5f, 0));
    ASSERT_EQ(noErr, AudioUnitSetParameter(first, GainEffect::kInvertParameter, kAudioUnitScope_Global, 0, 1.0f, 0));
    ASSERT_EQ(noErr, harness.Render(128));
    for (UInt32 i = 0; i < 128; ++i)
        ASSERT_EQ(-1.5f * harness.input[0][i], harness.output[0][i]);
    // Controller 7 at 127 sets the first instance's gain to 2.0, the value the second instance
    // must read back once its state is restored.
    EXPECT_EQ(noErr, MusicDeviceMIDIEvent(first, 0xB0, 7, 127, 0));

    CFPropertyListRef state = nullptr;
    UInt32 size = sizeof state;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(first, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size));
    OpenUnit second(component);
    ASSERT_EQ(noErr, AudioUnitSetProperty(second, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                                          sizeof state));
    CFRelease(state);
    Float32 gain = 0.0f;
    ASSERT_EQ(noErr, AudioUnitGetParameter(second, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &gain));
    EXPECT_EQ(2.0f, gain);

    // A state saved by another component is refused.
    OpenUnit local;
    // local opens the default recording gain component, not the loaded one, so second must refuse
    // its class info; size still holds sizeof state from the first get.
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(local, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size));
    EXPECT_EQ(
        kAudioUnitErr_InvalidPropertyValue,
        AudioUnitSetProperty(second, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof state));
    CFRelease(state);
}

} // namespace
