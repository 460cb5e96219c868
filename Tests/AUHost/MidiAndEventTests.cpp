// midi: control changes before and during a render; the event log of listener
// notifications; the unit driven through the host's library without the command line.
#include "HostTestSupport.h"

#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CEventLog.h"
#include "Tools/AUHost/CHostedUnit.h"

namespace AUHostTests {
namespace {

using AUHost::CComponentLibrary;
using AUHost::CEventLog;
using AUHost::CHostedUnit;
using MidiTest = HostTest;

TEST_F(MidiTest, ControlChangesApplyBeforeAndDuringTheRender)
{
    const SAudio input = MakeInput(2, 1000);
    const std::string in = WriteInput("in.wav", input);
    // The gain effect maps CC 7 on any channel to gain = value / 127 x 2.
    const SRunResult result = RunHost({"midi", gain, "-i", in, "-o", Path("out.wav"), "--cc", "7=127", "--cc",
                                       "@250:16:7=0", "--cc", "@600:3:7=127", "--cc", "@600:10=5"});
    // CC 7 = 127 before the render gives 127 / 127 × 2 = 2; at frame 250 value 0 on channel 16
    // gives 0, and at 600 value 127 on channel 3 gives 2 again; controller 10 at 600 is absent
    // from the expected gains, so it must leave the audio alone.
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_NE(std::string::npos, result.out.find("Parameters after rendering:\n  0 \"Gain\" = 2\n  1 \"Invert\" = 0\n"))
        << result.out;
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    for (size_t c = 0; c < 2; ++c)
    {
        for (int i = 0; i < input.Frames(); ++i)
        {
            // Exact equality holds because the output is expected to be each sample multiplied by
            // the gain.
            const float gainAt = i < 250 ? 2.0f : i < 600 ? 0.0f : 2.0f;
            ASSERT_EQ(gainAt * input.channels[c][i], output.channels[c][i]) << i;
        }
    }
}

TEST_F(MidiTest, MidiWithoutAnOutputPrintsTheResultingParameters)
{
    // A change at the input's length applies after the last block.
    const SRunResult result = RunHost({"midi", gain, "--rate", "8000", "--cc", "7=0", "--cc", "@24000:121=0"});
    // 7=0 sets the gain to 0 before the render; the test signal at 8000 Hz is 3 s, 24000 frames,
    // so the reset lands exactly at the end and shows only in the printed parameters.
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_NE(std::string::npos,
              result.out.find("Rendered 24000 frames (2 in, 2 out, 8000 Hz) from the test signal\n"));
    // Controller 121 (reset all controllers) returns the gain to 1.
    EXPECT_NE(std::string::npos, result.out.find("  0 \"Gain\" = 1\n")) << result.out;
    // Without -o no output file is written.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

TEST_F(MidiTest, EventLogGoesToAFileOrStandardOutput)
{
    const SRunResult toFile = RunHost({"process", gain, "-o", Path("out.wav"), "--log-events", Path("events.txt")});
    ASSERT_EQ(0, toFile.exitCode) << toFile.err;
    // The log file is created even when nothing is written to it.
    ASSERT_TRUE(std::filesystem::exists(folder / "events.txt"));
    EXPECT_EQ("", ReadText("events.txt")); // the gain effect sends no notifications
    // A folder that does not exist makes the log unwritable, and info then fails with 1 rather
    // than running without the log.
    const SRunResult unwritable = RunHost({"info", gain, "--log-events", Path("missing/events.txt")});
    EXPECT_EQ(1, unwritable.exitCode);
    EXPECT_NE(std::string::npos, unwritable.err.find("cannot write the event log")) << unwritable.err;
}

// The library under the command line: what a unit's notifications look like in the log.
class HostedGainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // The library is loaded before a unit is opened from its component; a failed step stops
        // the test with the error text.
        ASSERT_TRUE(library.Load(AUHOST_GAIN_EFFECT, "", error)) << error;
        ASSERT_TRUE(unit.Open(library.GetComponent(), error)) << error;
    }

