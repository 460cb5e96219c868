// Audio Unit base classes: an input or output bus: its stream format and its buffers.
//
// Formats are linear PCM, 32-bit native float, non-interleaved (one buffer per channel).
// The initial format is 2 channels at 44100 Hz.
#pragma once

#include "Platform/AudioUnitSDK/AUBufferList.h"
#include "Platform/AudioUnitSDK/AUElement.h"

class AUIOElement : public AUElement
{
public:
    // ---- Construction
    explicit AUIOElement(AUBase& audioUnit);
    ~AUIOElement() override;

    // The format every bus starts with.
    static AudioStreamBasicDescription DefaultStreamFormat();
    // Whether a format is one these classes process (see the file comment); 1 to
    // kMaxChannels channels and a finite rate above 0.
    static bool IsSupportedFormat(const AudioStreamBasicDescription& format);
    static constexpr UInt32 kMaxChannels = 256;

    // ---- Set-up. Main thread.
    const AudioStreamBasicDescription& GetStreamFormat() const { return mStreamFormat; }
    // Stores the format unchecked (AUBase validates what hosts set). The buffers are
    // reallocated by the next AllocateBuffer.
    virtual void SetStreamFormat(const AudioStreamBasicDescription& format);
    UInt32 NumberChannels() const { return mStreamFormat.mChannelsPerFrame; }

    // Allocates one buffer per channel of maxFrames floats. Main thread.
    void AllocateBuffer(UInt32 maxFrames);
    void DeallocateBuffer();
    UInt32 GetAllocatedFrames() const { return mIOBuffer.GetMaxFrames(); }

    // ---- Real-time use. Audio thread, no allocation.
    // Points the bus's list at its own memory, sized for frames.
    AudioBufferList& PrepareBuffer(UInt32 frames);
    // Points the bus's list at the buffers of source (one per channel).
    AudioBufferList& SetBufferList(const AudioBufferList& source, UInt32 frames);
    // The list as last prepared.
    AudioBufferList& GetBufferList() { return mIOBuffer.GetBufferList(); }
    // Channel data of the current list, or null beyond the channel count.
    Float32* GetChannelData(UInt32 channel);

protected:
    AUBufferList mIOBuffer;

private:
    AudioStreamBasicDescription mStreamFormat;
};
