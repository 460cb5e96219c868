/*
 * Keeps an AudioBufferList of mono 32-bit float buffers in heap bytes, plus an optional block of
 * samples laid out channel after channel, each channel mMaxFrames floats after the one before.
 * Allocate builds both parts. PrepareBuffer points the list at the owned block, and UseBuffers
 * points it into another list. Before Allocate, and after Deallocate, every accessor falls back to
 * mEmpty, a list of zero buffers, so callers on the audio thread never get a null reference.
 */
#include "Platform/AudioUnitSDK/AUBufferList.h"

#include <cstddef>
#include <cstring>
#include <new>

AUBufferList::AUBufferList() : mEmpty()
{
    mEmpty.mNumberBuffers = 0;
}

AUBufferList::~AUBufferList() = default;

size_t AUBufferList::ListSize(UInt32 bufferCount)
{
    // At least one buffer is counted because AudioBufferList declares one mBuffers entry inline;
    // for 2 channels the size is the header offset plus 2 AudioBuffers.
    const size_t count = bufferCount > 0 ? bufferCount : 1;
    return offsetof(AudioBufferList, mBuffers) + count * sizeof(AudioBuffer);
}

void AUBufferList::Allocate(UInt32 channelCount, UInt32 maxFrames)
{
    // Build everything first, so that a failed allocation leaves the old list intact.
    std::unique_ptr<unsigned char[]> storage(new unsigned char[ListSize(channelCount)]);
    std::unique_ptr<Float32[]> samples;
    if (maxFrames > 0 && channelCount > 0)
        samples.reset(new Float32[static_cast<size_t>(channelCount) * maxFrames]());
    // Placement new builds the list header in the raw bytes, which ListSize sized for channelCount
    // buffers.
    AudioBufferList* list = new (storage.get()) AudioBufferList;
    list->mNumberBuffers = channelCount;
    for (UInt32 i = 0; i < channelCount; ++i)
    {
        list->mBuffers[i].mNumberChannels = 1;
        list->mBuffers[i].mDataByteSize = 0;
        list->mBuffers[i].mData = nullptr;
    }
    mListStorage = std::move(storage);
    mSamples = std::move(samples);
    mList = list;
    mChannelCount = channelCount;
    // Without samples mMaxFrames is 0, so PrepareBuffer sizes buffers at 0 bytes and GetOwnChannel
    // answers null.
    mMaxFrames = mSamples ? maxFrames : 0;
}

void AUBufferList::Deallocate()
{
    mList = nullptr;
    mListStorage.reset();
    mSamples.reset();
    mChannelCount = 0;
    mMaxFrames = 0;
}

AudioBufferList& AUBufferList::PrepareBuffer(UInt32 frames)
{
    if (!mList)
        return mEmpty;
    // Clamps to the owned capacity: asking for 8192 frames with 4096 allocated gives 4096.
    if (frames > mMaxFrames)
        frames = mMaxFrames;
    for (UInt32 i = 0; i < mChannelCount; ++i)
    {
        mList->mBuffers[i].mNumberChannels = 1;
        mList->mBuffers[i].mDataByteSize = frames * static_cast<UInt32>(sizeof(Float32));
        // Channel i starts i * mMaxFrames floats into the block; with 512 frames, channel 2 starts
        // at float 1024.
        mList->mBuffers[i].mData = mSamples ? mSamples.get() + static_cast<size_t>(i) * mMaxFrames : nullptr;
    }
    return *mList;
}

AudioBufferList& AUBufferList::UseBuffers(const AudioBufferList& source, UInt32 firstFrame, UInt32 frames)
{
    if (!mList)
        return mEmpty;
    for (UInt32 i = 0; i < mChannelCount; ++i)
    {
        const AudioBuffer& from = source.mBuffers[i];
        mList->mBuffers[i].mNumberChannels = from.mNumberChannels;
        mList->mBuffers[i].mDataByteSize = frames * static_cast<UInt32>(sizeof(Float32));
        // A slice starting at frame 128 points 128 floats into each source buffer; a null source
        // buffer stays null.
        mList->mBuffers[i].mData = from.mData ? static_cast<Float32*>(from.mData) + firstFrame : nullptr;
    }
    return *mList;
}

AudioBufferList& AUBufferList::GetBufferList()
{
    return mList ? *mList : mEmpty;
}

const AudioBufferList& AUBufferList::GetBufferList() const
{
    return mList ? *mList : mEmpty;
}

Float32* AUBufferList::GetOwnChannel(UInt32 channel)
{
    if (!mSamples || channel >= mChannelCount)
        return nullptr;
    return mSamples.get() + static_cast<size_t>(channel) * mMaxFrames;
}
