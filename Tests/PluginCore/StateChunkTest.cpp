// The plug-in state record: what a fresh instance writes, a full round trip through XML and
// through memory, the fallbacks of empty, partial, damaged and hostile records, records of
// an unconnected instance, and undo over parameter edits and state restores.
#include "InternalsTestSupport.h"

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::CFakeGUI;
using Tavro::Tests::InternalsTest;

namespace {

// Flanger defaults by input parameter (bypass first).
const float kDefaults[] = {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 5.0f, 70.0f, 0.4f, 0.0f, 0.0f};

// Positions of the names in the text, in order; -1 for a missing one.
std::vector<size_t> Positions(const std::string& text, const std::vector<std::string>& names)
{
    std::vector<size_t> positions;
    // Searches for "<" followed by the name and keeps only the first hit, so a name that prefixes
    // a longer tag would match that tag too.
    for (const std::string& name : names)
        positions.push_back(text.find("<" + name));
    return positions;
}

// Edit, ExpectEdited and ExpectDefaults form a set: Edit sets a state, and after a round trip
// ExpectEdited checks that same state. ExpectDefaults checks what an empty or fallback record
// leads to.
class StateChunk : public InternalsTest
{
protected:
    // Moves every parameter away from its default, bypass on, flags off with own settings.
    static void Edit(CInstance& instance)
    {
        // Indexed by input parameter id, bypass first. Each value differs from kDefaults, for
        // example bypass 1 against 0 and index 6 at 15 against 70, so any field that is not
        // carried shows up.
        const float values[] = {1.0f, -12.5f, 40.0f, -33.0f, 61.0f, 2.25f, 15.0f, 7.5f, 1.0f, 80.0f};
        for (int i = 0; i < 10; ++i)
            instance.params->Set(i, values[i]);
        CAudioPluginInternalsBase& internals = *instance.internals;
        internals.GetProgramName().Assign("My Sound");
        internals.GetMIDIInputUseDefaults().SetValue(false);
        internals.GetMIDIOutputUseDefaults().SetValue(false);
        internals.GetAutomationOutputUseDefaults().SetValue(false);
        // Input setting 3 is chosen because its default has number 3 and is disabled, as
        // ExpectDefaults checks, so channel 5, number 20 and enabled all differ from it.
        IMIDICCSetting& setting = internals.GetMIDIController().GetInputCCSettings().GetAt(3);
        setting.SetChannel(5);
        setting.SetEnabled(true);
        setting.SetNumber(20);
        setting.SetCurve(2);
        setting.SetMin(-50.0f);
        setting.SetMax(25.0f);
        // Zoom is GUI state, so a round trip that keeps 150 shows that the GUI part of the record
        // is carried.
        instance.gui->zoom = 150;
    }

    // Must mirror Edit value for value, so a change to one of the two arrays needs the same change
    // in the other.
    static void ExpectEdited(const CInstance& instance)
    {
        const float values[] = {1.0f, -12.5f, 40.0f, -33.0f, 61.0f, 2.25f, 15.0f, 7.5f, 1.0f, 80.0f};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(values[i], instance.params->Get(i)) << i;
        CAudioPluginInternalsBase& internals = *instance.internals;
        EXPECT_STREQ("My Sound", internals.GetProgramName().GetString());
        EXPECT_FALSE(internals.GetMIDIInputUseDefaults().GetValue());
        EXPECT_FALSE(internals.GetMIDIOutputUseDefaults().GetValue());
        EXPECT_FALSE(internals.GetAutomationOutputUseDefaults().GetValue());
        const IMIDICCSetting& setting = internals.GetMIDIController().GetInputCCSettings().GetAt(3);
        EXPECT_EQ(5, setting.GetChannel());
        EXPECT_TRUE(setting.IsEnabled());
        EXPECT_EQ(20, setting.GetNumber());
        EXPECT_EQ(2, setting.GetCurve());
        EXPECT_EQ(-50.0f, setting.GetMin());
        EXPECT_EQ(25.0f, setting.GetMax());
        EXPECT_EQ(150, instance.gui->zoom);
    }

