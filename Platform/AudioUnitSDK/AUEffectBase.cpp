/*
 * Implements an effect with one input bus and one output bus. Initialize checks both formats
 * against the declared channel configurations and sets up two slice views. Render pulls the input,
 * into the output's buffers when processing in place, and then does one of two things. Without
 * scheduled parameters it hands the whole block to ProcessBufferLists. With them, it passes a
 * SliceContext through ProcessForScheduledParams to ProcessScheduledSlice, which points the views
 * at each sub-range and calls ProcessBufferLists once per slice. The in-place setting is also a
 * global UInt32 property.
 */
#include "Platform/AudioUnitSDK/AUEffectBase.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether a declared configuration admits the buses' channel counts. -1 on one side
// means any count on that side, -1 on both sides equal counts, -2 any count.
bool ConfigurationMatches(const AUChannelInfo& info, SInt32 inputs, SInt32 outputs)
{
    const SInt32 in = info.inChannels;
    const SInt32 out = info.outChannels;
    // With -1 on both sides the counts must agree: {-1, -1} accepts 2 in and 2 out but rejects 2
    // in and 1 out.
    if (in == -1 && out == -1)
        return inputs == outputs;
    // Any negative value on one side, -2 included, accepts any count there: {-1, 2} matches 1 in
    // and 2 out.
    const bool inputMatches = in < 0 || in == inputs;
    const bool outputMatches = out < 0 || out == outputs;
    return inputMatches && outputMatches;
}

// What Render hands to the slices of a block with scheduled parameters.
struct SliceContext
{
    // All three point at Render's locals, so a context is only usable during that Render's
    // ProcessForScheduledParams call.
    AudioUnitRenderActionFlags* flags;
    const AudioBufferList* input;
    AudioBufferList* output;
};

} // namespace

AUEffectBase::AUEffectBase(AudioComponentInstance inInstance, bool inProcessesInPlace)
    : AUBase(inInstance, 1, 1),
      mProcessesInPlace(inProcessesInPlace)
{
}

AUEffectBase::~AUEffectBase() = default;

OSStatus AUEffectBase::Initialize()
{
    AUInputElement* input = GetInput(0);
    AUOutputElement* output = GetOutput(0);
    const AudioStreamBasicDescription& inFormat = input->GetStreamFormat();
    const AudioStreamBasicDescription& outFormat = output->GetStreamFormat();
    // The rates must be equal: 44100 in and 48000 out fails.
    if (inFormat.mSampleRate != outFormat.mSampleRate)
        return kAudioUnitErr_FormatNotSupported;

    const SInt32 inputs = static_cast<SInt32>(inFormat.mChannelsPerFrame);
    const SInt32 outputs = static_cast<SInt32>(outFormat.mChannelsPerFrame);
    const AUChannelInfo* infos = nullptr;
    const UInt32 count = SupportedNumChannels(&infos);
    // With no records, even if a count is given, only equal input and output channel counts are
    // accepted.
    if (count == 0 || !infos)
    {
        if (inputs != outputs)
            return kAudioUnitErr_FormatNotSupported;
    }
    else if (std::none_of(infos, infos + count,
                          [&](const AUChannelInfo& info) { return ConfigurationMatches(info, inputs, outputs); }))
    {
        return kAudioUnitErr_FormatNotSupported;
    }

    // A maxFrames of 0 gives the views no sample memory: they only view the buses' buffers through
    // UseBuffers, and their channel counts are what ProcessScheduledSlice checks.
    mInputSlice.Allocate(input->NumberChannels(), 0);
    mOutputSlice.Allocate(output->NumberChannels(), 0);
    return noErr;
}

void AUEffectBase::Cleanup()
{
}

OSStatus AUEffectBase::Reset(AudioUnitScope /*inScope*/, AudioUnitElement /*inElement*/)
{
    return noErr;
}

Float64 AUEffectBase::GetSampleRate()
{
    return GetOutput(0)->GetStreamFormat().mSampleRate;
}

