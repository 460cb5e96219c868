/*
 * Exercises the property and parameter requests of a RecordingGain unit through
 * AudioUnitGetProperty, AudioUnitSetProperty and the parameter calls. The tests cover the default
 * bus formats, when formats may change, which channel counts and rates initialise accepts, the
 * description properties of the gain effect, the status each malformed request answers, refused
 * formats, property listeners and the change count of a parameter element. Each test opens its own
 * unit, so no state passes between tests.
 */
#include "RecordingGain.h"

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// CFStringGetCStringPtr may return null when the string has no direct UTF-8 buffer; that case
// gives an empty string, which makes the comparison fail instead of dereferencing null.
std::string TextOf(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? text : "";
}

TEST(AudioUnitProperties, BusesStartAsNonInterleavedFloatAt44100)
{
    OpenUnit unit;
    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        AudioStreamBasicDescription format = {};
        UInt32 size = sizeof format;
        // The size comes back equal to the whole structure, which shows the full description was
        // written.
        ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &format, &size));
        EXPECT_EQ(sizeof format, size);
        EXPECT_EQ(44100.0, format.mSampleRate);
        EXPECT_EQ(kAudioFormatLinearPCM, format.mFormatID);
        EXPECT_EQ(kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved,
                  format.mFormatFlags);
        // Non-interleaved means one buffer per channel, so a packet and a frame each describe one
        // 32-bit float of one channel, while the stream still carries 2 channels.
        EXPECT_EQ(4u, format.mBytesPerPacket);
        EXPECT_EQ(1u, format.mFramesPerPacket);
        EXPECT_EQ(4u, format.mBytesPerFrame);
        EXPECT_EQ(2u, format.mChannelsPerFrame);
        EXPECT_EQ(32u, format.mBitsPerChannel);

        Float64 rate = 0.0;
        size = sizeof rate;
        // The sample rate property answers the rate of the same bus's format.
        ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_SampleRate, scope, 0, &rate, &size));
        EXPECT_EQ(44100.0, rate);
    }
}

TEST(AudioUnitProperties, FormatsAreWritableUntilInitialised)
{
    OpenUnit unit;
    AudioStreamBasicDescription mono = AUIOElement::DefaultStreamFormat();
    mono.mChannelsPerFrame = 1;
    mono.mSampleRate = 48000.0;
    // writable starts false so that a true answer must come from the call.
    Boolean writable = false;
    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, nullptr,
                                              &writable));
    EXPECT_TRUE(writable);
    // Both buses are set to mono at 48000 before initialise, which keeps the rates equal.
    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
        ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &mono, sizeof mono));
    // Setting the format also moves the unit's sample rate to 48000.
    EXPECT_EQ(48000.0, RecordingGainOf(unit)->GetSampleRate());
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));

    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, nullptr,
                                              &writable));
    // After initialise the format reports itself read-only, and a different format is refused.
    EXPECT_FALSE(writable);
    AudioStreamBasicDescription stereo = mono;
    stereo.mChannelsPerFrame = 2;
    EXPECT_EQ(
        kAudioUnitErr_PropertyNotWritable,
        AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &stereo, sizeof stereo));
    // The same format again is no change.
    EXPECT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &mono,
                                          sizeof mono));
}

TEST(AudioUnitProperties, InitializeRefusesChannelCountsNoConfigurationAllows)
{
    OpenUnit unit;
    AudioStreamBasicDescription format = AUIOElement::DefaultStreamFormat();
    format.mChannelsPerFrame = 1;
    // Only the input becomes mono; the output keeps the default 2 channels.
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format,
                                          sizeof format));
    EXPECT_EQ(kAudioUnitErr_FormatNotSupported, AudioUnitInitialize(unit)); // {1, 2} is not offered
    EXPECT_FALSE(RecordingGainOf(unit)->IsInitialized());

    format.mChannelsPerFrame = 1;
    format.mSampleRate = 48000.0;
    // Now both buses are mono, but only the output is at 48000; the input keeps 44100 until its
    // sample rate property changes it.
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format,
                                          sizeof format));
    EXPECT_EQ(kAudioUnitErr_FormatNotSupported, AudioUnitInitialize(unit)); // rates differ
    Float64 rate = 48000.0;
    ASSERT_EQ(noErr,
              AudioUnitSetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Input, 0, &rate, sizeof rate));
    // With matching rates and channel counts, initialise succeeds.
    EXPECT_EQ(noErr, AudioUnitInitialize(unit));
}

