// The "Skin" page: the enable rule of "Use global skin", the path box writing every keystroke,
// what "Browse..." shows and what its answers change, the global variant and a second creation
// of the page's view.
#include "Tavro/Audio/Plugin/GUI/CSkinSettingsPane.h"

#include "SettingsPaneTestSupport.h"

#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

#include "Platform/Headless/FieldEditorDriver.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using Tavro::Audio::Plugin::CSkinSettingsPane;
using Tavro::DataModel::CBool;
using Tavro::DataModel::CCaptureText;
namespace Headless = Platform::Headless;

// Gives the enabled state of the path box and then the button as one string each; for example "10"
// means the box is enabled and the button is disabled.
class SkinSettingsPaneTest : public PluginGUITest::SettingsPaneTest
{
protected:
    // "1" per enabled control: the path box, then the button.
    std::string PathControls(CSkinSettingsPane& pane)
    {
        return EnabledStates(std::vector<Tavro::GUI::IWidget*>{&pane.GetPathBox(), &pane.GetBrowseButton()});
    }

    // The text value the pane is lent; every edit and Browse answer lands here.
    CCaptureText path;
};

// Run for both starting values: a checked box disables both path controls, while the box itself
// stays enabled. Each click flips the lent CBool at once and swaps the enable state. With initial
// true the states go "00", "11", "00", and the path text is never changed.
TEST_F(SkinSettingsPaneTest, UseGlobalSkinDisablesThePathControlsAndNotItself)
{
    for (bool initial : {true, false})
    {
        SCOPED_TRACE(initial);
        CBool flag(initial);
        path.SetValue("Skins/mine.xml");
        CSkinSettingsPane pane(&path, &flag);
        ASSERT_TRUE(Open(pane));
        ASSERT_NE(pane.GetCheckBox(), nullptr);
        EXPECT_EQ(initial, pane.GetCheckBox()->IsChecked());
        EXPECT_EQ(initial ? "00" : "11", PathControls(pane)) << "from the start";

        ClickMiddle(*pane.GetCheckBox());
        EXPECT_EQ(!initial, flag.GetValue()) << "the lent flag changes at once";
        EXPECT_EQ(initial ? "11" : "00", PathControls(pane));
        EXPECT_TRUE(pane.GetCheckBox()->IsEnabled());
        ClickMiddle(*pane.GetCheckBox());
        EXPECT_EQ(initial, flag.GetValue());
        EXPECT_EQ(initial ? "00" : "11", PathControls(pane));
        EXPECT_STREQ("Skins/mine.xml", path.GetValue()) << "the path is never touched by the flag";
        EXPECT_EQ((std::vector<std::string>{"Use global skin", "Skin file path:"}), LabelTexts(pane.GetContentRoot()));
    }
}

// With a null flag the pane has no check box and only the path label, and both path controls stay
// enabled.
TEST_F(SkinSettingsPaneTest, TheGlobalVariantShowsOnlyThePathAndKeepsItEnabled)
{
    CSkinSettingsPane pane(&path, nullptr);
    ASSERT_TRUE(Open(pane));
    EXPECT_EQ(pane.GetCheckBox(), nullptr);
    EXPECT_EQ((std::vector<std::string>{"Skin file path:"}), LabelTexts(pane.GetContentRoot()));
    EXPECT_EQ("11", PathControls(pane));
    EXPECT_EQ("Browse...", TitleOf(pane.GetBrowseButton()));
}

TEST_F(SkinSettingsPaneTest, ThePathBoxWritesEveryKeystroke)
{
    path.SetValue("old.xml");
    CSkinSettingsPane pane(&path, nullptr);
    ASSERT_TRUE(Open(pane));
    // SelectAll makes the first keystroke replace "old.xml", so the value becomes "a" and not an
    // appended string.
    pane.GetPathBox().SelectAll();
    ASSERT_TRUE(Headless::TypeIntoField(View(pane.GetPathBox()), "a"));
    EXPECT_STREQ("a", path.GetValue());
    ASSERT_TRUE(Headless::TypeIntoField(View(pane.GetPathBox()), "b.xml"));
    EXPECT_STREQ("ab.xml", path.GetValue()) << "before the edit ends";
    ASSERT_TRUE(Headless::EndFieldEditing(View(pane.GetPathBox()), Headless::FieldEditEnd::FocusLoss));
    EXPECT_STREQ("ab.xml", path.GetValue());
}

// ---- Browse

struct BrowseCase
{
    // Used as the test name suffix and in the per-case folder name.
    const char* name;
    bool existingPath; // the path names an existing skin file (else "missing/none.xml")
    bool chosen;       // the panel answers with a file (else it is cancelled)
};

