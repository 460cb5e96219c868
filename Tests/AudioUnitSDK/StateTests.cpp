/*
 * Checks that the gain unit's class-info state and presets pass correctly through the AudioUnit
 * property calls. Small helpers read strings and numbers out of Core Foundation objects, fetch and
 * apply kAudioUnitProperty_ClassInfo, and read a global parameter. The tests save state from one
 * instance and then restore it on another, or on the same instance after altering keys. They also
 * list and select factory presets. Objects returned by a get or create call are released by the
 * test that received them.
 */
#include "RecordingGain.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TextOf(CFTypeRef string)
{
    if (!string || CFGetTypeID(string) != CFStringGetTypeID())
        return "<none>";
    const char* text = CFStringGetCStringPtr(static_cast<CFStringRef>(string), kCFStringEncodingUTF8);
    return text ? text : "";
}

SInt32 NumberOf(CFDictionaryRef dictionary, const char* key)
{
    // The key is created and released here, so callers pass plain C strings. -12345 is returned
    // when the key is absent or its value is not a CFNumber.
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    const void* value = CFDictionaryGetValue(dictionary, name);
    CFRelease(name);
    SInt32 number = -12345;
    if (value && CFGetTypeID(value) == CFNumberGetTypeID())
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
    return number;
}

CFDictionaryRef SaveClassInfo(AudioUnit unit)
{
    // The property passes the reference itself, so size is the size of a pointer. The tests
    // release the dictionary this returns.
    CFPropertyListRef state = nullptr;
    UInt32 size = sizeof state;
    EXPECT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size));
    return static_cast<CFDictionaryRef>(state);
}

OSStatus RestoreClassInfo(AudioUnit unit, CFPropertyListRef state)
{
    // The payload is the address of the reference, with pointer size, as in SaveClassInfo; a null
    // reference is passed the same way.
    return AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof state);
}

Float32 ParameterOf(AudioUnit unit, AudioUnitParameterID id)
{
    // The call's status is ignored, so -1 is what a failed read leaves behind.
    Float32 value = -1.0f;
    AudioUnitGetParameter(unit, id, kAudioUnitScope_Global, 0, &value);
    return value;
}

TEST(AudioUnitState, ClassInfoHoldsTheComponentAndTheParameters)
{
    OpenUnit unit;
    CFDictionaryRef state = SaveClassInfo(unit);
    ASSERT_NE(nullptr, state);
    ASSERT_EQ(CFDictionaryGetTypeID(), CFGetTypeID(state));
    const AudioComponentDescription description = RecordingGainDescription();
    // Version 0 and the three description codes identify the component the state belongs to;
    // ForeignOrDamagedClassInfoIsRefused shows that restore checks them.
    EXPECT_EQ(0, NumberOf(state, "version"));
    EXPECT_EQ(static_cast<SInt32>(description.componentType), NumberOf(state, "type"));
    EXPECT_EQ(static_cast<SInt32>(description.componentSubType), NumberOf(state, "subtype"));
    EXPECT_EQ(static_cast<SInt32>(description.componentManufacturer), NumberOf(state, "manufacturer"));
    // An instance with no preset selected reports the name Untitled.
    EXPECT_EQ("Untitled", TextOf(CFDictionaryGetValue(state, CFSTR("name"))));
    const void* data = CFDictionaryGetValue(state, CFSTR("data"));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(CFDataGetTypeID(), CFGetTypeID(data));
    // One record: global element 0 with two parameters.
    EXPECT_EQ(4 + 4 + 4 + 2 * 8, CFDataGetLength(static_cast<CFDataRef>(data)));
    CFRelease(state);
}

TEST(AudioUnitState, ClassInfoRestoresParametersAndNameOnAnotherInstance)
{
    OpenUnit first;
    ASSERT_EQ(noErr, AudioUnitSetParameter(first, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.3f, 0));
    ASSERT_EQ(noErr, AudioUnitSetParameter(first, GainEffect::kInvertParameter, kAudioUnitScope_Global, 0, 1.0f, 0));
    // Number -1 marks a preset that is not a factory one, and its name is what the saved state
    // carries.
    AUPreset custom = {-1, CFSTR("Mine")};
    ASSERT_EQ(noErr, AudioUnitSetProperty(first, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &custom,
                                          sizeof custom));
    CFDictionaryRef state = SaveClassInfo(first);
    EXPECT_EQ("Mine", TextOf(CFDictionaryGetValue(state, CFSTR("name"))));

    OpenUnit second;
    // The second instance starts at its defaults, so the values read next can only come from the
    // restored state.
    ASSERT_EQ(noErr, RestoreClassInfo(second, state));
    EXPECT_EQ(0.3f, ParameterOf(second, GainEffect::kGainParameter));
    EXPECT_EQ(1.0f, ParameterOf(second, GainEffect::kInvertParameter));
    AUPreset present = {};
    UInt32 size = sizeof present;
    ASSERT_EQ(noErr, AudioUnitGetProperty(second, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &present,
                                          &size));
    EXPECT_EQ(-1, present.presetNumber);
    EXPECT_EQ("Mine", TextOf(present.presetName));
    // The name read from the property is released here by the test.
    CFRelease(present.presetName);
    CFRelease(state);
}

// A copy of a saved state with one key replaced (null value: removed).
CFDictionaryRef Altered(CFDictionaryRef state, const char* key, CFTypeRef value)
{
    // A mutable copy leaves the original state intact for the other cases; the caller releases the
    // returned copy.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, state);
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    if (value)
        CFDictionarySetValue(copy, name, value);
    else
        CFDictionaryRemoveValue(copy, name);
    CFRelease(name);
    return copy;
}