OSStatus AUEffectBase::GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                       UInt32& outDataSize, Boolean& outWritable)
{
    if (inID == kAudioUnitProperty_InPlaceProcessing)
    {
        // The property exists only in the global scope; the element is not checked.
        if (inScope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        outDataSize = sizeof(UInt32);
        outWritable = true;
        return noErr;
    }
    return AUBase::GetPropertyInfo(inID, inScope, inElement, outDataSize, outWritable);
}

OSStatus AUEffectBase::GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                   void* outData)
{
    if (inID == kAudioUnitProperty_InPlaceProcessing)
    {
        if (inScope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (!outData)
            return kAudio_ParamError;
        const UInt32 value = mProcessesInPlace ? 1 : 0;
        std::memcpy(outData, &value, sizeof value);
        return noErr;
    }
    return AUBase::GetProperty(inID, inScope, inElement, outData);
}

OSStatus AUEffectBase::SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                   const void* inData, UInt32 inDataSize)
{
    if (inID == kAudioUnitProperty_InPlaceProcessing)
    {
        if (inScope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (!inData)
            return kAudio_ParamError;
        if (inDataSize != sizeof(UInt32))
            return kAudioUnitErr_InvalidPropertyValue;
        UInt32 value = 0;
        std::memcpy(&value, inData, sizeof value);
        // Any nonzero value turns in-place processing on, and listeners are called only when the
        // setting actually changes.
        const bool inPlace = value != 0;
        if (inPlace != mProcessesInPlace)
        {
            mProcessesInPlace = inPlace;
            PropertyChanged(inID, inScope, inElement);
        }
        return noErr;
    }
    return AUBase::SetProperty(inID, inScope, inElement, inData, inDataSize);
}

OSStatus AUEffectBase::Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                              UInt32 inNumberFrames)
{
    AUInputElement* input = GetInput(0);
    AUOutputElement* output = GetOutput(0);
    if (!input->IsActive())
        return kAudioUnitErr_NoConnection;

    AudioBufferList& outList = output->GetBufferList();
    // In place only when both buses have the same channel count and the output list holds that
    // many buffers. With 2 in, 2 out and 2 buffers, the input is pulled straight into the output
    // memory; otherwise the pull gets no destination list.
    const bool inPlace = mProcessesInPlace && input->NumberChannels() == output->NumberChannels() &&
                         outList.mNumberBuffers == input->NumberChannels();
    OSStatus status = input->PullInput(ioActionFlags, inTimeStamp, 0, inNumberFrames, inPlace ? &outList : nullptr);
    if (status != noErr)
        return status;

    const AudioBufferList& inList = input->GetBufferList();
    // Scheduled events split the block, so processing goes slice by slice instead of over the
    // whole block.
    if (HasScheduledParameters())
    {
        SliceContext context = {&ioActionFlags, &inList, &outList};
        return ProcessForScheduledParams(inNumberFrames, &context);
    }
    return ProcessBufferLists(ioActionFlags, inList, outList, inNumberFrames);
}

OSStatus AUEffectBase::ProcessScheduledSlice(void* inUserData, UInt32 inStartFrameInBuffer,
                                             UInt32 inSliceFramesToProcess, UInt32 /*inTotalBufferFrames*/)
{
    SliceContext* context = static_cast<SliceContext*>(inUserData);
    // UseBuffers reads one source buffer per view channel, so the counts must agree. Views still
    // at 0 channels, as before Initialize, answer kAudioUnitErr_Uninitialized.
    if (!context || mInputSlice.GetChannelCount() != context->input->mNumberBuffers ||
        mOutputSlice.GetChannelCount() != context->output->mNumberBuffers)
        return kAudioUnitErr_Uninitialized;
    // A slice of 64 frames starting at frame 128 covers frames 128 to 191 of both of the block's
    // lists.
    const AudioBufferList& input =
        mInputSlice.UseBuffers(*context->input, inStartFrameInBuffer, inSliceFramesToProcess);
    AudioBufferList& output = mOutputSlice.UseBuffers(*context->output, inStartFrameInBuffer, inSliceFramesToProcess);
    return ProcessBufferLists(*context->flags, input, output, inSliceFramesToProcess);
}

OSStatus AUEffectBase::ProcessBufferLists(AudioUnitRenderActionFlags& /*ioActionFlags*/,
                                          const AudioBufferList& inBuffer, AudioBufferList& outBuffer,
                                          UInt32 inFramesToProcess)
{
    // Only indices present in both lists are touched; extra buffers in the longer list are left as
    // they are.
    const UInt32 count = std::min(inBuffer.mNumberBuffers, outBuffer.mNumberBuffers);
    for (UInt32 i = 0; i < count; ++i)
    {
        const AudioBuffer& from = inBuffer.mBuffers[i];
        AudioBuffer& to = outBuffer.mBuffers[i];
        // In place both pointers match and the copy is skipped; memmove allows the two buffers to
        // overlap in other cases.
        if (from.mData && to.mData && from.mData != to.mData)
            std::memmove(to.mData, from.mData, static_cast<size_t>(inFramesToProcess) * sizeof(Float32));
    }
    return noErr;
}