    // "Default" is the name left by an empty record. A fresh instance writes "User" instead, as
    // the first test shows.
    static void ExpectDefaults(const CInstance& instance, const char* programName = "Default")
    {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(kDefaults[i], instance.params->Get(i)) << i;
        CAudioPluginInternalsBase& internals = *instance.internals;
        EXPECT_STREQ(programName, internals.GetProgramName().GetString());
        EXPECT_TRUE(internals.GetMIDIInputUseDefaults().GetValue());
        EXPECT_TRUE(internals.GetMIDIOutputUseDefaults().GetValue());
        EXPECT_TRUE(internals.GetAutomationOutputUseDefaults().GetValue());
        // The global defaults of a plug-in without "global.pref": controller = parameter id.
        const IMIDICCSetting& setting = internals.GetMIDIController().GetInputCCSettings().GetAt(3);
        EXPECT_EQ(3, setting.GetNumber());
        EXPECT_FALSE(setting.IsEnabled());
        EXPECT_EQ(CFakeGUI::kDefaultZoom, instance.gui->zoom);
    }
};

} // namespace

TEST_F(StateChunk, FreshInstanceWritesItsDefaultsInOrder)
{
    const std::string text = SaveXml(*Make().internals);
    // The names are listed in the order the record must hold them. "param0" and "param8" bracket
    // the nine non-bypass parameters, because bypass is written on its own.
    const std::vector<size_t> positions =
        Positions(text, {"version", "progName", "bypass", "inputParams", "paramCount", "param0", "param8",
                         "MIDIInputDefault", "MIDIOutputDefault", "GUI", "model", "AutomationOutputDefault"});
    for (size_t i = 0; i < positions.size(); ++i)
    {
        // ASSERT stops at the first missing name, because the order checks that follow would
        // otherwise compare npos.
        ASSERT_NE(std::string::npos, positions[i]) << i << "\n" << text;
        if (i > 0)
        {
            // Each tag must start strictly after the one before it, for example "GUI" before
            // "model" before "AutomationOutputDefault".
            EXPECT_LT(positions[i - 1], positions[i]) << i << "\n" << text;
        }
    }
    // Record indices are host ids minus one because bypass is separate: param1 is the dry
    // parameter at 100, param4 the delay at 5, and param6 the rate. 0.4 cannot be held exactly in
    // a float, so it is written as the nearest float, 0.40000000596.
    for (const char* expected :
         {"<version>2</version>", "<progName>User</progName>", "<bypass>0</bypass>", "<paramCount>9</paramCount>",
          "<param1>100</param1>", "<param4>5</param4>", "<param5>70</param5>", "<param6>0.40000000596</param6>",
          "<MIDIInputDefault>1</MIDIInputDefault>", "<MIDIOutputDefault>1</MIDIOutputDefault>",
          "<AutomationOutputDefault>1</AutomationOutputDefault>", "<zoom>100</zoom>"})
        EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
    // With every use-defaults flag on, no own settings section is written. "param9" is absent
    // because only param0 to param8 exist.
    for (const char* absent : {"MIDIInputSettings", "MIDIOutputSettings", "AutomationOutputSettings", "param9"})
        EXPECT_EQ(std::string::npos, text.find(absent)) << absent;
}

TEST_F(StateChunk, EveryFieldSurvivesXmlAndMemory)
{
    CInstance& source = Make();
    Edit(source);
    const std::string text = SaveXml(*source.internals);
    // Edit cleared the use-defaults flags, so the own settings sections are written, with all ten
    // input settings.
    EXPECT_NE(std::string::npos, text.find("<settingCount>10</settingCount>")) << text;
    EXPECT_NE(std::string::npos, text.find("<MIDIOutputSettings>")) << text;
    EXPECT_NE(std::string::npos, text.find("<AutomationOutputSettings>")) << text;

    CInstance& throughXml = Make();
    ASSERT_TRUE(LoadXml(*throughXml.internals, text));
    ExpectEdited(throughXml);

    // Serialize and DeSerialize go through a memory data object with no XML text, which covers the
    // second storage path.
    Tavro::Serialization::CMemDataObject memory;
    EXPECT_TRUE(source.internals->Serialize(memory));
    CInstance& throughMemory = Make();
    EXPECT_TRUE(throughMemory.internals->DeSerialize(memory));
    ExpectEdited(throughMemory);

    // Written again, the record is the same text.
    EXPECT_EQ(text, SaveXml(*throughXml.internals));
}

