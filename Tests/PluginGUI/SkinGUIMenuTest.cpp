// The plug-in menu of the GUI object over a real flanger instance, opened as the user opens
// it: its items over what the plug-in offers, "Use Global Skin" chosen from a right click on
// the skin (the reload after the click), the about box of the skin shown, and the settings
// dialog left with Escape.
#include "PluginCommandsFixture.h"
#include "SettingsDialogScript.h"

#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/TCallableCommand.h"
#include "Tavro/DataModel/CBool.h"

#include <filesystem>
#include <fstream>

namespace PluginGUITest {

namespace {

using Platform::Headless::MenuChoice;
using Platform::Headless::ShownMenu;
using Tavro::Audio::Plugin::CAudioPluginSkinGUI;
using Tavro::Audio::Plugin::CPluginSettingsDialog;

const char* const kFactorySkin = "<SKIN width=\"120\" height=\"80\"/>";
// Light mode: its background is a light widget.
const char* const kOwnSkin = "<SKIN width=\"40\" height=\"30\" name=\"Own\" author=\"A. Designer\"/>";

} // namespace

class SkinGUIMenu : public PluginCommandsTest
{
protected:
    void TearDown() override
    {
        Platform::Headless::SetModalHandler(nullptr, nullptr);
        PluginCommandsTest::TearDown();
    }

    // The factory skin in the data folder; the GUI object open and shown in the key window.
    CAudioPluginSkinGUI& OpenGUI()
    {
        WriteData("Skins/default.xml", kFactorySkin);
        CAudioPluginSkinGUI& gui = MakeGUI();
        EXPECT_TRUE(gui.Open(m_content));
        gui.SetVisible(true);
        Platform::Headless::ClearShown();
        return gui;
    }

    // Opens the menu through the skin window's menu command (as a right click does), answers
    // it with choice and lets what it posted run; what it showed.
    ShownMenu ChooseFromMenu(const MenuChoice& choice)
    {
        ShownMenu shown;
        Platform::Headless::SetMenuHandler([&shown, choice](const ShownMenu& menu) {
            shown = menu;
            return choice;
        });
        m_gui->GetSkinWindow().GetMenuCommand()->Execute();
        Platform::Headless::RunUntilIdle();
        Platform::Headless::SetMenuHandler(nullptr);
        return shown;
    }

    // The preset gets a skin of its own ("Set Preset Skin..." and the chooser); its path.
    std::string ShowOwnSkin()
    {
        const std::string own = WriteData("Skins/own.xml", kOwnSkin);
        ScriptChooser({"Skins/own.xml"});
        ChooseFromMenu({2});
        Platform::Headless::SetPanelHandler(nullptr);
        EXPECT_FALSE(m_gui->IsUsingGlobalSkin());
        EXPECT_EQ(std::string(m_gui->GetSkinPath()), own);
        m_history.records = 0;
        Platform::Headless::ClearShown();
        return own;
    }

    // Counts the GUI object's state-changed events while it lives.
    struct CStateEvents
    {
        explicit CStateEvents(CAudioPluginSkinGUI& gui) : m_source(gui)
        {
            m_source.GetStateChangedEvent().AddListener(&m_counter);
        }
        ~CStateEvents() { m_source.GetStateChangedEvent().DetachListener(&m_counter); }
        int count = 0;

