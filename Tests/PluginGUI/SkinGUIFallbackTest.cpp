// The skin chosen at Open and its fallbacks: the preset's skin, the chooser, the global skin
// and the factory skin, each with its message box, and "global.pref" saved whenever the
// global skin ends up shown; then the two skin items of the menu.
#include "SkinGUIFixture.h"


#include <ostream>
#include <string>
#include <vector>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::kBrokenSkin;
using Tavro::Tests::kGoodSkin;
using Tavro::Tests::ShownBoxes;
using Tavro::Tests::SkinGUITest;

namespace {

using Boxes = std::vector<std::string>;

// Each box string is the box's kind and its text joined by '|', the form that ShownBoxes() is
// compared against.
const std::string kChooseValid = "Error|Could not load skin. Please choose a valid skin file.";
const std::string kLoadingGlobal = "Information|Loading global skin.";
const std::string kGlobalFailed = "Error|Could not load global skin. Loading factory default skin instead.";
const std::string kReinstall = "Error|Could not load factory default skin. Please reinstall the software.";
// The title of a chooser panel shows whether the chain was picking a global skin or a skin for the
// current preset.
const std::string kChooseGlobal = "Choose global skin";
const std::string kChoosePreset = "Choose skin for current preset";

// Skin::None writes no file for that role. Good and Broken write kGoodSkin or kBrokenSkin
// respectively.
enum class Skin
{
    None,
    Good,
    Broken
};

struct FallbackCase
{
    const char* name;
    Skin preset;           // "Skins/preset.xml" in the GUI state, or no preset skin
    Skin global;           // "Skins/global.xml" as the global skin file, or the factory skin
    Skin factory;          // "Skins/default.xml"
    Boxes chooser;         // files the user picks in turn (relative), then cancel
    Boxes boxes;           // the message boxes, in order
    int reports;           // the parse reports of the skins that failed
    Boxes panels;          // the titles of the chooser panels, in order
    const char* shown;     // the final skin path, relative to the data folder
    bool useGlobal;        // the final flag
    const char* savedPref; // the skin file in "global.pref" ("" for no file)
    bool loaded;           // whether a skin shows at the end
};

// Lets gtest print a failing parameter as its case name instead of a dump of the struct's bytes.
void PrintTo(const FallbackCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinGUIFallback : public SkinGUITest, public ::testing::WithParamInterface<FallbackCase>
{
protected:
    // Only Good maps to kGoodSkin. The test calls this only after ruling out Skin::None.
    static const char* Text(Skin skin) { return skin == Skin::Good ? kGoodSkin : kBrokenSkin; }

    static std::vector<std::string> PanelTitles()
    {
        std::vector<std::string> titles;
        for (const Platform::Headless::ShownPanel& panel : Platform::Headless::ShownPanels())
            titles.push_back(panel.title);
        return titles;
    }
};

TEST_P(SkinGUIFallback, ShowsTheBoxesAndEndsOnTheExpectedSkin)
{
    // The factory and global files are written and the chooser is scripted before MakeGUI. The
    // preset skin is read into the GUI after MakeGUI and before Open, because Open runs the whole
    // chain.
    const FallbackCase& c = GetParam();
    if (c.factory != Skin::None)
        WriteData("Skins/default.xml", Text(c.factory));
    if (c.global != Skin::None)
        m_settings->SetSkinFile(WriteData("Skins/global.xml", Text(c.global)).c_str());
    // chosen.xml and bad.xml exist in every case, so each scripted pick names a real file that
    // either loads or fails to parse.
    WriteData("Skins/chosen.xml", kGoodSkin);
    WriteData("Skins/bad.xml", kBrokenSkin);
    ScriptChooser(c.chooser);

    CAudioPluginSkinGUI& gui = MakeGUI();
    if (c.preset != Skin::None)
    {
        WriteData("Skins/preset.xml", Text(c.preset));
        ReadPresetState(gui, "Skins/preset.xml");
    }

    // Open answers true even when nothing loads, so the later checks on the skin window and the
    // flag decide the case.
    EXPECT_TRUE(gui.Open(m_content)) << "Open answers true whatever loaded";
    EXPECT_EQ(c.boxes, ShownBoxes());
    EXPECT_EQ(c.reports, Tavro::Tests::ShownReports());
    EXPECT_EQ(c.panels, PanelTitles());
    EXPECT_EQ(DataFolder() + "/" + c.shown, gui.GetSkinPath());
    EXPECT_EQ(c.useGlobal, gui.IsUsingGlobalSkin());
    // A native handle on the skin window is what shows that a skin loaded. The GUI's own view must
    // exist in every case, including everythingBroken.
    EXPECT_EQ(c.loaded, gui.GetSkinWindow().GetNativeHandle() != nullptr);
    EXPECT_NE(nullptr, gui.GetNativeView());
    // An empty savedPref means global.pref holds no skin file. Otherwise the file it names must
    // also be the global skin file the settings now hold.
    EXPECT_EQ(c.savedPref, SavedGlobalSkin());
    if (c.savedPref[0] != '\0')
    {
        EXPECT_EQ(DataFolder() + "/" + c.savedPref, GlobalSkinFile());
    }
}

// Example trace, brokenPresetBrokenGlobal: the preset skin fails (box and report 1) and the user
// picks bad.xml, which fails (box and report 2). The user then cancels the second panel, the
// global skin is announced and fails (report 3), and the factory skin loads, so there are four
// boxes, three reports and two preset panels. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Chain, SkinGUIFallback,
    ::testing::Values(
        // A clean home with a valid factory skin: no box, and "global.pref" names it.
        FallbackCase{"cleanHome",
                     Skin::None,
                     Skin::None,
                     Skin::Good,
                     {},
                     {},
                     0,
                     {},
                     "Skins/default.xml",
                     true,
                     "Skins/default.xml",
                     true},
        FallbackCase{"globalSkin",
                     Skin::None,
                     Skin::Good,
                     Skin::Good,
                     {},
                     {},
                     0,
                     {},
                     "Skins/global.xml",
                     true,
                     "Skins/global.xml",
                     true},
        FallbackCase{
            "presetSkin", Skin::Good, Skin::Good, Skin::Good, {}, {}, 0, {}, "Skins/preset.xml", false, "", true},
        // The preset's skin fails, the user cancels, the global skin loads.
        FallbackCase{"brokenPresetCancelled",
                     Skin::Broken,
                     Skin::Good,
                     Skin::Good,
                     {},
                     {kChooseValid, kLoadingGlobal},
                     1,
                     {kChoosePreset},
                     "Skins/global.xml",
                     true,
                     "Skins/global.xml",
                     true},
        FallbackCase{"brokenPresetReplaced",
                     Skin::Broken,
                     Skin::Good,
                     Skin::Good,
                     {"Skins/chosen.xml"},
                     {kChooseValid},
                     1,
                     {kChoosePreset},
                     "Skins/chosen.xml",
                     false,
                     "",
                     true},
        FallbackCase{"brokenPresetBrokenGlobal",
                     Skin::Broken,
                     Skin::Broken,
                     Skin::Good,
                     {"Skins/bad.xml"},
                     {kChooseValid, kChooseValid, kLoadingGlobal, kGlobalFailed},
                     3,
                     {kChoosePreset, kChoosePreset},
                     "Skins/default.xml",
                     true,
                     "Skins/default.xml",
                     true},
        // The global skin fails: the user picks another, which becomes the global skin.
        FallbackCase{"brokenGlobalReplaced",
                     Skin::None,
                     Skin::Broken,
                     Skin::Good,
                     {"Skins/chosen.xml"},
                     {kChooseValid},
                     1,
                     {kChooseGlobal},
                     "Skins/chosen.xml",
                     true,
                     "Skins/chosen.xml",
                     true},
        // The global skin fails, the user cancels: the factory skin, no further box.
        FallbackCase{"brokenGlobalCancelled",
                     Skin::None,
                     Skin::Broken,
                     Skin::Good,
                     {},
                     {kChooseValid},
                     1,
                     {kChooseGlobal},
                     "Skins/default.xml",
                     true,
                     "Skins/default.xml",
                     true},
        // The factory skin is the global one and fails: the flag ends false (as the chain
        // sets it), the last box asks for a reinstall, nothing is saved.
        FallbackCase{"brokenFactoryIsGlobal",
                     Skin::None,
                     Skin::None,
                     Skin::Broken,
                     {},
                     {kChooseValid, kReinstall},
                     2,
                     {kChooseGlobal},
                     "Skins/default.xml",
                     false,
                     "",
                     false},
        FallbackCase{"missingFactorySkin",
                     Skin::None,
                     Skin::None,
                     Skin::None,
                     {},
                     {kChooseValid, kReinstall},
                     2,
                     {kChooseGlobal},
                     "Skins/default.xml",
                     false,
                     "",
                     false},
        FallbackCase{"everythingBroken",
                     Skin::Broken,
                     Skin::Broken,
                     Skin::Broken,
                     {},
                     {kChooseValid, kLoadingGlobal, kGlobalFailed, kReinstall},
                     3,
                     {kChoosePreset},
                     "Skins/default.xml",
                     true,
                     "",
                     false}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(SkinGUITest, TheChooserOffersSkinFilesFromTheFileItStartedWith)
{
    const std::string global = WriteData("Skins/global.xml", kBrokenSkin);
    WriteData("Skins/default.xml", kGoodSkin);
    m_settings->SetSkinFile(global.c_str());
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    const std::vector<Platform::Headless::ShownPanel> panels = Platform::Headless::ShownPanels();
    ASSERT_EQ(1u, panels.size());
    EXPECT_EQ(Platform::Headless::PanelKind::Open, panels[0].kind);
    EXPECT_EQ(std::vector<std::string>{"xml"}, panels[0].types);
    EXPECT_EQ(DataFolder() + "/Skins/", panels[0].directory);
    EXPECT_EQ("global.xml", panels[0].file);
}

TEST_F(SkinGUITest, WithoutGlobalSettingsNothingIsStoredOrSaved)
{
    WriteData("Skins/default.xml", kGoodSkin);
    // With null global settings, only the choose box and the reinstall box appear, and nothing is
    // written to global.pref.
    m_connections.SetGlobalSettings(nullptr);
    CAudioPluginSkinGUI& gui = MakeGUI();
    EXPECT_TRUE(gui.Open(m_content));
    EXPECT_EQ(ShownBoxes(), (Boxes{kChooseValid, kReinstall})) << "no skin path can be read";
    EXPECT_EQ(2, Tavro::Tests::ShownReports());
    EXPECT_EQ("", SavedGlobalSkin());
}

// ---- the two skin items of the menu

class SkinGUIMenuItems : public SkinGUITest
{
protected:
    // Every menu test opens on a good factory skin, which shows as the global skin. It also has a
    // good alternative and two broken files to pick from.
    void SetUp() override
    {
        SkinGUITest::SetUp();
        WriteData("Skins/default.xml", kGoodSkin);
        WriteData("Skins/alt.xml", kGoodSkin);
        WriteData("Skins/bad.xml", kBrokenSkin);
        WriteData("Skins/worse.xml", kBrokenSkin);
    }
    // Runs what the item posted.
    static void RunPosted() { Platform::Headless::RunUntilIdle(); }
};

TEST_F(SkinGUIMenuItems, SetPresetSkinGivesThePresetTheChosenSkinAndRecordsIt)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    ScriptChooser({"Skins/alt.xml"});
    gui.SetPresetSkin();
    // The menu items post their work; RunPosted drains it so the checks see the result.
    RunPosted();
    EXPECT_FALSE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(DataFolder() + "/Skins/alt.xml", gui.GetSkinPath());
    // Each skin change the item makes adds one history record; here choosing alt.xml gives the
    // first.
    EXPECT_EQ(1, m_history.records);
    EXPECT_EQ(kChoosePreset, Platform::Headless::ShownPanels().at(0).title);

    // Switching back to the global skin reloads the factory skin and adds a second record. The
    // third call, made while the skin is already global, adds none.
    gui.UseGlobalSkin();
    RunPosted();
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), gui.GetSkinPath());
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(2, m_history.records);