TEST(AudioUnitProperties, DescriptionPropertiesOfTheGainEffect)
{
    OpenUnit unit;
    UInt32 count = 0;
    UInt32 size = sizeof count;
    for (AudioUnitScope scope : {kAudioUnitScope_Global, kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_ElementCount, scope, 0, &count, &size));
        // The gain effect has exactly one element in each of the global, input and output scopes.
        EXPECT_EQ(1u, count);
    }

    AudioUnitParameterID ids[4] = {};
    size = sizeof ids;
    // ids has room for four, but the answer shrinks size to the two ids actually written, 0 and 1.
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, ids, &size));
    ASSERT_EQ(2 * sizeof(AudioUnitParameterID), size);
    EXPECT_EQ(0u, ids[0]);
    EXPECT_EQ(1u, ids[1]);
    size = sizeof ids;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Input, 0, ids, &size));
    EXPECT_EQ(0u, size);

    AudioUnitParameterInfo info;
    size = sizeof info;
    // In a ParameterInfo request the element is the parameter id, here the gain.
    ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global,
                                          GainEffect::kGainParameter, &info, &size));
    EXPECT_STREQ("Gain", info.name);
    EXPECT_EQ("Gain", TextOf(info.cfNameString));
    EXPECT_EQ(2.0f, info.maxValue);
    EXPECT_EQ(1.0f, info.defaultValue);
    EXPECT_NE(0u, info.flags & kAudioUnitParameterFlag_CanRamp);
    // The caller owns cfNameString and releases it here.
    CFRelease(info.cfNameString);
    // Id 2 lies past the two parameters, so the info request is refused.
    EXPECT_EQ(kAudioUnitErr_InvalidParameter,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 2, &info, &size));

    AUChannelInfo channels[4] = {};
    size = sizeof channels;
    ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0,
                                          channels, &size));
    // Two configurations are declared: the first takes 1 input and the second gives 2 outputs;
    // their other members are not checked.
    ASSERT_EQ(2 * sizeof(AUChannelInfo), size);
    EXPECT_EQ(1, channels[0].inChannels);
    EXPECT_EQ(2, channels[1].outChannels);

    Float64 seconds = -1.0;
    size = sizeof seconds;
    EXPECT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &seconds, &size));
    EXPECT_EQ(0.0, seconds);
    // For the tail time only success is checked, not the value.
    EXPECT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, &seconds, &size));

    UInt32 value = 0;
    size = sizeof value;
    EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          &value, &size));
    // An unset maximum reads kDefaultMaxFramesPerSlice, and in-place processing reads 1.
    EXPECT_EQ(AUBase::kDefaultMaxFramesPerSlice, value);
    EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0, &value,
                                          &size));
    EXPECT_EQ(1u, value);
    // No custom UI and no bypass property: not supported.
    EXPECT_EQ(kAudioUnitErr_InvalidProperty, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_GetUIComponentList,
                                                                      kAudioUnitScope_Global, 0, &size, nullptr));
    EXPECT_EQ(kAudioUnitErr_InvalidProperty, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_BypassEffect,
                                                                      kAudioUnitScope_Global, 0, &size, nullptr));
}

TEST(AudioUnitProperties, AGetWithANullBufferReportsTheSize)
{
    OpenUnit unit;
    UInt32 size = 0;
    // size starts at 0 and the null buffer asks only for the size needed, which comes back as two
    // parameter ids.
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, nullptr, &size));
    EXPECT_EQ(2 * sizeof(AudioUnitParameterID), size);
}

