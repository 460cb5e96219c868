/*
 * Drives a RecordingGain unit through the component dispatch as a host would. The tests check what
 * the dispatch answers on its own, that close deletes the object, that exceptions thrown inside
 * the unit come back as status codes, that null request arguments are refused, and that
 * initialise, uninitialise and reset reach the unit. RecordingGain::sThrowOnConstruction is static
 * and shared by every test, so the test that sets it puts it back to zero.
 */
#include "RecordingGain.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioUnitDispatch, VersionAndCanDoAreAnsweredByTheBase)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, unit.openStatus());
    EXPECT_EQ(0x00010000, GetComponentVersion(unit));
    EXPECT_EQ(1, ComponentFunctionImplemented(unit, kMusicDeviceMIDIEventSelect));
    EXPECT_EQ(1, ComponentFunctionImplemented(unit, kAudioUnitRenderSelect));
    EXPECT_EQ(1, ComponentFunctionImplemented(unit, kAudioUnitScheduleParametersSelect));
    // 0x0777 is a selector the unit does not implement: CanDo answers 0 for it, and a direct
    // dispatch of it answers badComponentSelector.
    EXPECT_EQ(0, ComponentFunctionImplemented(unit, 0x0777));

    ComponentParameters params;
    ComponentParametersInit(&params, 0x0777);
    EXPECT_EQ(badComponentSelector, CallComponentDispatch(unit, &params));
}

TEST(AudioUnitDispatch, CloseDeletesTheObject)
{
    // The address sanitizer reports a leak or a double delete if close gets this wrong.
    AudioUnit unit = nullptr;
    ASSERT_EQ(noErr, OpenAComponent(RecordingGainComponent(), &unit));
    ASSERT_NE(nullptr, RecordingGainOf(unit));
    EXPECT_EQ(noErr, CloseComponent(unit));
}

// Pairs a property id on which RecordingGain throws with the status the dispatch must turn that
// throw into; both the property test and the constructor test use the table.
struct ThrowCase
{
    AudioUnitPropertyID what;
    OSStatus expected;
};

const ThrowCase kThrowCases[] = {
    {RecordingGain::kThrowBadAlloc, -108},
    {RecordingGain::kThrowOSStatus, -10877},
    {RecordingGain::kThrowOSErr, -43},
    {RecordingGain::kThrowOther, -1},
};

TEST(AudioUnitDispatch, ExceptionsBecomeStatusCodesAtTheDispatchBoundary)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, unit.openStatus());
    for (const ThrowCase& c : kThrowCases)
    {
        UInt32 size = 0;
        EXPECT_EQ(c.expected, AudioUnitGetPropertyInfo(unit, c.what, kAudioUnitScope_Global, 0, &size, nullptr))
            << c.what;
        EXPECT_EQ(c.expected, AudioUnitGetProperty(unit, c.what, kAudioUnitScope_Global, 0, nullptr, &size)) << c.what;
    }
    // The instance still works afterwards.
    Float32 gain = 0.0f;
    // 1.0 is the gain's default value, so reading it shows that the caught throws left the
    // parameters untouched.
    EXPECT_EQ(noErr, AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &gain));
    EXPECT_EQ(1.0f, gain);
}

TEST(AudioUnitDispatch, AConstructorThatThrowsLeavesNoInstance)
{
    for (const ThrowCase& c : kThrowCases)
    {
        RecordingGain::sThrowOnConstruction = c.what;
        // A non-null start value shows that a failed open writes nullptr into the out argument
        // rather than leaving it as it was.
        AudioUnit unit = reinterpret_cast<AudioUnit>(1);
        EXPECT_EQ(c.expected, OpenAComponent(RecordingGainComponent(), &unit)) << c.what;
        EXPECT_EQ(nullptr, unit);
    }
    // The switch is static, so it is cleared here; otherwise every later open of this component
    // would throw.
    RecordingGain::sThrowOnConstruction = 0;
}

TEST(AudioUnitDispatch, NullArgumentsInARequestAnswerParamError)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, unit.openStatus());
    struct Case
    {
        SInt16 what;
        int slots; // zero slots
    } const cases[] = {
        {kAudioUnitGetPropertySelect, 5},  // null ioDataSize
        {kAudioUnitGetParameterSelect, 4}, // null outValue
        {kAudioUnitRenderSelect, 5},       // null time stamp and list
        {kAudioUnitAddPropertyListenerSelect, 3},
        {kAudioUnitAddRenderNotifySelect, 2},
        {kMusicDeviceSysExSelect, 2}, // answered only once initialised
    };
    for (const Case& c : cases)
    {
        ComponentParameters params;
        ComponentParametersInit(&params, c.what);
        // Every slot is zero, so each pointer argument the selector reads is null.
        for (int i = 0; i < c.slots; ++i)
            ComponentParametersAddLong(&params, 0);
        // Gives the render a frame count of 64, so only its null time stamp and buffer list are
        // wrong.
        if (c.what == kAudioUnitRenderSelect)
            params.params[3] = 64; // frames
        if (c.what == kMusicDeviceSysExSelect)
            params.params[1] = 4; // a length without data
        // The unit was never initialised, so SysEx is expected to answer
        // kAudioUnitErr_Uninitialized rather than complain about its null data.
        const OSStatus expected = c.what == kMusicDeviceSysExSelect ? static_cast<OSStatus>(kAudioUnitErr_Uninitialized)
                                                                    : static_cast<OSStatus>(kAudio_ParamError);
        EXPECT_EQ(expected, CallComponentDispatch(unit, &params)) << c.what;
    }
    // Calls the entry directly: a null parameter block answers kAudio_ParamError, and a null
    // instance answers badComponentInstance even for a valid request.
    EXPECT_EQ(kAudio_ParamError, AUMIDIEffectBase::ComponentEntryDispatch(nullptr, RecordingGainOf(unit)));
    ComponentParameters params;
    ComponentParametersInit(&params, kAudioUnitInitializeSelect);
    EXPECT_EQ(badComponentInstance, AUMIDIEffectBase::ComponentEntryDispatch(&params, nullptr));
}

TEST(AudioUnitDispatch, InitializeUninitializeAndResetReachTheUnit)
{
    OpenUnit unit;
    RecordingGain* gain = RecordingGainOf(unit);
    EXPECT_FALSE(gain->IsInitialized());
    EXPECT_EQ(noErr, AudioUnitInitialize(unit));
    EXPECT_TRUE(gain->IsInitialized());
    EXPECT_EQ(noErr, AudioUnitInitialize(unit)); // a second initialise is harmless
    EXPECT_EQ(noErr, AudioUnitReset(unit, kAudioUnitScope_Global, 0));
    // Scope 9 is not a scope the unit has, so reset refuses it.
    EXPECT_EQ(kAudioUnitErr_InvalidScope, AudioUnitReset(unit, 9, 0));
    EXPECT_EQ(noErr, AudioUnitUninitialize(unit));
    EXPECT_FALSE(gain->IsInitialized());
}

} // namespace