// An empty record does not leave the edited state in place: DeSerialize succeeds and every part
// returns to its default, including the program name "Default" and the three flags.
TEST_F(StateChunk, EmptyRecordRestoresDefaultsEverywhere)
{
    CInstance& instance = Make();
    Edit(instance);
    Tavro::Serialization::CMemDataObject empty;
    EXPECT_TRUE(instance.internals->DeSerialize(empty));
    ExpectDefaults(instance);
}

// Damaged, partial and hostile records: whatever is valid is restored, the rest falls back.
TEST_F(StateChunk, BadRecordsRestoreWhatIsValidAndDefaultTheRest)
{
    struct Case
    {
        const char* name;
        const char* body;
        // Expected input parameter values (bypass first).
        float values[10];
        const char* programName;
    };
    // Worked cases: "no paramCount" skips every param entry but still reads bypass 1 and name "A".
    // For "out of range", bypass 7 ends at 1 and param0 -1000 ends at -20. "non-finite values"
    // keeps only param5 20 (host id 6). "another version" is still read at version 99.
    const Case cases[] = {
        {"no paramCount",
         "<progName>A</progName><bypass>1</bypass><inputParams><param0>5</param0><param1>50</param1>"
         "<param2>1</param2><param3>1</param3><param4>1</param4><param5>1</param5><param6>1</param6>"
         "<param7>1</param7><param8>1</param8></inputParams>",
         {1, 0, 100, 0, 0, 5, 70, 0.4f, 0, 0},
         "A"},
        {"only param0",
         "<inputParams><paramCount>9</paramCount><param0>-7</param0></inputParams>",
         {0, -7, 100, 0, 0, 5, 70, 0.4f, 0, 0},
         "Default"},
        {"non-finite values",
         "<bypass>nan</bypass><inputParams><paramCount>9</paramCount><param0>nan</param0><param1>inf</param1>"
         "<param2>-inf</param2><param3>NaN</param3><param4>1e999</param4><param5>20</param5></inputParams>",
         {0, 0, 100, 0, 0, 5, 20, 0.4f, 0, 0},
         "Default"},
        // A present entry that is not a number keeps the fallback; "12abc" reads as 12.
        {"wrong types",
         "<version>two</version><progName><x>1</x></progName><bypass>yes</bypass>"
         "<inputParams><paramCount>x</paramCount><param0>abc</param0><param1>12abc</param1></inputParams>",
         {0, 0, 12, 0, 0, 5, 70, 0.4f, 0, 0},
         nullptr},
        {"out of range",
         "<bypass>7</bypass><inputParams><paramCount>9</paramCount><param0>-1000</param0>"
         "<param1>1e30</param1></inputParams>",
         {1, -20, 100, 0, 0, 5, 70, 0.4f, 0, 0},
         "Default"},
        {"absurd counts and extra entries",
         "<inputParams><paramCount>2147483647</paramCount><param0>3</param0><param9>9</param9><param99999>1</"
         "param99999>"
         "</inputParams><MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>-99999999</settingCount>"
         "<setting12>garbage</setting12></MIDIInputSettings>",
         {0, 3, 100, 0, 0, 5, 70, 0.4f, 0, 0},
         "Default"},
        {"inputParams not an object", "<inputParams>12</inputParams>", {0, 0, 100, 0, 0, 5, 70, 0.4f, 0, 0}, "Default"},
        {"another version",
         "<version>99</version><progName>Future</progName><unknown><deep>1</deep></unknown>"
         "<inputParams><paramCount>3</paramCount><param0>1</param0></inputParams>",
         {0, 1, 100, 0, 0, 5, 70, 0.4f, 0, 0},
         "Future"},
    };
    // Every case starts from an edited instance, so an expected default value proves a fallback to
    // the default rather than a kept edit.
    for (const Case& c : cases)
    {
        CInstance& instance = Make();
        Edit(instance);
        // Each body is wrapped in a Preset root, and each load must report success even when most
        // of the content is rejected.
        ASSERT_TRUE(LoadXml(*instance.internals, std::string("<Preset>") + c.body + "</Preset>")) << c.name;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(c.values[i], instance.params->Get(i)) << c.name << ", parameter " << i;
        // A null name skips the check. That is the "wrong types" case, where progName holds an
        // object instead of text.
        if (c.programName != nullptr)
        {
            EXPECT_STREQ(c.programName, instance.internals->GetProgramName().GetString()) << c.name;
        }
        // No body carries a GUI entry, so zoom always goes back from 150 to the default.
        EXPECT_EQ(CFakeGUI::kDefaultZoom, instance.gui->zoom) << c.name;
        // The written record is well-formed again.
        CInstance& copy = Make();
        // Reading back what the damaged state writes must succeed, so no bad value leaks into a
        // record that cannot be read again.
        EXPECT_TRUE(LoadXml(*copy.internals, SaveXml(*instance.internals))) << c.name;
    }
}

