#pragma once

namespace Tavro::DataModel::Objects {
class IConstAction;
}

namespace Tavro::GUI {

// A menu over a native menu: items that run an action, items that only carry a title,
// separators, sub-menus and check marks. Every index counts all native items (separators,
// title-only and sub-menu items included), in the order they were added. A menu is filled once
// after construction; items are never removed one by one.
//
// Ownership: an owned action or sub-menu is deleted with the menu (or by DestroyItems); a
// borrowed one must outlive the menu, which listens to the action's enabled-changed event
// until then. GUI thread only.
class IMenu
{
public:
    // The native menu's title as UTF-8, never null; valid until the next GetTitle on this
    // menu or its destruction.
    virtual const char* GetTitle() const = 0;

    // Appends an item titled with the name of the action's description that runs the action
    // when chosen and is enabled exactly while the action is. The action must not be null (a
    // null action adds nothing).
    virtual void AddItem(DataModel::Objects::IConstAction* action, bool owned) = 0;
    // Appends an item that only carries a title (null shows as empty) and runs nothing.
    virtual void AddItem(const char* title) = 0;
    // Appends a separator.
    virtual void AddSeparator() = 0;
    // Appends an item that opens the sub-menu, titled with its title. The sub-menu must not be
    // null (a null sub-menu adds nothing), and a menu is a sub-menu of at most one menu.
    virtual void AddSubMenu(IMenu* subMenu, bool owned) = 0;

    // Releases the data of every item: stops following the actions and deletes the owned
    // actions and sub-menus (recursive: sub-menus first release theirs). The native items
    // stay in the native menu but run nothing any more.
    virtual void DestroyItems(bool recursive) = 0;

    // Sets (on) or clears the check mark of the item at the index; an index outside the
    // menu's items is ignored.
    virtual void CheckItem(int index, bool on) = 0;

    // The native menu (an NSMenu), owned by the menu; never null.
    virtual void* GetNativeMenu() const = 0;

    virtual ~IMenu() = default;
};

} // namespace Tavro::GUI
