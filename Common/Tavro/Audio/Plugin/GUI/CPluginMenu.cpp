/*
 * Fills the plug-in pop-up from a CContents. The constructor first adds the optional factory
 * preset sub-menu, then walks a fixed table of rows, adding an item for each row with an action
 * and a separator for each separator row, and finally checks "Use Global Skin". Actions made here
 * through NewAction are given to AddItem as owned, and actions taken from the contents as lent.
 * The factory preset actions belong to the sub-menu, which the menu takes over.
 */
#include "Tavro/Audio/Plugin/GUI/CPluginMenu.h"

#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Core/TCallableCommand.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/GUI/OSX/CMenu.h"

namespace Tavro::Audio::Plugin {

namespace {

// One line of the menu below the factory presets: an item when it has an action, or a
// separator.
struct CRow
{
    // Null only for a lent action the contents leave out; such a row adds nothing.
    DataModel::Objects::IConstAction* action;
    // Passed on to AddItem: true only for actions this menu created.
    bool owned;
    bool separator;
};

constexpr CRow kSeparator{nullptr, false, true};

// One of the plug-in GUI's lasting actions (null: no item).
CRow Lent(DataModel::Objects::IConstAction* action)
{
    return {action, false, false};
}

// An action of this pop-up only.
CRow Own(DataModel::Objects::CAction* action)
{
    return {action, true, false};
}

} // namespace

CPluginMenu::CPluginMenu(const CContents& contents)
{
    // With presets, the sub-menu (0), its separator (1) and "Set Preset Skin..." (2) come first,
    // so the index is 3; without them only "Set Preset Skin..." (0) precedes it, so 1.
    m_useGlobalSkinIndex = AddFactoryPresets(contents) ? 3 : 1;
    DataModel::Objects::CAction* useGlobalSkin = NewAction("Use Global Skin", contents.useGlobalSkin);
    useGlobalSkin->SetEnabled(!contents.usingGlobalSkin);
    // The preset file items come as a pair: both or neither.
    const bool hasPresetFiles = contents.loadPreset != nullptr && contents.savePreset != nullptr;
    // Rows with a null action add no item, but every separator row is added whatever surrounds it.
    const CRow rows[] = {
        Own(NewAction("Set Preset Skin...", contents.setPresetSkin)),
        Own(useGlobalSkin),
        kSeparator,
        Lent(contents.undo),
        Lent(contents.redo),
        kSeparator,
        Lent(hasPresetFiles ? contents.loadPreset : nullptr),
        Lent(hasPresetFiles ? contents.savePreset : nullptr),
        Own(NewAction("Preset Settings...", contents.presetSettings)),
        Own(NewAction("Global Settings...", contents.globalSettings)),
        kSeparator,
        Lent(contents.manual),
        Lent(contents.updates),
        Own(NewAction("Get More Skins", contents.moreSkins)),
        Lent(contents.about),
    };
    for (const CRow& row : rows)
    {
        if (row.separator)
            AddSeparator();
        else if (row.action != nullptr)
            AddItem(row.action, row.owned);
    }
    CheckItem(m_useGlobalSkinIndex, contents.usingGlobalSkin);
}

bool CPluginMenu::AddFactoryPresets(const CContents& contents)
{
    IPluginGUIConnections::CPresets* presets = contents.presets;
    if (presets == nullptr || presets->GetCount() == 0 || contents.applyPreset == nullptr)
        return false;
    auto* subMenu = new GUI::CMenu("Factory Presets");
    Core::TIArgCommand<int>* apply = contents.applyPreset;
    // Each lambda captures its own copy of i, so item i runs applyPreset with i after the loop has
    // ended; apply must outlive the menu.
    for (int32_t i = 0; i < presets->GetCount(); ++i)
    {
        auto* action =
            new DataModel::Objects::CAction(Core::NewCallableCommand([apply, i] { apply->Execute(i); }), true);
        action->GetActionInfo().SetName(presets->GetAt(i).GetName());
        subMenu->AddItem(action, true);
    }
    // Handed to the menu with its owned preset actions; the separator then divides the presets
    // from the skin items.
    AddSubMenu(subMenu, true);
    AddSeparator();
    return true;
}

DataModel::Objects::CAction* CPluginMenu::NewAction(const char* name, Core::ICommand* command)
{
    // The command stays lent; the caller decides ownership of the action through its row.
    auto* action = new DataModel::Objects::CAction(command, false);
    action->GetActionInfo().SetName(name);
    return action;
}

} // namespace Tavro::Audio::Plugin
