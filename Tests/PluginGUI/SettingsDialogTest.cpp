// The settings dialog as a child of a headless plug-in window: the pages each kind of
// plug-in gets, the buttons under the tabs, what each way of leaving the modal loop answers,
// the global variant without check boxes, and a second creation of the window.
#include "SettingsDialogScript.h"
#include "SettingsPaneTestSupport.h"

#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"

#include <functional>

namespace PluginGUITest {

namespace {

using Tavro::Audio::Plugin::CAutomationSetting;
using Tavro::Audio::Plugin::CMIDICCSetting;
using Tavro::Audio::Plugin::CPluginSettingsDialog;
using Tavro::Audio::Plugin::IAutomationSetting;
using Tavro::Audio::Plugin::IMIDICCSetting;
using CMIDISettings = CSettingList<IMIDICCSetting, CMIDICCSetting>;
using CAutomationSettings = CSettingList<IAutomationSetting, CAutomationSetting>;

CGRect Frame(const Tavro::GUI::IWidget& widget)
{
    return Send<CGRect>(static_cast<id>(widget.GetNativeHandle()), S("frame"));
}

} // namespace

// A flanger's settings (ten inputs, no outputs) or those of a plug-in with outputs, their
// working copies, and a dialog over them as a child of the key window.
class SettingsDialog : public SettingsPaneTest
{
protected:
    void TearDown() override
    {
        Platform::Headless::SetModalHandler(nullptr, nullptr);
        m_dialog.reset();
        SettingsPaneTest::TearDown();
    }

    // The dialog over outputs outputs, with the four flags (preset) or without (global);
    // shown and centred as the plug-in menu shows it.
    CPluginSettingsDialog& Open(int outputs, bool flags, const char* title = "Current Preset Settings", int inputs = 10)
    {
        m_inputParams = std::make_unique<CParamList>(PlainParams(inputs));
        m_inputSettings = std::make_unique<CMIDISettings>(inputs);
        m_outputParams = std::make_unique<CParamList>(PlainParams(outputs));
        m_outputSettings = std::make_unique<CMIDISettings>(outputs);
        m_automationSettings = std::make_unique<CAutomationSettings>(outputs);
        m_dialog = std::make_unique<CPluginSettingsDialog>(
            &m_message, &m_skinPath, *m_inputParams, *m_inputSettings, *m_outputParams, *m_outputSettings,
            *m_automationSettings, flags ? &m_useGlobalSkin : nullptr, flags ? &m_inputUseDefault : nullptr,
            flags ? &m_outputUseDefault : nullptr, flags ? &m_automationUseDefault : nullptr);
        m_dialog->Show(false);
        EXPECT_TRUE(m_dialog->CreateInNativeWindow(m_window));
        m_dialog->SetTitle(title);
        Tavro::GUI::CWindow::Center(*m_dialog);
        m_dialog->Show(true);
        return *m_dialog;
    }

    // Runs the dialog's modal loop; leave closes the dialog (or not).
    bool RunModal(std::function<void(CPluginSettingsDialog&)> leave)
    {
        CDialogScript script;
        script.act = std::move(leave);
        const bool result = WithDialogScript(script, [this] { return m_dialog->DoModal(); });
        EXPECT_FALSE(script.stoppedByTheTest);
        return result;
    }

    id Native() const { return static_cast<id>(m_dialog->GetNativeHandle()); }

