// The terminal as the user of a live plug-in window: menus chosen by number (sub-menus
// included) and panels answered with a path, through the application's answer hook, and
// nothing read when standard input is not a terminal.
#include "Tools/AUHost/CTerminalAnswers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AUHost::CTerminalAnswers;
using Platform::Headless::MenuChoice;
using Platform::Headless::PanelAnswer;
using Platform::Headless::PanelKind;
using Platform::Headless::ShownMenu;
using Platform::Headless::ShownMenuItem;
using Platform::Headless::ShownPanel;

// Builds an item with defaults that suit most entries: enabled, with state 0.
ShownMenuItem Item(const char* title, bool enabled = true, NSInteger state = 0)
{
    ShownMenuItem item;
    item.title = title;
    item.enabled = enabled;
    item.state = state;
    return item;
}

ShownMenuItem Separator()
{
    ShownMenuItem item;
    item.separator = true;
    return item;
}

// The plug-in menu's shape: a sub-menu first, a separator, a checked disabled item, more.
ShownMenu PluginMenu()
{
    // The first item opens a sub-menu, so choosing it leads to a second prompt for one of its
    // three entries.
    ShownMenuItem presets = Item("Factory Presets");
    presets.hasSubmenu = true;
    presets.submenu = {Item("Chorus"), Item("Deep Flange"), Item("Random")};
    ShownMenu menu;
    // The item indexes are 0 Factory Presets, 1 separator, 2 Set Preset Skin, 3 Use Global Skin
    // (disabled), 4 separator, 5 Undo (disabled), 6 About. Only 0, 2 and 6 get the numbers 1 to 3.
    menu.items = {presets,
                  Separator(),
                  Item("Set Preset Skin..."),
                  Item("Use Global Skin", false, 1),
                  Separator(),
                  Item("Undo", false),
                  Item("About")};
    return menu;
}

struct SMenuCase
{
    const char* name;
    const char* typed;
    MenuChoice expected;
};

class TerminalMenu : public ::testing::TestWithParam<SMenuCase>
{
protected:
    // The headless layer records every menu and panel shown, so clearing that record after each
    // case keeps the cases apart.
    void TearDown() override { Platform::Headless::ClearShown(); }
};

// The numbers skip separators and disabled items; wrong input asks again.
TEST_P(TerminalMenu, ChoosesTheNumberedItem)
{
    std::istringstream in(GetParam().typed);
    std::ostringstream out;
    {
        // The third argument says whether standard input is a terminal. The inner block ends the
        // answers object, and the test expects that to withdraw the installed hook.
        CTerminalAnswers answers(in, out, true);
        answers.Install();
        EXPECT_EQ(GetParam().expected, Platform::Headless::AnswerMenu(PluginMenu())) << out.str();
    }
    // Once the answers are gone the default dismisses without reading.
    in.clear();
    in.str("1\n");
    EXPECT_TRUE(Platform::Headless::AnswerMenu(PluginMenu()).empty());
    // A read position of 0 proves the default hook consumed none of the input.
    EXPECT_EQ(0, in.tellg());
}

// A choice is a path of item indexes, not typed numbers. Typing 3 picks About at index 6, and
// typing 1 then 2 gives {0, 1}, Deep Flange in the sub-menu.
INSTANTIATE_TEST_SUITE_P(Cases, TerminalMenu,
                         ::testing::Values(SMenuCase{"SecondNumberSkipsTheSeparator", "2\n", {2}},
                                           SMenuCase{"ThirdNumberSkipsDisabledItems", "3\n", {6}},
                                           SMenuCase{"SubMenuItem", "1\n2\n", {0, 1}},
                                           SMenuCase{"SpacesAndCarriageReturnAllowed", "  1 \r\n 3\r\n", {0, 2}},
                                           SMenuCase{"WrongInputAsksAgain", "x\n0\n4\n-1\n2x\n99999999999\n3\n", {6}},
                                           SMenuCase{"EmptyLineDismisses", "\n2\n", {}},
                                           SMenuCase{"EmptyLineInTheSubMenuDismisses", "1\n\n", {}},
                                           SMenuCase{"EndOfInputDismisses", "9\n", {}},
                                           SMenuCase{"NoInputDismisses", "", {}}),
                         [](const ::testing::TestParamInfo<SMenuCase>& info) { return std::string(info.param.name); });

