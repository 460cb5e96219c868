// Test support: the gain effect with a record of what the base classes called, opened
// through the Component Manager stand-in, and a small host that renders it.
#pragma once

#include "Tools/GainEffect/GainEffect.h"

#include <string>
#include <vector>

// A GainEffect that logs MIDI handler calls and the buffer lists it processed, and can be
// told to throw from chosen places.
class RecordingGain : public GainEffect
{
public:
    // Custom property ids whose info request throws: see GetPropertyInfo.
    enum : AudioUnitPropertyID
    {
        kThrowBadAlloc = 70000,
        kThrowOSStatus = 70001, // throws -10877
        kThrowOSErr = 70002,    // throws (OSErr)-43
        kThrowOther = 70003     // throws a std::runtime_error
    };

    explicit RecordingGain(AudioComponentInstance inInstance);

    OSStatus GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                             UInt32& outDataSize, Boolean& outWritable) override;
    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& ioActionFlags, const AudioBufferList& inBuffer,
                                AudioBufferList& outBuffer, UInt32 inFramesToProcess) override;
    OSStatus HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32 inStartFrame) override;
    OSStatus HandleResetAllControllers(UInt8 inChannel) override;
    OSStatus HandleAllNotesOff(UInt8 inChannel) override;
    OSStatus HandleAllSoundOff(UInt8 inChannel) override;
    OSStatus HandleNoteOn(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32 inStartFrame) override;
    OSStatus HandleNoteOff(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32 inStartFrame) override;

    // "cc <channel> <controller> <value>", "reset <channel>", "notesoff <channel>",
    // "soundoff <channel>", "on ...", "off ...".
    std::vector<std::string> midiLog;
    // Per ProcessBufferLists call: frames, and whether input and output shared channel 0.
    std::vector<UInt32> sliceFrames;
    std::vector<bool> sliceInPlace;
    const void* lastInputData = nullptr;
    const void* lastOutputData = nullptr;

    // What the next construction throws: 0 nothing, else one of the kThrow... ids.
    static AudioUnitPropertyID sThrowOnConstruction;
};

// The component under test: RecordingGain behind its own entry, registered once.
Component RecordingGainComponent();
// The description the component is registered with.
AudioComponentDescription RecordingGainDescription();
// The object behind an open instance.
RecordingGain* RecordingGainOf(AudioUnit unit);

// An open instance, closed at the end of the scope.
class OpenUnit
{
public:
    explicit OpenUnit(Component component = RecordingGainComponent());
    ~OpenUnit();
    OpenUnit(const OpenUnit&) = delete;
    OpenUnit& operator=(const OpenUnit&) = delete;

    AudioUnit get() const { return mUnit; }
    operator AudioUnit() const { return mUnit; }
    OSStatus openStatus() const { return mStatus; }

private:
    AudioUnit mUnit = nullptr;
    OSStatus mStatus = 0;
};

// A host's render harness: non-interleaved buffers, an input callback that serves a
// fixed input signal, and a render call.
class RenderHarness
{
public:
    RenderHarness(AudioUnit unit, UInt32 channels, UInt32 frames);

    // Sets stream formats of both buses to channels at 44100 Hz.
    OSStatus SetFormats();
    // Connects the input callback.
    OSStatus Connect();
    // Renders frames into the harness's output buffers (or into the unit's own buffers
    // when useOwnBuffers); the output list is then outputList.
    OSStatus Render(UInt32 frames, bool useOwnBuffers = false);

    // The input the callback serves: channel c, frame i.
    std::vector<std::vector<Float32>> input;
    std::vector<std::vector<Float32>> output;
    // When set, the callback points the list at its own input vectors instead of copying.
    bool callbackHandsOwnData = false;
    OSStatus callbackStatus = 0;
    // Set by the callback: the data pointer of channel 0 it was handed.
    void* callbackTarget = nullptr;
    AudioBufferList* outputList = nullptr;

private:
    static OSStatus InputCallback(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                                  UInt32 bus, UInt32 frames, AudioBufferList* data);

    AudioUnit mUnit;
    UInt32 mChannels;
    std::vector<unsigned char> mListStorage;
    Float64 mSampleTime = 0.0;
};
