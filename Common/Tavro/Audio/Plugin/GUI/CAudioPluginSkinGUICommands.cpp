// The plug-in menu and its commands of CAudioPluginSkinGUI: the pop-up, and each command over
// the plug-in's connections (CPluginCommands, CPluginSettingsCommands) with what follows in
// the GUI object itself: the skin to show, its reload, the undo snapshot, the state event.

#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"

#include "Tavro/Audio/Plugin/GUI/CPluginCommands.h"
#include "Tavro/Audio/Plugin/GUI/CPluginMenu.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsCommands.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

namespace Tavro::Audio::Plugin {

namespace {

using CMember = Core::TCommand<CAudioPluginSkinGUI>;

} // namespace

// The commands built here live on the stack only for this call; the menu runs the chosen item
// before Show returns, so they never outlive it.
void CAudioPluginSkinGUI::OpenMenu()
{
    // The actions of this pop-up alone run these.
    CMember setPresetSkin(this, &CAudioPluginSkinGUI::SetPresetSkin);
    CMember useGlobalSkin(this, &CAudioPluginSkinGUI::UseGlobalSkin);
    CMember presetSettings(this, &CAudioPluginSkinGUI::ShowPresetSettings);
    CMember globalSettings(this, &CAudioPluginSkinGUI::ShowGlobalSettings);
    CMember moreSkins(this, &CAudioPluginSkinGUI::OpenSkinsPage);
    // Gets the index of the factory preset picked from the list of presets.
    Core::TArgCommand<CAudioPluginSkinGUI, int> applyPreset(this, &CAudioPluginSkinGUI::ApplyFactoryPreset);

    CPluginMenu::CContents contents;
    contents.presets = m_connections.GetPresets();
    contents.applyPreset = &applyPreset;
    contents.setPresetSkin = &setPresetSkin;
    contents.useGlobalSkin = &useGlobalSkin;
    contents.presetSettings = &presetSettings;
    contents.globalSettings = &globalSettings;
    contents.moreSkins = &moreSkins;
    contents.undo = m_undoAction;
    contents.redo = m_redoAction;
    // Loading and saving presets are offered only with a plug-in state connected, the same rule
    // CollectNamedActions applies to the skin's "LoadPreset" and "SavePreset".
    if (m_connections.GetPluginState() != nullptr)
    {
        contents.loadPreset = &m_loadPresetAction;
        contents.savePreset = &m_savePresetAction;
    }
    // The manual item appears only when the plug-in commands report a manual; updates and about
    // are always offered.
    if (CPluginCommands(m_connections, &m_skinWindow).HasManual())
        contents.manual = &m_manualAction;
    contents.updates = &m_updatesAction;
    contents.about = &m_aboutAction;
    contents.usingGlobalSkin = m_useGlobalSkin;
    CPluginMenu menu(contents);
    // The pop-up is anchored on the skin window at the mouse's screen position.
    menu.Show(&m_skinWindow, GUI::GetMouseScreenPosition());
}

void CAudioPluginSkinGUI::ApplyFactoryPreset(int index)
{
    CPluginCommands(m_connections, &m_skinWindow).ApplyFactoryPreset(index);
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
    CPluginCommands(m_connections, &m_skinWindow).LoadPresetFile();
}

void CAudioPluginSkinGUI::SavePresetFile()
{
    CPluginCommands(m_connections, &m_skinWindow).SavePresetFile();
}

void CAudioPluginSkinGUI::ShowAbout()
{
    // The about box gets the loaded skin's description, with both the language version the skin
    // requires and the one the engine supports.
    CPluginCommands::CSkinDescription skin;
    skin.name = m_skinWindow.GetName();
    skin.author = m_skinWindow.GetAuthor();
    skin.comment = m_skinWindow.GetComment();
    skin.requiredVersion = m_skinWindow.GetLanguageVersion();
    skin.engineVersion = m_skinWindow.GetSupportedLanguageVersion();
    CPluginCommands(m_connections, &m_skinWindow).ShowAbout(skin);
}

void CAudioPluginSkinGUI::OpenManual()
{
    CPluginCommands(m_connections, &m_skinWindow).OpenManual();
}

void CAudioPluginSkinGUI::OpenUpdatesPage()
{
    CPluginCommands(m_connections, &m_skinWindow).OpenUpdatesPage();
}

void CAudioPluginSkinGUI::OpenSkinsPage()
{
    CPluginCommands(m_connections, &m_skinWindow).OpenSkinsPage();
}

void CAudioPluginSkinGUI::ShowPresetSettings()
{
    CPluginSettingsCommands::CSkinChoice skin;
    skin.useGlobalSkin = m_useGlobalSkin;
    skin.path = m_skinPath;
    // The dialog edits a copy of the flag and path; when it answers false, nothing here changes.
    if (!CPluginSettingsCommands(m_connections, m_skinWindow.GetNativeWindow()).ShowPresetSettings(skin))
        return;
    // The flag is taken even when the path stays the same.
    m_useGlobalSkin = skin.useGlobalSkin;
    // The path and reload are taken only when the path changed and the skin window has a native
    // view; the return leaves the snapshot and the event to RunPresetSettingsReload, after the
    // reload.
    if (skin.path != m_skinPath && m_skinWindow.GetNativeHandle() != nullptr)
    {
        m_skinPath = skin.path;
        Post(&CAudioPluginSkinGUI::RunPresetSettingsReload);
        return;
    }
    // No reload is needed, so the snapshot and event follow at once; for example, turning only the
    // global flag off with the same path records a snapshot and fires the event here.
    RecordUndoSnapshot();
    m_stateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::RunPresetSettingsReload()
{
    // The fallback chain may still change the path and the flag, so the snapshot runs after it and
    // records what was really loaded.
    LoadSkinWithFallback();
    RecordUndoSnapshot();
    m_stateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::ShowGlobalSettings()
{
    Core::CCharString globalSkin;
    // On success the dialog returns the global skin file in globalSkin.
    if (!CPluginSettingsCommands(m_connections, m_skinWindow.GetNativeWindow()).ShowGlobalSettings(globalSkin))
        return;
    // Only a preset that shows the global skin, with a different file and an open skin window,
    // gets a reload; otherwise nothing follows, no snapshot and no event, and LoadSkinWithFallback
    // reads the global skin file again by itself at the next load.
    if (m_useGlobalSkin && globalSkin != m_skinPath && m_skinWindow.GetNativeHandle() != nullptr)
    {
        m_skinPath = globalSkin;
        Post(&CAudioPluginSkinGUI::RunGlobalSettingsReload);
    }
}

void CAudioPluginSkinGUI::RunGlobalSettingsReload()
{
    LoadSkinWithFallback();
    // Unlike the preset reload, this fires no state-changed event.
    RecordUndoSnapshot();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    CPluginCommands(m_connections, &m_skinWindow).ResetPresetMIDISettings();
}

void CAudioPluginSkinGUI::OnMIDIInputSettingEdited()
{
    const SkinEngine::ISkinUI* ui = m_skinWindow.GetSkinUI();
    // False marks the input setting; the second argument is whether the skin UI reports a capture,
    // false while no skin UI exists.
    CPluginCommands(m_connections, &m_skinWindow).OnMIDISettingEdited(false, ui != nullptr && ui->IsCaptured());
}

void CAudioPluginSkinGUI::OnMIDIOutputSettingEdited()
{
    const SkinEngine::ISkinUI* ui = m_skinWindow.GetSkinUI();
    // Same as the input case, with true for the output setting.
    CPluginCommands(m_connections, &m_skinWindow).OnMIDISettingEdited(true, ui != nullptr && ui->IsCaptured());
}

} // namespace Tavro::Audio::Plugin
