// Audio Unit stand-in: MIDI input of music devices and effects with MIDI input.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"

CF_EXTERN_C_BEGIN

typedef AudioComponentInstance MusicDeviceComponent;

enum
{
    kMusicDeviceRange = 0x0100,
    kMusicDeviceMIDIEventSelect = 0x0101, // UInt32 status, data1, data2, offsetSampleFrame
    kMusicDeviceSysExSelect = 0x0102      // const UInt8* data, UInt32 length
};

// Usually the audio thread. One short MIDI message.
CF_EXPORT OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                                        UInt32 inOffsetSampleFrame);
CF_EXPORT OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData, UInt32 inLength);

CF_EXTERN_C_END