// Loads every prefix of a full record in steps of 7 characters, starting with the empty one. The
// result is ignored because some prefixes may parse and others may not.
TEST_F(StateChunk, TruncatedRecordsNeverCrashAndLeaveAUsableInstance)
{
    CInstance& source = Make();
    Edit(source);
    const std::string text = SaveXml(*source.internals);
    CInstance& target = Make();
    for (size_t length = 0; length < text.size(); length += 7)
    {
        LoadXml(*target.internals, text.substr(0, length));
        for (int i = 0; i < 10; ++i)
        {
            const float value = target.params->Get(i);
            // Only NaN compares unequal to itself, so this checks that no truncated load leaves a
            // NaN parameter.
            EXPECT_TRUE(value == value) << length;
        }
    }
    // After all the partial loads, the complete text must still load and restore every edited
    // field, so the instance stays usable.
    ASSERT_TRUE(LoadXml(*target.internals, text));
    ExpectEdited(target);
}

// Version 1 records have AutomationOutputDefault ignored and the flag stays on, while version 2
// records have it read.
TEST_F(StateChunk, OldVersionKeepsAutomationOnTheDefaults)
{
    CInstance& instance = Make();
    ASSERT_TRUE(LoadXml(*instance.internals,
                        "<Preset><version>1</version><AutomationOutputDefault>0</AutomationOutputDefault></Preset>"));
    EXPECT_TRUE(instance.internals->GetAutomationOutputUseDefaults().GetValue());

    ASSERT_TRUE(LoadXml(*instance.internals,
                        "<Preset><version>2</version><AutomationOutputDefault>0</AutomationOutputDefault></Preset>"));
    EXPECT_FALSE(instance.internals->GetAutomationOutputUseDefaults().GetValue());
}

// settingCount 3 with items 0 to 2 sets those three, including an "Exp" curve. Items 3 to 9 keep
// their defaults, where the number equals the index and the setting is disabled.
TEST_F(StateChunk, OwnMIDISettingsReadOnlyTheItemsPresent)
{
    CInstance& instance = Make();
    ASSERT_TRUE(
        LoadXml(*instance.internals,
                "<Preset><MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>3</settingCount>"
                "<setting0><channel>2</channel><version>1</version><number>40</number><enabled>1</enabled>"
                "<curve>Exp</curve><min>0</min><max>1</max></setting0>"
                "<setting1><channel>3</channel><version>1</version><number>41</number><enabled>1</enabled>"
                "<curve>Linear</curve><min>0</min><max>1</max></setting1>"
                "<setting2><channel>4</channel><version>1</version><number>42</number><enabled>1</enabled>"
                "<curve>Linear</curve><min>0</min><max>1</max></setting2>"
                "</MIDIInputSettings></Preset>"));
    const auto& settings = instance.internals->GetMIDIController().GetInputCCSettings();
    EXPECT_FALSE(instance.internals->GetMIDIInputUseDefaults().GetValue());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(40 + i, settings.GetAt(i).GetNumber()) << i;
        EXPECT_EQ(2 + i, settings.GetAt(i).GetChannel()) << i;
        EXPECT_TRUE(settings.GetAt(i).IsEnabled()) << i;
    }
    for (int i = 3; i < 10; ++i)
    {
        EXPECT_EQ(i, settings.GetAt(i).GetNumber()) << i;
        EXPECT_FALSE(settings.GetAt(i).IsEnabled()) << i;
    }
}