    Tavro::Audio::Plugin::CMIDICCMessage m_message;
    Tavro::DataModel::CCaptureText m_skinPath;
    std::unique_ptr<CParamList> m_inputParams;
    std::unique_ptr<CMIDISettings> m_inputSettings;
    std::unique_ptr<CParamList> m_outputParams;
    std::unique_ptr<CMIDISettings> m_outputSettings;
    std::unique_ptr<CAutomationSettings> m_automationSettings;
    Tavro::DataModel::CBool m_useGlobalSkin;
    Tavro::DataModel::CBool m_inputUseDefault;
    Tavro::DataModel::CBool m_outputUseDefault;
    Tavro::DataModel::CBool m_automationUseDefault;
    std::unique_ptr<CPluginSettingsDialog> m_dialog;
};

TEST_F(SettingsDialog, EachPluginGetsThePagesOfWhatItHas)
{
    struct Case
    {
        int outputs;
        const char* tabs;
    };
    const Case cases[] = {
        {0, "[Skin], MIDI Input"},
        {2, "[Skin], MIDI Input, MIDI Output, Automation Output"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outputs);
        CPluginSettingsDialog& dialog = Open(c.outputs, true);
        EXPECT_EQ(TabLabels(dialog), c.tabs);
        EXPECT_EQ(Utf8Text(Send<id>(Native(), S("title"))), "Current Preset Settings");
        EXPECT_TRUE(dialog.GetOutputPane().IsOutput());
        EXPECT_FALSE(dialog.GetInputPane().IsOutput());
        // The pages and the tab widget have their sizes.
        EXPECT_EQ(dialog.GetTabWidget().GetSize().cx, 680);
        EXPECT_EQ(dialog.GetTabWidget().GetSize().cy, 540);
        // The page shown fills the tab widget's content area; the others are made at the page
        // size and fitted when they are chosen.
        const CGRect area = Send<CGRect>(static_cast<id>(dialog.GetTabWidget().GetNativeHandle()), S("contentRect"));
        EXPECT_EQ(dialog.GetSkinPane().GetSize().cx, int(area.size.width));
        EXPECT_EQ(dialog.GetSkinPane().GetSize().cy, int(area.size.height));
        EXPECT_GE(area.size.width, 665);
        EXPECT_GE(area.size.height, 510);
        EXPECT_EQ(dialog.GetInputPane().GetSize().cx, 665);
        EXPECT_EQ(dialog.GetInputPane().GetSize().cy, 510);
        m_dialog.reset();
    }

    // No input settings either: the skin page alone.
    EXPECT_EQ(TabLabels(Open(0, true, "Current Preset Settings", 0)), "[Skin]");
}

TEST_F(SettingsDialog, TheButtonsReadOkAndCancelRightAlignedUnderTheTabs)
{
    CPluginSettingsDialog& dialog = Open(0, true);
    EXPECT_EQ(TitleOf(dialog.GetOkButton()), "Ok");
    EXPECT_EQ(TitleOf(dialog.GetCancelButton()), "Cancel");
    // Native coordinates of the content view: y upwards.
    const CGRect tabs = Frame(dialog.GetTabWidget());
    const CGRect ok = Frame(dialog.GetOkButton());
    const CGRect cancel = Frame(dialog.GetCancelButton());
    EXPECT_LT(ok.origin.y + ok.size.height, tabs.origin.y + 1);
    EXPECT_EQ(ok.origin.y, cancel.origin.y);
    EXPECT_LT(ok.origin.x + ok.size.width, cancel.origin.x);
    EXPECT_NEAR(cancel.origin.x + cancel.size.width, tabs.origin.x + tabs.size.width, 3.0);
    // The window's content area holds the whole content: margins of 4 around it.
    const Tavro::Core::C2DSize area = dialog.GetFrameSize();
    EXPECT_EQ(area.cx, 680 + 2 * 4);
    EXPECT_GE(area.cy, 540 + 25 + 4 + 2 * 4);
}

TEST_F(SettingsDialog, OnlyOkAnswersTrue)
{
    struct Case
    {
        const char* what;
        std::function<void(CPluginSettingsDialog&)> leave;
        bool result;
    };
    const Case cases[] = {
        {"Ok", [](CPluginSettingsDialog& d) { d.GetOkButton().Click(); }, true},
        {"Cancel", [](CPluginSettingsDialog& d) { d.GetCancelButton().Click(); }, false},
        {"Escape", PressEscape, false},
        {"the close box",
         [](CPluginSettingsDialog& d) {
             Tavro::GUI::CScopedAutoreleasePool pool;
             Send<void>(static_cast<id>(d.GetNativeHandle()), S("close"));
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(0, true);
        EXPECT_EQ(RunModal(c.leave), c.result);
        m_dialog.reset();
    }
}

TEST_F(SettingsDialog, TheGlobalVariantShowsNoUseGlobalCheckBox)
{
    CPluginSettingsDialog& global = Open(2, false, "Global Settings");
    EXPECT_EQ(Utf8Text(Send<id>(Native(), S("title"))), "Global Settings");
    EXPECT_EQ(global.GetSkinPane().GetCheckBox(), nullptr);
    for (Tavro::Audio::Plugin::CSettingsPaneBase* pane :
         {static_cast<Tavro::Audio::Plugin::CSettingsPaneBase*>(&global.GetInputPane()),
          static_cast<Tavro::Audio::Plugin::CSettingsPaneBase*>(&global.GetOutputPane()),
          static_cast<Tavro::Audio::Plugin::CSettingsPaneBase*>(&global.GetAutomationPane())})
    {
        for (const std::string& label : LabelTexts(pane->GetContentRoot()))
            EXPECT_EQ(label.find("Use global"), std::string::npos) << label;
    }
    m_dialog.reset();

    CPluginSettingsDialog& preset = Open(2, true);
    EXPECT_NE(preset.GetSkinPane().GetCheckBox(), nullptr);
    const std::vector<std::string> labels = LabelTexts(preset.GetInputPane().GetContentRoot());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Use global setting"), labels.end());
}

TEST_F(SettingsDialog, AWindowCreatedAgainBuildsItsPagesAgainWithOneListenerPerButton)
{
    {
        Tavro::GUI::CScopedAutoreleasePool pool;
        Open(0, true).DestroyNative();
    }
    CPluginSettingsDialog& dialog = *m_dialog;
    EXPECT_EQ(dialog.GetSkinPane().GetNativeHandle(), nullptr);
    ASSERT_TRUE(dialog.CreateInNativeWindow(m_window));
    dialog.Show(true);
    EXPECT_EQ(TabLabels(dialog), "[Skin], MIDI Input");
    // One click, one close: a second listener would close a window that is gone already.
    EXPECT_TRUE(RunModal([](CPluginSettingsDialog& d) { d.GetOkButton().Click(); }));
}

} // namespace PluginGUITest