    gui.UseGlobalSkin();
    RunPosted();
    EXPECT_EQ(2, m_history.records) << "already global: nothing";
}

TEST_F(SkinGUIMenuItems, SetPresetSkinCancelledAfterFailuresRestoresTheSkinShownBefore)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    // Clearing what Open showed keeps the box and panel counts to this item's own.
    Platform::Headless::ClearShown();
    ScriptChooser({"Skins/bad.xml", "Skins/worse.xml"});
    gui.SetPresetSkin();
    RunPosted();
    EXPECT_EQ((Boxes{kChooseValid, kChooseValid}), ShownBoxes());
    // Three panels: bad.xml, then worse.xml, then the one that is cancelled; each failed pick
    // shows one box.
    EXPECT_EQ(3u, Platform::Headless::ShownPanels().size());
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), gui.GetSkinPath());
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "the remembered skin reloaded";
    // The two failed picks and the cancel are expected to leave exactly one record.
    EXPECT_EQ(1, m_history.records);
}

TEST_F(SkinGUIMenuItems, SetPresetSkinCancelledAtOnceChangesNothing)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    // If the handle is unchanged afterwards, the skin window was not recreated.
    void* shown = gui.GetSkinWindow().GetNativeHandle();
    ScriptChooser({});
    gui.SetPresetSkin();
    RunPosted();
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(shown, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(0, m_history.records);
}

TEST_F(SkinGUIMenuItems, UseGlobalSkinWhenThePresetsSkinIsTheGlobalOneOnlyChangesTheFlag)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    // The preset names the factory skin, which is also the global skin. So UseGlobalSkin only sets
    // the flag: it keeps the same window and records nothing.
    ReadPresetState(gui, "Skins/default.xml");
    ASSERT_TRUE(gui.Open(m_content));
    void* shown = gui.GetSkinWindow().GetNativeHandle();
    gui.UseGlobalSkin();
    RunPosted();
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(shown, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(0, m_history.records);
}

} // namespace
