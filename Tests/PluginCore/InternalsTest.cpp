// The plug-in internals: the bypass parameter in front of the filter's, the connections
// handed to the GUI, preparation at a sample rate, output pacing, channel counts, product
// information, and the factory presets (built-in or from "factory.presets").
#include "InternalsTestSupport.h"

#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/DataModel/Objects/IParamInfo.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::InternalsTest;
using Tavro::Tests::WriteTextFile;

namespace {

// A flanger that reports other channel counts.
class CFlangerWithChannels : public PluginsFilters::CFlanger
{
public:
    // The counts go into a CProcessInfo of its own, and the override below returns that object in
    // place of the flanger's, so the internals read these counts.
    CFlangerWithChannels(int inputs, int outputs) : m_info(inputs, outputs) {}
    const Tavro::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_info; }

private:
    Tavro::Audio::DSP::CProcessInfo m_info;
};

// The reference dynamic_cast throws std::bad_cast if the info is not an IParamInfo. ToText fills
// the caller's pointer, and the caller frees it with delete[]; a null result becomes "".
std::string ToText(const Tavro::DataModel::Objects::IConstParamInfo& info, float value)
{
    const auto& param = dynamic_cast<const Tavro::DataModel::Objects::IParamInfo&>(info);
    char* text = nullptr;
    param.GetValueToText().ToText(&text, value);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// These are the built-in preset names in list order. Index 1 ("Deep Flange") and index 9
// ("Random") are applied by the tests below.
const char* const kFlangerPresets[] = {
    "Chorus", "Deep Flange", "Fast Treble Flange", "Helicopter", "Slow Bass Flange", "Classic Flange", "Wow", "Vibrato",
    "Metal",  "Random"};

} // namespace

// There are ten inputs: Bypass at index 0, ranging from 0 to 1 with 0 as default, then the
// flanger's nine from Gain at 1 to Phase at 9.
TEST_F(InternalsTest, BypassComesFirstThenTheFilterParameters)
{
    CAudioPluginInternalsBase& internals = *Make(false).internals;
    const auto& infos = static_cast<const CAudioPluginInternalsBase&>(internals).GetInputParamInfos();
    ASSERT_EQ(10, infos.GetCount());
    EXPECT_STREQ("Bypass", infos.GetAt(0).GetName());
    EXPECT_EQ(0.0f, infos.GetAt(0).GetMinValue());
    EXPECT_EQ(1.0f, infos.GetAt(0).GetMaxValue());
    EXPECT_EQ(0.0f, infos.GetAt(0).GetDefaultValue());
    EXPECT_EQ("Off", ToText(infos.GetAt(0), 0.0f));
    EXPECT_EQ("On", ToText(infos.GetAt(0), 1.0f));
    EXPECT_STREQ("Gain", infos.GetAt(1).GetName());
    EXPECT_STREQ("Phase", infos.GetAt(9).GetName());
    // The flanger publishes no output parameters, so the output list is empty.
    EXPECT_EQ(0, internals.GetOutputParamInfos().GetCount());

    CMIDIController& midi = internals.GetMIDIController();
    // There is one input CC setting for each input parameter, Bypass included, making 10. With no
    // outputs, the output CC and automation lists stay empty.
    EXPECT_EQ(10, midi.GetInputCCSettings().GetCount());
    EXPECT_EQ(0, midi.GetOutputCCSettings().GetCount());
    EXPECT_EQ(0, midi.GetAutomationSettings().GetCount());
    EXPECT_EQ(0, midi.GetLastMessage().GetChannel());
    EXPECT_EQ(0, midi.GetLastMessage().GetNumber());
    EXPECT_EQ(0, midi.GetLastMessage().GetValue());

    // Before any preset is applied, the program name is "User".
    EXPECT_STREQ("User", internals.GetProgramName().GetString());
    EXPECT_TRUE(internals.GetMIDIInputUseDefaults().GetValue());
    EXPECT_TRUE(internals.GetMIDIOutputUseDefaults().GetValue());
    EXPECT_TRUE(internals.GetAutomationOutputUseDefaults().GetValue());
    EXPECT_EQ(128, internals.GetHistory().GetMaxCount());
    // Make(false) never calls ConnectHost, so the internals hold no host parameters yet.
    EXPECT_EQ(nullptr, internals.GetInputParams());
}