    void Notify(AudioUnitEventType type, AudioUnitParameterID id)
    {
        // Zero-initialised, so the element and any field not set below are 0.
        AudioUnitEvent event = {};
        event.mEventType = type;
        event.mArgument.mParameter.mAudioUnit = unit.GetUnit();
        event.mArgument.mParameter.mParameterID = id;
        event.mArgument.mParameter.mScope = kAudioUnitScope_Global;
        ASSERT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &event));
    }

    // Members are destroyed in reverse order of declaration, so unit goes before library; the last
    // test shows the library stays loaded while an instance is open.
    CComponentLibrary library;
    CEventLog log;
    CHostedUnit unit;
};

TEST_F(HostedGainTest, ListenerNotificationsAreLoggedInOrder)
{
    std::string error;
    // The log has to be attached before the notifications are sent; it records them in the order
    // they arrive.
    ASSERT_TRUE(log.Attach(unit.GetUnit(), error)) << error;
    // AudioUnitEvent has no field for a value, so the 1.5 in the value line must come from the
    // unit, which is why it is set first.
    ASSERT_TRUE(unit.SetParameter(0, 1.5f, error)) << error;
    Notify(kAudioUnitEvent_BeginParameterChangeGesture, 0);
    Notify(kAudioUnitEvent_ParameterValueChange, 0);
    Notify(kAudioUnitEvent_EndParameterChangeGesture, 0);
    AudioUnitEvent property = {};
    property.mEventType = kAudioUnitEvent_PropertyChange;
    property.mArgument.mProperty = {unit.GetUnit(), kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0};
    ASSERT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &property));
    std::ostringstream text;
    log.Write(text);
    EXPECT_EQ("begin 0 0 0\nvalue 0 0 0 1.5\nend 0 0 0\nproperty 36 0 0\n", text.str());
}

TEST_F(HostedGainTest, UnitStatusesBecomeMessages)
{
    std::string error;
    // MIDI is refused until the unit is initialised.
    EXPECT_FALSE(unit.SendControlChange(1, 7, 64, error));
    EXPECT_EQ("control change 7 = 64 on channel 1 failed: status -10867 (unit not initialized)", error);
    // The gain effect's parameters have ids 0 and 1 only.
    EXPECT_FALSE(unit.SetParameter(9, 1.0f, error));
    EXPECT_EQ("setting parameter 9 failed: status -10878 (invalid parameter)", error);
    AUHost::SPreset preset;
    preset.number = 3;
    // Factory presets are numbered 0 to 2, so 3 is refused.
    EXPECT_FALSE(unit.SelectFactoryPreset(preset, error));
    EXPECT_EQ("selecting factory preset 3 failed: status -10879 (invalid property)", error);
    // The && stops at a failed SetStreamFormats; the expected text is Initialize's, so 3 in and 3
    // out pass as formats and are refused only by Initialize, matching the {1, 1} {2, 2}
    // configurations info reports.
    EXPECT_FALSE(unit.SetStreamFormats(44100.0, 3, 3, error) && unit.Initialize(error));
    EXPECT_EQ("Initialize failed: status -10868 (format not supported)", error);
    // The library stays loaded while an instance is open.
    library.Unload();
    // Unload has no effect while the unit is open; after Close the same call unloads.
    EXPECT_TRUE(library.IsLoaded());
    unit.Close();
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
}

TEST(ComponentDescriptionTest, ParsesThreeFourCharacterCodes)
{
    AudioComponentDescription description = {};
    std::string error;
    // Three four-character codes split on colons; a space counts as a character, as in "Gn 1".
    ASSERT_TRUE(CComponentLibrary::ParseDescription("aufx:Gn 1:Tavr", description, error));
    EXPECT_EQ(kAudioUnitType_Effect, description.componentType);
    EXPECT_EQ("Gn 1", CComponentLibrary::FourCharText(description.componentSubType));
    // A byte that is not printable is written as \x and two hex digits.
    EXPECT_EQ("\\x00abc", CComponentLibrary::FourCharText(AT_FOUR_CHAR_CODE(0, 'a', 'b', 'c')));
    // Each bad text breaks one rule: nothing at all, one or two parts, four parts, a
    // three-character code, or an empty code.
    for (const char* bad : {"", "aufx", "aufx:Gain", "aufx:Gain:Tavr:x", "aufx:Gai:Tavr", "aufx::Tavr"})
        EXPECT_FALSE(CComponentLibrary::ParseDescription(bad, description, error)) << bad;
}

} // namespace
} // namespace AUHostTests
