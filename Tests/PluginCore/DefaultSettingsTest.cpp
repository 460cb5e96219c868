// The global default settings: the default CC maps for the parameter counts that matter,
// "global.pref" written and read back (skin path relative to the data folder), the reading
// of old, missing, damaged and hand-edited files, and the change events of the groups.
#include "PluginCoreTestSupport.h"

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CParamInfos;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::MakeParamInfos;
using Tavro::Tests::ReadTextFile;
using Tavro::Tests::WriteTextFile;

namespace {

using CMIDICCSettings = CAudioPluginDefaultSettings::CMIDICCSettings;
using CAutomationSettings = CAudioPluginDefaultSettings::CAutomationSettings;

// Takes the buffer the settings hand over, copies it and frees it with delete[], so it must come
// from new[]. A null buffer becomes "<null>", so a missing path fails the comparison instead of
// crashing.
std::string TakeText(char* text)
{
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

// Builds on PluginFoldersTest, which gives DataFolder, PreferencesFolder and GlobalPref. Each test
// gets a fresh paths object and at most one live settings object.
class DefaultSettings : public Tavro::Tests::PluginFoldersTest
{
protected:
    void SetUp() override
    {
        PluginFoldersTest::SetUp();
        m_paths = std::make_unique<CAudioPluginDllFilePaths>();
    }

    void TearDown() override
    {
        // The settings object was given m_paths.get(), so it is destroyed first, while the paths
        // it may refer to still exist.
        m_settings.reset();
        m_paths.reset();
        PluginFoldersTest::TearDown();
    }

    // A new settings object for `inputs` input and `outputs` output parameters, sized but
    // not loaded.
    CAudioPluginDefaultSettings& Make(int inputs, int outputs)
    {
        // The old object was given the info collections through SetParams, so it goes before they
        // are rebuilt.
        m_settings.reset();
        MakeParamInfos(m_inputInfos, inputs);
        MakeParamInfos(m_outputInfos, outputs);
        // Load is not called. In LoadStartsFromTheDefaultsWhenTheFileIsMissing the refresh rate is
        // still 20 here, even after a new default is set.
        m_settings = std::make_unique<CAudioPluginDefaultSettings>(m_paths.get());
        m_settings->SetParams(m_inputInfos, m_outputInfos);
        return *m_settings;
    }

    // Reads "global.pref" if it exists. With no file, or a bad one, the tests expect the defaults.
    CAudioPluginDefaultSettings& MakeAndLoad(int inputs, int outputs)
    {
        Make(inputs, outputs).Load();
        return *m_settings;
    }

    void WritePref(const std::string& text) { WriteTextFile(GlobalPref(), text); }

    std::string SkinFile() const
    {
        char* text = nullptr;
        m_settings->GetSkinFile(text);
        return TakeText(text);
    }

    // Copies of the three groups.
    void GetGroups(CMIDICCSettings& inputs, CMIDICCSettings& outputs, CAutomationSettings& automation) const
    {
        // The Get calls fill only as many items as the target holds, so each target is sized to
        // the parameter counts first. Automation has one item per output parameter.
        inputs.GetVector().SetCount(m_inputInfos.GetCount());
        outputs.GetVector().SetCount(m_outputInfos.GetCount());
        automation.GetVector().SetCount(m_outputInfos.GetCount());
        m_settings->GetInputCCSettings(inputs);
        m_settings->GetOutputCCSettings(outputs);
        m_settings->GetOutputAutomationSettings(automation);
    }

    // True when every item holds the default map.
    void ExpectDefaults() const
    {
        // The expected maps come from the GetDefault calls rather than fixed numbers, so this
        // stays valid for any parameter count.
        CMIDICCSettings inputs, outputs, expectedInputs, expectedOutputs;
        CAutomationSettings automation;
        GetGroups(inputs, outputs, automation);
        expectedInputs.GetVector().SetCount(inputs.GetCount());
        expectedOutputs.GetVector().SetCount(outputs.GetCount());
        m_settings->GetDefaultInputCCSettings(expectedInputs);
        m_settings->GetDefaultOutputCCSettings(expectedOutputs);
        ExpectEqual(expectedInputs, inputs);
        ExpectEqual(expectedOutputs, outputs);
        for (int i = 0; i < automation.GetCount(); ++i)
            EXPECT_FALSE(automation.GetAt(i).IsEnabled()) << i;
        EXPECT_EQ(DataFolder() + "/Skins/default.xml", SkinFile());
        EXPECT_EQ(m_settings->GetDefaultOutputRefreshRate(), m_settings->GetOutputRefreshRate());
    }

    // ASSERT_EQ returns only from this helper, so no item past the shorter collection is read.
    static void ExpectEqual(const CMIDICCSettings& expected, const CMIDICCSettings& actual)
    {
        ASSERT_EQ(expected.GetCount(), actual.GetCount());
        for (int i = 0; i < expected.GetCount(); ++i)
        {
            SCOPED_TRACE(i);
            const IMIDICCSetting& e = expected.GetAt(i);
            const IMIDICCSetting& a = actual.GetAt(i);
            EXPECT_EQ(e.GetChannel(), a.GetChannel());
            EXPECT_EQ(e.GetNumber(), a.GetNumber());
            EXPECT_EQ(e.IsEnabled(), a.IsEnabled());
            EXPECT_EQ(e.GetCurve(), a.GetCurve());
            EXPECT_EQ(e.GetMin(), a.GetMin());
            EXPECT_EQ(e.GetMax(), a.GetMax());
        }
    }

    std::unique_ptr<CAudioPluginDllFilePaths> m_paths;
    std::unique_ptr<CAudioPluginDefaultSettings> m_settings;
    CParamInfos m_inputInfos;
    CParamInfos m_outputInfos;
};

// ---------------------------------------------------------------------------------------------
// Default maps

TEST_F(DefaultSettings, InputMapsUseAnyChannelUpTo128ParametersAndChannelsFromOneAbove)
{
    struct Case
    {
        int inputs;
        int item;
        int channel;
        int number;
    };
    // Up to 128 inputs, item i maps to channel 0 and controller i. Above that, the channel is (i /
    // 128) % 16 + 1. With 2049 inputs, item 2047 gives 15 + 1 = 16 and controller 127; item 2048
    // gives 16 % 16 + 1 = 1 and controller 0.
    const Case cases[] = {
        {10, 0, 0, 0},         {10, 9, 0, 9},                        // "Bypass" and nine parameters
        {128, 127, 0, 127},                                          // the limit is inclusive
        {129, 0, 1, 0},        {129, 127, 1, 127}, {129, 128, 2, 0}, // above it: channels count
        {2049, 2047, 16, 127}, {2049, 2048, 1, 0},                   // after channel 16, channel 1
    };
    // The cases are grouped by count, so a new object is made only when the count changes.
    int made = -1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.inputs << " inputs, item " << c.item);
        if (made != c.inputs)
        {
            Make(c.inputs, 0);
            made = c.inputs;
        }
        CMIDICCSettings inputs(c.inputs);
        // The flag is set first, so the later false shows that GetInputCCSettings overwrote it.
        inputs.GetAt(c.item).SetEnabled(true);
        m_settings->GetInputCCSettings(inputs);
        const IMIDICCSetting& item = inputs.GetAt(c.item);
        EXPECT_EQ(c.channel, item.GetChannel());
        EXPECT_EQ(c.number, item.GetNumber());
        EXPECT_FALSE(item.IsEnabled());
        EXPECT_EQ(6, item.GetCurve());
        // The expected range follows the item index: -i to 10 + i.
        EXPECT_EQ(static_cast<float>(-c.item), item.GetMin());
        EXPECT_EQ(static_cast<float>(10 + c.item), item.GetMax());
    }
}