TEST_F(InternalsTest, ConnectHandsEveryConnectionToTheGUIAndDisconnectTakesThemBack)
{
    CInstance& instance = Make(true);
    CAudioPluginInternalsBase& internals = *instance.internals;
    // CFakeGUI keeps the last pointer that SetConnections handed it.
    const IPluginGUIConnections* connections = instance.gui->m_connections;
    ASSERT_NE(nullptr, connections);
    EXPECT_EQ(&internals.GetProductInfo(), connections->GetProductInfo());
    EXPECT_EQ(&internals.GetFilter().GetProcessInfo(), connections->GetProcessInfo());
    // The input parameters are the exact host captures passed to ConnectHost.
    EXPECT_EQ(instance.params.get(), connections->GetInputParams());
    // The flanger has no outputs, so both output connections stay null.
    EXPECT_EQ(nullptr, connections->GetOutputParams());
    EXPECT_EQ(nullptr, connections->GetOutputCurves());
    EXPECT_EQ(&internals.GetPluginModel(), connections->GetPluginModel());
    // The plugin state is the internals object itself, seen through its ISerializable base.
    EXPECT_EQ(static_cast<Tavro::Serialization::ISerializable*>(&internals), connections->GetPluginState());
    EXPECT_EQ(&internals.GetHistory(), connections->GetHistory());
    EXPECT_EQ(&internals.GetMIDIController(), connections->GetMIDIController());
    // The global settings and the data path come from the shared configuration, not from the
    // instance.
    EXPECT_EQ(&Config().GetDefaultSettings(), connections->GetGlobalSettings());
    EXPECT_EQ(&internals.GetMIDIInputUseDefaults(), connections->GetMIDIInputUseDefaults());
    EXPECT_EQ(&internals.GetMIDIOutputUseDefaults(), connections->GetMIDIOutputUseDefaults());
    EXPECT_EQ(&internals.GetAutomationOutputUseDefaults(), connections->GetAutomationOutputUseDefaults());
    EXPECT_EQ(&internals.GetPresets(), connections->GetPresets());
    EXPECT_EQ(&Config().GetPaths(), connections->GetDataPath());

    // Disconnect hands the GUI a null pointer, which makes two SetConnections calls in all: one on
    // connect and one on disconnect.
    internals.Disconnect();
    EXPECT_EQ(nullptr, instance.gui->m_connections);
    EXPECT_EQ(2, instance.gui->m_connectionCalls);
}

TEST_F(InternalsTest, InitializeAgainLeavesTheSecondRateEverywhere)
{
    CAudioPluginInternalsBase& internals = *Make().internals;
    internals.Initialize(false, 44100.0);
    // The second Initialize must replace every rate-dependent value set by the first call.
    internals.Initialize(false, 96000.0);
    EXPECT_EQ(96000.0, internals.GetBypassManager().GetSampleRate());
    // The step is computed with 96000 in its divisor, not 44100, which shows the second rate
    // reached the bypass manager too.
    EXPECT_FLOAT_EQ(static_cast<float>(999.999952502551 / (10.0 * 96000.0)), internals.GetBypassManager().GetStep());

    // Output pacing: 20 publications per second, counted by EndBlock.
    Tavro::Audio::DSP::IOutputDataSync& sync = internals.GetOutputDataSync();
    // Reset starts the count from zero. At 20 publications per second and 96000 Hz, a sync is due
    // every 4800 samples, so 4799 samples fall just short and one more sample reaches 4800.
    sync.Reset();
    EXPECT_EQ(20.0, sync.GetRefreshRate());
    internals.EndBlock(4799);
    EXPECT_FALSE(sync.IsTimeToSync());
    internals.EndBlock(1);
    EXPECT_TRUE(sync.IsTimeToSync());
}

TEST_F(InternalsTest, ChannelCountsStandInForEachOther)
{
    struct Case
    {
        int inputs, outputs, expectedInputs, expectedOutputs;
    };
    // When one side is zero, it takes the other side's count, as in 0/2 giving 2/2 and 3/0 giving
    // 3/3. When both are zero, the result is 2/2. Counts that are both non-zero, such as 1/2, pass
    // through unchanged.
    const Case cases[] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {0, 2, 2, 2}, {3, 0, 3, 3}, {0, 0, 2, 2}, {1, 2, 1, 2}};
    for (const Case& c : cases)
    {
        CAudioPluginInternalsBase& internals = *Make(false, new CFlangerWithChannels(c.inputs, c.outputs)).internals;
        // Both values start at -1, so an output that GetChannelCounts leaves unwritten fails the
        // check.
        int inputs = -1;
        int outputs = -1;
        internals.GetChannelCounts(inputs, outputs);
        EXPECT_EQ(c.expectedInputs, inputs) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(c.expectedOutputs, outputs) << c.inputs << "/" << c.outputs;
    }
}

