// Core MIDI stand-in: packet lists, the container of timed MIDI messages.
//
// A list is a count and packets of variable length laid out one after the other in one
// caller-owned buffer; each packet starts on a 4-byte boundary. Walk them with
// MIDIPacketNext. The records are packed to 4 bytes, so timeStamp may lie off its natural
// alignment: copy it out rather than binding a reference or pointer to it. Compiled into
// the PlatformAudioToolbox library.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef UInt64 MIDITimeStamp;

#pragma pack(push, 4)

// data holds length bytes; it may run past 256 bytes when the list's buffer has room.
typedef struct MIDIPacket
{
    MIDITimeStamp timeStamp;
    UInt16 length;
    Byte data[256];
} MIDIPacket;

typedef struct MIDIPacketList
{
    UInt32 numPackets;
    MIDIPacket packet[1];
} MIDIPacketList;

#pragma pack(pop)

// The packet after pkt in its list.
static inline MIDIPacket* MIDIPacketNext(const MIDIPacket* pkt)
{
    const uintptr_t end = (uintptr_t)&pkt->data[pkt->length];
    return (MIDIPacket*)((end + 3) & ~(uintptr_t)3);
}

// Empties the list; returns its first packet, the place of the first MIDIPacketListAdd.
// Null for a null list.
CF_EXPORT MIDIPacket* MIDIPacketListInit(MIDIPacketList* pktlist);

// Adds nData bytes at time to the list of listSize bytes. When curPacket is the last packet
// added, has the same time stamp and neither it nor the new data is a system-exclusive
// message (status 0xF0), the bytes are appended to it; otherwise they start a new packet
// after curPacket. Returns the packet that took the bytes, or null when they do not fit
// within listSize bytes, nData is 0 or above 65535, or an argument is null or curPacket
// does not lie in the list (the list is then unchanged).
CF_EXPORT MIDIPacket* MIDIPacketListAdd(MIDIPacketList* pktlist, ByteCount listSize, MIDIPacket* curPacket,
                                        MIDITimeStamp time, ByteCount nData, const Byte* data);

CF_EXTERN_C_END
