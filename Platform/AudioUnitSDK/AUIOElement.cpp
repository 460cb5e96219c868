/*
 * Holds a bus's stream format and forwards buffer allocation and buffer-list set-up to the
 * AUBufferList member. The format sets the channel count used when buffers are allocated, so a new
 * format reaches the buffers only at the next AllocateBuffer.
 */
#include "Platform/AudioUnitSDK/AUIOElement.h"

#include <cmath>

AUIOElement::AUIOElement(AUBase& audioUnit) : AUElement(audioUnit), mStreamFormat(DefaultStreamFormat())
{
}

AUIOElement::~AUIOElement() = default;

AudioStreamBasicDescription AUIOElement::DefaultStreamFormat()
{
    AudioStreamBasicDescription format = {};
    format.mSampleRate = 44100.0;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagsNativeFloatPacked | kAudioFormatFlagIsNonInterleaved;
    // Non-interleaved: each buffer holds one channel, so a frame in a buffer is one 4-byte float.
    format.mBytesPerPacket = sizeof(Float32);
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = sizeof(Float32);
    format.mChannelsPerFrame = 2;
    format.mBitsPerChannel = 32;
    return format;
}

bool AUIOElement::IsSupportedFormat(const AudioStreamBasicDescription& format)
{
    // std::isfinite rejects NaN and infinite rates. Example: stereo 48000 Hz non-interleaved float
    // passes; interleaved stereo, with 8 bytes per frame, fails.
    return std::isfinite(format.mSampleRate) && format.mSampleRate > 0.0 && format.mFormatID == kAudioFormatLinearPCM &&
           (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0 &&
           (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0 &&
           (format.mFormatFlags & kAudioFormatFlagIsBigEndian) == 0 && format.mBitsPerChannel == 32 &&
           format.mBytesPerFrame == sizeof(Float32) && format.mBytesPerPacket == sizeof(Float32) &&
           format.mFramesPerPacket == 1 && format.mChannelsPerFrame >= 1 && format.mChannelsPerFrame <= kMaxChannels;
}

void AUIOElement::SetStreamFormat(const AudioStreamBasicDescription& format)
{
    mStreamFormat = format;
}

void AUIOElement::AllocateBuffer(UInt32 maxFrames)
{
    // Uses the channel count of the format that is current at this call.
    mIOBuffer.Allocate(NumberChannels(), maxFrames);
}

void AUIOElement::DeallocateBuffer()
{
    mIOBuffer.Deallocate();
}

AudioBufferList& AUIOElement::PrepareBuffer(UInt32 frames)
{
    return mIOBuffer.PrepareBuffer(frames);
}

AudioBufferList& AUIOElement::SetBufferList(const AudioBufferList& source, UInt32 frames)
{
    return mIOBuffer.UseBuffers(source, 0, frames);
}

Float32* AUIOElement::GetChannelData(UInt32 channel)
{
    AudioBufferList& list = mIOBuffer.GetBufferList();
    // Bounded by the buffer count of the current list, not by the format's channel count.
    if (channel >= list.mNumberBuffers)
        return nullptr;
    return static_cast<Float32*>(list.mBuffers[channel].mData);
}