    private:
        CAudioPluginSkinGUI& m_source;
        Tavro::Core::TCallableCommand<std::function<void()>> m_counter{[this] { ++count; }};
    };
};

TEST_F(SkinGUIMenu, TheMenuOffersWhatThePluginHas)
{
    struct Case
    {
        bool presets;
        bool state;
        bool manual;
        const char* expected;
    };
    const Case cases[] = {
        // The installed flanger: ten presets, a history, its state, no manual.pdf.
        {true, true, false,
         "Factory Presets > (10) | Set Preset Skin..., Use Global Skin | Undo, Redo | Load Preset..., Save Preset..., "
         "Preset Settings..., Global Settings... | Check for Updates, Get More Skins, About"},
        {true, true, true,
         "Factory Presets > (10) | Set Preset Skin..., Use Global Skin | Undo, Redo | Load Preset..., Save Preset..., "
         "Preset Settings..., Global Settings... | User Manual, Check for Updates, Get More Skins, About"},
        {false, false, false,
         "Set Preset Skin..., Use Global Skin | Undo, Redo | Preset Settings..., Global Settings... | Check for "
         "Updates, Get More Skins, About"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "presets " << c.presets << ", state " << c.state << ", manual " << c.manual);
        m_connections.Assign(m_internals->GetConnections());
        m_connections.SetHistory(&m_history);
        if (!c.presets)
            m_connections.SetPresets(nullptr);
        if (!c.state)
            m_connections.SetPluginState(nullptr);
        std::error_code ignored;
        std::filesystem::remove(DataFolder() + "/manual.pdf", ignored);
        if (c.manual)
            WriteData("manual.pdf", "%PDF");
        OpenGUI();
        const ShownMenu shown = ChooseFromMenu({});
        EXPECT_EQ(DescribeMenu(shown.items), c.expected);
        const size_t useGlobal = c.presets ? 3 : 1;
        ASSERT_GT(shown.items.size(), useGlobal);
        EXPECT_EQ(shown.items[useGlobal].title, "Use Global Skin");
        // The global skin is shown: checked, and nothing to choose.
        EXPECT_EQ(shown.items[useGlobal].state, 1);
        EXPECT_FALSE(shown.items[useGlobal].enabled);
    }
}

TEST_F(SkinGUIMenu, UseGlobalSkinChosenFromARightClickOnTheSkinReloadsAfterTheClick)
{
    CAudioPluginSkinGUI& gui = OpenGUI();
    ShowOwnSkin();

    ShownMenu shown;
    Platform::Headless::SetMenuHandler([&shown](const ShownMenu& menu) {
        shown = menu;
        return MenuChoice{3};
    });
    // A right click on the skin's light background, at the top-left of the 300-point-high
    // content area.
    const NSPoint point{10, 290};
    Platform::Headless::InjectMouse(m_window, point, NSEventTypeRightMouseDown, 1, 0,
                                    Platform::Headless::Delivery::Now);
    Platform::Headless::InjectMouse(m_window, point, NSEventTypeRightMouseUp, 1, 0, Platform::Headless::Delivery::Now);
    Platform::Headless::RunUntilIdle();
    Platform::Headless::SetMenuHandler(nullptr);
    ASSERT_EQ(shown.items.size(), 16u);
    EXPECT_EQ(shown.items[3].state, 0);
    EXPECT_TRUE(shown.items[3].enabled);
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(std::string(gui.GetSkinPath()), DataFolder() + "/Skins/default.xml");
    EXPECT_NE(gui.GetSkinWindow().GetNativeHandle(), nullptr);
    EXPECT_EQ(m_history.records, 1);
}

TEST_F(SkinGUIMenu, TheAboutBoxNamesTheSkinShown)
{
    OpenGUI();
    ShowOwnSkin();
    ChooseFromMenu({15});
    EXPECT_EQ(ShownBoxes(), std::vector<std::string>{
                                "About StereoFlanger|StereoFlanger (v2.63)\nby Ferrow Audio (www.ferrowaudio.example)\n"
                                "\nSkin: Own\nSkin design: A. Designer\nSkinning engine version: 1.7\n"
                                "\nThis software uses the Xercesc XML parser under the Apache licence,"
                                "\navailable at https://www.apache.org/licenses/LICENSE-2.0"});
}

TEST_F(SkinGUIMenu, PresetSettingsLeftWithEscapeChangeNothing)
{
    CAudioPluginSkinGUI& gui = OpenGUI();
    m_internals->GetMIDIController().GetInputCCSettings().GetAt(3).SetNumber(12);
    m_connections.GetMIDIInputUseDefaults()->SetValue(false);
    const std::string before = StateXml();
    CStateEvents events(gui);

    CDialogScript script;
    script.act = PressEscape;
    Platform::Headless::SetModalHandler(&RunDialogScript, &script);
    ChooseFromMenu({10});
    Platform::Headless::SetModalHandler(nullptr, nullptr);
    EXPECT_FALSE(script.stoppedByTheTest);
    EXPECT_EQ(script.title, "Current Preset Settings");
    EXPECT_EQ(script.tabs, "[Skin], MIDI Input");
    EXPECT_EQ(StateXml(), before);
    EXPECT_EQ(m_history.records, 0);
    EXPECT_EQ(events.count, 0);
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
}

// Ticking "Use global skin" in the preset's settings shows the global skin once the menu has
// returned, then records one snapshot and tells the host.
TEST_F(SkinGUIMenu, PresetSettingsConfirmedWithTheGlobalSkinReloadAfterTheMenu)
{
    CAudioPluginSkinGUI& gui = OpenGUI();
    ShowOwnSkin();
    CStateEvents events(gui);
    CDialogScript script;
    script.act = [](CPluginSettingsDialog& dialog) {
        ClickUseGlobalSkin(dialog);
        dialog.GetOkButton().Click();
    };
    Platform::Headless::SetModalHandler(&RunDialogScript, &script);
    ChooseFromMenu({10});
    Platform::Headless::SetModalHandler(nullptr, nullptr);
    EXPECT_FALSE(script.stoppedByTheTest);
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(std::string(gui.GetSkinPath()), DataFolder() + "/Skins/default.xml");
    EXPECT_NE(gui.GetSkinWindow().GetNativeHandle(), nullptr);
    EXPECT_EQ(m_history.records, 1);
    EXPECT_GE(events.count, 1);
    EXPECT_TRUE(ShownBoxes().empty());
}

// The global settings confirmed while the preset shows its own skin: stored and saved, and the
// shown skin stays.
TEST_F(SkinGUIMenu, GlobalSettingsConfirmedKeepThePresetsOwnSkin)
{
    CAudioPluginSkinGUI& gui = OpenGUI();
    const std::string own = ShowOwnSkin();
    std::error_code ignored;
    std::filesystem::remove(GlobalPref(), ignored);
    CDialogScript script;
    script.act = [](CPluginSettingsDialog& dialog) { dialog.GetOkButton().Click(); };
    Platform::Headless::SetModalHandler(&RunDialogScript, &script);
    ChooseFromMenu({11});
    Platform::Headless::SetModalHandler(nullptr, nullptr);
    EXPECT_FALSE(script.stoppedByTheTest);
    EXPECT_EQ(script.title, "Global Settings");
    EXPECT_TRUE(std::filesystem::exists(GlobalPref()));
    EXPECT_FALSE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(std::string(gui.GetSkinPath()), own);
    EXPECT_EQ(m_history.records, 0);
}

} // namespace PluginGUITest
