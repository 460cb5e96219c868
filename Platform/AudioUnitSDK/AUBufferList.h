// Audio Unit base classes: a buffer list of non-interleaved 32-bit float channels (one
// AudioBuffer per channel), with optional sample memory of its own.
#pragma once

#include "Platform/AudioToolbox/CoreAudioTypes.h"

#include <memory>

class AUBufferList
{
public:
    // ---- Construction
    AUBufferList();
    ~AUBufferList();
    AUBufferList(const AUBufferList&) = delete;
    AUBufferList& operator=(const AUBufferList&) = delete;

    // Main thread; allocates. A list of channelCount buffers and, when maxFrames > 0,
    // channelCount x maxFrames floats of its own (zeroed). Replaces what was allocated.
    void Allocate(UInt32 channelCount, UInt32 maxFrames);
    void Deallocate();

    UInt32 GetChannelCount() const { return mChannelCount; }
    // 0 when the list has no sample memory of its own.
    UInt32 GetMaxFrames() const { return mMaxFrames; }
    bool IsAllocated() const { return mList != nullptr; }

    // ---- Real-time use (audio thread: no allocation)
    // Points every buffer at its own memory, sized for frames (at most GetMaxFrames()).
    AudioBufferList& PrepareBuffer(UInt32 frames);
    // Points every buffer at the same buffer of source, firstFrame floats in, sized for
    // frames. source must hold GetChannelCount() buffers.
    AudioBufferList& UseBuffers(const AudioBufferList& source, UInt32 firstFrame, UInt32 frames);
    // The list as last prepared; a list of 0 buffers before Allocate.
    AudioBufferList& GetBufferList();
    const AudioBufferList& GetBufferList() const;
    // The sample memory of channel, or null without memory of its own.
    Float32* GetOwnChannel(UInt32 channel);

    // Bytes a list of bufferCount buffers takes.
    static size_t ListSize(UInt32 bufferCount);

private:
    std::unique_ptr<unsigned char[]> mListStorage;
    AudioBufferList* mList = nullptr;
    std::unique_ptr<Float32[]> mSamples;
    UInt32 mChannelCount = 0;
    UInt32 mMaxFrames = 0;
    AudioBufferList mEmpty;
};