TEST_F(DefaultSettings, OutputMapsStartAtControllerOneOfChannelOne)
{
    struct Case
    {
        int item;
        int channel;
        int number;
    };
    // Output item i maps to controller (i + 1) % 128 on channel (i + 1) / 128 + 1. Item 126 gives
    // channel 1, controller 127; item 127 gives 128, so channel 2, controller 0.
    const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {126, 1, 127}, {127, 2, 0}, {129, 2, 2}};
    Make(1, 130);
    CMIDICCSettings outputs(130);
    CAutomationSettings automation(130);
    m_settings->GetOutputCCSettings(outputs);
    m_settings->GetOutputAutomationSettings(automation);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(c.channel, outputs.GetAt(c.item).GetChannel());
        EXPECT_EQ(c.number, outputs.GetAt(c.item).GetNumber());
        EXPECT_FALSE(outputs.GetAt(c.item).IsEnabled());
        EXPECT_EQ(static_cast<float>(10 + c.item), outputs.GetAt(c.item).GetMax());
        EXPECT_FALSE(automation.GetAt(c.item).IsEnabled()) << "new settings are enabled; defaults are not";
    }
}

TEST_F(DefaultSettings, DefaultMapsStopAtTheSmallerCount)
{
    // Item 2 gets its default controller 2. Item 4 lies past the 3 inputs and keeps 77, because
    // only min(5, 3) items are written.
    Make(3, 2);
    CMIDICCSettings longer(5);
    longer.GetAt(4).SetNumber(77);
    m_settings->GetDefaultInputCCSettings(longer);
    EXPECT_EQ(2, longer.GetAt(2).GetNumber());
    EXPECT_EQ(77, longer.GetAt(4).GetNumber());

    CAutomationSettings automation(4);
    // With 2 outputs, item 1 is overwritten to disabled, while item 2 keeps the enabled state a
    // new item starts with.
    m_settings->GetDefaultOutputAutomationSettings(automation);
    EXPECT_FALSE(automation.GetAt(1).IsEnabled());
    EXPECT_TRUE(automation.GetAt(2).IsEnabled());
}

