#pragma once

#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/GUI/OSX/CPopupMenu.h"

namespace Tavro::Core {
class ICommand;
template <class A>
class TIArgCommand;
} // namespace Tavro::Core
namespace Tavro::DataModel::Objects {
class CAction;
class IConstAction;
} // namespace Tavro::DataModel::Objects

namespace Tavro::Audio::Plugin {

// The plug-in menu of one pop-up, filled at construction from what the plug-in offers
// ("|" a separator, [] only when present):
//
//   [Factory Presets > one item per preset |] Set Preset Skin..., Use Global Skin |
//   [Undo] [Redo] | [Load Preset..., Save Preset...] Preset Settings..., Global Settings... |
//   [User Manual] Check for Updates, Get More Skins, About
//
// "Use Global Skin" carries the check mark while the global skin is shown, and can be chosen
// only while it is not. The five items of the pop-up alone ("Set Preset Skin...", "Use Global
// Skin", "Preset Settings...", "Global Settings...", "Get More Skins") and the factory preset
// items are actions of the menu over lent commands; the other items are the plug-in GUI's
// lasting actions, lent. Everything lent must outlive the menu. Typically a local object:
// made, shown, destroyed. GUI thread.
class CPluginMenu : public GUI::CPopupMenu
{
public:
    // What goes into the menu. A null action is left out where the menu allows it (Undo,
    // Redo, User Manual; the two preset file items go together); the commands and the other
    // actions must be given.
    struct CContents
    {
        // Null, or without presets: no "Factory Presets" sub-menu.
        IPluginGUIConnections::CPresets* presets = nullptr;
        // Run with the index of the chosen factory preset.
        Core::TIArgCommand<int>* applyPreset = nullptr;
        Core::ICommand* setPresetSkin = nullptr;
        Core::ICommand* useGlobalSkin = nullptr;
        Core::ICommand* presetSettings = nullptr;
        Core::ICommand* globalSettings = nullptr;
        Core::ICommand* moreSkins = nullptr;
        DataModel::Objects::IConstAction* undo = nullptr;
        DataModel::Objects::IConstAction* redo = nullptr;
        DataModel::Objects::IConstAction* loadPreset = nullptr;
        DataModel::Objects::IConstAction* savePreset = nullptr;
        DataModel::Objects::IConstAction* manual = nullptr;
        DataModel::Objects::IConstAction* updates = nullptr;
        DataModel::Objects::IConstAction* about = nullptr;
        // The global skin is shown: "Use Global Skin" checked and disabled.
        bool usingGlobalSkin = true;
    };

    explicit CPluginMenu(const CContents& contents);

    // The position of "Use Global Skin", counting items and separators from 0: 3 below the
    // factory presets and their separator, 1 without them.
    int GetUseGlobalSkinIndex() const { return m_useGlobalSkinIndex; }

private:
    // Adds the "Factory Presets" sub-menu and its separator; false when there are no presets.
    bool AddFactoryPresets(const CContents& contents);
    // A new action named name over the lent command, owned by the caller.
    static DataModel::Objects::CAction* NewAction(const char* name, Core::ICommand* command);

    int m_useGlobalSkinIndex = 1;
};

} // namespace Tavro::Audio::Plugin
