/*
 * Turns MIDI requests into calls of virtual handlers. MIDIEvent and SysEx check that the unit is
 * initialised and the bytes are in range, then pass the request to HandleMIDIEvent or HandleSysEx.
 * HandleMIDIEvent splits the status into kind and channel and picks a handler.
 * ComponentEntryDispatch is the component-call entry for the two MIDI selectors and turns
 * exceptions into statuses. The default handlers return noErr, so a subclass overrides only the
 * messages it uses.
 */
#include "Platform/AudioUnitSDK/AUMIDIBase.h"

#include "Platform/AudioUnitSDK/AUBase.h"

namespace {

// Message kinds are the high nibble of the status byte; the low nibble is the channel.
enum : UInt8
{
    kNoteOff = 0x80,
    kNoteOn = 0x90,
    kPolyPressure = 0xA0,
    kControlChange = 0xB0,
    kProgramChange = 0xC0,
    kChannelPressure = 0xD0,
    kPitchWheel = 0xE0,
    kSystem = 0xF0
};

// Control changes with these controller numbers go to the channel-mode handlers instead of
// HandleControlChange.
enum : UInt8
{
    kAllSoundOff = 120,
    kResetAllControllers = 121,
    kAllNotesOff = 123
};

} // namespace

AUMIDIBase::AUMIDIBase(AUBase& audioUnit) : mAudioUnit(audioUnit)
{
}

AUMIDIBase::~AUMIDIBase() = default;

OSStatus AUMIDIBase::MIDIEvent(UInt32 inStatus, UInt32 inData1, UInt32 inData2, UInt32 inOffsetSampleFrame)
{
    if (!mAudioUnit.IsInitialized())
        return kAudioUnitErr_Uninitialized;
    // The status must be a byte with the top bit set and the data bytes must be 7-bit; for
    // example, 0x100 or a data value of 128 is refused.
    if (inStatus < 0x80 || inStatus > 0xFF || inData1 > 127 || inData2 > 127)
        return kAudio_ParamError;
    // Example: status 0x93 gives kind 0x90 (note-on) and channel 3.
    const UInt8 status = static_cast<UInt8>(inStatus & 0xF0);
    // System messages use the whole byte rather than a channel, so they are accepted without
    // reaching a handler.
    if (status == kSystem)
        return noErr;
    return HandleMIDIEvent(status, static_cast<UInt8>(inStatus & 0x0F), static_cast<UInt8>(inData1),
                           static_cast<UInt8>(inData2), inOffsetSampleFrame);
}

OSStatus AUMIDIBase::SysEx(const UInt8* inData, UInt32 inLength)
{
    if (!mAudioUnit.IsInitialized())
        return kAudioUnitErr_Uninitialized;
    // A zero length with null data is passed on, so HandleSysEx can receive an empty message.
    if (!inData && inLength > 0)
        return kAudio_ParamError;
    return HandleSysEx(inData, inLength);
}

bool AUMIDIBase::IsMIDISelector(SInt16 selector)
{
    return selector == kMusicDeviceMIDIEventSelect || selector == kMusicDeviceSysExSelect;
}

OSStatus AUMIDIBase::ComponentEntryDispatch(ComponentParameters* params, AUMIDIBase* This)
{
    if (!params)
        return kAudio_ParamError;
    if (!This)
        return badComponentInstance;
    // Handlers are virtual and may throw; the catch keeps exceptions from crossing the component
    // entry.
    try
    {
        switch (params->what)
        {
        case kMusicDeviceMIDIEventSelect:
            // Parameters 0 to 3 are status, data 1, data 2 and the sample-frame offset, in that
            // order.
            return This->MIDIEvent(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                   ComponentParameterUInt32(params, 2), ComponentParameterUInt32(params, 3));
        case kMusicDeviceSysExSelect:
            return This->SysEx(static_cast<const UInt8*>(ComponentParameterPointer(params, 0)),
                               ComponentParameterUInt32(params, 1));
        default:
            return badComponentSelector;
        }
    }
    catch (...)
    {
        return ComponentBase::StatusFromCurrentException();
    }
}

OSStatus AUMIDIBase::HandleMIDIEvent(UInt8 inStatus, UInt8 inChannel, UInt8 inData1, UInt8 inData2, UInt32 inStartFrame)
{
    switch (inStatus)
    {
    case kNoteOn:
        // A note-on with velocity 0 counts as a note-off, with release velocity 0.
        if (inData2 == 0)
            return HandleNoteOff(inChannel, inData1, 0, inStartFrame);
        return HandleNoteOn(inChannel, inData1, inData2, inStartFrame);
    case kNoteOff:
        return HandleNoteOff(inChannel, inData1, inData2, inStartFrame);
    case kPolyPressure:
        return HandlePolyPressure(inChannel, inData1, inData2, inStartFrame);
    case kControlChange:
        // For the three channel-mode controllers the value byte is not passed on.
        switch (inData1)
        {
        case kAllSoundOff:
            return HandleAllSoundOff(inChannel);
        case kResetAllControllers:
            return HandleResetAllControllers(inChannel);
        case kAllNotesOff:
            return HandleAllNotesOff(inChannel);
        default:
            return HandleControlChange(inChannel, inData1, inData2, inStartFrame);
        }
    case kProgramChange:
        // Program change carries one data byte and takes no frame offset.
        return HandleProgramChange(inChannel, inData1);
    case kChannelPressure:
        return HandleChannelPressure(inChannel, inData1, inStartFrame);
    case kPitchWheel:
        return HandlePitchWheel(inChannel, inData1, inData2, inStartFrame);
    // MIDIEvent passes only kinds 0x80 to 0xE0, so this is reached only through a direct call.
    default:
        return noErr;
    }
}

// The default handlers ignore their arguments and succeed.
OSStatus AUMIDIBase::HandleNoteOn(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleNoteOff(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleControlChange(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandlePitchWheel(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleChannelPressure(UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleProgramChange(UInt8, UInt8)
{
    return noErr;
}

OSStatus AUMIDIBase::HandlePolyPressure(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleResetAllControllers(UInt8)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleAllNotesOff(UInt8)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleAllSoundOff(UInt8)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleSysEx(const UInt8*, UInt32)
{
    return noErr;
}
