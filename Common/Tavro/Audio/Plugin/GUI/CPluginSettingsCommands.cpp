/*
 * Runs each settings command as three steps: make copies, run the dialog over them, apply them.
 * The Make methods fill a CCopies from the MIDI controller and the preset flags, or from the
 * global settings. RunDialog lets a modal CPluginSettingsDialog edit that CCopies in place, and
 * the Apply methods write the copies back only when it answers true. The preset path needs a MIDI
 * controller and passes the four flags to the dialog; the global path needs global settings and
 * ends with a save. Each connection getter is checked for null before use.
 */
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsCommands.h"

#include "Tavro/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Tavro/Audio/Plugin/CopyMIDICCSettings.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/IMIDIController.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/Containers/TConstVectorAdapter.h"
#include "Tavro/Containers/TIdentityConverter.h"
#include "Tavro/GUI/OSX/COSXTimerProvider.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Tavro::Audio::Plugin {

namespace {

using CParams = CPluginSettingsDialog::CParams;
using CParam = CSettingsTablePane::CParam;
using CInputParams = IPluginGUIConnections::CInputParams;
using CInputParam = IPluginGUIConnections::CInputParam;
// The host's writable input parameters seen as read-only parameters.
using CInputParamsView = Containers::TConstVectorAdapter<CInputParam, CParam, CInputParams,
                                                         Containers::TIdentityConverter<CInputParam, CParam>>;

// No parameters at all.
class CNoParams : public CParams
{
public:
    // RunDialog puts this in place of a missing input or output parameter list, so the dialog
    // always gets a list.
    int32_t GetCount() const override { return 0; }
    // Never called: there is no index to ask for.
    const CParam& GetAt(int32_t) const override { std::abort(); }
};

// The copy's (or setting's) enabled state into the setting of the same index, up to the
// smaller count.
void CopyEnabledStates(const Containers::TIConstVector<IAutomationSetting>& source,
                       Containers::TIVector<IAutomationSetting>& destination)
{
    // Example: 8 source and 5 destination settings set indices 0 to 4 only; the destination's
    // count decides, and nothing beyond it is touched.
    const int32_t count = std::min(source.GetCount(), destination.GetCount());
    for (int32_t i = 0; i < count; ++i)
        destination.GetAt(i).SetEnabled(source.GetAt(i).IsEnabled());
}

bool ValueOf(const DataModel::CBool* flag)
{
    // A missing flag reads as false, the same as a preset with its own settings.
    return flag != nullptr && flag->GetValue();
}

void Store(DataModel::CBool* flag, bool value)
{
    // A missing flag is skipped, so nothing is stored for it.
    if (flag != nullptr)
        flag->SetValue(value);
}

} // namespace

CPluginSettingsCommands::CPluginSettingsCommands(const IPluginGUIConnections& connections, void* nativeParent)
    : m_connections(connections),
      m_nativeParent(nativeParent)
{
}

bool CPluginSettingsCommands::ShowPresetSettings(CSkinChoice& skin) const
{
    // Without a controller there is nothing to edit: false, and skin stays as it was.
    if (m_connections.GetMIDIController() == nullptr)
        return false;
    CCopies copies;
    MakePresetCopies(copies, skin);
    // Cancel, Escape, the close box or a failed window creation all end here; since the dialog
    // only edited copies, the live settings stay unchanged.
    if (!RunDialog(copies, true, "Current Preset Settings"))
        return false;
    ApplyPresetCopies(copies, skin);
    return true;
}

bool CPluginSettingsCommands::ShowGlobalSettings(Core::CCharString& globalSkin) const
{
    if (m_connections.GetGlobalSettings() == nullptr)
        return false;
    CCopies copies;
    MakeGlobalCopies(copies);
    if (!RunDialog(copies, false, "Global Settings"))
        return false;
    ApplyGlobalCopies(copies);
    // globalSkin is written only after Ok, from the path the dialog edited.
    globalSkin.Assign(copies.skinPath.GetValue());
    return true;
}