// Every bad request answers its status and changes nothing.
struct BadRequest
{
    const char* name;
    // True makes the case an AudioUnitSetProperty call; false makes it an AudioUnitGetProperty
    // call with size as the in-out size.
    bool set;
    AudioUnitPropertyID id;
    AudioUnitScope scope;
    AudioUnitElement element;
    UInt32 size; // buffer size handed over
    // Passes null in place of the 64-byte buffer.
    bool nullData;
    OSStatus expected;
};

// Sizes 39, 40 and 41 sit around the 40 bytes of an AudioStreamBasicDescription: a get needs at
// least that much room, while a set needs exactly that size. Property 999, scope 7 and elements 1
// and 3 are ones the unit does not have.
const BadRequest kBadRequests[] = {
    {"unknown property get", false, 999, kAudioUnitScope_Global, 0, 64, false, kAudioUnitErr_InvalidProperty},
    {"unknown property set", true, 999, kAudioUnitScope_Global, 0, 4, false, kAudioUnitErr_InvalidProperty},
    {"unknown scope", false, kAudioUnitProperty_StreamFormat, 7, 0, 40, false, kAudioUnitErr_InvalidScope},
    {"format in global scope", false, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Global, 0, 40, false,
     kAudioUnitErr_InvalidScope},
    {"unknown element", false, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 1, 40, false,
     kAudioUnitErr_InvalidElement},
    {"unknown element set", true, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 3, 40, false,
     kAudioUnitErr_InvalidElement},
    {"latency in input scope", false, kAudioUnitProperty_Latency, kAudioUnitScope_Input, 0, 8, false,
     kAudioUnitErr_InvalidScope},
    {"get buffer too small", false, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, 39, false,
     kAudio_ParamError},
    {"format set too short", true, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, 39, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"format set too long", true, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, 41, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"format set null", true, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, 40, true, kAudio_ParamError},
    {"max frames wrong size", true, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, 8, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"render callback wrong size", true, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, 8, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"render callback on output", true, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Output, 0, 16, false,
     kAudioUnitErr_InvalidScope},
    {"class info wrong size", true, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, 4, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"present preset wrong size", true, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, 8, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"in-place wrong size", true, kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0, 2, false,
     kAudioUnitErr_InvalidPropertyValue},
    {"read-only latency", true, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, 8, false,
     kAudioUnitErr_PropertyNotWritable},
    {"read-only parameter list", true, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, 8, false,
     kAudioUnitErr_PropertyNotWritable},
    {"bypass not offered", true, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, 4, false,
     kAudioUnitErr_InvalidProperty},
};

// Every case runs against the same unit, so a refused request that did change something could
// affect the cases after it.
TEST(AudioUnitProperties, BadRequestsAnswerTheirStatus)
{
    OpenUnit unit;
    for (const BadRequest& r : kBadRequests)
    {
        // A zeroed 64-byte buffer is large enough for every size in the table, so no request
        // reaches past it.
        std::vector<unsigned char> buffer(64, 0);
        void* data = r.nullData ? nullptr : buffer.data();
        if (r.set)
        {
            EXPECT_EQ(r.expected, AudioUnitSetProperty(unit, r.id, r.scope, r.element, data, r.size)) << r.name;
        }
        else
        {
            UInt32 size = r.size;
            EXPECT_EQ(r.expected, AudioUnitGetProperty(unit, r.id, r.scope, r.element, data, &size)) << r.name;
            // A refused get must leave the caller's size as it was handed over.
            EXPECT_EQ(r.size, size) << r.name;
        }
    }
}

// A named format that the unit must refuse as its input stream format.
struct BadValue
{
    const char* name;
    AudioStreamBasicDescription format;
};