// ---------------------------------------------------------------------------------------------
// "global.pref"

TEST_F(DefaultSettings, SavedPreferencesLoadBackWithTheSkinRelativeToTheDataFolder)
{
    CAudioPluginDefaultSettings& saved = MakeAndLoad(10, 2);
    CMIDICCSettings inputs(10), outputs(2);
    CAutomationSettings automation(2);
    GetGroups(inputs, outputs, automation);
    inputs.GetAt(1).SetEnabled(true);
    // Curve 11 is expected in the file by name, as "Exp2", not as a number.
    inputs.GetAt(1).SetCurve(11);
    inputs.GetAt(1).SetMin(-20.0f);
    inputs.GetAt(1).SetMax(20.0f);
    inputs.GetAt(9).SetChannel(16);
    inputs.GetAt(9).SetNumber(127);
    outputs.GetAt(1).SetEnabled(true);
    automation.GetAt(0).SetEnabled(true);
    saved.SetInputCCSettings(inputs);
    saved.SetOutputCCSettings(outputs);
    saved.SetOutputAutomationSettings(automation);
    saved.Save();

    const std::string text = ReadTextFile(GlobalPref());
    EXPECT_NE(std::string::npos, text.find("<GlobalSettings>")) << text;
    EXPECT_NE(std::string::npos, text.find("<version>2</version>"));
    EXPECT_NE(std::string::npos, text.find("<skinFile>Skins/default.xml</skinFile>"));
    EXPECT_NE(std::string::npos, text.find("<itemCount>10</itemCount>"));
    EXPECT_NE(std::string::npos, text.find("<curve>Exp2</curve>"));
    // Save writes no refresh rate, and the sections must appear in this order.
    EXPECT_EQ(std::string::npos, text.find("outputRefreshRate"));
    EXPECT_LT(text.find("<skinFile>"), text.find("<inputCCSettings>"));
    EXPECT_LT(text.find("<inputCCSettings>"), text.find("<outputCCSettings>"));
    EXPECT_LT(text.find("<outputCCSettings>"), text.find("<outputAutomationSettings>"));
    // Save goes through a ".tmp" file, and the file must be gone once the save succeeds.
    EXPECT_FALSE(std::filesystem::exists(GlobalPref() + ".tmp"));

    // A fresh object must read back every changed field. The skin comes back absolute, though the
    // file holds it relative.
    MakeAndLoad(10, 2);
    EXPECT_EQ(DataFolder() + "/Skins/default.xml", SkinFile());
    CMIDICCSettings readInputs, readOutputs;
    CAutomationSettings readAutomation;
    GetGroups(readInputs, readOutputs, readAutomation);
    ExpectEqual(inputs, readInputs);
    ExpectEqual(outputs, readOutputs);
    EXPECT_TRUE(readAutomation.GetAt(0).IsEnabled());
    EXPECT_FALSE(readAutomation.GetAt(1).IsEnabled());
}

TEST_F(DefaultSettings, SkinFilesKeepTheirPlaceThroughTheFile)
{
    struct Case
    {
        std::string skin;
        std::string written;
    };
    // Each round trip must return the same absolute path. Only the second case is shortened, and
    // the third shows that sharing the data folder's text as a prefix is not enough.
    const Case cases[] = {
        {"/elsewhere/Skins/mine.xml", "/elsewhere/Skins/mine.xml"},
        {DataFolder() + "/Skins/Dark/dark.xml", "Skins/Dark/dark.xml"},
        {DataFolder() + "x/other.xml", DataFolder() + "x/other.xml"}, // a sibling, not inside
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        CAudioPluginDefaultSettings& settings = MakeAndLoad(1, 0);
        settings.SetSkinFile(c.skin.c_str());
        settings.Save();
        EXPECT_NE(std::string::npos, ReadTextFile(GlobalPref()).find("<skinFile>" + c.written + "</skinFile>"));
        MakeAndLoad(1, 0);
        EXPECT_EQ(c.skin, SkinFile());
    }
}

