#pragma once

#include "Tavro/Audio/Plugin/GUI/CAutomationSettingsPane.h"
#include "Tavro/Audio/Plugin/GUI/CMIDICCSettingsPane.h"
#include "Tavro/Audio/Plugin/GUI/CSkinSettingsPane.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/OSX/CButton.h"
#include "Tavro/GUI/OSX/CTabWidget.h"
#include "Tavro/GUI/OSX/CWindow.h"

namespace Tavro::DataModel {
class CBool;
class CCaptureText;
} // namespace Tavro::DataModel

namespace Tavro::Audio::Plugin {

class IConstMIDICCMessage;

// The modal settings dialog in which the user maps MIDI control changes to parameters,
// switches the automation output and chooses the skin. It edits working copies that the
// caller lends and never touches the plug-in's settings itself: the caller reads the copies
// back when DoModal answers true (Ok) and drops them otherwise (Cancel, Escape, the close box).
//
// A titled, closable window holding a tab widget with one page per kind of setting, and "Ok"
// and "Cancel" right-aligned under it:
//
//   "Skin"               always (CSkinSettingsPane)
//   "MIDI Input"         when there are input CC settings (CMIDICCSettingsPane)
//   "MIDI Output"        when there are output CC settings (CMIDICCSettingsPane, output)
//   "Automation Output"  when there are output CC settings (CAutomationSettingsPane)
//
// The four flags are null when the dialog edits the global settings: no page then shows its
// "Use global skin" or "Use global setting" check box.
//
// Use: construct as a local object, Show(false), create the native window as a child of the
// plug-in's window (CreateInNativeWindow), SetTitle, Center, Show(true), DoModal, read the
// copies on true, destroy. Creating the native window builds the content (OnCreate).
//
// Nothing lent is owned; all of it must outlive the dialog. GUI thread (the host's main
// thread); DoModal blocks it in the application's modal loop.
class CPluginSettingsDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    using CParams = CSettingsTablePane::CParams;

    // The tab widget: 680 x 540; each page: 665 x 510. Set before any dialog exists.
    static inline const Core::C2DSize s_tabWidgetSize{680, 540};
    static inline const Core::C2DSize s_pageSize{665, 510};

    // Builds the panes (without views) and turns closing on Escape on; no native window yet.
    CPluginSettingsDialog(const IConstMIDICCMessage* message, DataModel::CCaptureText* skinPath,
                          const CParams& inputParams, CMIDICCSettingsPane::CSettings& inputSettings,
                          const CParams& outputParams, CMIDICCSettingsPane::CSettings& outputSettings,
                          CAutomationSettingsPane::CSettings& automationSettings, DataModel::CBool* useGlobalSkin,
                          DataModel::CBool* inputUseDefault, DataModel::CBool* outputUseDefault,
                          DataModel::CBool* automationUseDefault);
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;
    // Unsubscribes and deletes the two button listeners, then the members go.
    ~CPluginSettingsDialog() override;

    // Runs the modal loop until the window closes: true after Ok, false after Cancel, Escape
    // or the close box. False at once without a native window.
    bool DoModal();

    // Builds the pages and the buttons in the window's content view (the arrow cursor shows
    // meanwhile); false, building nothing, without a content view.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Takes every page out of the tab widget; each pane releases its own content with its view.
    void OnDestroy(const GUI::IEvent& event) override;

    // ---- what tests see

    GUI::Widgets::CTabWidget& GetTabWidget() { return m_tabWidget; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
    CSkinSettingsPane& GetSkinPane() { return m_skinPane; }
    CMIDICCSettingsPane& GetInputPane() { return m_inputPane; }
    CMIDICCSettingsPane& GetOutputPane() { return m_outputPane; }
    CAutomationSettingsPane& GetAutomationPane() { return m_automationPane; }

protected:
    // A plain titled, closable window.
    bool CreateNative(void* nativeParent) override;
    // The dialog itself: the native window's creation and destruction reach OnCreate and
    // OnDestroy.
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

private:
    // Builds the content into the content view (see OnCreate).
    void BuildContent(GUI::IWidget& contentView);
    // Adds page under label: the page size, its view in the tab widget, the page.
    void AddPage(GUI::CWidget& page, const char* label);
    void OnOk();
    void OnCancel();

    GUI::Widgets::CTabWidget m_tabWidget;
    CSkinSettingsPane m_skinPane;
    CMIDICCSettingsPane m_inputPane;
    CMIDICCSettingsPane m_outputPane;
    CAutomationSettingsPane m_automationPane;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    // Read when the content is built: an empty collection has no page.
    const CMIDICCSettingsPane::CSettings& m_inputSettings;
    const CMIDICCSettingsPane::CSettings& m_outputSettings;
    bool m_result = false;
    // Made at the first creation of the window, owned by the buttons' clicked events.
    Core::ICommand* m_okListener = nullptr;
    Core::ICommand* m_cancelListener = nullptr;
};

} // namespace Tavro::Audio::Plugin
