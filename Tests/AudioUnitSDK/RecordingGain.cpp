/*
 * Wraps the gain effect in a test double that logs what the base classes hand it and can throw on
 * demand, plus a small host that drives it. RecordingGain appends to its logs and then forwards to
 * GainEffect, except for the note and all-off handlers, which only log and return noErr.
 * RecordingGainComponent registers the class once behind ComponentEntryPoint's dispatcher.
 * OpenUnit opens an instance of it and closes it again, and RecordingGainOf recovers the C++
 * object behind that instance. RenderHarness sets both stream formats, installs its static input
 * callback with itself as refCon, then renders into its own vectors or the unit's buffers,
 * advancing a sample clock on each successful render.
 */
#include "RecordingGain.h"

#include "Platform/AudioUnitSDK/ComponentEntryPoint.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

// Zero matches none of the kThrow ids, so by default ThrowFor returns and construction succeeds.
// Being static, a value set here applies to every later construction until it is set back to 0.
AudioUnitPropertyID RecordingGain::sThrowOnConstruction = 0;

namespace {

// Maps each kThrow id to a thrown value of a distinct C++ type: bad_alloc, an OSStatus, an OSErr
// or a runtime_error. Any other id returns normally. Called from both the constructor and
// GetPropertyInfo.
void ThrowFor(AudioUnitPropertyID what)
{
    switch (what)
    {
    case RecordingGain::kThrowBadAlloc:
        throw std::bad_alloc();
    case RecordingGain::kThrowOSStatus:
        throw static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    case RecordingGain::kThrowOSErr:
        throw static_cast<OSErr>(-43);
    case RecordingGain::kThrowOther:
        throw std::runtime_error("failure");
    default:
        break;
    }
}

// Builds a space-separated log entry; b and c are appended only when non-negative, so the -1
// defaults drop them. Text("cc", 1, 7, 100) gives "cc 1 7 100" and Text("reset", 3) gives "reset
// 3". UInt8 arguments widen to int, so every value from 0 to 255 is printed.
std::string Text(const char* what, UInt32 a, int b = -1, int c = -1)
{
    std::string text = std::string(what) + " " + std::to_string(a);
    if (b >= 0)
        text += " " + std::to_string(b);
    if (c >= 0)
        text += " " + std::to_string(c);
    return text;
}

} // namespace

RecordingGain::RecordingGain(AudioComponentInstance inInstance) : GainEffect(inInstance)
{
    // Runs after GainEffect has been built, so a throw here unwinds that base as well and
    // propagates to whatever created the instance.
    ThrowFor(sThrowOnConstruction);
}

OSStatus RecordingGain::GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                        UInt32& outDataSize, Boolean& outWritable)
{
    // Checked before the base is consulted, so a kThrow id throws whatever the scope and element
    // are. Every other id gets the base's answer unchanged.
    ThrowFor(inID);
    return GainEffect::GetPropertyInfo(inID, inScope, inElement, outDataSize, outWritable);
}

OSStatus RecordingGain::ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                           AudioBufferList& outBuffer, UInt32 inFramesToProcess)
{
    // Pushed alongside sliceInPlace, so index k of each log describes the same call. A render
    // split by scheduled events adds one entry per slice. Tests clear these logs themselves when
    // they need a fresh count.
    sliceFrames.push_back(inFramesToProcess);
    // In place means that channel 0's input and output share one data pointer. Only buffer 0 is
    // compared, so both lists must hold at least one buffer.
    sliceInPlace.push_back(inBuffer.mBuffers[0].mData == outBuffer.mBuffers[0].mData);
    lastInputData = inBuffer.mBuffers[0].mData;
    lastOutputData = outBuffer.mBuffers[0].mData;
    // Logging comes before the base processes, so a slice is recorded even if the base then fails.
    return GainEffect::ProcessBufferLists(ioActionFlags, inBuffer, outBuffer, inFramesToProcess);
}

OSStatus RecordingGain::HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32 inStartFrame)
{
    // Logged before forwarding, so the entry exists whatever the base returns.
    midiLog.push_back(Text("cc", inChannel, inController, inValue));
    return GainEffect::HandleControlChange(inChannel, inController, inValue, inStartFrame);
}

OSStatus RecordingGain::HandleResetAllControllers(UInt8 inChannel)
{
    midiLog.push_back(Text("reset", inChannel));
    return GainEffect::HandleResetAllControllers(inChannel);
}

OSStatus RecordingGain::HandleAllNotesOff(UInt8 inChannel)
{
    // Unlike control change and reset, note and all-off events stop here and never reach
    // GainEffect.
    midiLog.push_back(Text("notesoff", inChannel));
    return noErr;
}

OSStatus RecordingGain::HandleAllSoundOff(UInt8 inChannel)
{
    midiLog.push_back(Text("soundoff", inChannel));
    return noErr;
}

OSStatus RecordingGain::HandleNoteOn(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32)
{
    midiLog.push_back(Text("on", inChannel, inNoteNumber, inVelocity));
    return noErr;
}

OSStatus RecordingGain::HandleNoteOff(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32)
{
    midiLog.push_back(Text("off", inChannel, inNoteNumber, inVelocity));
    return noErr;
}

