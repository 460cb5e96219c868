// The plug-in menu's commands over a real flanger instance: factory presets, preset files
// through the file panels (the extension rule, the root element, files that are no preset,
// a folder that cannot be written), the about box of both deliverables, the manual and the
// maker's pages as the argument vectors of the opener, and the preset's MIDI settings.
#include "PluginCommandsFixture.h"

#include "Tavro/Audio/Plugin/CMIDIController.h"
#include "Tavro/Audio/Plugin/GUI/CPluginCommands.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/DataModel/CBool.h"

#include <fstream>
#include <sstream>

namespace PluginGUITest {

namespace {

using Tavro::Audio::Plugin::CPluginCommands;
using Platform::Headless::PanelKind;
using Platform::Headless::ShownPanel;

// Parameter index used with m_params: set before a save, checked after a load.
constexpr int kGain = 1;
// The load error as ShownBoxes records it, title and message joined by '|'.
const char* const kLoadError = "Load Preset Error|Could not load preset file. Invalid preset file.";

// A missing or unreadable file gives an empty string rather than an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The stream's state is unchecked, so a failed write goes unnoticed here.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Describe(const ShownPanel& panel)
{
    // E.g. "save Save Preset As .preset": the panel kind, its title, then each allowed extension
    // with a dot.
    std::string text = (panel.kind == PanelKind::Save ? "save " : "open ") + panel.title;
    for (const std::string& type : panel.types)
        text += " ." + type;
    return text;
}

} // namespace

class PluginCommands : public PluginCommandsTest
{
protected:
    // A fresh command object per call, so a change made to m_connections between calls is seen by
    // the next one.
    CPluginCommands Commands() const { return CPluginCommands(m_connections, m_host.get()); }
};

// ---- factory presets

TEST_F(PluginCommands, AFactoryPresetIsAppliedByIndexWithOneSnapshotAndAnIndexOutsideDoesNothing)
{
    struct Case
    {
        int index;
        const char* programName; // null: the state is unchanged
    };
    // With the ten factory presets 0 to 9, index 1 and the last index 9 apply. 10 is one past the
    // end, and -1 and 1000000 fall far outside.
    const Case cases[] = {{1, "Deep Flange"}, {9, "Random"}, {10, nullptr}, {-1, nullptr}, {1000000, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Name and counter are reset each case, so the before-state and the snapshot count belong
        // to that case alone.
        m_internals->GetProgramName().Assign("Mine");
        const std::string before = StateXml();
        m_history.records = 0;
        Commands().ApplyFactoryPreset(c.index);
        if (c.programName == nullptr)
        {
            EXPECT_EQ(StateXml(), before);
            EXPECT_EQ(m_history.records, 0);
            continue;
        }
        EXPECT_STREQ(m_internals->GetProgramName().GetString(), c.programName);
        // Applying a preset records exactly one undo snapshot.
        EXPECT_EQ(m_history.records, 1);
    }

    // Without presets nothing happens at all.
    m_connections.SetPresets(nullptr);
    const std::string before = StateXml();
    Commands().ApplyFactoryPreset(1);
    EXPECT_EQ(StateXml(), before);
    EXPECT_EQ(m_history.records, 0);
}

// ---- preset files

TEST_F(PluginCommands, APresetSavedUnderANameWithoutADotGetsTheExtensionAndLoadsBack)
{
    // A folder with a dot in its name: that dot must not count as the file's extension.
    std::filesystem::create_directories(m_root + "/My.Presets");
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // The extension is added only when the chosen name has none. "foo" becomes "foo.preset" even
    // under "My.Presets", while "bar.txt" is kept as chosen.
    const Case cases[] = {
        {"foo", "foo.preset"},
        {"My.Presets/foo", "My.Presets/foo.preset"},
        {"bar.preset", "bar.preset"},
        {"bar.txt", "bar.txt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        Platform::Headless::ClearShown();
        m_params->Set(kGain, -7.5f);
        m_internals->GetProgramName().Assign("Mine");
        AnswerPanels(m_root + "/" + c.chosen);
        Commands().SavePresetFile();
        const std::string written = m_root + "/" + c.written;
        const std::string text = ReadFile(written);
        EXPECT_NE(text.find("<Preset>"), std::string::npos) << text;
        EXPECT_NE(text.find("<progName>Mine</progName>"), std::string::npos) << text;

        // The state is changed after saving so the load's effect is visible.
        m_params->Set(kGain, 3.0f);
        m_internals->GetProgramName().Assign("Other");
        m_history.records = 0;
        AnswerPanels(written);
        Commands().LoadPresetFile();
        EXPECT_EQ(m_params->Get(kGain), -7.5f);
        EXPECT_STREQ(m_internals->GetProgramName().GetString(), "Mine");
        // One snapshot for the load, and no error box.
        EXPECT_EQ(m_history.records, 1);
        EXPECT_TRUE(ShownBoxes().empty());

        const std::vector<ShownPanel> panels = Platform::Headless::ShownPanels();
        // ClearShown at the start of each case leaves just this case's save and load panels.
        ASSERT_EQ(panels.size(), 2u);
        EXPECT_EQ(Describe(panels[0]), "save Save Preset As .preset");
        EXPECT_EQ(Describe(panels[1]), "open Load Preset .preset");
    }
}

TEST_F(PluginCommands, AFileThatIsNoPresetShowsTheBoxChangesNothingAndStillRecordsASnapshot)
{
    // A good preset to cut short.
    const std::string good = m_root + "/good.preset";
    AnswerPanels(good);
    Commands().SavePresetFile();
    const std::string goodText = ReadFile(good);
    ASSERT_FALSE(goodText.empty());
    // 300 nested <a> levels inside <Preset>, far deeper than a saved preset.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    for (int i = 0; i < 300; ++i)
        deep += "</a>";
    // A folder named like a preset file, offered to the open panel.
    std::filesystem::create_directories(m_root + "/folder.preset");

    struct Case
    {
        const char* what;
        const char* file;
        std::string text; // not written when empty
    };
    // The "empty" case is a single space so that it gets written; the missing and folder cases
    // write nothing.
    const Case cases[] = {
        {"not XML", "text.preset", "this is not a preset"},
        {"truncated", "half.preset", goodText.substr(0, goodText.size() / 2)},
        {"a bank of presets", "bank.preset", "<Presets><PresetCount>1</PresetCount><Preset0/></Presets>"},
        {"a skin", "skin.preset", "<SKIN><Preset/></SKIN>"},
        {"nested too deep", "deep.preset", "<Preset>" + deep + "</Preset>"},
        {"empty", "empty.preset", " "},
        {"missing", "missing.preset", ""},
        {"a folder", "folder.preset", ""},
    };
    m_params->Set(kGain, 5.0f);
    m_internals->GetProgramName().Assign("Kept");
    const std::string before = StateXml();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Platform::Headless::ClearShown();
        m_history.records = 0;
        const std::string path = m_root + "/" + c.file;
        if (!c.text.empty())
            WriteFile(path, c.text);
        AnswerPanels(path);
        Commands().LoadPresetFile();
        EXPECT_EQ(ShownBoxes(), std::vector<std::string>{kLoadError});
        EXPECT_EQ(StateXml(), before);
        // Even a refused file gives the history one record, the same count as a good load.
        EXPECT_EQ(m_history.records, 1);
    }
}

// A preset's stored counts size nothing: one value per parameter of this plug-in is read
// whatever the file claims, so absurd counts load like any other preset.
TEST_F(PluginCommands, APresetWithHostileCountsLoadsOnlyWhatThePluginHas)
{
    const std::string path = m_root + "/counts.preset";
    m_params->Set(kGain, -4.0f);
    AnswerPanels(path);
    Commands().SavePresetFile();
    std::string text = ReadFile(path);
    // count and end bound "<paramCount>" plus the stored number. The replace swaps that span for
    // the opening tag and the claimed number and keeps the closing tag, e.g.
    // "<paramCount>12</paramCount>" becomes "<paramCount>2147483647</paramCount>".
    const size_t count = text.find("<paramCount>");
    ASSERT_NE(count, std::string::npos) << text;
    const size_t end = text.find("</paramCount>", count);
    // The largest and smallest 32-bit values, and a number too big for any 64-bit integer.
    for (const char* claimed : {"2147483647", "-2147483648", "99999999999999999999"})
    {
        SCOPED_TRACE(claimed);
        Platform::Headless::ClearShown();
        std::string hostile = text;
        hostile.replace(count, end - count, std::string("<paramCount>") + claimed);
        WriteFile(path, hostile);
        m_params->Set(kGain, 3.0f);
        m_history.records = 0;
        // The panel handler set above still answers with this path.
        Commands().LoadPresetFile();
        // The stored gain comes back whatever count is claimed, with no error box.
        EXPECT_EQ(m_params->Get(kGain), -4.0f);
        EXPECT_TRUE(ShownBoxes().empty());
        EXPECT_EQ(m_history.records, 1);
    }
}

TEST_F(PluginCommands, AFileThatCannotBeWrittenShowsTheSaveBox)
{
    // The first path uses this plain file as a folder; the second runs through folders that don't
    // exist.
    WriteFile(m_root + "/plain", "a file, not a folder");
    for (const std::string& path : {m_root + "/plain/x.preset", m_root + "/no/such/folder/x"})
    {
        SCOPED_TRACE(path);
        Platform::Headless::ClearShown();
        AnswerPanels(path);
        Commands().SavePresetFile();
        EXPECT_EQ(ShownBoxes(), std::vector<std::string>{"Save Preset Error|Could not save preset file."});
        // A failed save records no snapshot.
        EXPECT_EQ(m_history.records, 0);
    }
}

TEST_F(PluginCommands, ACancelledPanelOrAMissingStateDoesNothing)
{
    const std::string before = StateXml();
    // An empty answer means the panel was cancelled.
    AnswerPanels("");
    Commands().SavePresetFile();
    Commands().LoadPresetFile();
    EXPECT_EQ(Platform::Headless::ShownPanels().size(), 2u);
    EXPECT_TRUE(ShownBoxes().empty());
    EXPECT_EQ(m_history.records, 0);
    EXPECT_EQ(StateXml(), before);
    // Nothing was written: the root still holds only its two entries.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_root), {}), 2); // home and bundle

    Platform::Headless::ClearShown();
    // Without a plug-in state neither command even shows a panel.
    m_connections.SetPluginState(nullptr);
    AnswerPanels(m_root + "/x.preset");
    Commands().SavePresetFile();
    Commands().LoadPresetFile();
    EXPECT_TRUE(Platform::Headless::ShownPanels().empty());
    EXPECT_EQ(m_history.records, 0);
}

// ---- about box

TEST_F(PluginCommands, TheAboutBoxNamesTheProductTheMakerTheSkinAndTheParserLicence)
{
    // Appended to every expected about text.
    const char* const tail = "\nThis software uses the Xercesc XML parser under the Apache licence,"
                             "\navailable at https://www.apache.org/licenses/LICENSE-2.0";
    CPluginCommands::CSkinDescription full;
    full.name = "Brushed";
    full.author = "A. Designer";
    full.comment = "Dark and quiet";
    full.requiredVersion = "1.5";
    full.engineVersion = "1.7";
    // Only the engine version is set, and an empty skin name leaves out every Skin line.
    CPluginCommands::CSkinDescription bare;
    bare.name = "";
    bare.engineVersion = "1.7";
    struct Case
    {
        const char* what;
        const Tavro::DataModel::Objects::IConstProductInfo* product;
        const CPluginCommands::CSkinDescription* skin;
        const char* expected;
    };
    // The product's web address appears by its host only. With no product a generic name is used
    // and no host follows the maker.
    const Case cases[] = {
        {"stereo, bare skin", &kStereoProduct, &bare,
         "About StereoFlanger|StereoFlanger (v2.63)\nby Ferrow Audio (www.ferrowaudio.example)\n"
         "\nSkinning engine version: 1.7\n"},
        {"mono, bare skin", &kMonoProduct, &bare,
         "About MonoFlanger|MonoFlanger (v2.63)\nby Ferrow Audio (www.ferrowaudio.example)\n"
         "\nSkinning engine version: 1.7\n"},
        {"stereo, described skin", &kStereoProduct, &full,
         "About StereoFlanger|StereoFlanger (v2.63)\nby Ferrow Audio (www.ferrowaudio.example)\n"
         "\nSkin: Brushed\nSkin design: A. Designer\nSkin comment: Dark and quiet"
         "\nSkin requires engine version: 1.5\nSkinning engine version: 1.7\n"},
        {"no product", nullptr, &bare,
         "About This Plug-in|This Plug-in\nby Ferrow Audio\n\nSkinning engine version: 1.7\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Platform::Headless::ClearShown();
        m_connections.SetProductInfo(c.product);
        Commands().ShowAbout(*c.skin);
        const std::vector<Platform::Headless::ShownAlert> alerts = Platform::Headless::ShownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].style, 1u); // informational
        // The first recorded box holds the whole title and text.
        EXPECT_EQ(ShownBoxes()[0], std::string(c.expected) + tail);
    }
}

// ---- manual and web pages

TEST_F(PluginCommands, TheManualAndTheMakersPagesGoToTheOpenerAsOneArgument)
{
    const std::string manual = DataFolder() + "/manual.pdf";
    // HasManual looks for the manual file itself, so it is false until the file is written.
    EXPECT_FALSE(Commands().HasManual());
    std::filesystem::create_directories(DataFolder());
    WriteFile(manual, "%PDF");
    EXPECT_TRUE(Commands().HasManual());

    Commands().OpenManual();
    Commands().OpenUpdatesPage();
    Commands().OpenSkinsPage();
    using CArguments = std::vector<std::string>;
    // Each open is one argument vector: the opener, then the path or address as a single argument.
    // The addresses are the maker's host followed by "/?plugin" or "/Skins/?plugin".
    EXPECT_EQ(StartedPrograms(), (std::vector<CArguments>{
                                     {"xdg-open", manual},
                                     {"xdg-open", "https://www.ferrowaudio.example/?plugin"},
                                     {"xdg-open", "https://www.ferrowaudio.example/Skins/?plugin"},
                                 }));

    // Without a maker's web site or a data path there is nothing to open.
    StartedPrograms().clear();
    // A product whose web address field holds plain text, so no maker host can be found.
    const Tavro::DataModel::Objects::CProductInfo noSite("StereoFlanger", "2.63", "", "a flanger");
    for (const Tavro::DataModel::Objects::IConstProductInfo* product :
         {static_cast<const Tavro::DataModel::Objects::IConstProductInfo*>(nullptr),
          static_cast<const Tavro::DataModel::Objects::IConstProductInfo*>(&noSite)})
    {
        m_connections.SetProductInfo(product);
        Commands().OpenUpdatesPage();
        Commands().OpenSkinsPage();
    }
    // Without a data path there is no manual to find or open.
    m_connections.SetDataPath(nullptr);
    Commands().OpenManual();
    EXPECT_FALSE(Commands().HasManual());
    EXPECT_TRUE(StartedPrograms().empty());
}

TEST_F(PluginCommands, TheMakersAddressesComeFromTheProductsWebAddress)
{
    struct Case
    {
        const char* comment;
        const char* host;
        const char* updates;
        const char* skins;
    };
    // Scheme and host are kept and any path dropped. A URL without a host, a scheme other than
    // http or https, plain text or nothing give empty strings for all three.
    const Case cases[] = {
        {"https://www.ferrowaudio.example/", "www.ferrowaudio.example", "https://www.ferrowaudio.example/?plugin",
         "https://www.ferrowaudio.example/Skins/?plugin"},
        {"http://ferrow.example", "ferrow.example", "http://ferrow.example/?plugin",
         "http://ferrow.example/Skins/?plugin"},
        {"https://ferrow.example/flanger/index.html", "ferrow.example", "https://ferrow.example/?plugin",
         "https://ferrow.example/Skins/?plugin"},
        {"https:///nohost", "", "", ""},
        {"ftp://ferrow.example/", "", "", ""},
        {"Copyright", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.comment);
        const Tavro::DataModel::Objects::CProductInfo product("P", "1", "", c.comment);
        EXPECT_STREQ(CPluginCommands::GetMakerHost(&product).GetString(), c.host);
        EXPECT_STREQ(CPluginCommands::GetUpdatesPageAddress(&product).GetString(), c.updates);
        EXPECT_STREQ(CPluginCommands::GetSkinsPageAddress(&product).GetString(), c.skins);
    }
}

// ---- MIDI settings

TEST_F(PluginCommands, ResettingThePresetsMIDISettingsTakesTheGlobalOnesAndLeavesAutomationAlone)
{
    // A controller with outputs, so that automation settings exist.
    Tavro::Audio::Plugin::CMIDIController midi(10, 2);
    m_connections.SetMIDIController(&midi);
    // Filled from the global settings, to compare the reset against.
    Tavro::Audio::Plugin::CMIDIController global(10, 2);
    GlobalSettings().GetInputCCSettings(global.GetInputCCSettings());
    // Preset CC setting 3 and automation setting 1 are made to differ, so that both the reset and
    // the automation being left alone can be seen.
    midi.GetInputCCSettings().GetAt(3).SetChannel(9);
    midi.GetInputCCSettings().GetAt(3).SetNumber(100);
    midi.GetAutomationSettings().GetAt(1).SetEnabled(!midi.GetAutomationSettings().GetAt(1).IsEnabled());
    const bool automationEnabled = midi.GetAutomationSettings().GetAt(1).IsEnabled();
    // All three use-defaults flags start off.
    m_connections.GetMIDIInputUseDefaults()->SetValue(false);
    m_connections.GetMIDIOutputUseDefaults()->SetValue(false);
    m_connections.GetAutomationOutputUseDefaults()->SetValue(false);

    Commands().ResetPresetMIDISettings();
    for (int32_t i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        // All ten input settings now equal the global ones, not only the edited one.
        EXPECT_EQ(midi.GetInputCCSettings().GetAt(i).GetChannel(), global.GetInputCCSettings().GetAt(i).GetChannel());
        EXPECT_EQ(midi.GetInputCCSettings().GetAt(i).GetNumber(), global.GetInputCCSettings().GetAt(i).GetNumber());
    }
    // The input and output flags come back on. The automation flag stays off, and the automation
    // setting keeps its flipped value.
    EXPECT_TRUE(m_connections.GetMIDIInputUseDefaults()->GetValue());
    EXPECT_TRUE(m_connections.GetMIDIOutputUseDefaults()->GetValue());
    EXPECT_FALSE(m_connections.GetAutomationOutputUseDefaults()->GetValue());
    EXPECT_EQ(midi.GetAutomationSettings().GetAt(1).IsEnabled(), automationEnabled);
    EXPECT_EQ(m_history.records, 1);
}

TEST_F(PluginCommands, AMIDISettingEditedDuringAGestureDetachesOnlyItsOwnSide)
{
    struct Case
    {
        bool output;
        bool captured;
        bool inputFlag;
        bool outputFlag;
    };
    // Case fields: edited side, gesture or not, expected input flag, expected output flag. An edit
    // during a gesture clears only its own side's flag; outside a gesture both stay set.
    const Case cases[] = {
        {false, true, false, true},
        {true, true, true, false},
        {false, false, true, true},
        {true, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "output " << c.output << ", captured " << c.captured);
        // Both flags are set first each case, so only the call under test can clear one.
        m_connections.GetMIDIInputUseDefaults()->SetValue(true);
        m_connections.GetMIDIOutputUseDefaults()->SetValue(true);
        Commands().OnMIDISettingEdited(c.output, c.captured);
        EXPECT_EQ(m_connections.GetMIDIInputUseDefaults()->GetValue(), c.inputFlag);
        EXPECT_EQ(m_connections.GetMIDIOutputUseDefaults()->GetValue(), c.outputFlag);
    }
    // Without the flags connected nothing is touched.
    m_connections.SetMIDIInputUseDefaults(nullptr);
    m_connections.SetMIDIOutputUseDefaults(nullptr);
    Commands().OnMIDISettingEdited(false, true);
    Commands().OnMIDISettingEdited(true, true);
    // With no flags connected neither call records a snapshot.
    EXPECT_EQ(m_history.records, 0);
}

} // namespace PluginGUITest
