// The preset and global settings commands over a real flanger instance: the dialog each
// shows, what Ok applies (the global settings where a use-global flag is set, the copies
// elsewhere), that Cancel and Escape change nothing, and the global settings saved.
#include "PluginCommandsFixture.h"
#include "SettingsDialogScript.h"

#include "Tavro/Audio/Plugin/CMIDIController.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsCommands.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"

#include <filesystem>
#include <functional>

namespace PluginGUITest {

namespace {

using Tavro::Audio::Plugin::CPluginSettingsCommands;
using Tavro::Audio::Plugin::CPluginSettingsDialog;

} // namespace

class SettingsCommands : public PluginCommandsTest
{
protected:
    void TearDown() override
    {
        Platform::Headless::SetModalHandler(nullptr, nullptr);
        PluginCommandsTest::TearDown();
    }

    CPluginSettingsCommands Commands() const { return CPluginSettingsCommands(m_connections, m_window); }

    // Runs a command whose dialog the script answers; what the dialog showed stays in it.
    template <class TCommand>
    bool WithDialog(CDialogScript& script, TCommand command)
    {
        const bool result = WithDialogScript(script, command);
        EXPECT_FALSE(script.stoppedByTheTest);
        return result;
    }

    std::string GlobalSkin() const { return Commands().GetGlobalSkinFile().GetString(); }
};

TEST_F(SettingsCommands, PresetSettingsConfirmedTakeTheGlobalSettingsWhereTheFlagIsSetAndTheCopiesElsewhere)
{
    // A controller with outputs, so that every kind of setting exists.
    Tavro::Audio::Plugin::CMIDIController midi(10, 2);
    m_connections.SetMIDIController(&midi);
    Tavro::Audio::Plugin::CMIDIController global(10, 2);
    GlobalSettings().GetInputCCSettings(global.GetInputCCSettings());
    GlobalSettings().GetOutputAutomationSettings(global.GetAutomationSettings());
    for (const bool useGlobal : {true, false})
    {
        SCOPED_TRACE(useGlobal);
        CPluginSettingsCommands::CSkinChoice skin;
        skin.useGlobalSkin = false;
        skin.path = "/skins/own.xml";
        CPluginSettingsCommands::CCopies copies;
        Commands().MakePresetCopies(copies, skin);
        ASSERT_EQ(copies.input.GetCount(), 10);
        ASSERT_EQ(copies.automation.GetCount(), 2);
        EXPECT_STREQ(copies.skinPath.GetValue(), "/skins/own.xml");
        // Edits in the dialog's pages.
        copies.input.GetAt(2).SetChannel(9);
        copies.input.GetAt(2).SetNumber(77);
        copies.automation.GetAt(1).SetEnabled(!global.GetAutomationSettings().GetAt(1).IsEnabled());
        copies.skinPath.SetValue("/skins/edited.xml");
        copies.useGlobalSkin.SetValue(useGlobal);
        copies.inputUseDefault.SetValue(useGlobal);
        copies.automationUseDefault.SetValue(useGlobal);
        copies.outputUseDefault.SetValue(!useGlobal);

        Commands().ApplyPresetCopies(copies, skin);
        const Tavro::Audio::Plugin::IMIDICCSetting& mapping = midi.GetInputCCSettings().GetAt(2);
        const Tavro::Audio::Plugin::IMIDICCSetting& globalMapping = global.GetInputCCSettings().GetAt(2);
        EXPECT_EQ(mapping.GetChannel(), useGlobal ? globalMapping.GetChannel() : 9);
        EXPECT_EQ(mapping.GetNumber(), useGlobal ? globalMapping.GetNumber() : 77);
        EXPECT_EQ(midi.GetAutomationSettings().GetAt(1).IsEnabled(),
                  useGlobal == global.GetAutomationSettings().GetAt(1).IsEnabled());
        EXPECT_EQ(m_connections.GetMIDIInputUseDefaults()->GetValue(), useGlobal);
        EXPECT_EQ(m_connections.GetAutomationOutputUseDefaults()->GetValue(), useGlobal);
        EXPECT_EQ(m_connections.GetMIDIOutputUseDefaults()->GetValue(), !useGlobal);
        EXPECT_EQ(skin.useGlobalSkin, useGlobal);
        EXPECT_EQ(std::string(skin.path.GetString()), useGlobal ? GlobalSkin() : "/skins/edited.xml");
        // Nothing of this records or saves anything.
        EXPECT_EQ(m_history.records, 0);
    }
}

TEST_F(SettingsCommands, TheFlangersPresetDialogShowsSkinAndMIDIInputAndOnlyOkApplies)
{
    struct Case
    {
        const char* what;
        std::function<void(CPluginSettingsDialog&)> act;
        bool applied;
    };
    const Case cases[] = {
        {"Ok", [](CPluginSettingsDialog& d) { ClickUseGlobalSkin(d), d.GetOkButton().Click(); }, true},
        {"Cancel", [](CPluginSettingsDialog& d) { ClickUseGlobalSkin(d), d.GetCancelButton().Click(); }, false},
        {"Escape", [](CPluginSettingsDialog& d) { ClickUseGlobalSkin(d), PressEscape(d); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_internals->GetMIDIController().GetInputCCSettings().GetAt(4).SetChannel(3);
        m_connections.GetMIDIInputUseDefaults()->SetValue(false);
        const std::string before = StateXml();
        CPluginSettingsCommands::CSkinChoice skin;
        skin.useGlobalSkin = false;
        skin.path = "/skins/own.xml";
        CDialogScript script;
        script.act = c.act;
        const bool result = WithDialog(script, [&] { return Commands().ShowPresetSettings(skin); });
        EXPECT_EQ(script.title, "Current Preset Settings");
        EXPECT_EQ(script.tabs, "[Skin], MIDI Input");
        EXPECT_EQ(result, c.applied);
        // The box was ticked in the dialog: only Ok makes the preset use the global skin.
        EXPECT_EQ(skin.useGlobalSkin, c.applied);
        EXPECT_EQ(std::string(skin.path.GetString()), c.applied ? GlobalSkin() : "/skins/own.xml");
        // The MIDI settings and flags come back unchanged from the untouched copies.
        EXPECT_EQ(StateXml(), before);
    }

    // Without a MIDI controller no dialog shows.
    m_connections.SetMIDIController(nullptr);
    CPluginSettingsCommands::CSkinChoice skin;
    EXPECT_FALSE(Commands().ShowPresetSettings(skin));
}

TEST_F(SettingsCommands, GlobalSettingsConfirmedAreStoredAndSavedCancelledNot)
{
    for (const bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        std::error_code ignored;
        std::filesystem::remove(GlobalPref(), ignored);
        CDialogScript script;
        script.act = [confirm](CPluginSettingsDialog& d) {
            // The global variant has no "Use global skin" box.
            EXPECT_EQ(d.GetSkinPane().GetCheckBox(), nullptr);
            (confirm ? d.GetOkButton() : d.GetCancelButton()).Click();
        };
        Tavro::Core::CCharString globalSkin("unchanged");
        const bool result = WithDialog(script, [&] { return Commands().ShowGlobalSettings(globalSkin); });
        EXPECT_EQ(script.title, "Global Settings");
        EXPECT_EQ(script.tabs, "[Skin], MIDI Input");
        EXPECT_EQ(result, confirm);
        EXPECT_EQ(std::filesystem::exists(GlobalPref()), confirm);
        EXPECT_EQ(std::string(globalSkin.GetString()), confirm ? GlobalSkin() : "unchanged");
    }

    // The copies hold one setting per parameter; what they hold is stored.
    CPluginSettingsCommands::CCopies copies;
    Commands().MakeGlobalCopies(copies);
    EXPECT_EQ(copies.input.GetCount(), 10);
    EXPECT_EQ(copies.output.GetCount(), 0);
    EXPECT_STREQ(copies.skinPath.GetValue(), GlobalSkin().c_str());
    copies.input.GetAt(5).SetNumber(42);
    copies.skinPath.SetValue("/skins/global.xml");
    Commands().ApplyGlobalCopies(copies);
    Tavro::Audio::Plugin::CMIDIController stored(10, 0);
    GlobalSettings().GetInputCCSettings(stored.GetInputCCSettings());
    EXPECT_EQ(stored.GetInputCCSettings().GetAt(5).GetNumber(), 42);
    EXPECT_EQ(GlobalSkin(), "/skins/global.xml");
    const std::string saved = [&] {
        std::ifstream in(GlobalPref());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    EXPECT_NE(saved.find("/skins/global.xml"), std::string::npos);

    // Without global settings no dialog shows.
    m_connections.SetGlobalSettings(nullptr);
    Tavro::Core::CCharString globalSkin;
    EXPECT_FALSE(Commands().ShowGlobalSettings(globalSkin));
}

} // namespace PluginGUITest
