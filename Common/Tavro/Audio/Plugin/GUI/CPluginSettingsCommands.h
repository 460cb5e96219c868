#pragma once

#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/CCaptureText.h"

namespace Tavro::Audio::Plugin {

class IPluginGUIConnections;

// The "Preset Settings..." and "Global Settings..." commands of the plug-in menu: working
// copies of the preset's (or the global) MIDI CC, automation and skin settings, the settings
// dialog over them, and on Ok the copies applied; Cancel, Escape and the close box change
// nothing. What follows a changed skin (the reload, the undo snapshot, the GUI's
// state-changed event) is the plug-in GUI object's part: these answer what the user chose.
//
// A stateless helper made on the stack for each command; the connections are not owned.
// GUI thread; the dialog's modal loop blocks it.
class CPluginSettingsCommands
{
public:
    using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

    // What the dialog edits: copies of the settings, the skin file and, for the preset, the
    // four use-the-global-setting flags.
    struct CCopies
    {
        CMIDICCSettings input;
        CMIDICCSettings output;
        CAutomationSettings automation;
        DataModel::CCaptureText skinPath;
        DataModel::CBool useGlobalSkin;
        DataModel::CBool inputUseDefault;
        DataModel::CBool outputUseDefault;
        DataModel::CBool automationUseDefault;
    };

    // The skin a preset shows: the global skin, or a file of its own.
    struct CSkinChoice
    {
        bool useGlobalSkin = true;
        Core::CCharString path;
    };

    // nativeParent: the plug-in's native window, whose child the dialog is.
    CPluginSettingsCommands(const IPluginGUIConnections& connections, void* nativeParent);

    // Only with a MIDI controller: "Current Preset Settings" over copies of the preset's
    // settings, flags and skin. On Ok the copies are applied (ApplyPresetCopies) and true is
    // answered with skin holding the dialog's choice; otherwise false, skin untouched.
    bool ShowPresetSettings(CSkinChoice& skin) const;
    // Only with global settings: "Global Settings" over copies of the global settings. On Ok
    // they are stored, "global.pref" is saved and true is answered with globalSkin holding the
    // new global skin file; otherwise false.
    bool ShowGlobalSettings(Core::CCharString& globalSkin) const;

    // ---- the two halves of each command

    // Copies of the preset's settings and flags; skin gives the skin path and its flag.
    void MakePresetCopies(CCopies& copies, const CSkinChoice& skin) const;
    // Each kind of setting comes from the global settings when its flag is set, else from the
    // copies (automation: each copy's enabled state); the flags are stored in the preset.
    // skin becomes the copies' choice: the global skin file when it uses the global skin.
    void ApplyPresetCopies(const CCopies& copies, CSkinChoice& skin) const;
    // Copies of the global settings, one per input parameter (MIDI input) and per output
    // parameter (MIDI output, automation), and of the global skin file.
    void MakeGlobalCopies(CCopies& copies) const;
    // Stores the copies and the skin file as the global settings and saves them.
    void ApplyGlobalCopies(const CCopies& copies) const;

    // The global skin file; "" without global settings.
    Core::CCharString GetGlobalSkinFile() const;

private:
    // Runs the dialog over the copies (with the flags when withFlags) under title; true on Ok.
    bool RunDialog(CCopies& copies, bool withFlags, const char* title) const;

    const IPluginGUIConnections& m_connections;
    void* m_nativeParent;
};

} // namespace Tavro::Audio::Plugin