// ---- preset

void CPluginSettingsCommands::MakePresetCopies(CCopies& copies, const CSkinChoice& skin) const
{
    if (IMIDIController* midi = m_connections.GetMIDIController())
    {
        // The copy is resized to the controller's count first, so it holds one entry per live
        // setting.
        copies.input.GetVector().SetCount(midi->GetInputCCSettings().GetCount());
        CopyMIDICCSettings(midi->GetInputCCSettings(), copies.input);
        copies.output.GetVector().SetCount(midi->GetOutputCCSettings().GetCount());
        CopyMIDICCSettings(midi->GetOutputCCSettings(), copies.output);
        copies.automation.GetVector().SetCount(midi->GetAutomationSettings().GetCount());
        CopyEnabledStates(midi->GetAutomationSettings(), copies.automation);
    }
    // The flags and the skin are filled even without a controller.
    copies.useGlobalSkin.SetValue(skin.useGlobalSkin);
    copies.inputUseDefault.SetValue(ValueOf(m_connections.GetMIDIInputUseDefaults()));
    copies.outputUseDefault.SetValue(ValueOf(m_connections.GetMIDIOutputUseDefaults()));
    copies.automationUseDefault.SetValue(ValueOf(m_connections.GetAutomationOutputUseDefaults()));
    copies.skinPath.SetValue(skin.path.GetString());
}

void CPluginSettingsCommands::ApplyPresetCopies(const CCopies& copies, CSkinChoice& skin) const
{
    IMIDIController* midi = m_connections.GetMIDIController();
    const IAudioPluginDefaultSettings* global = m_connections.GetGlobalSettings();
    if (midi != nullptr)
    {
        // With the flag set but no global settings, the edited copy is used instead.
        if (copies.inputUseDefault.GetValue() && global != nullptr)
            global->GetInputCCSettings(midi->GetInputCCSettings());
        else
            CopyMIDICCSettings(copies.input, midi->GetInputCCSettings());
        if (copies.outputUseDefault.GetValue() && global != nullptr)
            global->GetOutputCCSettings(midi->GetOutputCCSettings());
        else
            CopyMIDICCSettings(copies.output, midi->GetOutputCCSettings());
        if (copies.automationUseDefault.GetValue() && global != nullptr)
            global->GetOutputAutomationSettings(midi->GetAutomationSettings());
        else
            CopyEnabledStates(copies.automation, midi->GetAutomationSettings());
    }
    // The flags are stored even without a controller, each one only where its flag object exists.
    Store(m_connections.GetMIDIInputUseDefaults(), copies.inputUseDefault.GetValue());
    Store(m_connections.GetMIDIOutputUseDefaults(), copies.outputUseDefault.GetValue());
    Store(m_connections.GetAutomationOutputUseDefaults(), copies.automationUseDefault.GetValue());
    skin.useGlobalSkin = copies.useGlobalSkin.GetValue();
    // Using the global skin discards the edited path in favour of the current global skin file;
    // otherwise the edited path is taken as it is.
    skin.path = skin.useGlobalSkin ? GetGlobalSkinFile() : Core::CCharString(copies.skinPath.GetValue());
}

// ---- global

