/*
 * Drives the recording gain unit through AudioUnitRender with a two-channel harness. The tests
 * check how buffers are routed, how a block is split at scheduled parameter events, which render
 * requests are refused, and when render notifications fire. Each test starts with a freshly opened
 * unit whose stream formats are already set; Start connects the input callback and then
 * initialises the unit. Results are read from the harness's vectors and from the slice and pointer
 * logs that RecordingGain keeps.
 */
#include "RecordingGain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Equal to the harness size, so a full render fills every sample of each channel.
constexpr UInt32 kFrames = 256;

class AudioUnitRendering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(noErr, unit.openStatus());
        ASSERT_EQ(noErr, harness.SetFormats());
    }

    // Connect comes before AudioUnitInitialize. Tests that turn in-place processing off do so
    // before calling this.
    void Start()
    {
        ASSERT_EQ(noErr, harness.Connect());
        ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    }

    void SetInPlace(bool inPlace)
    {
        // The property takes a UInt32 flag: 1 for processing in place, 0 for separate buffers.
        const UInt32 value = inPlace ? 1 : 0;
        ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0,
                                              &value, sizeof value));
    }

    void SetGain(Float32 gain)
    {
        // Sets the global element 0 value with a buffer offset of 0.
        ASSERT_EQ(noErr, AudioUnitSetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, gain, 0));
    }

    // Output channel c at frame i of the host's list.
    Float32 Out(UInt32 c, UInt32 i) const
    {
        // Reads whatever buffer the list points at after the render; with useOwnBuffers that is
        // the unit's own memory.
        return static_cast<const Float32*>(harness.outputList->mBuffers[c].mData)[i];
    }

    // Declared before harness, so it is constructed first and harness's initialiser receives an
    // already opened unit.
    OpenUnit unit;
    RenderHarness harness{unit, 2, kFrames};
};

TEST_F(AudioUnitRendering, PullsInputThroughTheCallbackIntoSeparateBuffers)
{
    // With in-place processing off, the unit pulls input into a buffer of its own. The callback's
    // target therefore differs from the host output, while processing still writes into the host
    // output.
    SetInPlace(false);
    Start();
    SetGain(0.5f);
    ASSERT_EQ(noErr, harness.Render(kFrames));
    RecordingGain* gain = RecordingGainOf(unit);
    ASSERT_EQ(1u, gain->sliceFrames.size());
    EXPECT_FALSE(gain->sliceInPlace[0]);
    EXPECT_NE(harness.output[0].data(), harness.callbackTarget);
    EXPECT_EQ(harness.output[0].data(), gain->lastOutputData);
    for (UInt32 c = 0; c < 2; ++c)
    {
        for (UInt32 i = 0; i < kFrames; ++i)
            ASSERT_EQ(harness.input[c][i] * 0.5f, harness.output[c][i]) << c << " " << i;
    }
    // Full size for channel 1 too: 256 frames * 4 bytes = 1024.
    EXPECT_EQ(kFrames * sizeof(Float32), harness.outputList->mBuffers[1].mDataByteSize);
}

TEST_F(AudioUnitRendering, InPlacePullsIntoTheHostsOutputBuffers)
{
    // SetInPlace is not called, so this depends on the unit's default. The callback is handed the
    // host's output buffer, and the gain is still at its initial value.
    Start();
    ASSERT_EQ(noErr, harness.Render(kFrames));
    RecordingGain* gain = RecordingGainOf(unit);
    EXPECT_TRUE(gain->sliceInPlace[0]);
    EXPECT_EQ(harness.output[0].data(), harness.callbackTarget);
    EXPECT_EQ(harness.input[1], harness.output[1]); // gain 1
}

TEST_F(AudioUnitRendering, ACallbackMayHandItsOwnData)
{
    Start();
    // The flag is read only when the callback runs, so setting it after Start is enough. Input
    // then points at input[0]'s storage, which differs from output, so the slice is not in place.
    // The 100-frame render shows that blocks shorter than kFrames work.
    harness.callbackHandsOwnData = true;
    SetGain(2.0f);
    ASSERT_EQ(noErr, harness.Render(100));
    RecordingGain* gain = RecordingGainOf(unit);
    EXPECT_FALSE(gain->sliceInPlace[0]);
    EXPECT_EQ(harness.input[0].data(), gain->lastInputData);
    for (UInt32 i = 0; i < 100; ++i)
        ASSERT_EQ(harness.input[0][i] * 2.0f, harness.output[0][i]);
}

