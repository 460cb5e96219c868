// MIDI control changes into the effect instance: the instance's input CC settings map them to
// parameters, and the last one received is recorded for the GUI's learn functions.
#include "OpenAUPlug.h"

#include "Platform/AudioToolbox/MusicDevice.h"
#include "Tavro/Audio/Plugin/IConstMIDICCMessage.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tests/Support/RecordingListener.h"

namespace {

constexpr AudioUnitParameterID kBypass = 0;
constexpr AudioUnitParameterID kShape = 8; // range 0 .. 1

class ControlChangeInput : public AUPluginTests::COpenAUPlugTest
{
protected:
    // Input setting of host parameter id: linear over min .. max.
    void Map(AudioUnitParameterID id, bool enabled, int channel, int number, float minValue, float maxValue)
    {
        Tavro::Audio::Plugin::IMIDICCSetting& setting =
            m_plug->GetInternals().GetMIDIController().GetInputCCSettings().GetAt(static_cast<int32_t>(id));
        setting.SetEnabled(enabled);
        setting.SetChannel(channel);
        setting.SetNumber(number);
        setting.SetCurve(6);
        setting.SetMin(minValue);
        setting.SetMax(maxValue);
    }

    // A control change on MIDI channel index 0 to 15.
    void Send(int channelIndex, int controller, int value)
    {
        // Control change status: the high nibble 0xB with the channel index in the low nibble.
        ASSERT_EQ(noErr, MusicDeviceMIDIEvent(m_unit, 0xB0u | static_cast<UInt32>(channelIndex),
                                              static_cast<UInt32>(controller), static_cast<UInt32>(value), 0));
    }

    float Value(AudioUnitParameterID id)
    {
        AudioUnitParameterValue value = -1.0f;
        EXPECT_EQ(noErr, AudioUnitGetParameter(m_unit, id, kAudioUnitScope_Global, 0, &value));
        return value;
    }

    const Tavro::Audio::Plugin::IConstMIDICCMessage& LastMessage()
    {
        const auto& controller = m_plug->GetInternals().GetMIDIController();
        return controller.GetLastMessage();
    }
};

TEST_F(ControlChangeInput, MapsThroughEveryMatchingSettingAndRecordsTheMessage)
{
    Map(kShape, true, 0, 7, 0.0f, 1.0f);
    Send(5, 7, 127);
    EXPECT_EQ(1.0f, Value(kShape));
    // The recorded channel is 1-based, so channel index 5 is recorded as 6.
    EXPECT_EQ(6, LastMessage().GetChannel());
    EXPECT_EQ(7, LastMessage().GetNumber());
    EXPECT_EQ(127, LastMessage().GetValue());

    // Two settings on the same controller both follow it.
    Map(kBypass, true, 0, 7, 0.0f, 1.0f);
    Send(0, 7, 0);
    EXPECT_EQ(0.0f, Value(kShape));
    EXPECT_EQ(0.0f, Value(kBypass));
    Send(0, 7, 127);
    EXPECT_EQ(1.0f, Value(kShape));
    EXPECT_EQ(1.0f, Value(kBypass));
}

TEST_F(ControlChangeInput, ChannelsDisabledSettingsAndOtherControllersDoNotMatch)
{
    struct SCase
    {
        bool enabled;
        int channel;
        int sentChannelIndex;
        int sentController;
        bool moves;
    };
    // Per the cases: a setting for channel 6 matches channel index 5 but not index 6. A setting
    // for channel 0 matches any channel, including index 15. A disabled setting, or a different
    // controller number, never matches.
    const SCase cases[] = {
        {true, 6, 5, 7, true},   {true, 6, 6, 7, false}, {true, 0, 15, 7, true},
        {false, 0, 5, 7, false}, {true, 0, 5, 8, false},
    };
    for (const SCase& c : cases)
    {
        // Resets the shape to 0 before each case, so a message that matches nothing leaves it at
        // 0.
        ASSERT_EQ(noErr, AudioUnitSetParameter(m_unit, kShape, kAudioUnitScope_Global, 0, 0.0f, 0));
        Map(kShape, c.enabled, c.channel, 7, 0.0f, 1.0f);
        Send(c.sentChannelIndex, c.sentController, 127);
        EXPECT_EQ(c.moves ? 1.0f : 0.0f, Value(kShape)) << c.channel << " " << c.sentChannelIndex;
        // The message is recorded whether or not it moved anything.
        EXPECT_EQ(c.sentChannelIndex + 1, LastMessage().GetChannel());
        EXPECT_EQ(c.sentController, LastMessage().GetNumber());
    }
}

TEST_F(ControlChangeInput, TheSameMessageTwiceAnnouncesItOnce)
{
    Tavro::Tests::CRecordingListener listener;
    Tavro::Core::IEventProvider& changed = LastMessage().GetChangedEvent();
    changed.AddListener(&listener);
    Send(2, 11, 64);
    Send(2, 11, 64);
    // The repeated identical message fires no second change event. A changed value does.
    EXPECT_EQ(1, listener.GetCount());
    Send(2, 11, 65);
    EXPECT_EQ(2, listener.GetCount());
    Tavro::Core::ICommand* command = &listener;
    // Detached before the listener leaves scope.
    changed.RemoveListener(command, false);
}

} // namespace