void CPluginSettingsCommands::MakeGlobalCopies(CCopies& copies) const
{
    const CInputParams* inputs = m_connections.GetInputParams();
    const IPluginGUIConnections::COutputParams* outputs = m_connections.GetOutputParams();
    // A missing parameter list counts as 0, which leaves the copy empty, and the dialog then adds
    // no page for it.
    const int32_t inputCount = inputs != nullptr ? inputs->GetCount() : 0;
    const int32_t outputCount = outputs != nullptr ? outputs->GetCount() : 0;
    copies.input.GetVector().SetCount(inputCount);
    copies.output.GetVector().SetCount(outputCount);
    // Automation is sized by the output parameters too: one automation setting per output.
    copies.automation.GetVector().SetCount(outputCount);
    if (const IAudioPluginDefaultSettings* global = m_connections.GetGlobalSettings())
    {
        // Without global settings the copies keep what SetCount gave them.
        global->GetInputCCSettings(copies.input);
        global->GetOutputCCSettings(copies.output);
        global->GetOutputAutomationSettings(copies.automation);
    }
    // The four flags are left as constructed; RunDialog passes none of them to the dialog on this
    // path.
    copies.skinPath.SetValue(GetGlobalSkinFile().GetString());
}

void CPluginSettingsCommands::ApplyGlobalCopies(const CCopies& copies) const
{
    IAudioPluginDefaultSettings* global = m_connections.GetGlobalSettings();
    if (global == nullptr)
        return;
    global->SetInputCCSettings(copies.input);
    global->SetOutputCCSettings(copies.output);
    global->SetOutputAutomationSettings(copies.automation);
    global->SetSkinFile(copies.skinPath.GetValue());
    // Called after all four setters, so one save writes them together.
    global->Save();
}

Core::CCharString CPluginSettingsCommands::GetGlobalSkinFile() const
{
    Core::CCharString file;
    if (const IAudioPluginDefaultSettings* global = m_connections.GetGlobalSettings())
    {
        // The buffer GetSkinFile hands back is released with delete[] once copied; a null result
        // becomes "".
        char* path = nullptr;
        global->GetSkinFile(path);
        file.Assign(path != nullptr ? path : "");
        delete[] path;
    }
    return file;
}

// ---- the dialog

bool CPluginSettingsCommands::RunDialog(CCopies& copies, bool withFlags, const char* title) const
{
    // May be null, in which case the proxy gets no message source.
    const IMIDIController* midi = m_connections.GetMIDIController();
    // The last control change is followed on timers that fire inside the dialog's modal loop
    // too, so that Learn takes the messages that arrive while the dialog is open.
    GUI::COSXTimerProvider timers(CFRunLoopGetCurrent(), true);
    // The dialog reads the last message through this proxy and these timers, which live on the
    // stack only for this run of the dialog.
    CConstMIDICCMessageTimerProxy lastMessage(midi != nullptr ? &midi->GetLastMessage() : nullptr, &timers);
    const CNoParams noParams;
    // The input parameters are writable, so they are seen as read-only CParams through the
    // adapter; the output parameters already are CParams.
    std::unique_ptr<CInputParamsView> inputView;
    if (const CInputParams* inputs = m_connections.GetInputParams())
        inputView = std::make_unique<CInputParamsView>(inputs);
    const CParams& inputParams = inputView ? static_cast<const CParams&>(*inputView) : noParams;
    const CParams* outputs = m_connections.GetOutputParams();
    const CParams& outputParams = outputs != nullptr ? *outputs : noParams;

    // On the global path every flag pointer is null, so the dialog edits no flag.
    CPluginSettingsDialog dialog(
        &lastMessage, &copies.skinPath, inputParams, copies.input, outputParams, copies.output, copies.automation,
        withFlags ? &copies.useGlobalSkin : nullptr, withFlags ? &copies.inputUseDefault : nullptr,
        withFlags ? &copies.outputUseDefault : nullptr, withFlags ? &copies.automationUseDefault : nullptr);
    // Kept hidden until it has been created, titled and centred.
    dialog.Show(false);
    // A failed creation answers false, just as Cancel does.
    if (!dialog.CreateInNativeWindow(m_nativeParent))
        return false;
    dialog.SetTitle(title);
    GUI::CWindow::Center(dialog);
    dialog.Show(true);
    // Blocks until Ok, Cancel, Escape or the close box ends the loop.
    return dialog.DoModal();
}

} // namespace Tavro::Audio::Plugin