TEST_F(AudioUnitRendering, AHostWithoutBuffersReceivesTheUnitsOwn)
{
    Start();
    SetGain(0.25f);
    // Null output pointers ask for the unit's buffers. The list comes back pointing at them, with
    // 64 * 4 = 256 bytes per buffer.
    ASSERT_EQ(noErr, harness.Render(64, true));
    ASSERT_NE(nullptr, harness.outputList->mBuffers[0].mData);
    EXPECT_EQ(64 * sizeof(Float32), harness.outputList->mBuffers[0].mDataByteSize);
    for (UInt32 i = 0; i < 64; ++i)
        ASSERT_EQ(harness.input[1][i] * 0.25f, Out(1, i));
}

TEST_F(AudioUnitRendering, AScheduledRampIsHandedOutAsSlices)
{
    Start();
    SetGain(0.0f);
    // Gain 0 until frame 64, then a ramp to 1 over 128 frames; an immediate step to 0.5 at
    // frame 224 after the ramp has ended.
    AudioUnitParameterEvent events[2] = {};
    events[0].scope = kAudioUnitScope_Global;
    events[0].parameter = GainEffect::kGainParameter;
    events[0].eventType = kParameterEvent_Ramped;
    events[0].eventValues.ramp.startBufferOffset = 64;
    events[0].eventValues.ramp.durationInFrames = 128;
    events[0].eventValues.ramp.startValue = 0.0f;
    events[0].eventValues.ramp.endValue = 1.0f;
    events[1].scope = kAudioUnitScope_Global;
    events[1].parameter = GainEffect::kGainParameter;
    events[1].eventType = kParameterEvent_Immediate;
    events[1].eventValues.immediate.bufferOffset = 224;
    events[1].eventValues.immediate.value = 0.5f;
    ASSERT_EQ(noErr, AudioUnitScheduleParameters(unit, events, 2));
    // A constant input of 1 makes each output sample equal the gain in force at that frame.
    for (auto& channel : harness.input)
        std::fill(channel.begin(), channel.end(), 1.0f);
    ASSERT_EQ(noErr, harness.Render(kFrames));

    RecordingGain* gain = RecordingGainOf(unit);
    // The block is cut at each event boundary: 0–64 before the ramp, 64–192 the ramp, 192–224 held
    // at its end value, and 224–256 after the step, giving 64, 128, 32, 32.
    EXPECT_EQ((std::vector<UInt32>{64, 128, 32, 32}), gain->sliceFrames);
    for (UInt32 i = 0; i < 64; ++i)
        ASSERT_EQ(0.0f, harness.output[0][i]) << i;
    for (UInt32 i = 64; i < 192; ++i)
        ASSERT_NEAR((i - 64) / 128.0, harness.output[0][i], 1e-6) << i;
    for (UInt32 i = 192; i < 224; ++i)
        ASSERT_EQ(1.0f, harness.output[0][i]) << i;
    // Channel 1 is checked here, so the step is also seen in the second buffer.
    for (UInt32 i = 224; i < kFrames; ++i)
        ASSERT_EQ(0.5f, harness.output[1][i]) << i;

    // The events belonged to that render: the next block is one slice at the last value.
    gain->sliceFrames.clear();
    ASSERT_EQ(noErr, harness.Render(kFrames));
    EXPECT_EQ((std::vector<UInt32>{kFrames}), gain->sliceFrames);
    EXPECT_EQ(0.5f, harness.output[0][0]);
}