TEST(AudioUnitProperties, UnsupportedFormatsAreRefused)
{
    OpenUnit unit;
    const AudioStreamBasicDescription good = AUIOElement::DefaultStreamFormat();
    std::vector<BadValue> cases;
    // Each case starts from the default format and changes one thing in it, so that change alone
    // causes the refusal.
    auto add = [&](const char* name, auto change) {
        AudioStreamBasicDescription format = good;
        change(format);
        cases.push_back({name, format});
    };
    add("interleaved", [](auto& f) { f.mFormatFlags &= ~kAudioFormatFlagIsNonInterleaved; });
    add("integer", [](auto& f) { f.mFormatFlags &= ~kAudioFormatFlagIsFloat; });
    add("16 bits", [](auto& f) { f.mBitsPerChannel = 16; });
    add("no channels", [](auto& f) { f.mChannelsPerFrame = 0; });
    add("too many channels", [](auto& f) { f.mChannelsPerFrame = 100000; });
    add("rate 0", [](auto& f) { f.mSampleRate = 0.0; });
    add("rate nan", [](auto& f) { f.mSampleRate = std::nan(""); });
    add("not pcm", [](auto& f) { f.mFormatID = AT_FOUR_CHAR_CODE('a', 'a', 'c', ' '); });
    for (const BadValue& c : cases)
        EXPECT_EQ(kAudioUnitErr_FormatNotSupported,
                  AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &c.format,
                                       sizeof c.format))
            << c.name;
    // The sample rate property refuses a zero or negative rate with the same status as the format
    // property.
    for (Float64 rate : {0.0, -44100.0})
        EXPECT_EQ(kAudioUnitErr_FormatNotSupported, AudioUnitSetProperty(unit, kAudioUnitProperty_SampleRate,
                                                                         kAudioUnitScope_Input, 0, &rate, sizeof rate));
    // The maximum frame count must lie between 1 and kMaxFramesPerSliceLimit; the values just
    // outside that range on each side are refused.
    for (UInt32 frames : {0u, AUBase::kMaxFramesPerSliceLimit + 1})
        EXPECT_EQ(kAudioUnitErr_InvalidPropertyValue,
                  AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                       &frames, sizeof frames));
    AudioStreamBasicDescription format = {};
    UInt32 size = sizeof format;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format, &size));
    // The input format is still the default byte for byte, so none of the refused sets changed it.
    EXPECT_EQ(0, std::memcmp(&good, &format, sizeof format));
}

struct ListenerLog
{
    std::vector<AudioUnitPropertyID> ids;
    // refCon is the ListenerLog registered with the listener; only the property id of each
    // notification is kept.
    static void Proc(void* refCon, AudioUnit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement)
    {
        static_cast<ListenerLog*>(refCon)->ids.push_back(id);
    }
};

TEST(AudioUnitProperties, ListenersHearTheChangesTheyRegisteredFor)
{
    OpenUnit unit;
    ListenerLog log;
    // Only the stream format and the present preset are listened to, so the maximum frames change
    // below adds nothing to the log.
    ASSERT_EQ(noErr, AudioUnitAddPropertyListener(unit, kAudioUnitProperty_StreamFormat, ListenerLog::Proc, &log));
    ASSERT_EQ(noErr, AudioUnitAddPropertyListener(unit, kAudioUnitProperty_PresentPreset, ListenerLog::Proc, &log));
    AudioStreamBasicDescription format = AUIOElement::DefaultStreamFormat();
    format.mChannelsPerFrame = 1;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format,
                                          sizeof format));
    UInt32 frames = 512;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          &frames, sizeof frames));
    AUPreset preset = {1, nullptr};
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                                          sizeof preset));
    // There is exactly one notification per registered change, in the order the sets were made.
    EXPECT_EQ((std::vector<AudioUnitPropertyID>{kAudioUnitProperty_StreamFormat, kAudioUnitProperty_PresentPreset}),
              log.ids);

    // Removing by proc and user data stops the format notifications, so the next format change
    // leaves the log at 2 entries.
    ASSERT_EQ(noErr, AudioUnitRemovePropertyListenerWithUserData(unit, kAudioUnitProperty_StreamFormat,
                                                                 ListenerLog::Proc, &log));
    format.mChannelsPerFrame = 2;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format,
                                          sizeof format));
    EXPECT_EQ(2u, log.ids.size());
    // A null listener proc is refused.
    EXPECT_EQ(kAudio_ParamError, RecordingGainOf(unit)->AddPropertyListener(0, nullptr, nullptr));
}