class SkinBrowseTest : public SkinSettingsPaneTest, public ::testing::WithParamInterface<BrowseCase>
{
protected:
    void SetUp() override
    {
        SkinSettingsPaneTest::SetUp();
        // One folder per case and process: CTest runs the cases at once, and a shared one would
        // be removed under a running case by another's tear-down.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("SkinBrowseTest-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // current.xml is written with a minimal skin root, so the existing-path cases point at a
        // real file.
        existing = (folder / "current.xml").string();
        // The temporary stream closes at the end of the statement, which flushes the file before
        // the test body runs.
        std::ofstream(existing) << "<SKIN/>\n";
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        SkinSettingsPaneTest::TearDown();
    }
    std::filesystem::path folder;
    std::string existing;
};

// Browse shows exactly one Open panel restricted to "xml". An existing path supplies the panel's
// folder (with a trailing slash) and file name, while a missing path supplies neither. A chosen
// file replaces the path, a cancel keeps it, and the box shows the result either way.
TEST_P(SkinBrowseTest, OpensAtAnExistingPathOnlyAndTakesTheChosenFile)
{
    const BrowseCase& c = GetParam();
    const std::string before = c.existingPath ? existing : "missing/none.xml";
    path.SetValue(before.c_str());
    CSkinSettingsPane pane(&path, nullptr);
    ASSERT_TRUE(Open(pane));
    Headless::SetPanelHandler([&c](const Headless::ShownPanel&) {
        // A default PanelAnswer stands for a cancelled panel.
        return c.chosen ? Headless::PanelAnswer{true, "/skins/Other Skin.xml"} : Headless::PanelAnswer{};
    });
    ClickMiddle(pane.GetBrowseButton());

    const std::vector<Headless::ShownPanel> panels = Headless::ShownPanels();
    ASSERT_EQ(1u, panels.size());
    EXPECT_EQ(Headless::PanelKind::Open, panels[0].kind);
    EXPECT_EQ(std::vector<std::string>{"xml"}, panels[0].types);
    if (c.existingPath)
    {
        EXPECT_EQ(folder.string() + "/", panels[0].directory);
        EXPECT_EQ("current.xml", panels[0].file);
    }
    else
    {
        EXPECT_EQ("", panels[0].directory) << "a missing path is not given to the chooser";
        EXPECT_EQ("", panels[0].file);
    }
    EXPECT_EQ(c.chosen ? "/skins/Other Skin.xml" : before, std::string(path.GetValue()));
    EXPECT_EQ(std::string(path.GetValue()), TextOf(pane.GetPathBox())) << "the box shows the path";
}

INSTANTIATE_TEST_SUITE_P(Table, SkinBrowseTest,
                         ::testing::Values(BrowseCase{"ExistingChosen", true, true},
                                           BrowseCase{"ExistingCancelled", true, false},
                                           BrowseCase{"MissingChosen", false, true},
                                           BrowseCase{"MissingCancelled", false, false}),
                         [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

// A chosen file that does not exist is still stored. The next Browse offers no file name for it,
// and with the handler cleared the panel is cancelled, leaving the stored path unchanged.
TEST_F(SkinSettingsPaneTest, AChosenFileThatIsMissingIsKeptAndNotOfferedNextTime)
{
    CSkinSettingsPane pane(&path, nullptr);
    ASSERT_TRUE(Open(pane));
    Headless::SetPanelHandler([](const Headless::ShownPanel&) {
        return Headless::PanelAnswer{true, "/nowhere/gone.xml"};
    });
    pane.OnBrowse();
    EXPECT_STREQ("/nowhere/gone.xml", path.GetValue()) << "the skin loader falls back on it later";
    Headless::ClearShown();
    Headless::SetPanelHandler(nullptr);
    pane.OnBrowse();
    ASSERT_EQ(1u, Headless::ShownPanels().size());
    EXPECT_EQ("", Headless::ShownPanels()[0].file);
    EXPECT_STREQ("/nowhere/gone.xml", path.GetValue()) << "cancelled";
}

// DestroyNative removes the labels with the view; opening again rebuilds two labels, and the check
// box rule still drives both controls from the current flag.
TEST_F(SkinSettingsPaneTest, ANewViewRebuildsThePageAndTheRuleStillHolds)
{
    CBool flag(true);
    CSkinSettingsPane pane(&path, &flag);
    ASSERT_TRUE(Open(pane));
    pane.DestroyNative();
    EXPECT_TRUE(LabelTexts(pane.GetContentRoot()).empty()) << "the labels left with the view";
    ASSERT_TRUE(Open(pane));
    EXPECT_EQ(2u, LabelTexts(pane.GetContentRoot()).size());
    EXPECT_EQ("00", PathControls(pane));
    ClickMiddle(*pane.GetCheckBox());
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ("11", PathControls(pane)) << "one enable value per control, none left from the first view";
}

} // namespace
