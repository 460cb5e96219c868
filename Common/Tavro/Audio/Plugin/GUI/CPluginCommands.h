#pragma once

#include "Tavro/Core/CCharString.h"

namespace Tavro::DataModel::Objects {
class IConstProductInfo;
}
namespace Tavro::GUI {
class IObject;
}

namespace Tavro::Audio::Plugin {

class IPluginGUIConnections;

// The commands of the plug-in menu and of the named skin actions that need nothing of the
// plug-in GUI object but its connections and the window the boxes and panels belong to:
// factory presets, single preset files, the about box, the user manual and the maker's web
// pages, and the preset's MIDI settings. Each command skips what its connection lacks.
//
// A stateless helper: the GUI object makes one on the stack for each command. The
// connections and the owner are not owned. GUI thread; the file panels, boxes and the
// document opener block it while they run.
class CPluginCommands
{
public:
    // What the about box says of the shown skin; null or "" leaves a line out, except the
    // engine's own version, which is always shown.
    struct CSkinDescription
    {
        const char* name = nullptr;
        const char* author = nullptr;
        const char* comment = nullptr;
        // The skin language version the skin asks for.
        const char* requiredVersion = nullptr;
        // The skin language version the skin engine supports.
        const char* engineVersion = nullptr;
    };

    // The licence of the XML parser, named in the about box.
    static constexpr const char* kLicenceAddress = "https://www.apache.org/licenses/LICENSE-2.0";

    // owner: the window the boxes and panels are shown over (may be null).
    CPluginCommands(const IPluginGUIConnections& connections, GUI::IObject* owner);

    // Applies factory preset index, then records an undo snapshot; nothing for an index
    // outside the presets.
    void ApplyFactoryPreset(int index) const;
    // The save panel ("Save Preset As", "*.preset", the extension added to a name without a
    // "."), then the plug-in state written to the chosen file; the box "Could not save
    // preset file." when that fails. A cancel does nothing.
    void SavePresetFile() const;
    // The open panel ("Load Preset", "*.preset"), then the plug-in state read from the chosen
    // file; the box "Could not load preset file. Invalid preset file." when the file is no
    // preset (unreadable, not XML, truncated, its root not "Preset") or the state does not
    // read back. An undo snapshot is recorded whenever a file was chosen.
    void LoadPresetFile() const;
    // The information box "About <product>" with the product line, the maker line, the
    // skin's lines and the parser's licence.
    void ShowAbout(const CSkinDescription& skin) const;
    // Open the manual ("manual.pdf" of the data folder), the updates page or the skins page
    // of the maker's web site with the system's default handler; nothing without a data
    // path or a maker's web site. Their results are ignored.
    void OpenManual() const;
    void OpenUpdatesPage() const;
    void OpenSkinsPage() const;
    // The preset's input and output CC settings back to the global ones and its two
    // use-the-global-MIDI-settings flags set, then an undo snapshot; the automation settings
    // and their flag stay as they are.
    void ResetPresetMIDISettings() const;
    // A MIDI input (or output) setting of the skin was edited: while a control gesture is in
    // progress (captured) the preset stops following the global input (output) settings.
    void OnMIDISettingEdited(bool output, bool captured) const;
    // An undo snapshot of the plug-in state, when a history is connected.
    void RecordUndoSnapshot() const;

    // True when the manual file exists.
    bool HasManual() const;

    // ---- texts

    static Core::CCharString GetAboutTitle(const DataModel::Objects::IConstProductInfo* product);
    static Core::CCharString GetAboutText(const DataModel::Objects::IConstProductInfo* product,
                                          const CSkinDescription& skin);
    // The maker's web site is the product's comment, when that is a web address: its host
    // name (the about box), and the pages "<scheme>://<host>/?plugin" (updates) and
    // "<scheme>://<host>/Skins/?plugin". "" without product or web address.
    static Core::CCharString GetMakerHost(const DataModel::Objects::IConstProductInfo* product);
    static Core::CCharString GetUpdatesPageAddress(const DataModel::Objects::IConstProductInfo* product);
    static Core::CCharString GetSkinsPageAddress(const DataModel::Objects::IConstProductInfo* product);

private:
    // "<scheme>://<host>" + path, or "" without a maker's web site.
    static Core::CCharString GetMakerPage(const DataModel::Objects::IConstProductInfo* product, const char* path);

    const IPluginGUIConnections& m_connections;
    GUI::IObject* m_owner;
};

} // namespace Tavro::Audio::Plugin