TEST_F(AudioUnitRendering, ARampThatOutlastsTheBlockLeavesItsValueAtTheBlockEnd)
{
    Start();
    AudioUnitParameterEvent ramp = {};
    ramp.scope = kAudioUnitScope_Global;
    ramp.parameter = GainEffect::kGainParameter;
    ramp.eventType = kParameterEvent_Ramped;
    ramp.eventValues.ramp.startBufferOffset = -256; // began one block earlier
    ramp.eventValues.ramp.durationInFrames = 1024;
    ramp.eventValues.ramp.startValue = 0.0f;
    ramp.eventValues.ramp.endValue = 2.0f;
    ASSERT_EQ(noErr, AudioUnitScheduleParameters(unit, &ramp, 1));
    ASSERT_EQ(noErr, harness.Render(kFrames));
    Float32 value = 0.0f;
    ASSERT_EQ(noErr, AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &value));
    EXPECT_FLOAT_EQ(1.0f, value); // 512 of 1024 frames
    // Frame 0 of this block is 256 frames into the ramp, so its gain is 2 * 256/1024 = 0.5.
    EXPECT_NEAR(harness.input[0][0] * 0.5f, harness.output[0][0], 1e-7);
}

TEST_F(AudioUnitRendering, BadScheduledEventsAreRefusedWhole)
{
    Start();
    AudioUnitParameterEvent events[2] = {};
    events[0].scope = kAudioUnitScope_Global;
    events[0].eventType = kParameterEvent_Immediate;
    events[1] = events[0];
    // Each case spoils only the second event of an otherwise valid pair, so the error shows the
    // whole list is checked.
    struct Case
    {
        void (*change)(AudioUnitParameterEvent&);
        OSStatus expected;
    } const cases[] = {
        {[](AudioUnitParameterEvent& e) { e.parameter = 9; }, kAudioUnitErr_InvalidParameter},
        {[](AudioUnitParameterEvent& e) { e.scope = 8; }, kAudioUnitErr_InvalidScope},
        {[](AudioUnitParameterEvent& e) { e.element = 2; }, kAudioUnitErr_InvalidElement},
        {[](AudioUnitParameterEvent& e) { e.eventType = 7; }, kAudio_ParamError},
    };
    for (const Case& c : cases)
    {
        AudioUnitParameterEvent bad[2] = {events[0], events[1]};
        c.change(bad[1]);
        EXPECT_EQ(c.expected, AudioUnitScheduleParameters(unit, bad, 2));
    }
    // One more event than the SDK's limit is refused as a batch.
    std::vector<AudioUnitParameterEvent> many(AUBase::kMaxScheduledParameterEvents + 1, events[0]);
    EXPECT_EQ(kAudioUnitErr_CannotDoInCurrentContext,
              AudioUnitScheduleParameters(unit, many.data(), static_cast<UInt32>(many.size())));
    // A single full slice afterwards shows that none of the refused events was scheduled,
    // including the valid first ones.
    ASSERT_EQ(noErr, harness.Render(kFrames));
    EXPECT_EQ((std::vector<UInt32>{kFrames}), RecordingGainOf(unit)->sliceFrames);
}

