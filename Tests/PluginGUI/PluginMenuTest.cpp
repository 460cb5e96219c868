// The plug-in menu as the user sees it in the pop-up: its items and separators over what the
// plug-in offers (factory presets, an undo history, the plug-in state, the manual), the check
// mark and the enabled state of "Use Global Skin", and what a choice runs.
#include "PluginCommandsFixture.h"

#include "Tavro/Audio/Plugin/GUI/CPluginMenu.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CAction.h"

#include <memory>

namespace PluginGUITest {

namespace {

using Platform::Headless::MenuChoice;
using Platform::Headless::ShownMenu;
using Platform::Headless::ShownMenuItem;
using Tavro::Audio::Plugin::CPluginMenu;
using Tavro::DataModel::Objects::CAction;

// Logs its name when run.
class CNamedCommand : public Tavro::Core::ICommand
{
public:
    // The command keeps a reference to the log, so the log must outlive it; the name is copied, so
    // a temporary string may be passed.
    CNamedCommand(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    void Execute() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Takes the place of the menu's applyPreset command and logs "preset N" for the chosen factory
// preset index N; a choice of preset 2 logs "preset 2".
class CPresetRecorder : public Tavro::Core::TIArgCommand<int>
{
public:
    explicit CPresetRecorder(std::vector<std::string>& log) : m_log(log) {}
    void Execute(int index) override { m_log.push_back("preset " + std::to_string(index)); }

private:
    std::vector<std::string>& m_log;
};

} // namespace

// Every command and action the menu receives logs into m_log, so a test learns what a choice ran
// by comparing the log, and an empty log means nothing ran.
class PluginMenu : public PluginCommandsTest
{
protected:
    // A lasting action of the plug-in GUI, logging its name when run.
    CAction* Lasting(const char* name)
    {
        // The fixture's vectors own the commands and actions, so the raw pointers handed to the
        // menu stay valid for the whole test.
        m_commands.push_back(std::make_unique<CNamedCommand>(name, m_log));
        m_actions.push_back(std::make_unique<CAction>(m_commands.back().get(), false));
        // This name is the title the menu shows for the action, as the expected descriptions
        // ("Undo", "Load Preset...") show.
        m_actions.back()->GetActionInfo().SetName(name);
        return m_actions.back().get();
    }
    Tavro::Core::ICommand* Command(const char* name)
    {
        // A plain command carries no title; the menu shows its own text for it, so "set preset
        // skin" is what runs while "Set Preset Skin..." is what is shown.
        m_commands.push_back(std::make_unique<CNamedCommand>(name, m_log));
        return m_commands.back().get();
    }

    // The contents of the full menu; tests take parts away.
    CPluginMenu::CContents Contents()
    {
        CPluginMenu::CContents contents;
        // The flanger's factory presets, which fill the ten-entry submenu.
        contents.presets = m_connections.GetPresets();
        contents.applyPreset = &m_presetRecorder;
        contents.setPresetSkin = Command("set preset skin");
        contents.useGlobalSkin = Command("use global skin");
        contents.presetSettings = Command("preset settings");
        contents.globalSettings = Command("global settings");
        contents.moreSkins = Command("more skins");
        contents.undo = Lasting("Undo");
        contents.redo = Lasting("Redo");
        contents.loadPreset = Lasting("Load Preset...");
        contents.savePreset = Lasting("Save Preset...");
        contents.manual = Lasting("User Manual");
        contents.updates = Lasting("Check for Updates");
        contents.about = Lasting("About");
        return contents;
    }

    // Pops the menu up, answers with choice, and keeps what was shown.
    ShownMenu Show(CPluginMenu& menu, const MenuChoice& choice = {})
    {
        // The headless menu handler records what was shown and answers with choice; the default
        // choice runs nothing, as the first test checks with an empty log.
        ShownMenu shown;
        Platform::Headless::SetMenuHandler([&shown, choice](const ShownMenu& m) {
            shown = m;
            return choice;
        });
        menu.Show(m_host.get(), Tavro::Core::C2DPoint(150, 150));
        return shown;
    }