TEST(AudioUnitState, ForeignOrDamagedClassInfoIsRefused)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.6f, 0));
    CFDictionaryRef state = SaveClassInfo(unit);
    // Gain is changed after saving, so a restore that was wrongly accepted would show up as 0.6 at
    // the end.
    ASSERT_EQ(noErr, AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, 0.1f, 0));

    SInt32 one = 1;
    SInt32 otherType = static_cast<SInt32>(kAudioUnitType_Effect);
    CFNumberRef versionOne = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
    CFNumberRef effectType = CFNumberCreate(nullptr, kCFNumberSInt32Type, &otherType);
    const UInt8 truncatedBytes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    CFDataRef truncated = CFDataCreate(nullptr, truncatedBytes, sizeof truncatedBytes);
    // Every case holds its own reference, so the loop releases each state. The string case is
    // retained explicitly so that release balances.
    struct Case
    {
        const char* name;
        CFPropertyListRef state;
    } cases[] = {
        {"version 1", Altered(state, "version", versionOne)},
        {"another type", Altered(state, "type", effectType)},
        {"no manufacturer", Altered(state, "manufacturer", nullptr)},
        {"no data", Altered(state, "data", nullptr)},
        {"data is a string", Altered(state, "data", CFSTR("x"))},
        {"truncated data", Altered(state, "data", truncated)},
        {"not a dictionary", CFRetain(CFSTR("state"))},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(kAudioUnitErr_InvalidPropertyValue, RestoreClassInfo(unit, c.state)) << c.name;
        CFRelease(c.state);
    }
    // None of the refused restores changed the parameter.
    EXPECT_EQ(0.1f, ParameterOf(unit, GainEffect::kGainParameter));
    CFPropertyListRef none = nullptr;
    EXPECT_EQ(kAudioUnitErr_InvalidPropertyValue, RestoreClassInfo(unit, none));

    // Records of elements the unit lacks are skipped.
    const UInt8 foreignBytes[] = {0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0x3F, 0x80, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x3F, 0,    0, 0};
    // Success here shows that a skipped record does not fail the whole restore; the gain is read
    // back afterwards.
    CFDataRef foreign = CFDataCreate(nullptr, foreignBytes, sizeof foreignBytes);
    CFDictionaryRef withForeign = Altered(state, "data", foreign);
    EXPECT_EQ(noErr, RestoreClassInfo(unit, withForeign));
    EXPECT_EQ(0.5f, ParameterOf(unit, GainEffect::kGainParameter));
    CFRelease(withForeign);
    CFRelease(foreign);

    // Altered's copies took their own references to these values, so they can be released now.
    CFRelease(truncated);
    CFRelease(effectType);
    CFRelease(versionOne);
    CFRelease(state);
}

TEST(AudioUnitPresets, FactoryPresetsAreListedAndSelectedThroughThePresentPreset)
{
    OpenUnit unit;
    CFArrayRef presets = nullptr;
    UInt32 size = sizeof presets;
    ASSERT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets,
                                          &size));
    // Three factory presets, numbered 0 to 2 in that order.
    ASSERT_EQ(3, CFArrayGetCount(presets));
    const char* names[] = {"Unity", "Half", "Silence"};
    for (CFIndex i = 0; i < 3; ++i)
    {
        const AUPreset* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, i));
        EXPECT_EQ(i, preset->presetNumber);
        EXPECT_EQ(names[i], TextOf(preset->presetName));
    }
    CFRelease(presets);

    AUPreset present = {};
    size = sizeof present;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &present, &size));
    // Before any selection, the present preset is the Untitled one numbered -1.
    EXPECT_EQ(-1, present.presetNumber);
    EXPECT_EQ("Untitled", TextOf(present.presetName));
    CFRelease(present.presetName);

    // The name may be null here; the preset is selected by number and the unit then reports the
    // factory name.
    AUPreset half = {1, nullptr};
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &half,
                                          sizeof half));
    EXPECT_EQ(0.5f, ParameterOf(unit, GainEffect::kGainParameter));
    // 3 is one past the last factory number, so it is refused and preset 1 stays current.
    AUPreset missing = {3, nullptr};
    EXPECT_EQ(kAudioUnitErr_InvalidProperty, AudioUnitSetProperty(unit, kAudioUnitProperty_PresentPreset,
                                                                  kAudioUnitScope_Global, 0, &missing, sizeof missing));
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &present, &size));
    EXPECT_EQ(1, present.presetNumber);
    EXPECT_EQ("Half", TextOf(present.presetName));
    CFRelease(present.presetName);
}

TEST(AudioUnitPresets, TheCurrentPresetKeepsItsOwnReferenceToTheName)
{
    OpenUnit unit;
    CFStringRef name = CFStringCreateWithCString(nullptr, "Temporary", kCFStringEncodingUTF8);
    // Number 2 is a valid factory index, while the name is one the test created itself.
    AUPreset preset = {2, name};
    ASSERT_TRUE(RecordingGainOf(unit)->SetAFactoryPresetAsCurrent(preset));
    CFRelease(name); // the unit's reference keeps it alive
    EXPECT_EQ("Temporary", TextOf(RecordingGainOf(unit)->GetCurrentPreset().presetName));
    AUPreset negative = {-3, CFSTR("No")};
    // A negative number is refused, and the current preset stays at 2.
    EXPECT_FALSE(RecordingGainOf(unit)->SetAFactoryPresetAsCurrent(negative));
    EXPECT_EQ(2, RecordingGainOf(unit)->GetCurrentPreset().presetNumber);
}

} // namespace