TEST_F(DefaultSettings, ASkinFileWithoutAPathKeepsTheDefaultSkin)
{
    // An empty element, and one whose content is not plain text, both give no relative path.
    // Joined to the data folder, such a path would name the folder itself.
    for (const char* skin : {"<skinFile></skinFile>", "<skinFile><path>x.xml</path></skinFile>"})
    {
        SCOPED_TRACE(skin);
        WritePref(std::string("<GlobalSettings><version>2</version>") + skin + "</GlobalSettings>");
        MakeAndLoad(1, 0);
        EXPECT_EQ(DataFolder() + "/Skins/default.xml", SkinFile()) << "not the data folder itself";
    }
}

TEST_F(DefaultSettings, LoadStartsFromTheDefaultsWhenTheFileIsMissing)
{
    CAudioPluginDefaultSettings& settings = Make(10, 2);
    CMIDICCSettings inputs(10);
    inputs.GetAt(3).SetEnabled(true);
    settings.SetInputCCSettings(inputs);
    // These changes, and the refresh rate of 20, must all be replaced by Load even when there is
    // no file to read.
    settings.SetSkinFile("/tmp/changed.xml");
    settings.SetDefaultOutputRefreshRate(25.0);
    EXPECT_EQ(20.0, settings.GetOutputRefreshRate());

    settings.Load();
    ExpectDefaults();
    EXPECT_EQ(25.0, settings.GetOutputRefreshRate());
    EXPECT_FALSE(std::filesystem::exists(GlobalPref())) << "loading never writes";
}

TEST_F(DefaultSettings, ADamagedFileLeavesTheDefaultsAndIsNotRewritten)
{
    // The binary case is built with an explicit length of 7, because it begins with a NUL that the
    // const char* constructor would stop at. The last case never closes inputCCSettings.
    const std::string damaged[] = {
        "",
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings>\n    <version>2</version>\n    <skinF",
        "this is not XML",
        std::string("\0\x01\xff\xfe<G>", 7),
        "<GlobalSettings><inputCCSettings><item0><channel>5</channel></item0></GlobalSettings>",
    };
    for (const std::string& text : damaged)
    {
        SCOPED_TRACE(text);
        WritePref(text);
        MakeAndLoad(10, 2);
        ExpectDefaults();
        // A file that cannot be read is left byte for byte as it was.
        EXPECT_EQ(text, ReadTextFile(GlobalPref()));
    }
}

