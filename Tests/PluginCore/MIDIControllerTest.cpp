// The per-instance MIDI and automation settings: counts, and how they follow the global
// defaults (at construction, on every change of the defaults while the flag is set, and at
// every state restore) or keep their own.
#include "InternalsTestSupport.h"

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CMIDIController.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::InternalsTest;
using Tavro::Tests::WriteTextFile;

namespace {

using CMIDICCSettings = CAudioPluginDefaultSettings::CMIDICCSettings;

// count global-style settings, item i on channel 9, controller 60 + i, enabled.
void Fill(CMIDICCSettings& settings, int count)
{
    // The collection is sized before GetAt is used, so indexes 0 to count-1 exist; with count 10
    // the controllers run from 60 (item 0) to 69 (item 9).
    settings.GetVector().SetCount(count);
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& item = settings.GetAt(i);
        item.SetChannel(9);
        item.SetNumber(60 + i);
        item.SetEnabled(true);
    }
}

} // namespace

TEST(MIDIController, CountsAreFixedAtConstruction)
{
    // Each pair is {input count, output count}. Negative counts are expected to come out as zero,
    // so {-4, -1} gives no input, output or automation items.
    const int cases[][2] = {{10, 0}, {3, 2}, {0, 0}, {-4, -1}};
    for (const auto& c : cases)
    {
        CMIDIController controller(c[0], c[1]);
        const int inputs = c[0] < 0 ? 0 : c[0];
        const int outputs = c[1] < 0 ? 0 : c[1];
        EXPECT_EQ(inputs, controller.GetInputCCSettings().GetCount());
        EXPECT_EQ(outputs, controller.GetOutputCCSettings().GetCount());
        // The automation settings are expected to have the output count, not a count of their own:
        // {3, 2} gives 2 automation items.
        EXPECT_EQ(outputs, controller.GetAutomationSettings().GetCount());
        // The const and non-const accessors must return the same object, not copies, so the test
        // compares addresses.
        const CMIDIController& constController = controller;
        EXPECT_EQ(&constController.GetInputCCSettings(), &controller.GetInputCCSettings());
        EXPECT_EQ(&constController.GetAutomationSettings(), &controller.GetAutomationSettings());
    }
}

TEST_F(InternalsTest, InstancesFollowChangedDefaultsOnlyWhileTheirFlagIsSet)
{
    CInstance& following = Make();
    CInstance& own = Make();
    // The flag is cleared before the defaults change, so this instance keeps item 2 at 99 through
    // the SetInputCCSettings call below.
    own.internals->GetMIDIInputUseDefaults().SetValue(false);
    own.internals->GetMIDIController().GetInputCCSettings().GetAt(2).SetNumber(99);

    CMIDICCSettings global;
    Fill(global, 10);
    // Setting the global defaults is the only trigger here. Instances whose flag is still set pick
    // the new items up at once, with no further call.
    Config().GetDefaultSettings().SetInputCCSettings(global);

    const auto& followed = following.internals->GetMIDIController().GetInputCCSettings();
    for (int i = 0; i < 10; ++i)
    {
        // Fill gave item i the number 60 + i, so item 0 must read 60 and item 9 must read 69, all
        // on channel 9 and enabled.
        EXPECT_EQ(60 + i, followed.GetAt(i).GetNumber()) << i;
        EXPECT_EQ(9, followed.GetAt(i).GetChannel()) << i;
        EXPECT_TRUE(followed.GetAt(i).IsEnabled()) << i;
    }
    const auto& kept = own.internals->GetMIDIController().GetInputCCSettings();
    EXPECT_EQ(99, kept.GetAt(2).GetNumber());
    // Item 5 keeps the instance's own starting values (number 5, disabled) rather than the
    // defaults' 65, channel 9, enabled.
    EXPECT_EQ(5, kept.GetAt(5).GetNumber());
    EXPECT_FALSE(kept.GetAt(5).IsEnabled());
}

TEST_F(InternalsTest, DefaultsCopyOnlyUpToTheSmallerCount)
{
    Make();
    // A controller with more inputs than the global defaults know of.
    CMIDIController larger(12, 0);
    larger.GetInputCCSettings().GetAt(11).SetNumber(77);
    CMIDICCSettings global;
    Fill(global, 10);
    Config().GetDefaultSettings().SetInputCCSettings(global);
    // This getter copies the defaults into the collection it is given; it is the same path an
    // instance takes when it follows the defaults.
    Config().GetDefaultSettings().GetInputCCSettings(larger.GetInputCCSettings());
    // Item 9 takes the defaults' 69. Item 10 keeps its starting 0 and item 11 keeps 77, so nothing
    // past the smaller count of ten is written.
    EXPECT_EQ(69, larger.GetInputCCSettings().GetAt(9).GetNumber());
    EXPECT_EQ(0, larger.GetInputCCSettings().GetAt(10).GetNumber());
    EXPECT_EQ(77, larger.GetInputCCSettings().GetAt(11).GetNumber());
}

TEST_F(InternalsTest, StateRestoreTakesTheDefaultsUnlessTheRecordHasOwnSettings)
{
    CInstance& instance = Make();
    CAudioPluginInternalsBase& internals = *instance.internals;
    internals.GetMIDIInputUseDefaults().SetValue(false);
    internals.GetMIDIController().GetInputCCSettings().GetAt(1).SetNumber(111);
    // The saved record holds the flag as false and item 1 as 111. It is loaded again further down.
    const std::string own = SaveXml(internals);

    // A record that follows the defaults puts the group back on them.
    ASSERT_TRUE(LoadXml(internals, "<Preset><version>2</version></Preset>"));
    EXPECT_TRUE(internals.GetMIDIInputUseDefaults().GetValue());
    // Item 1 drops the 111 set above for the defaults' value, which is expected to be 1 here.
    EXPECT_EQ(1, internals.GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());

    // The preset's own settings come back with it, and no longer follow the defaults.
    ASSERT_TRUE(LoadXml(internals, own));
    EXPECT_FALSE(internals.GetMIDIInputUseDefaults().GetValue());
    EXPECT_EQ(111, internals.GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());
    CMIDICCSettings global;
    Fill(global, 10);
    // Changing the defaults after restoring a record with own settings must leave item 1 at 111,
    // because the restore cleared the flag.
    Config().GetDefaultSettings().SetInputCCSettings(global);
    EXPECT_EQ(111, internals.GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());
}

TEST_F(InternalsTest, NewInstancesStartFromGlobalPref)
{
    std::filesystem::create_directories(PreferencesFolder());
    // itemCount says 10, but only item1 is described: channel 0, controller 1, enabled, range -20
    // to 20. The other items must come from elsewhere.
    WriteTextFile(GlobalPref(), "<GlobalSettings><version>2</version><inputCCSettings><itemCount>10</itemCount>"
                                "<item1><channel>0</channel><version>1</version><number>1</number>"
                                "<enabled>1</enabled><curve>Linear</curve><min>-20</min><max>20</max></item1>"
                                "</inputCCSettings></GlobalSettings>");
    CInstance& instance = Make();
    const IMIDICCSetting& gain = instance.internals->GetMIDIController().GetInputCCSettings().GetAt(1);
    EXPECT_TRUE(gain.IsEnabled());
    EXPECT_EQ(1, gain.GetNumber());
    EXPECT_EQ(-20.0f, gain.GetMin());
    EXPECT_EQ(20.0f, gain.GetMax());
    // Item 2 is absent from the file and is expected to stay disabled.
    EXPECT_FALSE(instance.internals->GetMIDIController().GetInputCCSettings().GetAt(2).IsEnabled());
}
