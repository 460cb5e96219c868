// Audio Unit base classes: an effect, one input bus and one output bus.
//
// Render pulls input bus 0 through the host's render callback and hands both buses'
// buffer lists to ProcessBufferLists. With in-place processing on (and equal channel
// counts) the input is pulled into the output's buffers, so both lists may describe the
// same memory; the callback may still point the input list at data of its own.
#pragma once

#include "Platform/AudioUnitSDK/AUBase.h"

class AUEffectBase : public AUBase
{
public:
    // ---- Construction. Main thread.
    explicit AUEffectBase(AudioComponentInstance inInstance, bool inProcessesInPlace = true);
    ~AUEffectBase() override;

    // ---- Lifecycle. Main thread.
    // Checks the buses: equal sample rates, and a channel configuration of
    // SupportedNumChannels that matches (equal counts when none is declared); otherwise
    // kAudioUnitErr_FormatNotSupported.
    OSStatus Initialize() override;
    void Cleanup() override;
    OSStatus Reset(AudioUnitScope inScope, AudioUnitElement inElement) override;

    // ---- Description
    // Sample rate of output bus 0; throws kAudioUnitErr_InvalidElement without it.
    Float64 GetSampleRate();
    bool ProcessesInPlace() const { return mProcessesInPlace; }
    // Main thread, while the unit does not render.
    void SetProcessesInPlace(bool inProcessesInPlace) { mProcessesInPlace = inProcessesInPlace; }

    // ---- Properties: kAudioUnitProperty_InPlaceProcessing (UInt32, global) and the base's.
    OSStatus GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                             UInt32& outDataSize, Boolean& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                         const void* inData, UInt32 inDataSize) override;

    // ---- Rendering. Audio thread: no allocation.
    // kAudioUnitErr_NoConnection without a render callback; the pull's failure; otherwise
    // ProcessBufferLists' status (once per slice when parameters are scheduled).
    OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                    UInt32 inNumberFrames) override;
    // The effect's work on one block. Default: copies each input buffer to the output
    // buffer of the same index when they differ.
    virtual OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                        AudioBufferList& outBuffer, UInt32 inFramesToProcess);

protected:
    OSStatus ProcessScheduledSlice(void* inUserData, UInt32 inStartFrameInBuffer, UInt32 inSliceFramesToProcess,
                                   UInt32 inTotalBufferFrames) override;

private:
    bool mProcessesInPlace;
    // Views of the buses' lists at a slice's first frame, made in Initialize.
    AUBufferList mInputSlice;
    AUBufferList mOutputSlice;
};