TEST(TerminalAnswers, PrintsTheMenuWithNumbersMarksAndSubMenu)
{
    std::istringstream in("1\n3\n");
    std::ostringstream out;
    CTerminalAnswers answers(in, out, true);
    // The object is called directly here, with no hook installed, which is enough to check the
    // printed text.
    EXPECT_EQ((MenuChoice{0, 2}), answers.AnswerMenu(PluginMenu()));
    // Disabled items and separators get no number, a sub-menu is marked with ">", and the final
    // line shows the chosen path by item titles.
    EXPECT_EQ("menu:\n"
              "   1  Factory Presets >\n"
              "      ----\n"
              "   2  Set Preset Skin...\n"
              "      Use Global Skin  (checked)  (unavailable)\n"
              "      ----\n"
              "      Undo  (unavailable)\n"
              "   3  About\n"
              "the item's number (an empty line dismisses the menu): "
              "Factory Presets:\n"
              "   1  Chorus\n"
              "   2  Deep Flange\n"
              "   3  Random\n"
              "the item's number (an empty line dismisses the menu): "
              "menu -> Factory Presets/Random\n",
              out.str());
}

TEST(TerminalAnswers, AMenuWithNothingToChooseIsDismissedWithoutReading)
{
    std::istringstream in("1\n");
    std::ostringstream out;
    CTerminalAnswers answers(in, out, true);
    ShownMenu menu;
    menu.items = {Item("Undo", false), Separator()};
    // Every item is disabled or a separator, so there is nothing to prompt for and no input is
    // read.
    EXPECT_TRUE(answers.AnswerMenu(menu).empty());
    EXPECT_NE(std::string::npos, out.str().find("menu -> dismissed (nothing to choose)\n")) << out.str();
    EXPECT_EQ(0, in.tellg());
}

// Without a person at the terminal, menus and panels end at once and say why; boxes are left
// to whoever answered them before.
TEST(TerminalAnswers, WithoutATerminalDismissesMenusAndCancelsPanelsUnread)
{
    std::istringstream in("1\n/etc/hostname\n");
    std::ostringstream out;
    bool alertSeen = false;
    // Alerts are not answered by CTerminalAnswers, so the handler installed here must still see
    // the alert.
    Platform::Headless::SetAlertHandler([&](const Platform::Headless::ShownAlert&) { alertSeen = true; });
    {
        CTerminalAnswers answers(in, out, false);
        answers.Install();
        Platform::Headless::ClearShown();
        Platform::Headless::AnswerAlert(Platform::Headless::ShownAlert{nullptr, 2, "Error", "Could not load skin."});
        EXPECT_TRUE(Platform::Headless::AnswerMenu(PluginMenu()).empty());
        ShownPanel panel;
        panel.kind = PanelKind::Open;
        panel.title = "Choose global skin";
        EXPECT_FALSE(Platform::Headless::AnswerPanel(panel).ok);
    }
    Platform::Headless::SetAlertHandler({});
    EXPECT_TRUE(alertSeen);
    EXPECT_EQ(0, in.tellg());
    // Without a terminal the menu is printed on a single line with bracketed marks, and each menu
    // or panel ends with its reason.
    EXPECT_EQ("menu: Factory Presets > (Chorus, Deep Flange, Random) | Set Preset Skin..., Use Global Skin "
              "[checked] [disabled] | Undo [disabled], About\n"
              "menu -> dismissed (standard input is not a terminal)\n"
              "panel \"Choose global skin\" -> cancelled (standard input is not a terminal)\n",
              out.str());
    // The record still holds what was shown.
    EXPECT_EQ(1u, Platform::Headless::ShownMenus().size());
    EXPECT_EQ(1u, Platform::Headless::ShownPanels().size());
    Platform::Headless::ClearShown();
}

class TerminalPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test runs in different processes apart, and any
        // leftover folder from an earlier run is removed first.
        folder = std::filesystem::temp_directory_path() / ("terminal-answers-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Skins");
        // The upper-case extension checks that the xml type matches regardless of case.
        std::ofstream(folder / "Skins" / "alt.XML") << "<SKIN/>";
        std::ofstream(folder / "notes.txt") << "text";
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Only open panels get the xml type filter; save panels are left without types.
    PanelAnswer Answer(PanelKind kind, const std::string& typed, std::string* printed = nullptr)
    {
        ShownPanel panel;
        panel.kind = kind;
        panel.title = "Choose skin";
        panel.directory = folder.string();
        if (kind == PanelKind::Open)
            panel.types = {"xml"};
        std::istringstream in(typed);
        std::ostringstream out;
        CTerminalAnswers answers(in, out, true);
        const PanelAnswer answer = answers.AnswerPanel(panel);
        if (printed != nullptr)
            *printed = out.str();
        return answer;
    }

    std::filesystem::path folder;
};

// An open panel takes only existing files of its types (extensions ignoring case), relative to
// its folder; it asks again otherwise, saying why.
TEST_F(TerminalPanel, OpenPanelTakesAnExistingFileOfItsTypes)
{
    std::string printed;
    const PanelAnswer answer =
        Answer(PanelKind::Open, "Skins/missing.xml\nnotes.txt\nSkins\n./Skins/../Skins/alt.XML\n", &printed);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ((folder / "Skins" / "alt.XML").string(), answer.path);
    EXPECT_NE(std::string::npos, printed.find("panel \"Choose skin\" -> " + answer.path + "\n")) << printed;
    EXPECT_EQ(0u, printed.find("open panel \"Choose skin\":\n")) << printed;
    EXPECT_NE(std::string::npos, printed.find("there is no file " + (folder / "Skins/missing.xml").string()))
        << printed;
    EXPECT_NE(std::string::npos, printed.find("notes.txt is not of a type this panel opens")) << printed;
    EXPECT_NE(std::string::npos, printed.find("  types: *.xml\n")) << printed;
    EXPECT_NE(std::string::npos, printed.find("  folder: " + folder.string() + "\n")) << printed;

    // An absolute path is accepted as is, without the panel's folder being put in front of it.
    const PanelAnswer absolute = Answer(PanelKind::Open, (folder / "Skins" / "alt.XML").string() + "\n");
    EXPECT_EQ((folder / "Skins" / "alt.XML").string(), absolute.path);
}

TEST_F(TerminalPanel, SavePanelTakesANewFileInAnExistingFolder)
{
    std::string printed;
    // nowhere/foo is refused because its folder does not exist, Skins is refused because it is a
    // folder, and mine is accepted as a new file in the panel's folder.
    const PanelAnswer answer = Answer(PanelKind::Save, "nowhere/foo\nSkins\nmine\n", &printed);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ((folder / "mine").string(), answer.path);
    EXPECT_NE(std::string::npos, printed.find("there is no folder")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Skins is a folder")) << printed;
}

// Without a folder of its own a panel takes relative paths from the working folder, and
// answers with the full path.
TEST_F(TerminalPanel, RelativePathsOfAPanelWithoutAFolderAreTheWorkingFolders)
{
    ShownPanel panel;
    panel.kind = PanelKind::Save;
    std::istringstream in("mine.preset\n");
    std::ostringstream out;
    CTerminalAnswers answers(in, out, true);
    const PanelAnswer answer = answers.AnswerPanel(panel);
    EXPECT_TRUE(answer.ok);
    // The panel has no directory, so mine.preset is resolved against the process's working folder.
    EXPECT_EQ((std::filesystem::current_path() / "mine.preset").string(), answer.path);
}

TEST_F(TerminalPanel, EmptyLineOrEndOfInputCancels)
{
    // The three inputs are an empty first line, no input at all, and an unacceptable folder
    // followed by the end of input. Each must cancel for both kinds of panel.
    for (const PanelKind kind : {PanelKind::Open, PanelKind::Save})
        for (const char* typed : {"\nSkins/alt.XML\n", "", "Skins\n"})
        {
            SCOPED_TRACE(typed);
            std::string printed;
            EXPECT_FALSE(Answer(kind, typed, &printed).ok);
            EXPECT_NE(std::string::npos, printed.find("panel \"Choose skin\" -> cancelled\n")) << printed;
        }
}

} // namespace
