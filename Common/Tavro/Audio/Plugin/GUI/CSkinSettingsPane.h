#pragma once

#include "Tavro/Audio/Plugin/GUI/CSettingsPaneBase.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/GUI/OSX/CButton.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"

#include <memory>
#include <vector>

namespace Tavro::DataModel {
class CBool;
class CCaptureText;
namespace Objects {
class CMultipleCaptureParamLink;
} // namespace Objects
namespace GUIWidgets {
class CGUISysParamCheckBox;
} // namespace GUIWidgets
} // namespace Tavro::DataModel

namespace Tavro::Audio::Plugin {

// The "Skin" page of the settings dialog: the path of the skin file in a text box that writes
// every keystroke into the lent path text, a "Browse..." button that chooses a skin file
// ("Skin Files (*.xml)"), and, when a use-global-skin flag is lent (the preset's settings),
// the check box "Use global skin" above them. While the flag is on the text box and the button
// are disabled; the path itself is left as it is.
//
// The controls exist from construction; the page is laid out when its view is created
// (OnCreate) and released when the view goes (OnDestroy: the enable values first, then the
// labels leave the background). What the caller does with the path and the flag on Ok is the
// caller's.
//
// The path text and the flag are not owned and must outlive the page. Main thread; no lock.
class CSkinSettingsPane : public CSettingsPaneBase
{
public:
    // flag: null for the global settings (no check box, nothing is ever disabled).
    CSkinSettingsPane(DataModel::CCaptureText* path, DataModel::CBool* flag);
    ~CSkinSettingsPane() override;

    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // The Browse handler: an open panel for skin files, at the current path when that names
    // something that exists; a chosen file replaces the path, a cancel changes nothing.
    void OnBrowse();

    // With a lent flag: the control's enabled state follows the reverse of the flag from now
    // on (and at once). Nothing without a flag.
    void AddEnableTarget(GUI::IWidget& widget);

    GUI::Widgets::CTextEditBoxBase& GetPathBox() { return m_pathBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
    // Null without a lent flag.
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetCheckBox() const { return m_checkBox.get(); }

private:
    void ReleaseContent();

    DataModel::CCaptureText* m_path;
    GUI::Widgets::CTextEditBoxBase m_pathBox;
    GUI::LightWidgets::CTextLightWidget m_pathLabel{true};
    GUI::Widgets::CButton m_browseButton;
    GUI::LightWidgets::CTextLightWidget m_checkBoxLabel{true};
    // With a lent flag only: the flag as a value, the link from it to the enable values, the
    // check box on it.
    std::unique_ptr<PluginGUIWrappers::CBool> m_flagValue;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_enableLink;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_checkBox;
    std::vector<std::unique_ptr<PluginGUIWrappers::CMTEnable>> m_enableValues;
    Core::TCommand<CSkinSettingsPane> m_browseCommand{this, &CSkinSettingsPane::OnBrowse};
};

} // namespace Tavro::Audio::Plugin
