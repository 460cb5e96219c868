/*
 * Builds packet lists in a buffer owned by the caller: MIDIPacketListInit zeroes the count and
 * hands back the first slot, and each MIDIPacketListAdd either merges the bytes into curPacket or
 * starts a packet at MIDIPacketNext of it. Every write is checked against listSize using integer
 * addresses. Callers pass back the packet each add returned as the next curPacket.
 */
#include "Platform/CoreMIDI/MIDIServices.h"

#include <cstddef>
#include <cstring>

namespace {

// Under 4-byte packing these are 10 (8-byte stamp, 2-byte length) and 4 (the count).
constexpr size_t kPacketHeaderSize = offsetof(MIDIPacket, data);
constexpr size_t kListHeaderSize = offsetof(MIDIPacketList, packet);

bool IsSysEx(const Byte* data, size_t length)
{
    // An empty message is never system-exclusive.
    return length > 0 && data[0] == 0xF0;
}

} // namespace

extern "C" {

MIDIPacket* MIDIPacketListInit(MIDIPacketList* pktlist)
{
    if (!pktlist)
        return nullptr;
    pktlist->numPackets = 0;
    return &pktlist->packet[0];
}

MIDIPacket* MIDIPacketListAdd(MIDIPacketList* pktlist, ByteCount listSize, MIDIPacket* curPacket, MIDITimeStamp time,
                              ByteCount nData, const Byte* data)
{
    // A packet's length is 16 bits, so more than 0xFFFF bytes can never fit.
    if (!pktlist || !curPacket || !data || nData == 0 || nData > 0xFFFF)
        return nullptr;
    // Addresses as integers: a caller's stray packet pointer must not make the checks below
    // compare pointers into different objects.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(pktlist);
    const uintptr_t end = begin + listSize;
    const uintptr_t first = begin + kListHeaderSize;
    const uintptr_t current = reinterpret_cast<uintptr_t>(curPacket);
    // end < begin catches a listSize that wraps the address space.
    if (listSize < kListHeaderSize || end < begin)
        return nullptr;

    if (pktlist->numPackets > 0)
    {
        // The header is checked first so that reading curPacket->length stays inside the buffer.
        if (current < first || current + kPacketHeaderSize > end ||
            current + kPacketHeaderSize + curPacket->length > end)
            return nullptr;
        if (curPacket->timeStamp == time && !IsSysEx(curPacket->data, curPacket->length) && !IsSysEx(data, nData))
        {
            // The merged packet must fit both the buffer and its 16-bit length.
            if (current + kPacketHeaderSize + curPacket->length + nData > end || curPacket->length + nData > 0xFFFF)
                return nullptr;
            std::memcpy(&curPacket->data[curPacket->length], data, nData);
            curPacket->length = static_cast<UInt16>(curPacket->length + nData);
            return curPacket;
        }
    }

    // On an empty list curPacket is ignored and the bytes go in the first slot.
    MIDIPacket* packet = pktlist->numPackets > 0 ? MIDIPacketNext(curPacket) : &pktlist->packet[0];
    const uintptr_t start = reinterpret_cast<uintptr_t>(packet);
    // Example: for a 32-byte list at a 4-byte boundary, a first 3-byte packet ends at 4 + 10 + 3 =
    // 17; the next starts at 20 and would end at 33, so it fails.
    if (start + kPacketHeaderSize + nData > end)
        return nullptr;
    packet->timeStamp = time;
    packet->length = static_cast<UInt16>(nData);
    std::memcpy(packet->data, data, nData);
    // Merges leave the count alone; only new packets raise it.
    ++pktlist->numPackets;
    return packet;
}

} // extern "C"