AudioComponentDescription RecordingGainDescription()
{
    // Zero-initialised so that the flag and mask fields not set below stay 0.
    AudioComponentDescription description = {};
    description.componentType = kAudioUnitType_MusicEffect;
    description.componentSubType = AT_FOUR_CHAR_CODE('g', 'a', 'i', 'n');
    description.componentManufacturer = AT_FOUR_CHAR_CODE('T', 's', 't', '1');
    return description;
}

Component RecordingGainComponent()
{
    // Function-local static: the lambda runs only on the first call, so RegisterComponent is
    // called once and later calls reuse its handle. C++ makes that first initialisation
    // thread-safe.
    static const Component component = [] {
        const AudioComponentDescription description = RecordingGainDescription();
        return RegisterComponent(&description, ComponentEntryPoint<RecordingGain>::Dispatch);
    }();
    return component;
}

RecordingGain* RecordingGainOf(AudioUnit unit)
{
    // The cast assumes the storage points at a RecordingGain. That only fits units opened from
    // RecordingGainComponent.
    return static_cast<RecordingGain*>(GetComponentInstanceStorage(unit));
}

OpenUnit::OpenUnit(Component component)
{
    // The open status is kept rather than thrown; tests check openStatus before they use the unit.
    mStatus = OpenAComponent(component, &mUnit);
}

OpenUnit::~OpenUnit()
{
    // The null guard means a unit that was never opened is not closed.
    if (mUnit)
        CloseComponent(mUnit);
}

// mListStorage is sized in raw bytes: the AudioBufferList header up to mBuffers, plus one
// AudioBuffer per channel. Input channel c at frame i is (c+1)*0.001*(i+1). For example, channel 1
// frame 9 is 2*0.001*10 = 0.02, so channels differ and no sample is zero.
RenderHarness::RenderHarness(AudioUnit unit, UInt32 channels, UInt32 frames)
    : input(channels, std::vector<Float32>(frames)),
      output(channels, std::vector<Float32>(frames)),
      mUnit(unit),
      mChannels(channels),
      mListStorage(offsetof(AudioBufferList, mBuffers) + channels * sizeof(AudioBuffer))
{
    for (UInt32 c = 0; c < channels; ++c)
    {
        for (UInt32 i = 0; i < frames; ++i)
            input[c][i] = static_cast<Float32>(c + 1) * 0.001f * static_cast<Float32>(i + 1);
    }
    // mListStorage is never resized after this, so outputList stays valid for the harness's
    // lifetime and must not be freed separately.
    outputList = reinterpret_cast<AudioBufferList*>(mListStorage.data());
}

OSStatus RenderHarness::SetFormats()
{
    // Only the channel count differs from the SDK default. The same format goes to element 0 of
    // the input and output scopes, and the first failing scope's status is returned without trying
    // the other.
    AudioStreamBasicDescription format = AUIOElement::DefaultStreamFormat();
    format.mChannelsPerFrame = mChannels;
    for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        const OSStatus status =
            AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, scope, 0, &format, sizeof format);
        if (status != noErr)
            return status;
    }
    return noErr;
}

OSStatus RenderHarness::Connect()
{
    // Passing this as refCon lets the static callback reach the harness, so the harness must
    // outlive every render of the unit.
    AURenderCallbackStruct callback = {InputCallback, this};
    return AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &callback,
                                sizeof callback);
}

OSStatus RenderHarness::Render(UInt32 frames, bool useOwnBuffers)
{
    // The list is rebuilt on every render because the unit may have rewritten it. With
    // useOwnBuffers, pointers are null and sizes zero, and tests then read the unit's buffers
    // through outputList.
    outputList->mNumberBuffers = mChannels;
    for (UInt32 c = 0; c < mChannels; ++c)
    {
        outputList->mBuffers[c].mNumberChannels = 1;
        outputList->mBuffers[c].mDataByteSize =
            useOwnBuffers ? 0 : static_cast<UInt32>(output[c].size() * sizeof(Float32));
        outputList->mBuffers[c].mData = useOwnBuffers ? nullptr : output[c].data();
    }
    AudioTimeStamp timeStamp = {};
    timeStamp.mSampleTime = mSampleTime;
    // Only the sample time is marked valid.
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    const OSStatus status = AudioUnitRender(mUnit, &flags, &timeStamp, 0, frames, outputList);
    // The clock advances only on success, so a failed render repeats the same sample time on the
    // next call.
    if (status == noErr)
        mSampleTime += frames;
    return status;
}

OSStatus RenderHarness::InputCallback(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                                      UInt32 frames, AudioBufferList* data)
{
    RenderHarness* harness = static_cast<RenderHarness*>(refCon);
    // A non-noErr callbackStatus fails the pull with that status before the list is touched, which
    // lets tests inject input failures.
    if (harness->callbackStatus != noErr)
        return harness->callbackStatus;
    // Recorded before any change, so this is the pointer the unit offered for channel 0, e.g. the
    // host's output buffer when processing in place.
    harness->callbackTarget = data->mBuffers[0].mData;
    // Stops at the shorter of the list and the input vectors. Handing its own data swaps the
    // unit's pointers for the input vectors' storage. Copying writes `frames` samples into the
    // unit's buffers, which must hold at least that many.
    for (UInt32 c = 0; c < data->mNumberBuffers && c < harness->input.size(); ++c)
    {
        if (harness->callbackHandsOwnData)
            data->mBuffers[c].mData = harness->input[c].data();
        else
            std::memcpy(data->mBuffers[c].mData, harness->input[c].data(), frames * sizeof(Float32));
    }
    return noErr;
}
