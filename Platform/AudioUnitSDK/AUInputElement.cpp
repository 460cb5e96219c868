/*
 * Connects an input bus to a render callback. PullInput prepares a buffer list, calls the
 * callback, and checks that the list it leaves covers every channel of the bus format.
 */
#include "Platform/AudioUnitSDK/AUInputElement.h"

AUInputElement::AUInputElement(AUBase& audioUnit) : AUIOElement(audioUnit), mCallback()
{
}

AUInputElement::~AUInputElement() = default;

void AUInputElement::SetInputCallback(AURenderCallback proc, void* refCon)
{
    mCallback.inputProc = proc;
    // The context is cleared along with the proc, so a disconnected bus keeps no stale pointer.
    mCallback.inputProcRefCon = proc ? refCon : nullptr;
}

OSStatus AUInputElement::PullInput(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                                   AudioUnitElement element, UInt32 frames, const AudioBufferList* intoBuffers)
{
    if (!mCallback.inputProc)
        return kAudioUnitErr_NoConnection;
    const UInt32 channels = NumberChannels();
    // Buffers allocated for another channel count mean the format changed without a new
    // AllocateBuffer.
    if (mIOBuffer.GetChannelCount() != channels)
        return kAudioUnitErr_Uninitialized;
    AudioBufferList& list =
        intoBuffers ? mIOBuffer.UseBuffers(*intoBuffers, 0, frames) : mIOBuffer.PrepareBuffer(frames);
    const OSStatus status =
        mCallback.inputProc(mCallback.inputProcRefCon, &ioActionFlags, &timeStamp, element, frames, &list);
    if (status != noErr)
        return status;
    // The callback owns what it hands back; the list must still describe every channel.
    if (list.mNumberBuffers != channels)
        return kAudio_ParamError;
    // This is the minimum size per channel: 512 frames need 2048 bytes.
    const UInt32 bytes = frames * static_cast<UInt32>(sizeof(Float32));
    for (UInt32 i = 0; i < channels; ++i)
    {
        const AudioBuffer& buffer = list.mBuffers[i];
        if (!buffer.mData || buffer.mNumberChannels != 1 || buffer.mDataByteSize < bytes)
            return kAudio_ParamError;
    }
    return noErr;
}