TEST_F(AudioUnitRendering, BadRenderRequestsAnswerTheirStatus)
{
    // Before initialising and without a callback.
    EXPECT_EQ(kAudioUnitErr_Uninitialized, harness.Render(kFrames));
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    EXPECT_EQ(kAudioUnitErr_NoConnection, harness.Render(kFrames));
    ASSERT_EQ(noErr, harness.Connect());

    // Direct AudioUnitRender calls let each case vary the bus, the frame count and the list
    // without going through the harness.
    AudioTimeStamp timeStamp = {};
    AudioUnitRenderActionFlags flags = 0;
    std::vector<Float32> left(8192), right(8192);
    // A host list of two buffers, built in storage of the list's own type.
    AUBufferList hostList;
    hostList.Allocate(2, 0);
    // Rebuilt before each case so that one case's change does not carry into the next. Each buffer
    // gets 8192 * 4 bytes, matching the vectors, so only the altered field makes a case invalid.
    auto make = [&]() -> AudioBufferList& {
        AudioBufferList& list = hostList.GetBufferList();
        list.mNumberBuffers = 2;
        list.mBuffers[0] = {1, 8192 * 4, left.data()};
        list.mBuffers[1] = {1, 8192 * 4, right.data()};
        return list;
    };
    // The short-buffer case gives 63 * 4 = 252 bytes where 64 frames need 256. The too-many-frames
    // case is one past kDefaultMaxFramesPerSlice.
    struct Case
    {
        const char* name;
        UInt32 bus;
        UInt32 frames;
        void (*change)(AudioBufferList&);
        OSStatus expected;
    } const cases[] = {
        {"zero frames", 0, 0, nullptr, kAudio_ParamError},
        {"too many frames", 0, AUBase::kDefaultMaxFramesPerSlice + 1, nullptr, kAudioUnitErr_TooManyFramesToProcess},
        {"unknown bus", 1, 64, nullptr, kAudioUnitErr_InvalidElement},
        {"one buffer for two channels", 0, 64, [](AudioBufferList& l) { l.mNumberBuffers = 1; }, kAudio_ParamError},
        {"interleaved buffer", 0, 64, [](AudioBufferList& l) { l.mBuffers[0].mNumberChannels = 2; }, kAudio_ParamError},
        {"short buffer", 0, 64, [](AudioBufferList& l) { l.mBuffers[1].mDataByteSize = 63 * 4; }, kAudio_ParamError},
        {"mixed null buffers", 0, 64, [](AudioBufferList& l) { l.mBuffers[1].mData = nullptr; }, kAudio_ParamError},
    };
    for (const Case& c : cases)
    {
        AudioBufferList& list = make();
        if (c.change)
            c.change(list);
        EXPECT_EQ(c.expected, AudioUnitRender(unit, &flags, &timeStamp, c.bus, c.frames, &list)) << c.name;
    }
    // None of the refused requests reached ProcessBufferLists.
    EXPECT_TRUE(RecordingGainOf(unit)->sliceFrames.empty());

    // Failures of the callback and of the list it hands back.
    harness.callbackStatus = -1234;
    // The callback's status passes straight out of the render.
    EXPECT_EQ(-1234, harness.Render(kFrames));
    harness.callbackStatus = noErr;
    harness.callbackHandsOwnData = true;
    harness.input[1].clear();
    harness.input[1].shrink_to_fit(); // a null data pointer for channel 1
    // The list the callback hands back is checked and refused before processing, as the empty
    // slice log below confirms.
    EXPECT_EQ(kAudio_ParamError, harness.Render(kFrames));
    EXPECT_TRUE(RecordingGainOf(unit)->sliceFrames.empty());
}

TEST_F(AudioUnitRendering, MaximumFramesPerSliceBoundsTheBlock)
{
    Start();
    UInt32 frames = 128;
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                          &frames, sizeof frames));
    // 129 is one frame past the new limit of 128.
    EXPECT_EQ(kAudioUnitErr_TooManyFramesToProcess, harness.Render(129));
    EXPECT_EQ(noErr, harness.Render(128, true)); // the unit's own buffers were reallocated
}

// Records each notification's flags word in call order.
struct NotifyLog
{
    std::vector<AudioUnitRenderActionFlags> flags;
    static OSStatus Proc(void* refCon, AudioUnitRenderActionFlags* ioFlags, const AudioTimeStamp*, UInt32, UInt32,
                         AudioBufferList*)
    {
        static_cast<NotifyLog*>(refCon)->flags.push_back(*ioFlags);
        return noErr;
    }
};

TEST_F(AudioUnitRendering, RenderNotificationsSurroundTheRender)
{
    Start();
    NotifyLog log;
    ASSERT_EQ(noErr, AudioUnitAddRenderNotify(unit, NotifyLog::Proc, &log));
    ASSERT_EQ(noErr, harness.Render(kFrames));
    harness.callbackStatus = -1;
    // A failed pull still produces a post-render call, with the error flag added.
    EXPECT_EQ(-1, harness.Render(kFrames));
    EXPECT_EQ((std::vector<AudioUnitRenderActionFlags>{
                  kAudioUnitRenderAction_PreRender, kAudioUnitRenderAction_PostRender, kAudioUnitRenderAction_PreRender,
                  kAudioUnitRenderAction_PostRender | kAudioUnitRenderAction_PostRenderError}),
              log.flags);
    ASSERT_EQ(noErr, AudioUnitRemoveRenderNotify(unit, NotifyLog::Proc, &log));
    // After removal the render adds no entry, so the count stays at the four from the two earlier
    // renders. The status is ignored because callbackStatus is still -1.
    harness.Render(kFrames);
    EXPECT_EQ(4u, log.flags.size());
}

} // namespace