// Make(false) builds an instance the host has not connected. Its record leaves out bypass and the
// parameters but still carries the program name.
TEST_F(StateChunk, UnconnectedInstanceNeitherWritesNorReadsParameters)
{
    CInstance& instance = Make(false);
    const std::string text = SaveXml(*instance.internals);
    EXPECT_EQ(std::string::npos, text.find("bypass")) << text;
    EXPECT_EQ(std::string::npos, text.find("inputParams")) << text;
    EXPECT_NE(std::string::npos, text.find("<progName>User</progName>")) << text;

    instance.params->Set(3, 50.0f);
    ASSERT_TRUE(LoadXml(*instance.internals, "<Preset><progName>P</progName><bypass>1</bypass>"
                                             "<inputParams><paramCount>9</paramCount><param2>-9</param2>"
                                             "</inputParams></Preset>"));
    // param2 in the record would be host id 3. It is not applied, so host id 3 keeps the 50 set
    // before the load, and bypass stays 0.
    EXPECT_EQ(0.0f, instance.params->Get(0));
    EXPECT_EQ(50.0f, instance.params->Get(3));
    EXPECT_STREQ("P", instance.internals->GetProgramName().GetString());
}

TEST_F(StateChunk, InstanceWithoutGUIKeepsTheRecordsShape)
{
    // All three optional arguments are null, so there is no GUI. Config() provides the static
    // configuration.
    CAudioPluginInternalsBase internals(new PluginsFilters::CFlanger(), nullptr, nullptr, nullptr, 20.0, &Config());
    const std::string text = SaveXml(internals);
    // A GUI entry is still written without a GUI, and loading one is accepted.
    EXPECT_NE(std::string::npos, text.find("GUI")) << text;
    EXPECT_TRUE(LoadXml(internals, "<Preset><GUI><zoom>3</zoom></GUI></Preset>"));
}

TEST_F(StateChunk, UndoReturnsToEarlierParameterEditsAndStates)
{
    CInstance& instance = Make();
    CAudioPluginInternalsBase& internals = *instance.internals;
    Tavro::Serialization::CIncrementalHistoryManager& history = internals.GetHistory();
    // The first Record captures the fresh state, so two undos return to it and no further undo is
    // possible.
    history.Record();

    instance.params->Set(1, 6.0f);
    history.Record();
    instance.params->Set(1, -9.0f);
    // Both edits fall into one recorded step. One undo reverts both: parameter 1 goes back to 6
    // and parameter 6 to its default 70.
    instance.params->Set(6, 10.0f);
    history.Record();

    history.Undo();
    EXPECT_EQ(6.0f, instance.params->Get(1));
    EXPECT_EQ(70.0f, instance.params->Get(6));
    history.Undo();
    EXPECT_EQ(0.0f, instance.params->Get(1));
    EXPECT_FALSE(history.CanUndo());
    // Two redos step forward over both recorded steps, back to the latest edits.
    history.Redo();
    history.Redo();
    EXPECT_EQ(-9.0f, instance.params->Get(1));
    EXPECT_EQ(10.0f, instance.params->Get(6));

    // A restored state is recorded by its caller; undo brings the state before it back.
    CInstance& other = Make();
    Edit(other);
    ASSERT_TRUE(LoadXml(internals, SaveXml(*other.internals)));
    history.Record();
    ExpectEdited(instance);
    // Undo restores the whole state from before the load, not just parameters: name "User", the
    // MIDI flag and the zoom come back too.
    history.Undo();
    EXPECT_EQ(-9.0f, instance.params->Get(1));
    EXPECT_EQ(0.0f, instance.params->Get(0));
    EXPECT_STREQ("User", internals.GetProgramName().GetString());
    EXPECT_TRUE(internals.GetMIDIInputUseDefaults().GetValue());
    EXPECT_EQ(CFakeGUI::kDefaultZoom, instance.gui->zoom);
    history.Redo();
    ExpectEdited(instance);
}