TEST_F(InternalsTest, ProductInformationIsACopyOrTheFilters)
{
    CAudioPluginInternalsBase& plain = *Make(false).internals;
    // Without a given product info, the name comes from the filter.
    EXPECT_STREQ("Flanger", plain.GetProductInfo().GetName());

    auto given = std::make_unique<Tavro::DataModel::Objects::CProductInfo>("StereoFlanger", "2.63", "", "");
    CAudioPluginInternalsBase internals(new PluginsFilters::CFlanger(), nullptr, nullptr, given.get(), 20.0, &Config());
    // The given object is destroyed before it is read back, so the expectations below pass only if
    // the internals copied its name and version.
    given.reset();
    EXPECT_STREQ("StereoFlanger", internals.GetProductInfo().GetName());
    EXPECT_STREQ("2.63", internals.GetProductInfo().GetVersion());
}

TEST_F(InternalsTest, WithoutFactoryPresetsTheFiltersBuiltInPresetsAreOffered)
{
    // SetUp creates only the Presets folder and no factory.presets, so the filter's ten built-in
    // presets are offered.
    CAudioPluginInternalsBase& internals = *Make().internals;
    IPluginGUIConnections::CPresets& presets = internals.GetPresets();
    ASSERT_EQ(10, presets.GetCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(kFlangerPresets[i], presets.GetAt(i).GetName());
}

TEST_F(InternalsTest, BuiltInPresetSetsBypassOffTheValuesAndTheProgramName)
{
    CInstance& instance = Make();
    // Bypass is switched on first, so the preset's value of 0 at index 0 shows that applying it
    // switched bypass off.
    instance.params->Set(0, 1.0f);
    instance.internals->GetPresets().GetAt(1).Apply();
    // Index 0 is Bypass, and indices 1 to 9 are the flanger's parameters in order.
    const float expected[] = {0.0f, -3.0f, 100.0f, 70.0f, 75.0f, 5.0f, 100.0f, 0.6f, 0.0f, 0.0f};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], instance.params->Get(i)) << i;
    EXPECT_STREQ("Deep Flange", instance.internals->GetProgramName().GetString());
}

TEST_F(InternalsTest, RandomPresetKeepsMaskedParametersAndStaysInRange)
{
    CInstance& instance = Make();
    instance.params->Set(0, 1.0f);
    // The value 7 survives the clamping in CHostParams::Set, so it lies inside Gain's range.
    instance.params->Set(1, 7.0f);  // Gain, masked out
    instance.params->Set(9, 42.0f); // Phase, masked out
    // Random is preset 9. It turns bypass off and draws new values for indices 2 to 8 only.
    instance.internals->GetPresets().GetAt(9).Apply();
    EXPECT_EQ(0.0f, instance.params->Get(0));
    EXPECT_EQ(7.0f, instance.params->Get(1));
    EXPECT_EQ(42.0f, instance.params->Get(9));
    const auto& infos = static_cast<const CAudioPluginInternalsBase&>(*instance.internals).GetInputParamInfos();
    // Random values cannot be compared exactly, so only the range of each parameter is checked.
    for (int i = 2; i < 9; ++i)
    {
        EXPECT_GE(instance.params->Get(i), infos.GetAt(i).GetMinValue()) << i;
        EXPECT_LE(instance.params->Get(i), infos.GetAt(i).GetMaxValue()) << i;
    }
    EXPECT_STREQ("Random", instance.internals->GetProgramName().GetString());
}

TEST_F(InternalsTest, BuiltInPresetBeforeConnectingChangesOnlyTheProgramName)
{
    CInstance& instance = Make(false);
    // No host captures are connected, so only the program name changes. Index 2 keeps its default
    // of 100.
    instance.internals->GetPresets().GetAt(0).Apply();
    EXPECT_STREQ("Chorus", instance.internals->GetProgramName().GetString());
    EXPECT_EQ(100.0f, instance.params->Get(2));
}

