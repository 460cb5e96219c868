// Skin choice and loading of CAudioPluginSkinGUI: the fallback chain, the file chooser, the
// two skin items of the plug-in menu and what each load publishes into the skin's model.

#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"

#include "Tavro/Audio/Plugin/GUI/CPluginSettingsCommands.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/IAudioPluginModel.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/GUI/OSX/CFileOpenDialog.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"

namespace Tavro::Audio::Plugin {

namespace {

// Texts of the message boxes shown along the fallback chain and by the file chooser.
constexpr const char* kErrorTitle = "Error";
constexpr const char* kChooseValidSkin = "Could not load skin. Please choose a valid skin file.";
constexpr const char* kLoadingGlobalSkin = "Loading global skin.";
constexpr const char* kGlobalSkinFailed = "Could not load global skin. Loading factory default skin instead.";
constexpr const char* kFactorySkinFailed = "Could not load factory default skin. Please reinstall the software.";

// Wraps a buffer handed out by the settings into a string that adopts it; a null buffer gives an
// empty string.
Core::CCharString Adopted(char* text)
{
    Core::CCharString result;
    if (text != nullptr)
        result.Adopt(text);
    return result;
}

} // namespace

// ---- loading

bool CAudioPluginSkinGUI::LoadSkin()
{
    // The lock is recursive, so LoadSkinWithFallback and ChooseSkin can call this while they
    // already hold it.
    Core::CAutoLock lock(m_lock);
    // The old skin's native views go before the new parse; on any failure below the window stays
    // empty.
    m_skinWindow.DestroyNative();
    // The pre-parse yields the exposure, the list of what the skin refers to; null means the file
    // could not be parsed and nothing is created.
    SkinEngine::ISkinModelExposure* exposure = m_skinWindow.PreParseSkin(m_skinPath.GetString());
    if (exposure == nullptr)
        return false;

    // The plug-in's own model comes first, then its shared model; either may be missing.
    std::vector<SkinEngine::ISkinModel*> pluginModels;
    if (IAudioPluginModel* pluginModel = m_connections.GetPluginModel())
    {
        if (SkinEngine::ISkinModel* own = pluginModel->GetModel())
            pluginModels.push_back(own);
        if (SkinEngine::ISkinModel* shared = pluginModel->GetSharedModel())
            pluginModels.push_back(shared);
    }
    // Everything the skin refers to must be in its model before Load parses the rest of the file.
    CreateSkinObjects(*m_skinWindow.GetSkinUI()->GetModel(), m_connections, *exposure, pluginModels,
                      CollectNamedActions(*exposure), &m_skinWindow.GetModelStateCommand(),
                      &m_skinWindow.GetMarkDirtyCommand(), &m_midiInputEdited, &m_midiOutputEdited);
    // True only when the skin loaded into the isolation widget without errors.
    return m_skinWindow.Load(m_isolationWidget, m_skinPath.GetString(), true);
}

void CAudioPluginSkinGUI::CreateSkinObjects(SkinEngine::ISkinModel& model, const IPluginGUIConnections& connections,
                                            const SkinEngine::ISkinModelExposure& exposure,
                                            const std::vector<SkinEngine::ISkinModel*>& pluginModels,
                                            const CNamedActions& actions, Core::ICommand* modelStateChanged,
                                            Core::ICommand* markStateDirty, Core::ICommand* midiInputEdited,
                                            Core::ICommand* midiOutputEdited)
{
    // Plug-in objects go first, then the named actions in table order, then the proxies of each
    // plug-in model, each filtered by the exposure.
    SkinModel::CreatePluginObjects(connections, model, &exposure, modelStateChanged, markStateDirty, midiInputEdited,
                                   midiOutputEdited);
    for (const CNamedAction& action : actions)
        model.AddAction(action.first, action.second, 0);
    for (SkinEngine::ISkinModel* pluginModel : pluginModels)
        SkinModel::ExposePluginObjects(model, *pluginModel, &exposure);
}

CAudioPluginSkinGUI::CNamedActions
CAudioPluginSkinGUI::CollectNamedActions(const SkinEngine::ISkinModelExposure& exposure)
{
    // Without a plug-in state the preset actions are never offered, even when a skin declares
    // them.
    const bool hasState = m_connections.GetPluginState() != nullptr;
    const struct
    {
        const char* name;
        DataModel::Objects::IConstAction* action;
        bool offered;
    } table[] = {
        {"OpenMenu", &m_openMenuAction, true},
        {"DisplayAbout", &m_aboutAction, true},
        {"OpenManual", &m_manualAction, true},
        {"OpenWebsite", &m_updatesAction, true},
        {"Undo", m_undoAction, m_undoAction != nullptr},
        {"Redo", m_redoAction, m_redoAction != nullptr},
        {"LoadPreset", &m_loadPresetAction, hasState},
        {"SavePreset", &m_savePresetAction, hasState},
        {"ResetPresetMIDISettings", &m_resetMIDIAction, true},
    };
    CNamedActions collected;
    // A row is kept only when it is offered and the skin declares its name; for example, a skin
    // declaring "Undo" and "OpenMenu" with no history connected gets only "OpenMenu", so a null
    // action is never added.
    for (const auto& row : table)
        if (row.offered && exposure.IsExposed(row.name))
            collected.emplace_back(row.name, row.action);
    return collected;
}

bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
    Core::CAutoLock lock(m_lock);
    // The isolation widget's native view owns every message box of the chain.
    void* owner = m_isolationWidget.GetNativeHandle();
    const bool hasSettings = m_connections.GetGlobalSettings() != nullptr;
    // An empty path or the global flag means the global skin is shown; without global settings the
    // path stays as it is, so an empty one fails to load.
    if (m_skinPath.GetLength() == 0 || m_useGlobalSkin)
    {
        if (hasSettings)
            m_skinPath = GetGlobalSkinFile();
        m_useGlobalSkin = true;
    }