TEST_F(DefaultSettings, AHandEditedFileLoadsWhatIsValid)
{
    // The root element is not GlobalSettings, the item count is negative, and the file has items
    // out of range, text where numbers belong, item12 past the parameter count, and a section of
    // garbage. Each field is checked on its own.
    WritePref(R"(<?xml version="1.0" encoding="utf-8" ?>
<Whatever>
    <version>2</version>
    <skinFile>Skins/other.xml</skinFile>
    <inputCCSettings>
        <itemCount>-5</itemCount>
        <item0><channel>3</channel><version>1</version><number>300</number><enabled>1</enabled>
               <curve>Exp</curve><min>-1.5</min><max>1.5</max></item0>
        <item1><channel>99</channel><version>1</version><number>5</number><enabled>yes</enabled>
               <curve>Log</curve><min>abc</min><max>2</max></item1>
        <item12><channel>1</channel><version>1</version><number>12</number><enabled>1</enabled>
               <curve>Log</curve><min>0</min><max>1</max></item12>
    </inputCCSettings>
    <outputCCSettings>garbage</outputCCSettings>
    <outputAutomationSettings>
        <itemCount>99999999999</itemCount>
        <item0><version>1</version><enabled>1</enabled></item0>
    </outputAutomationSettings>
    <outputRefreshRate>nan</outputRefreshRate>
</Whatever>
)");
    MakeAndLoad(10, 2);
    EXPECT_EQ(DataFolder() + "/Skins/other.xml", SkinFile());

    CMIDICCSettings inputs, outputs, defaults(10);
    CAutomationSettings automation;
    GetGroups(inputs, outputs, automation);
    m_settings->GetDefaultInputCCSettings(defaults);

    const IMIDICCSetting& item0 = inputs.GetAt(0);
    EXPECT_EQ(3, item0.GetChannel());
    EXPECT_EQ(0, item0.GetNumber()) << "controller 300 refused";
    EXPECT_TRUE(item0.IsEnabled());
    // The curve is read by name: "Exp" gives 7 here and "Log" gives 5 below.
    EXPECT_EQ(7, item0.GetCurve());
    EXPECT_EQ(-1.5f, item0.GetMin());
    EXPECT_EQ(1.5f, item0.GetMax());

    const IMIDICCSetting& item1 = inputs.GetAt(1);
    EXPECT_EQ(0, item1.GetChannel()) << "channel 99 refused";
    EXPECT_EQ(5, item1.GetNumber());
    // "yes" is not accepted as a flag, so it stays false. Channel 3 was accepted for item 0.
    EXPECT_FALSE(item1.IsEnabled());
    EXPECT_EQ(5, item1.GetCurve());
    EXPECT_EQ(-1.0f, item1.GetMin()) << "not a number: the default stays";
    EXPECT_EQ(2.0f, item1.GetMax());

    // Items 2 to 9 keep their defaults; item12 lies past the 10 inputs and is ignored.
    for (int i = 2; i < 10; ++i)
    {
        EXPECT_EQ(defaults.GetAt(i).GetNumber(), inputs.GetAt(i).GetNumber()) << i;
        EXPECT_FALSE(inputs.GetAt(i).IsEnabled()) << i;
    }
    CMIDICCSettings defaultOutputs(2);
    m_settings->GetDefaultOutputCCSettings(defaultOutputs);
    ExpectEqual(defaultOutputs, outputs);
    // The item count does not fit in 32 bits, yet item 0 is still read.
    EXPECT_TRUE(automation.GetAt(0).IsEnabled());
    EXPECT_FALSE(automation.GetAt(1).IsEnabled());
    // No default rate was set here, so the refused "nan" leaves the starting value of 20.
    EXPECT_EQ(20.0, m_settings->GetOutputRefreshRate());
}

TEST_F(DefaultSettings, AVersionOneFileKeepsTheDefaultAutomationSettings)
{
    // With version 1, or no version element, the automation section is skipped though present. The
    // CC section is still read.
    for (const char* version : {"<version>1</version>", ""})
    {
        SCOPED_TRACE(version);
        WritePref(std::string("<GlobalSettings>") + version +
                  "<inputCCSettings><item0><channel>2</channel><version>1</version><number>4</number>"
                  "<enabled>1</enabled><curve>Linear</curve><min>0</min><max>1</max></item0></inputCCSettings>"
                  "<outputAutomationSettings><item0><version>1</version><enabled>1</enabled></item0>"
                  "</outputAutomationSettings></GlobalSettings>");
        MakeAndLoad(1, 1);
        CMIDICCSettings inputs, outputs;
        CAutomationSettings automation;
        GetGroups(inputs, outputs, automation);
        EXPECT_EQ(4, inputs.GetAt(0).GetNumber()) << "the rest of the file is read";
        EXPECT_FALSE(automation.GetAt(0).IsEnabled());
    }
}

