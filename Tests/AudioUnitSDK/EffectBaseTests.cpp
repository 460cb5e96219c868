// The effect base class on its own, made without a component instance: channel
// configurations, the default pass-through and the custom UI list.
#include "Platform/AudioUnitSDK/AUEffectBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An AUEffectBase with no component instance. Its declared channel configurations are the
// configurations vector, which each test fills in, and it lists one custom UI of type auvw.
class ConfigurableEffect : public AUEffectBase
{
public:
    ConfigurableEffect() : AUEffectBase(nullptr, false) { PostConstructor(); }

    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override
    {
        // A null outInfo asks only for the count; an empty vector gives a null array with a count
        // of 0.
        if (outInfo)
            *outInfo = configurations.empty() ? nullptr : configurations.data();
        return static_cast<UInt32>(configurations.size());
    }
    int GetNumCustomUIComponents() override { return 1; }
    void GetUIComponentDescs(ComponentDescription* inDescArray) override
    {
        // Writes only one description, matching the count of 1 above; every field except
        // componentType is zero.
        std::memset(inDescArray, 0, sizeof *inDescArray);
        inDescArray->componentType = AT_FOUR_CHAR_CODE('a', 'u', 'v', 'w');
    }

    // Sets the channel counts of input and output element 0 on the default format and leaves the
    // rest of that format as it is.
    void SetChannels(UInt32 inputs, UInt32 outputs)
    {
        AudioStreamBasicDescription format = AUIOElement::DefaultStreamFormat();
        format.mChannelsPerFrame = inputs;
        GetInput(0)->SetStreamFormat(format);
        format.mChannelsPerFrame = outputs;
        GetOutput(0)->SetStreamFormat(format);
    }

    std::vector<AUChannelInfo> configurations;
};

struct ConfigurationCase
{
    std::vector<AUChannelInfo> configurations;
    UInt32 inputs;
    UInt32 outputs;
    OSStatus expected;
};

TEST(AudioUnitEffectBase, InitializeMatchesTheDeclaredChannelConfigurations)
{
    const OSStatus refused = kAudioUnitErr_FormatNotSupported;
    // The cases show the rules. With no configurations, only equal counts pass. -1 on both sides
    // takes any count that matches the other side. -1 against a fixed count takes any count on its
    // own side. -2 on both sides takes any pair. A list passes if one entry matches, and a fixed
    // entry refuses every other count.
    const ConfigurationCase cases[] = {
        {{}, 2, 2, noErr},
        {{}, 1, 2, refused},
        {{{-1, -1}}, 3, 3, noErr},
        {{{-1, -1}}, 1, 2, refused},
        {{{-1, 2}}, 5, 2, noErr},
        {{{-1, 2}}, 5, 3, refused},
        {{{1, -1}}, 1, 6, noErr},
        {{{1, -1}}, 2, 6, refused},
        {{{-2, -2}}, 3, 7, noErr},
        {{{1, 1}, {2, 2}}, 2, 2, noErr},
        {{{1, 1}, {2, 2}}, 1, 2, refused},
        {{{2, 2}}, 1, 1, refused},
    };
    for (const ConfigurationCase& c : cases)
    {
        ConfigurableEffect effect;
        effect.configurations = c.configurations;
        effect.SetChannels(c.inputs, c.outputs);
        EXPECT_EQ(c.expected, effect.DoInitialize()) << c.inputs << " -> " << c.outputs;
        // A refused initialise must leave the effect uninitialised.
        EXPECT_EQ(c.expected == noErr, effect.IsInitialized());
    }
}

TEST(AudioUnitEffectBase, DefaultProcessingCopiesInputToOutput)
{
    ConfigurableEffect effect;
    AUBufferList in, out;
    // Two channels of four frames each; input channel 0 holds 1 to 4 and channel 1 holds 5 to 8.
    in.Allocate(2, 4);
    out.Allocate(2, 4);
    AudioBufferList& inList = in.PrepareBuffer(4);
    AudioBufferList& outList = out.PrepareBuffer(4);
    for (UInt32 i = 0; i < 4; ++i)
    {
        in.GetOwnChannel(0)[i] = static_cast<Float32>(i + 1);
        in.GetOwnChannel(1)[i] = static_cast<Float32>(i + 5);
    }
    AudioUnitRenderActionFlags flags = 0;
    // Only 3 of the 4 frames are processed: frame 2 is copied (3 and 7) and output frame 3 is
    // expected to keep 0.
    EXPECT_EQ(noErr, effect.ProcessBufferLists(flags, inList, outList, 3));
    EXPECT_EQ(3.0f, out.GetOwnChannel(0)[2]);
    EXPECT_EQ(7.0f, out.GetOwnChannel(1)[2]);
    EXPECT_EQ(0.0f, out.GetOwnChannel(1)[3]);
}

TEST(AudioUnitEffectBase, WithoutAnInstanceTheDescriptionIsZeroAndStateStillRoundTrips)
{
    ConfigurableEffect effect;
    // With no component instance there is no description to report, so every field of it reads
    // zero.
    EXPECT_EQ(0u, effect.GetComponentDescription().componentType);
    effect.Globals()->UseIndexedParameters(3);
    effect.Globals()->SetParameter(2, 0.125f);
    CFPropertyListRef state = nullptr;
    ASSERT_EQ(noErr, effect.SaveState(&state));
    ConfigurableEffect other;
    other.Globals()->UseIndexedParameters(3);
    EXPECT_EQ(noErr, other.RestoreState(state));
    EXPECT_EQ(0.125f, other.Globals()->GetParameter(2));
    CFRelease(state);
    // A null out-pointer for the state is refused instead of being written through.
    EXPECT_EQ(kAudio_ParamError, effect.SaveState(nullptr));
}

TEST(AudioUnitEffectBase, CustomUIComponentsAreListed)
{
    ConfigurableEffect effect;
    UInt32 size = 0;
    // writable starts true so the test can see the call clear it.
    Boolean writable = true;
    ASSERT_EQ(noErr,
              effect.GetPropertyInfo(kAudioUnitProperty_GetUIComponentList, kAudioUnitScope_Global, 0, size, writable));
    EXPECT_EQ(sizeof(ComponentDescription), size);
    EXPECT_FALSE(writable);
    ComponentDescription description = {};
    ASSERT_EQ(noErr, effect.DispatchGetProperty(kAudioUnitProperty_GetUIComponentList, kAudioUnitScope_Global, 0,
                                                &description, &size));
    EXPECT_EQ(AT_FOUR_CHAR_CODE('a', 'u', 'v', 'w'), description.componentType);
}

// GetOutput and SafeGetElement throw an OSStatus for a missing element or scope, while GetElement
// answers nullptr for a missing element without throwing.
TEST(AudioUnitEffectBase, MissingElementsThrowTheirStatus)
{
    ConfigurableEffect effect;
    EXPECT_NO_THROW(effect.GetOutput(0));
    try
    {
        effect.GetOutput(1);
        FAIL();
    }
    catch (OSStatus status)
    {
        EXPECT_EQ(kAudioUnitErr_InvalidElement, status);
    }
    try
    {
        effect.SafeGetElement(9, 0);
        FAIL();
    }
    catch (OSStatus status)
    {
        EXPECT_EQ(kAudioUnitErr_InvalidScope, status);
    }
    EXPECT_EQ(nullptr, effect.GetElement(kAudioUnitScope_Input, 1));
}

} // namespace
