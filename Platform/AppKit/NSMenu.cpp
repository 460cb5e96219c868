/*
 * Registers the NSMenu class, whose MenuState, made on first access, holds the title, the retained
 * items in order, the autoenabling flag and a supermenu link that is not retained and that
 * NSMenuItem maintains. Adding an item retains it and then sends it setMenu:, which also makes
 * this menu the supermenu of the item's submenu. update recomputes each item's enabled flag from
 * its submenu, action and target, and dealloc unlinks every item before releasing it.
 */
#include "Platform/AppKit/NSMenu.h"

#include "Platform/AppKit/ObjectSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Platform::AppKit::ObjectSupport;

struct MenuState
{
    std::string title;
    std::vector<id> items; // retained
    bool autoenablesItems = true;
    id supermenu = nullptr; // not retained
};

// A fresh state for an object that init did not reach (alloc alone).
MenuState& StateOf(id self)
{
    // Every accessor goes through here, so a bare alloc answers with the defaults: empty title, no
    // items, autoenabling on.
    MenuState* state = State<MenuState>(self);
    if (state == nullptr)
    {
        state = new MenuState;
        SetState(self, state);
    }
    return *state;
}

id Init(id self, SEL)
{
    StateOf(self);
    return self;
}

id InitWithTitle(id self, SEL, id title)
{
    StateOf(self).title = TextOf(title);
    return self;
}

void SetTitle(id self, SEL, id title)
{
    StateOf(self).title = TextOf(title);
}

id Title(id self, SEL)
{
    return AutoreleasedString(StateOf(self).title);
}

void SetAutoenablesItems(id self, SEL, BOOL autoenables)
{
    StateOf(self).autoenablesItems = autoenables != NO;
}

BOOL AutoenablesItems(id self, SEL)
{
    return StateOf(self).autoenablesItems ? YES : NO;
}

void AddItem(id self, SEL, id item)
{
    // An item whose menu is already set belongs to a menu, possibly this one, so adding it again,
    // which would list it twice, is refused and logged.
    if (item == nullptr || Send<id>(item, Sel("menu")) != nullptr)
    {
        std::fprintf(stderr, "Headless application: menu \"%s\" refused %s\n", StateOf(self).title.c_str(),
                     item == nullptr ? "a nil item" : "an item that is already in a menu");
        return;
    }
    // Retained before setMenu:, which also links the item's submenu to this menu.
    StateOf(self).items.push_back(Retain(item));
    Send<void, id>(item, Sel("setMenu:"), self);
}

id AddItemWithTitleActionKeyEquivalent(id self, SEL, id title, SEL action, id keyEquivalent)
{
    // alloc and init leave one reference; addItem: adds a second, and the Release below leaves the
    // menu's as the only one. The returned item is therefore not autoreleased and lives only while
    // the menu holds it.
    id item = Send<id, id, SEL, id>(Send<id>(objc_getClass("NSMenuItem"), Sel("alloc")),
                                    Sel("initWithTitle:action:keyEquivalent:"), title, action, keyEquivalent);
    AddItem(self, nullptr, item);
    Release(item);
    return item;
}

NSInteger NumberOfItems(id self, SEL)
{
    return static_cast<NSInteger>(StateOf(self).items.size());
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    const std::vector<id>& items = StateOf(self).items;
    // Example: with 3 items, indexes 0, 1 and 2 answer items; -1 and 3 answer nil.
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

NSInteger IndexOfItem(id self, SEL, id item)
{
    const std::vector<id>& items = StateOf(self).items;
    const auto found = std::find(items.begin(), items.end(), item);
    return item != nullptr && found != items.end() ? static_cast<NSInteger>(found - items.begin()) : -1;
}

void SetSubmenuForItem(id, SEL, id submenu, id item)
{
    // The receiver plays no part: the item links the submenu to its own menu, which may differ
    // from this one or be nil.
    Send<void, id>(item, Sel("setSubmenu:"), submenu);
}

id Supermenu(id self, SEL)
{
    return StateOf(self).supermenu;
}

void SetSupermenu(id self, SEL, id supermenu)
{
    StateOf(self).supermenu = supermenu;
}

void Update(id self, SEL)
{
    // With autoenabling off, flags set through setEnabled: stay as they are.
    if (!StateOf(self).autoenablesItems)
        return;
    for (id item : StateOf(self).items)
    {
        // Separators keep their own flag, which separatorItem sets to disabled.
        if (Send<BOOL>(item, Sel("isSeparatorItem")))
            continue;
        const SEL action = Send<SEL>(item, Sel("action"));
        // Example: an item with action copy: and a target that answers copy: is enabled, while one
        // with no action is disabled unless it has a submenu.
        const bool enabled = Send<BOOL>(item, Sel("hasSubmenu")) ||
                             (action != nullptr && Responds(Send<id>(item, Sel("target")), action));
        Send<void, BOOL>(item, Sel("setEnabled:"), enabled ? YES : NO);
    }
}

void Dealloc(id self, SEL)
{
    if (MenuState* state = State<MenuState>(self))
    {
        for (id item : state->items)
        {
            // Unlinked before the release, so an item another owner keeps alive reports no menu
            // and can be added again. setMenu: nil also clears its submenu's supermenu.
            Send<void, id>(item, Sel("setMenu:"), nil);
            Release(item);
        }
        delete state;
    }
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initWithTitle:", &InitWithTitle);
    AddMethod(cls, "setTitle:", &SetTitle);
    AddMethod(cls, "title", &Title);
    AddMethod(cls, "setAutoenablesItems:", &SetAutoenablesItems);
    AddMethod(cls, "autoenablesItems", &AutoenablesItems);
    AddMethod(cls, "addItem:", &AddItem);
    AddMethod(cls, "addItemWithTitle:action:keyEquivalent:", &AddItemWithTitleActionKeyEquivalent);
    AddMethod(cls, "numberOfItems", &NumberOfItems);
    AddMethod(cls, "itemAtIndex:", &ItemAtIndex);
    AddMethod(cls, "indexOfItem:", &IndexOfItem);
    AddMethod(cls, "setSubmenu:forItem:", &SetSubmenuForItem);
    AddMethod(cls, "supermenu", &Supermenu);
    AddMethod(cls, "setSupermenu:", &SetSupermenu);
    AddMethod(cls, "update", &Update);
    AddMethod(cls, "dealloc", &Dealloc);
}

Class MenuClass()
{
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSMenu", &AddMembers);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = MenuClass();

} // namespace