TEST_F(InternalsTest, FactoryPresetFileListsItsRecordsAndAppliesThem)
{
    // The file is written before Make so that the new instance reads it. Since Bypass takes host
    // index 0, record param k lands on host index k+1: param0 goes to index 1 and param4 to index
    // 5. Preset2 has no version but is still listed by its name.
    WriteTextFile(DataFolder() + "/Presets/factory.presets",
                  "<Presets><PresetCount>3</PresetCount>"
                  "<Preset0><version>2</version><progName>First</progName></Preset0>"
                  "<Preset1><version>2</version><progName>Second</progName><bypass>1</bypass>"
                  "<inputParams><paramCount>9</paramCount><param0>-6</param0><param4>2.5</param4></inputParams>"
                  "</Preset1>"
                  "<Preset2><progName>Third</progName></Preset2></Presets>");
    CInstance& instance = Make();
    IPluginGUIConnections::CPresets& presets = instance.internals->GetPresets();
    ASSERT_EQ(3, presets.GetCount());
    EXPECT_STREQ("First", presets.GetAt(0).GetName());
    EXPECT_STREQ("Second", presets.GetAt(1).GetName());
    EXPECT_STREQ("Third", presets.GetAt(2).GetName());

    presets.GetAt(1).Apply();
    EXPECT_STREQ("Second", instance.internals->GetProgramName().GetString());
    // The record's bypass of 1 reaches index 0.
    EXPECT_EQ(1.0f, instance.params->Get(0));
    EXPECT_EQ(-6.0f, instance.params->Get(1));
    EXPECT_EQ(2.5f, instance.params->Get(5));
    EXPECT_EQ(100.0f, instance.params->Get(2)); // absent: default
}

TEST_F(InternalsTest, FactoryPresetFileWithABadCountOffersNoOrFewPresets)
{
    struct Case
    {
        const char* count;
        int expected;
    };
    // An empty, negative or non-numeric count gives no presets. A count of 2 gives two entries
    // even though only Preset0 exists. A huge count is capped at kMaxPresets.
    const Case cases[] = {{"", 0},
                          {"<PresetCount>-4</PresetCount>", 0},
                          {"<PresetCount>abc</PresetCount>", 0},
                          {"<PresetCount>2</PresetCount>", 2},
                          {"<PresetCount>2000000000</PresetCount>", CAudioPluginXMLPresets::kMaxPresets}};
    for (const Case& c : cases)
    {
        WriteTextFile(DataFolder() + "/Presets/factory.presets",
                      std::string("<Presets>") + c.count + "<Preset0><progName>Only</progName></Preset0></Presets>");
        CInstance& instance = Make();
        IPluginGUIConnections::CPresets& presets = instance.internals->GetPresets();
        ASSERT_EQ(c.expected, presets.GetCount()) << c.count;
        if (c.expected >= 2)
        {
            // An entry without a record is named "" and applies nothing.
            EXPECT_STREQ("", presets.GetAt(1).GetName());
            presets.GetAt(1).Apply();
            // Applying the entry that has no record leaves the program name at "User".
            EXPECT_STREQ("User", instance.internals->GetProgramName().GetString());
        }
    }
}

TEST_F(InternalsTest, UnreadableFactoryPresetFileFallsBackToTheBuiltInPresets)
{
    // The file ends in the middle of a tag and does not parse. Unlike a parsed file with a bad
    // count, which gives 0 presets, this falls back to the ten built-in presets.
    WriteTextFile(DataFolder() + "/Presets/factory.presets", "<Presets><PresetCount>3</Preset");
    EXPECT_EQ(10, Make().internals->GetPresets().GetCount());
}

TEST_F(InternalsTest, DestroyedInstancesNoLongerFollowTheGlobalDefaults)
{
    Make();
    Make();
    // Destroying the instances while the configuration lives on means each setter below notifies
    // only listeners that are still registered. The test passes by reaching SUCCEED without
    // touching a destroyed instance.
    m_instances.clear();
    // A change of the defaults after the instances are gone must reach no stale listener.
    CAudioPluginDefaultSettings::CMIDICCSettings source(10);
    Config().GetDefaultSettings().SetInputCCSettings(source);
    Config().GetDefaultSettings().SetOutputCCSettings(source);
    CAudioPluginDefaultSettings::CAutomationSettings automation(1);
    Config().GetDefaultSettings().SetOutputAutomationSettings(automation);
    SUCCEED();
}
