#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/IMenu.h"

#include <memory>
#include <vector>

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::GUI {

// The menu over a native menu (NSMenu) with automatic enabling off, so that an item is
// enabled exactly when the menu says. Action items and title-only items are served by one
// item target of the menu (MenuItemTarget.h), which calls OnItemChosen with the chosen item's
// index; what a choice does is the concrete menu's business. An item that opens a sub-menu
// has no target: choices inside the sub-menu reach the sub-menu's own OnItemChosen.
//
// GUI thread only; the item target calls OnItemChosen on it, from inside menu tracking.
class CMenuBase : public virtual IMenu
{
public:
    // The data of an action item or a sub-menu item, owned by its menu.
    class CItemData
    {
    public:
        // Holds the action or the sub-menu (the other is null) with its ownership; neither
        // listens to anything yet.
        CItemData(DataModel::Objects::IConstAction* action, bool ownsAction, IMenu* subMenu, bool ownsSubMenu,
                  int index, CMenuBase& menu);
        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;
        // Deletes what it owns (the sub-menu first); stops no listening (DestroyItems does
        // that first).
        ~CItemData();

        DataModel::Objects::IConstAction* GetAction() { return m_action.Get(); }
        IMenu* GetSubMenu() { return m_subMenu.Get(); }
        Core::ICommand& GetEnabledChangedCommand() { return m_enabledChangedCommand; }

        // Listener of the action's enabled-changed event: the native item at the index
        // follows the action's enabled state.
        void OnActionEnabledChanged();

    private:
        Core::TOwnership<DataModel::Objects::IConstAction> m_action;
        Core::TOwnership<IMenu> m_subMenu;
        Core::TCommand<CItemData> m_enabledChangedCommand;
        int m_index;
        CMenuBase& m_menu;
    };

    // Creates the native menu with the title (null: empty) and the item target.
    explicit CMenuBase(const char* title);
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;
    // DestroyItems(false), then releases the native menu and the item target.
    ~CMenuBase() override;

    // ---- IMenu

    const char* GetTitle() const override;
    void AddItem(DataModel::Objects::IConstAction* action, bool owned) override;
    void AddItem(const char* title) override;
    void AddSeparator() override;
    void AddSubMenu(IMenu* subMenu, bool owned) override;
    void DestroyItems(bool recursive) override;
    void CheckItem(int index, bool on) override;
    void* GetNativeMenu() const override { return m_nativeMenu; }

    // ---- choices

    // The command face of the action of the item at the index; null outside the item list,
    // for title-only items, separators and sub-menu items, and after DestroyItems.
    Core::ICommand* GetItemCommand(int index);

    // Run by the item target with the index of the chosen item of this menu.
    virtual void OnItemChosen(int index) = 0;

private:
    void* m_nativeMenu = nullptr;
    Core::TArgCommand<CMenuBase, int> m_itemChosenCommand;
    void* m_itemTarget = nullptr;
    // One entry per native item, in their order; null for title-only items and separators.
    std::vector<std::unique_ptr<CItemData>> m_items;
    mutable Core::CCharString m_titleText;
};

} // namespace Tavro::GUI