TEST(AudioUnitParameters, GetAndSetThroughTheDispatch)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.25f, 0));
    Float32 value = 0.0f;
    ASSERT_EQ(noErr, AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &value));
    EXPECT_EQ(0.25f, value);

    // Each case names a parameter, element or scope the unit lacks; get and set must both answer
    // the same status.
    struct Case
    {
        AudioUnitParameterID id;
        AudioUnitScope scope;
        AudioUnitElement element;
        OSStatus expected;
    } const cases[] = {
        {2, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidParameter},
        {0xFFFFFFFFu, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidParameter},
        {0, kAudioUnitScope_Global, 1, kAudioUnitErr_InvalidElement},
        {0, kAudioUnitScope_Output, 5, kAudioUnitErr_InvalidElement},
        {0, 7, 0, kAudioUnitErr_InvalidScope},
    };
    for (const Case& c : cases)
    {
        // -5 is a sentinel: a refused get must not write its out value.
        value = -5.0f;
        EXPECT_EQ(c.expected, AudioUnitGetParameter(unit, c.id, c.scope, c.element, &value));
        EXPECT_EQ(-5.0f, value);
        EXPECT_EQ(c.expected, AudioUnitSetParameter(unit, c.id, c.scope, c.element, 1.0f, 0));
    }
    // An element without indexed parameters keeps them by id, added by the first set.
    EXPECT_EQ(kAudioUnitErr_InvalidParameter, AudioUnitGetParameter(unit, 42, kAudioUnitScope_Input, 0, &value));
    EXPECT_EQ(noErr, AudioUnitSetParameter(unit, 42, kAudioUnitScope_Input, 0, 3.0f, 0));
    EXPECT_EQ(noErr, AudioUnitGetParameter(unit, 42, kAudioUnitScope_Input, 0, &value));
    EXPECT_EQ(3.0f, value);
}

TEST(AudioUnitParameters, WithoutARampTheSliceIsTheCurrentValue)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.75f, 0));
    // delta starts at 1.0, so a 0 answer shows the call wrote it; without a ramp both ends are the
    // current value, 0.75.
    Float32 start = 0.0f, end = 0.0f, delta = 1.0f;
    RecordingGainOf(unit)->Globals()->GetRampSliceStartEnd(GainEffect::kGainParameter, start, end, delta);
    EXPECT_EQ(0.75f, start);
    EXPECT_EQ(0.75f, end);
    EXPECT_EQ(0.0f, delta);
}

// A render reads the parameters again only when the element's change count moved: every
// write that can change what a read returns must move it, reads and refused writes must not.
TEST(AudioUnitParameters, TheChangeCountMovesWithEveryWriteAndOnlyThen)
{
    OpenUnit unit;
    AUElement& globals = *RecordingGainOf(unit)->Globals();
    const AudioUnitParameterID id = GainEffect::kGainParameter;
    Float32 start = 0.0f, end = 0.0f, delta = 0.0f;
    // Each case is a step on the global element plus whether it must move the change count. The
    // steps share state and run in order, so later cases depend on earlier ones.
    struct Case
    {
        const char* what;
        std::function<void()> step;
        bool moves;
    } const cases[] = {
        {"a read",
         [&] {
             globals.GetParameter(id);
             globals.GetRampSliceStartEnd(id, start, end, delta);
         },
         false},
        {"a new value", [&] { globals.SetParameter(id, 0.5f); }, true},
        {"the same value again", [&] { globals.SetParameter(id, 0.5f); }, true},
        {"a refused id", [&] { EXPECT_NE(noErr, globals.SetParameter(99, 1.0f)); }, false},
        {"a ramp slice", [&] { globals.SetRampSlice(id, 0.0f, 1.0f, 0.01f); }, true},
        {"the slice's end", [&] { globals.EndRampSlice(id); }, true},
        {"an end without a slice", [&] { globals.EndRampSlice(id); }, false},
        {"re-indexing", [&] { globals.UseIndexedParameters(globals.GetNumberOfParameters()); }, true},
    };
    for (const Case& c : cases)
    {
        // The count is read just before and just after each step, so each step is judged on its
        // own.
        const uint64_t before = globals.GetChangeCount();
        c.step();
        EXPECT_EQ(c.moves, globals.GetChangeCount() != before) << c.what;
    }
}

} // namespace