    // m_log is declared before m_presetRecorder because the recorder binds a reference to it while
    // members are initialised in declaration order.
    std::vector<std::string> m_log;
    CPresetRecorder m_presetRecorder{m_log};
    std::vector<std::unique_ptr<Tavro::Core::ICommand>> m_commands;
    std::vector<std::unique_ptr<CAction>> m_actions;
};

// Five combinations of what the plug-in offers, each shown once using the global skin and once
// not; in the expected text " | " separates groups and "> (10)" marks the ten-entry presets
// submenu.
TEST_F(PluginMenu, TheItemsFollowWhatThePluginOffers)
{
    struct Case
    {
        bool presets;
        bool history;
        bool state;
        bool manual;
        const char* expected;
        // The index of "Use Global Skin" among the shown items, separators included: Factory
        // Presets, separator, Set Preset Skin, Use Global Skin gives 3; without presets it is 1.
        int checkIndex;
    };
    const Case cases[] = {
        {true, true, true, true,
         "Factory Presets > (10) | Set Preset Skin..., Use Global Skin | Undo, Redo | Load Preset..., Save Preset..., "
         "Preset Settings..., Global Settings... | User Manual, Check for Updates, Get More Skins, About",
         3},
        // The installed flanger: no manual.pdf.
        {true, true, true, false,
         "Factory Presets > (10) | Set Preset Skin..., Use Global Skin | Undo, Redo | Load Preset..., Save Preset..., "
         "Preset Settings..., Global Settings... | Check for Updates, Get More Skins, About",
         3},
        {false, true, true, true,
         "Set Preset Skin..., Use Global Skin | Undo, Redo | Load Preset..., Save Preset..., Preset Settings..., "
         "Global Settings... | User Manual, Check for Updates, Get More Skins, About",
         1},
        // Without a history the separator stays.
        {true, false, true, false,
         "Factory Presets > (10) | Set Preset Skin..., Use Global Skin | | Load Preset..., Save Preset..., "
         "Preset Settings..., Global Settings... | Check for Updates, Get More Skins, About",
         3},
        {false, false, false, false,
         "Set Preset Skin..., Use Global Skin | | Preset Settings..., Global Settings... | Check for Updates, Get More "
         "Skins, About",
         1},
    };
    for (const Case& c : cases)
    {
        for (const bool usingGlobalSkin : {true, false})
        {
            SCOPED_TRACE(testing::Message()
                         << "presets " << c.presets << ", history " << c.history << ", state " << c.state << ", manual "
                         << c.manual << ", global skin " << usingGlobalSkin);
            CPluginMenu::CContents contents = Contents();
            contents.usingGlobalSkin = usingGlobalSkin;
            // Taking a part away means setting its pointer to null; the menu leaves out what is
            // null.
            if (!c.presets)
                contents.presets = nullptr;
            if (!c.history)
                contents.undo = contents.redo = nullptr;
            if (!c.state)
                contents.loadPreset = contents.savePreset = nullptr;
            if (!c.manual)
                contents.manual = nullptr;
            CPluginMenu menu(contents);
            // The index the menu reports must match where the item really lands in the shown list.
            EXPECT_EQ(menu.GetUseGlobalSkinIndex(), c.checkIndex);
            const ShownMenu shown = Show(menu);
            EXPECT_EQ(DescribeMenu(shown.items), c.expected);
            // Only "Use Global Skin" carries a check mark, and only while the global skin is in
            // use; every other item, separators included, has state 0.
            for (size_t i = 0; i < shown.items.size(); ++i)
                EXPECT_EQ(shown.items[i].state, usingGlobalSkin && int(i) == c.checkIndex ? 1 : 0) << i;
            ASSERT_GT(shown.items.size(), size_t(c.checkIndex));
            const ShownMenuItem& useGlobal = shown.items[size_t(c.checkIndex)];
            EXPECT_EQ(useGlobal.title, "Use Global Skin");
            // The item is enabled only while a preset skin is in use, since choosing the global
            // skin again would change nothing.
            EXPECT_EQ(useGlobal.enabled, !usingGlobalSkin);
        }
    }
    // No case chose anything, so no command may have run.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(PluginMenu, TheFactoryPresetsAreListedByNameAndAChoiceRunsTheItemsCommand)
{
    // The flanger's factory presets in the order the submenu must list them.
    const char* const names[] = {"Chorus",     "Deep Flange",      "Fast Treble Flange",
                                 "Helicopter", "Slow Bass Flange", "Classic Flange",
                                 "Wow",        "Vibrato",          "Metal",
                                 "Random"};
    {
        CPluginMenu menu(Contents());
        // Choice {0, 2} picks the Factory Presets item at index 0 and entry 2 of its submenu,
        // which runs applyPreset with index 2.
        const ShownMenu shown = Show(menu, {0, 2});
        ASSERT_FALSE(shown.items.empty());
        ASSERT_EQ(shown.items[0].submenu.size(), 10u);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(shown.items[0].submenu[i].title, names[i]);
    }
    // The menu is gone by here, so the logged preset shows the choice ran while it was shown.
    EXPECT_EQ(m_log, std::vector<std::string>{"preset 2"});

    // Each item runs its own command; "Use Global Skin" only while the preset has its own skin.
    struct Case
    {
        int index;
        bool usingGlobalSkin;
        const char* expected; // "" nothing ran
    };
    // Indices count separators as in the full menu: 0 Factory Presets, 1 separator, 2 Set Preset
    // Skin, 3 Use Global Skin, 4 separator, 5 Undo, 8 Load Preset, 10 Preset Settings, 12
    // separator, 13 User Manual, 15 Get More Skins, 16 About.
    const Case cases[] = {
        {2, false, "set preset skin"},
        {3, false, "use global skin"},
        {3, true, ""},
        {5, false, "Undo"},
        {8, false, "Load Preset..."},
        {9, false, "Save Preset..."},
        {10, false, "preset settings"},
        {11, false, "global settings"},
        {12, false, ""},
        {13, false, "User Manual"},
        {15, false, "more skins"},
        {16, false, "About"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Cleared for each case so the log shows only what this case's choice ran.
        m_log.clear();
        CPluginMenu::CContents contents = Contents();
        contents.usingGlobalSkin = c.usingGlobalSkin;
        CPluginMenu menu(contents);
        Show(menu, {c.index});
        // An empty expected text means the log must stay empty: a separator or a disabled item
        // runs nothing.
        EXPECT_EQ(m_log,
                  std::string(c.expected).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
    }
}

} // namespace PluginGUITest
