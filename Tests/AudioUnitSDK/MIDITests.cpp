/*
 * Sends MIDI to a RecordingGain unit through MusicDeviceMIDIEvent and MusicDeviceSysEx and checks
 * midiLog, which records each message the unit's handlers receive. Events are refused before
 * initialise and after uninitialise, control changes reach their own handlers, controller 7 sets
 * the gain, and malformed messages are refused without reaching the log.
 */
#include "RecordingGain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AudioUnitMIDI, EventsAreRefusedUntilInitialised)
{
    OpenUnit unit;
    EXPECT_EQ(kAudioUnitErr_Uninitialized, MusicDeviceMIDIEvent(unit, 0xB0, 7, 64, 0));
    const UInt8 sysex[] = {0xF0, 0x7E, 0xF7};
    EXPECT_EQ(kAudioUnitErr_Uninitialized, MusicDeviceSysEx(unit, sysex, sizeof sysex));
    EXPECT_TRUE(RecordingGainOf(unit)->midiLog.empty());
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    EXPECT_EQ(noErr, MusicDeviceSysEx(unit, sysex, sizeof sysex));
    ASSERT_EQ(noErr, AudioUnitUninitialize(unit));
    EXPECT_EQ(kAudioUnitErr_Uninitialized, MusicDeviceMIDIEvent(unit, 0xB0, 7, 64, 0));
}

TEST(AudioUnitMIDI, ControlChangesGoToTheirHandlers)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    struct Message
    {
        UInt32 status, data1, data2;
    } const messages[] = {
        {
            0xB5,
            7,
            127,
        },
        {0xB0, 120, 0},
        {0xB1, 121, 0},
        {0xB2, 122, 0},
        {0xBF, 123, 0},
        {0xB3, 124, 0},
        {0x93, 60, 100},
        {0x94, 61, 0},
        {0x85, 62, 30},
        {0xF8, 0, 0},
    };
    for (const Message& m : messages)
        EXPECT_EQ(noErr, MusicDeviceMIDIEvent(unit, m.status, m.data1, m.data2, 0));
    // The low nibble of the status is the channel. Controllers 120, 121 and 123 go to their own
    // handlers, while 122 and 124 stay plain control changes. A note on with velocity 0 is logged
    // as a note off, and the 0xF8 system message leaves no entry.
    const std::vector<std::string> expected = {"cc 5 7 127", "soundoff 0",  "reset 1",    "cc 2 122 0", "notesoff 15",
                                               "cc 3 124 0", "on 3 60 100", "off 4 61 0", "off 5 62 30"};
    EXPECT_EQ(expected, RecordingGainOf(unit)->midiLog);
}

TEST(AudioUnitMIDI, ControllerSevenDrivesTheGainAndResetRestoresIt)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    Float32 gain = 0.0f;
    ASSERT_EQ(noErr, MusicDeviceMIDIEvent(unit, 0xB9, 7, 127, 0));
    AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &gain);
    // Value 127 maps to the maximum gain of 2.0 and value 0 maps to 0.0; controller 121 then puts
    // the gain back to its default of 1.0.
    EXPECT_EQ(2.0f, gain);
    ASSERT_EQ(noErr, MusicDeviceMIDIEvent(unit, 0xB9, 7, 0, 0));
    AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &gain);
    EXPECT_EQ(0.0f, gain);
    ASSERT_EQ(noErr, MusicDeviceMIDIEvent(unit, 0xB0, 121, 0, 0));
    AudioUnitGetParameter(unit, GainEffect::kGainParameter, kAudioUnitScope_Global, 0, &gain);
    EXPECT_EQ(1.0f, gain);
}

TEST(AudioUnitMIDI, MalformedMessagesAreRefused)
{
    OpenUnit unit;
    ASSERT_EQ(noErr, AudioUnitInitialize(unit));
    struct Message
    {
        UInt32 status, data1, data2;
    } const messages[] = {{0x40, 7, 1}, {0xB0, 128, 1}, {0xB0, 7, 200}, {0x1B0, 7, 1}};
    for (const Message& m : messages)
        EXPECT_EQ(kAudio_ParamError, MusicDeviceMIDIEvent(unit, m.status, m.data1, m.data2, 0));
    EXPECT_TRUE(RecordingGainOf(unit)->midiLog.empty());
}

} // namespace