TEST_F(DefaultSettings, TheRefreshRateOfTheFileIsUsedWhenItIsAPositiveNumber)
{
    struct Case
    {
        const char* text;
        double expected; // the default is 30
    };
    // Only finite values above zero are taken. "1e999" overflows a double to infinity, so it is
    // refused like "inf".
    const Case cases[] = {{"10", 10.0}, {"0.5", 0.5}, {"nan", 30.0},   {"inf", 30.0},
                          {"-5", 30.0}, {"0", 30.0},  {"1e999", 30.0}, {"fast", 30.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WritePref(std::string("<GlobalSettings><version>2</version><outputRefreshRate>") + c.text +
                  "</outputRefreshRate></GlobalSettings>");
        CAudioPluginDefaultSettings& settings = Make(1, 0);
        settings.SetDefaultOutputRefreshRate(30.0);
        settings.Load();
        EXPECT_EQ(c.expected, settings.GetOutputRefreshRate());
        // A refused value falls back to the default without changing it.
        EXPECT_EQ(30.0, settings.GetDefaultOutputRefreshRate());
    }

    // A stream that holds a real NaN (not only its text) is refused the same way.
    Tavro::Serialization::CMemDataObject record;
    // m_settings is the object from the last case, already at 30. EXPECT_EQ would fail if NaN were
    // taken, since NaN equals nothing.
    record.WriteDouble("outputRefreshRate", std::numeric_limits<double>::quiet_NaN());
    m_settings->DeSerialize(record);
    EXPECT_EQ(30.0, m_settings->GetOutputRefreshRate());
}

TEST_F(DefaultSettings, AFailedSaveLeavesThePreviousFile)
{
    CAudioPluginDefaultSettings& settings = MakeAndLoad(2, 0);
    settings.Save();
    const std::string before = ReadTextFile(GlobalPref());
    ASSERT_FALSE(before.empty());

    // The temporary file cannot be created where a folder of its name stands.
    std::filesystem::create_directory(GlobalPref() + ".tmp");
    settings.SetSkinFile("/somewhere/else.xml");
    settings.Save();
    EXPECT_EQ(before, ReadTextFile(GlobalPref()));

    // Without the preferences folder nothing is written and nothing fails loudly.
    std::filesystem::remove_all(PreferencesFolder());
    // Save has no result to check here; the test only requires that no file appears and that
    // nothing throws.
    settings.Save();
    EXPECT_FALSE(std::filesystem::exists(GlobalPref()));
}

// ---------------------------------------------------------------------------------------------
// Events

TEST_F(DefaultSettings, GroupEventsFireOnceAfterTheCopyAndNeverForTheSkinOrReads)
{
    CAudioPluginDefaultSettings& settings = MakeAndLoad(3, 2);
    CEventLog log;
    CRecordingListener input("I", &log), output("O", &log), automation("A", &log), skin("S", &log);
    settings.GetInputCCSettingsChangedEvent().AddListener(&input);
    settings.GetOutputCCSettingsChangedEvent().AddListener(&output);
    settings.GetOutputAutomationSettingsChangedEvent().AddListener(&automation);
    settings.GetSkinFileChangedEvent().AddListener(&skin);

    CMIDICCSettings source(3);
    source.GetAt(2).SetNumber(55);
    int numberSeen = -1;
    // The action runs inside the notification. Seeing 55 proves the event fires after the values
    // are copied.
    input.SetAction([&] {
        CMIDICCSettings seen(3);
        settings.GetInputCCSettings(seen);
        numberSeen = seen.GetAt(2).GetNumber();
    });
    settings.SetInputCCSettings(source);
    EXPECT_EQ("I", log.Joined());
    EXPECT_EQ(55, numberSeen) << "the listener sees the new values";

    log.Clear();
    settings.SetSkinFile("/a/b.xml");
    CMIDICCSettings inputs(3), outputs(2);
    CAutomationSettings flags(2);
    settings.GetInputCCSettings(inputs);
    settings.GetOutputCCSettings(outputs);
    settings.GetOutputAutomationSettings(flags);
    settings.Save();
    // Load rereads the file just saved, and still no group event fires.
    settings.Load();
    EXPECT_EQ("", log.Joined());

    CMIDICCSettings shorter(1);
    // A source shorter than the group still fires the event once. The log order shows output
    // before automation.
    settings.SetOutputCCSettings(shorter);
    flags.GetAt(1).SetEnabled(true);
    settings.SetOutputAutomationSettings(flags);
    EXPECT_EQ("O A", log.Joined());

    // The listeners are locals, but the settings live on until TearDown, so they are detached
    // before they go out of scope.
    settings.GetInputCCSettingsChangedEvent().DetachListener(&input);
    settings.GetOutputCCSettingsChangedEvent().DetachListener(&output);
    settings.GetOutputAutomationSettingsChangedEvent().DetachListener(&automation);
    settings.GetSkinFileChangedEvent().DetachListener(&skin);
}

TEST_F(DefaultSettings, SerialisedRecordCanBeReadFromMemory)
{
    CAudioPluginDefaultSettings& settings = MakeAndLoad(4, 1);
    Tavro::Serialization::CMemDataObject record;
    EXPECT_TRUE(settings.Serialize(record));
    // GetTypeId must return this fixed id.
    EXPECT_STREQ("{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}", settings.GetTypeId());
    EXPECT_TRUE(settings.DeSerialize(record));

    record.RemoveValue("outputAutomationSettings");
    // One missing group makes the whole read fail, and so does an empty record.
    EXPECT_FALSE(settings.DeSerialize(record));
    Tavro::Serialization::CMemDataObject empty;
    EXPECT_FALSE(settings.DeSerialize(empty));
    // The failed reads leave the defaults that the load with no file gave.
    ExpectDefaults();
}

} // namespace
