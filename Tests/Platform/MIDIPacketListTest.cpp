// Core MIDI packet lists: the control-change message of the MIDI output, merging by time,
// alignment and the limits of the list's buffer.
#include "Platform/CoreMIDI/MIDIServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A 268-byte list buffer, aligned for the packet header.
struct alignas(8) ListBuffer
{
    Byte bytes[268];
    MIDIPacketList* List() { return reinterpret_cast<MIDIPacketList*>(bytes); }
};

} // namespace

TEST(MIDIPacketList, OneControlChangeInA268ByteList)
{
    ListBuffer buffer;
    MIDIPacketList* list = buffer.List();
    MIDIPacket* packet = MIDIPacketListInit(list);
    EXPECT_EQ(list->numPackets, 0u);
    EXPECT_EQ(packet, &list->packet[0]);

    const Byte message[] = {0xB0, 20, 64};
    packet = MIDIPacketListAdd(list, sizeof buffer.bytes, packet, 0, 3, message);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(list->numPackets, 1u);
    // Packed fields are copied out before comparing: a reference to them may be misaligned.
    const MIDITimeStamp time = packet->timeStamp;
    const UInt16 length = packet->length;
    EXPECT_EQ(time, 0u);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::memcmp(packet->data, message, 3), 0);
    // The layout a host reads: count, then time stamp, length and bytes of the packet.
    EXPECT_EQ(offsetof(MIDIPacketList, packet), 4u);
    EXPECT_EQ(offsetof(MIDIPacket, data), 10u);
}

TEST(MIDIPacketList, SameTimeMergesOtherTimesStartAlignedPackets)
{
    ListBuffer buffer;
    MIDIPacketList* list = buffer.List();
    MIDIPacket* packet = MIDIPacketListInit(list);
    const Byte a[] = {0xB0, 1, 2};
    const Byte b[] = {0xB1, 3, 4};
    const Byte sysex[] = {0xF0, 0x7D, 0xF7};

    MIDIPacket* first = MIDIPacketListAdd(list, sizeof buffer.bytes, packet, 10, 3, a);
    MIDIPacket* merged = MIDIPacketListAdd(list, sizeof buffer.bytes, first, 10, 3, b);
    EXPECT_EQ(merged, first);
    const UInt16 mergedLength = first->length;
    EXPECT_EQ(mergedLength, 6);
    EXPECT_EQ(list->numPackets, 1u);

    MIDIPacket* later = MIDIPacketListAdd(list, sizeof buffer.bytes, merged, 11, 3, a);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later, MIDIPacketNext(first));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(later) % 4, 0u);
    MIDIPacket* separate = MIDIPacketListAdd(list, sizeof buffer.bytes, later, 11, 3, sysex);
    EXPECT_NE(separate, later); // system-exclusive data is never merged
    EXPECT_EQ(list->numPackets, 3u);

    // Walking the list finds every packet in order.
    const MIDIPacket* walk = &list->packet[0];
    const MIDITimeStamp times[] = {10, 11, 11};
    for (UInt32 i = 0; i < list->numPackets; ++i)
    {
        const MIDITimeStamp time = walk->timeStamp;
        EXPECT_EQ(time, times[i]);
        walk = MIDIPacketNext(walk);
    }
}

TEST(MIDIPacketList, NeverWritesPastTheListSize)
{
    ListBuffer buffer;
    std::memset(buffer.bytes, 0xEE, sizeof buffer.bytes);
    MIDIPacketList* list = buffer.List();
    MIDIPacket* packet = MIDIPacketListInit(list);
    // Packets of 13 bytes at 4-byte boundaries: 16 fit into 264 bytes after the count.
    int added = 0;
    const size_t limit = 260;
    for (MIDITimeStamp t = 0; t < 100; ++t)
    {
        const Byte message[] = {0xB0, 7, static_cast<Byte>(t)};
        MIDIPacket* next = MIDIPacketListAdd(list, limit, packet, t, 3, message);
        if (!next)
            break;
        packet = next;
        ++added;
    }
    EXPECT_EQ(added, 16);
    EXPECT_EQ(list->numPackets, 16u);
    for (size_t i = limit; i < sizeof buffer.bytes; ++i)
        EXPECT_EQ(buffer.bytes[i], 0xEE) << i;

    // Merging into the last packet is bounded in the same way.
    const Byte more[] = {0xB0, 8, 9};
    const UInt16 before = packet->length;
    while (MIDIPacketListAdd(list, limit, packet, 15, 3, more))
        ;
    EXPECT_LE(reinterpret_cast<Byte*>(&packet->data[packet->length]), buffer.bytes + limit);
    const UInt16 after = packet->length;
    EXPECT_GT(after, before);
    for (size_t i = limit; i < sizeof buffer.bytes; ++i)
        EXPECT_EQ(buffer.bytes[i], 0xEE) << i;
}

TEST(MIDIPacketList, BadArgumentsChangeNothing)
{
    ListBuffer buffer;
    MIDIPacketList* list = buffer.List();
    MIDIPacket* packet = MIDIPacketListInit(list);
    const Byte message[] = {0xB0, 7, 1};
    struct Case
    {
        const char* name;
        MIDIPacketList* list;
        ByteCount size;
        MIDIPacket* current;
        ByteCount count;
        const Byte* data;
    };
    const Case cases[] = {
        {"null list", nullptr, 268, packet, 3, message},
        {"null packet", list, 268, nullptr, 3, message},
        {"null data", list, 268, packet, 3, nullptr},
        {"no bytes", list, 268, packet, 0, message},
        {"too many bytes", list, 268, packet, 70000, message},
        {"list too small", list, 16, packet, 3, message}, // 4 + 10 + 3 = 17 bytes needed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MIDIPacketListAdd(c.list, c.size, c.current, 0, c.count, c.data), nullptr);
        EXPECT_EQ(list->numPackets, 0u);
    }
    EXPECT_NE(MIDIPacketListAdd(list, 17, packet, 0, 3, message), nullptr); // exactly enough

    // A packet pointer outside the list is refused once the list has packets.
    alignas(8) Byte elsewhere[300] = {};
    EXPECT_EQ(MIDIPacketListAdd(list, 268, reinterpret_cast<MIDIPacket*>(elsewhere + 200), 1, 3, message), nullptr);
    EXPECT_EQ(list->numPackets, 1u);
    EXPECT_EQ(MIDIPacketListInit(nullptr), nullptr);
}