    bool loaded = LoadSkin();
    // First failure: the user may choose another file, with the flag deciding whether it is for
    // the preset or global.
    if (!loaded)
    {
        GUI::ShowErrorMessage(owner, kChooseValidSkin, kErrorTitle);
        loaded = ChooseSkin();
    }
    // Only a preset's own skin falls back to the global skin; when the global skin already failed
    // this step is skipped.
    if (!loaded && !m_useGlobalSkin)
    {
        m_useGlobalSkin = true;
        GUI::ShowInfoMessage(owner, kLoadingGlobalSkin, "Information");
        if (hasSettings)
            m_skinPath = GetGlobalSkinFile();
        loaded = LoadSkin();
        if (!loaded)
            GUI::ShowErrorMessage(owner, kGlobalSkinFailed, kErrorTitle);
    }
    if (!loaded)
    {
        if (hasSettings)
            m_skinPath = GetFactorySkinFile();
        m_useGlobalSkin = m_skinPath != GetGlobalSkinFile();
        loaded = LoadSkin();
        if (!loaded)
        {
            GUI::ShowErrorMessage(owner, kFactorySkinFailed, kErrorTitle);
            return false;
        }
    }
    // Saves the loaded skin as the global skin file only when the flag is set; a preset's own skin
    // is never stored.
    StoreGlobalSkin();
    return true;
}

bool CAudioPluginSkinGUI::ChooseSkin()
{
    // The start path is taken once: every round of the dialog opens there when the file exists,
    // not at the last failed choice.
    const Core::CCharString start = m_skinPath;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_useGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFileType("Skin Files (*.xml)", "xml");
        if (start.GetLength() > 0 && Core::CFilePath::Exists(start.GetString()))
            dialog.SetInitialPath(start.GetString());
        char* chosen = nullptr;
        // A cancel leaves m_skinPath at the last failed choice, or unchanged when nothing was
        // chosen; RunSetPresetSkin relies on that to see whether the old skin was unloaded.
        if (!dialog.Run(&m_isolationWidget, &chosen))
            return false;
        // The string adopts the dialog's buffer.
        m_skinPath.Adopt(chosen);
        if (LoadSkin())
            return true;
        GUI::ShowErrorMessage(m_isolationWidget.GetNativeHandle(), kChooseValidSkin, kErrorTitle);
    }
}

