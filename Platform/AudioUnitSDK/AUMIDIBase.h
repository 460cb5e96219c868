// Audio Unit base classes: MIDI input of a unit. Parses the host's short MIDI messages
// and system-exclusive data into handler calls. Messages are refused with
// kAudioUnitErr_Uninitialized until the unit is initialised.
//
// Control changes: controllers 120 (all sound off), 121 (reset all controllers) and 123
// (all notes off) go to the channel-mode handlers, every other controller to
// HandleControlChange. A note-on with velocity 0 is a note-off. Channels are 0 to 15.
#pragma once

#include "Platform/AudioToolbox/MusicDevice.h"

class AUBase;

class AUMIDIBase
{
public:
    // ---- Construction
    explicit AUMIDIBase(AUBase& audioUnit);
    virtual ~AUMIDIBase();
    AUMIDIBase(const AUMIDIBase&) = delete;
    AUMIDIBase& operator=(const AUMIDIBase&) = delete;

    // ---- Requests. Usually the audio thread; no lock, no allocation.
    // kAudio_ParamError for a status byte below 0x80 or a data byte above 127.
    // System messages (0xF0 to 0xFF) are accepted and ignored.
    OSStatus MIDIEvent(UInt32 inStatus, UInt32 inData1, UInt32 inData2, UInt32 inOffsetSampleFrame);
    // kAudio_ParamError for null data with a length.
    OSStatus SysEx(const UInt8* inData, UInt32 inLength);

    // The MIDI requests (kMusicDeviceMIDIEventSelect, kMusicDeviceSysExSelect); anything
    // else is badComponentSelector. Never throws.
    static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUMIDIBase* This);
    static bool IsMIDISelector(SInt16 selector);

    // ---- Handlers; each returns noErr unless overridden.
    // inStatus is the message kind (high nibble), inChannel 0 to 15.
    virtual OSStatus HandleMIDIEvent(UInt8 inStatus, UInt8 inChannel, UInt8 inData1, UInt8 inData2,
                                     UInt32 inStartFrame);
    virtual OSStatus HandleNoteOn(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32 inStartFrame);
    virtual OSStatus HandleNoteOff(UInt8 inChannel, UInt8 inNoteNumber, UInt8 inVelocity, UInt32 inStartFrame);
    virtual OSStatus HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32 inStartFrame);
    virtual OSStatus HandlePitchWheel(UInt8 inChannel, UInt8 inPitch1, UInt8 inPitch2, UInt32 inStartFrame);
    virtual OSStatus HandleChannelPressure(UInt8 inChannel, UInt8 inValue, UInt32 inStartFrame);
    virtual OSStatus HandleProgramChange(UInt8 inChannel, UInt8 inValue);
    virtual OSStatus HandlePolyPressure(UInt8 inChannel, UInt8 inKey, UInt8 inValue, UInt32 inStartFrame);
    virtual OSStatus HandleResetAllControllers(UInt8 inChannel);
    virtual OSStatus HandleAllNotesOff(UInt8 inChannel);
    virtual OSStatus HandleAllSoundOff(UInt8 inChannel);
    virtual OSStatus HandleSysEx(const UInt8* inData, UInt32 inLength);

private:
    AUBase& mAudioUnit;
};