namespace {

// A flanger that also reports two output parameters, so that output CC and automation
// settings exist.
class CFlangerWithOutputs : public PluginsFilters::CFlanger
{
public:
    // Two output parameter infos make the controller build two output CC settings and two
    // automation settings, as asserted below.
    CFlangerWithOutputs() { Tavro::Tests::MakeParamInfos(m_outputs, 2); }
    const Tavro::Containers::TIConstVector<Tavro::DataModel::Objects::IConstParamInfo>&
    GetOutputParamInfos() const override
    {
        return m_outputs;
    }
    Tavro::Containers::TIVector<Tavro::DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() override
    {
        return m_outputs;
    }

private:
    Tavro::Tests::CParamInfos m_outputs;
};

} // namespace

TEST_F(StateChunk, OutputAndAutomationSettingsSurviveTheRoundTrip)
{
    // Make takes the filter to use, here the variant with outputs.
    CInstance& source = Make(true, new CFlangerWithOutputs());
    CAudioPluginInternalsBase& internals = *source.internals;
    ASSERT_EQ(2, internals.GetMIDIController().GetOutputCCSettings().GetCount());
    ASSERT_EQ(2, internals.GetMIDIController().GetAutomationSettings().GetCount());
    internals.GetMIDIOutputUseDefaults().SetValue(false);
    internals.GetAutomationOutputUseDefaults().SetValue(false);
    IMIDICCSetting& output = internals.GetMIDIController().GetOutputCCSettings().GetAt(1);
    output.SetChannel(16);
    output.SetNumber(127);
    output.SetEnabled(true);
    // The default is read rather than assumed, and inverting it guarantees a change whatever the
    // default is.
    const bool defaultAutomation0 = internals.GetMIDIController().GetAutomationSettings().GetAt(0).IsEnabled();
    internals.GetMIDIController().GetAutomationSettings().GetAt(0).SetEnabled(!defaultAutomation0);
    // Setting 1 is left untouched and must arrive unchanged.
    const bool automation1 = internals.GetMIDIController().GetAutomationSettings().GetAt(1).IsEnabled();

    CInstance& target = Make(true, new CFlangerWithOutputs());
    ASSERT_TRUE(LoadXml(*target.internals, SaveXml(internals)));
    CMIDIController& midi = target.internals->GetMIDIController();
    EXPECT_FALSE(target.internals->GetMIDIOutputUseDefaults().GetValue());
    EXPECT_FALSE(target.internals->GetAutomationOutputUseDefaults().GetValue());
    EXPECT_EQ(16, midi.GetOutputCCSettings().GetAt(1).GetChannel());
    EXPECT_EQ(127, midi.GetOutputCCSettings().GetAt(1).GetNumber());
    EXPECT_TRUE(midi.GetOutputCCSettings().GetAt(1).IsEnabled());
    EXPECT_EQ(!defaultAutomation0, midi.GetAutomationSettings().GetAt(0).IsEnabled());
    EXPECT_EQ(automation1, midi.GetAutomationSettings().GetAt(1).IsEnabled());

    // Back on the defaults: an empty record restores them.
    Tavro::Serialization::CMemDataObject empty;
    // The result is not checked here. An empty record turns the flags back on, so automation 0
    // returns to its default and output setting 1 loses number 127.
    target.internals->DeSerialize(empty);
    EXPECT_EQ(defaultAutomation0, midi.GetAutomationSettings().GetAt(0).IsEnabled());
    EXPECT_NE(127, midi.GetOutputCCSettings().GetAt(1).GetNumber());
}