// ---- the two skin items of the menu

void CAudioPluginSkinGUI::SetPresetSkin()
{
    Post(&CAudioPluginSkinGUI::RunSetPresetSkin);
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    Post(&CAudioPluginSkinGUI::RunUseGlobalSkin);
}

void CAudioPluginSkinGUI::RunSetPresetSkin()
{
    // Path, flag and window position are kept so that a cancel can restore them.
    const Core::CCharString previousPath = m_skinPath;
    const bool previousGlobal = m_useGlobalSkin;
    const Core::C2DPoint position = m_skinWindow.GetPosition();

    // Cleared before ChooseSkin so its dialog asks for the preset's skin.
    m_useGlobalSkin = false;
    if (ChooseSkin())
    {
        m_useGlobalSkin = false;
        m_skinWindow.SetPosition(position);
        RecordUndoSnapshot();
        return;
    }
    // Cancelled: the old skin is reloaded only when a failed choice replaced the path and so
    // emptied the window; an immediate cancel never unloaded the current skin and nothing happens.
    m_useGlobalSkin = previousGlobal;
    if (m_skinPath != previousPath)
    {
        m_skinPath = previousPath;
        if (LoadSkin())
        {
            m_skinWindow.SetPosition(position);
            RecordUndoSnapshot();
        }
    }
}

void CAudioPluginSkinGUI::RunUseGlobalSkin()
{
    // Nothing when the preset already shows the global skin.
    if (m_useGlobalSkin)
        return;
    m_useGlobalSkin = true;
    const Core::CCharString previousPath = m_skinPath;
    if (m_connections.GetGlobalSettings() != nullptr)
        m_skinPath = GetGlobalSkinFile();
    // When the global file equals the preset's path only the flag changes, with no reload and no
    // snapshot; without global settings the path stays, so the same holds.
    if (m_skinPath != previousPath)
    {
        // The result is ignored: a failure leaves the window empty, with no fallback.
        LoadSkin();
        RecordUndoSnapshot();
    }
}

// A reload destroys the skin's widgets: posted, it never runs under the input handler of one
// of them.
void CAudioPluginSkinGUI::Post(void (CAudioPluginSkinGUI::*member)())
{
    // Each post allocates its own command for the invoker, so two posts run the member twice.
    m_guiThread.InvokeAsync(new Core::TCommand<CAudioPluginSkinGUI>(this, member), true);
}

// ---- helpers

Core::CCharString CAudioPluginSkinGUI::GetGlobalSkinFile() const
{
    // Settings commands are built with no window here, only to read the file.
    return CPluginSettingsCommands(m_connections, nullptr).GetGlobalSkinFile();
}

Core::CCharString CAudioPluginSkinGUI::GetFactorySkinFile() const
{
    IAudioPluginDefaultSettings* settings = m_connections.GetGlobalSettings();
    if (settings == nullptr)
        return Core::CCharString();
    char* path = nullptr;
    // The settings fill the buffer; it is adopted, and stays empty when null.
    settings->GetDefaultSkinFile(path);
    return Adopted(path);
}

void CAudioPluginSkinGUI::StoreGlobalSkin()
{
    IAudioPluginDefaultSettings* settings = m_connections.GetGlobalSettings();
    // Nothing for a preset's own skin or without global settings; otherwise the file is written
    // and the settings saved at once.
    if (!m_useGlobalSkin || settings == nullptr)
        return;
    settings->SetSkinFile(m_skinPath.GetString());
    settings->Save();
}

void CAudioPluginSkinGUI::RecordUndoSnapshot()
{
    // Without a history no snapshot is taken.
    if (Serialization::IHistoryManager* history = m_connections.GetHistory())
        history->Record();
}

} // namespace Tavro::Audio::Plugin
