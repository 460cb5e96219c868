/*
 * Drives an NSMenu through Objective-C runtime messages and keeps m_items in step with its native
 * items: each add appends exactly one native item and one entry, so an index means the same item
 * in both. Action items listen to their action's enabled-changed event and copy it into the native
 * item. Sub-menu items only hang the sub-menu's native menu under a new item. DestroyItems drops
 * the entries and their listening but leaves the native items in place. The destructor runs
 * DestroyItems before it detaches and releases the native menu and the item target.
 */
#include "Tavro/GUI/OSX/CMenuBase.h"

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/DataModel/Objects/IConstActionInfo.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/MenuItemTarget.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <utility>

namespace Tavro::GUI {

namespace {

using Platform::Foundation::Sel;

// Sends itemAtIndex: with no range check of its own.
id NativeItem(void* menu, int index)
{
    return Send<id, NSInteger>(static_cast<id>(menu), Sel("itemAtIndex:"), index);
}

// Adds a native item with the title, the action (null for none) and the empty key
// equivalent, and returns it (held by the menu).
id AddNativeItem(void* menu, const char* title, SEL action)
{
    id titleString = static_cast<id>(OSXGUIUtils::CreateString(title));
    id keyEquivalent = static_cast<id>(OSXGUIUtils::CreateString(""));
    id item = Send<id, id, SEL, id>(static_cast<id>(menu), Sel("addItemWithTitle:action:keyEquivalent:"), titleString,
                                    action, keyEquivalent);
    // Both strings were created with a reference held here. The item keeps what it needs, so they
    // are released once the item exists.
    Send<void>(keyEquivalent, Sel("release"));
    Send<void>(titleString, Sel("release"));
    return item;
}

} // namespace

// ---- CItemData

CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, bool ownsAction, IMenu* subMenu,
                                bool ownsSubMenu, int index, CMenuBase& menu)
    : m_action(action, ownsAction ? 1 : 0),
      m_subMenu(subMenu, ownsSubMenu ? 1 : 0),
      m_enabledChangedCommand(this, &CItemData::OnActionEnabledChanged),
      m_index(index),
      m_menu(menu)
{
}

CMenuBase::CItemData::~CItemData() = default;

void CMenuBase::CItemData::OnActionEnabledChanged()
{
    // Sub-menu entries hold no action and are never attached to an event.
    if (m_action.Get() == nullptr)
        return;
    // m_index was the item's position when it was added. Items are only ever appended, so that
    // position still names the same native item.
    Send<void, BOOL>(NativeItem(m_menu.GetNativeMenu(), m_index), Sel("setEnabled:"),
                     m_action.Get()->IsEnabled() ? YES : NO);
}

// ---- CMenuBase

CMenuBase::CMenuBase(const char* title) : m_itemChosenCommand(this, &CMenuBase::OnItemChosen)
{
    OSXGUIUtils::LoadApplication();
    m_itemTarget = CreateMenuItemTarget(&m_itemChosenCommand, nullptr);
    id menu = Send<id>(Send<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
    Send<void, BOOL>(menu, Sel("setAutoenablesItems:"), NO);
    // This reference comes from alloc/init and is released in the destructor.
    m_nativeMenu = menu;
    // Binds the target to this native menu; the destructor undoes this with DetachMenuItemTarget
    // before the release.
    SetMenuItemTargetMenu(m_itemTarget, m_nativeMenu);
    id titleString = static_cast<id>(OSXGUIUtils::CreateString(title));
    Send<void, id>(menu, Sel("setTitle:"), titleString);
    Send<void>(titleString, Sel("release"));
}

CMenuBase::~CMenuBase()
{
    // Stops each action's listening and deletes owned actions and sub-menus while the native menu
    // still exists, so a later enabled change reaches no deleted item data.
    DestroyItems(false);
    // The native menu may outlive this object (the item of a parent menu holds a sub-menu's,
    // tracking holds any): its items must name neither the released target nor this menu.
    DetachMenuItemTarget(m_itemTarget, m_nativeMenu);
    Send<void>(static_cast<id>(m_nativeMenu), Sel("release"));
    ReleaseMenuItemTarget(m_itemTarget);
}

const char* CMenuBase::GetTitle() const
{
    CScopedAutoreleasePool pool;
    id title = Send<id>(static_cast<id>(m_nativeMenu), Sel("title"));
    const char* text = Send<const char*>(title, Sel("UTF8String"));
    // The UTF8String buffer goes away with the pool, so it is copied. The returned pointer lasts
    // until the next GetTitle. A nil title answers null, hence the empty fallback.
    m_titleText.Assign(text != nullptr ? text : "");
    return m_titleText.GetString();
}

void CMenuBase::AddItem(DataModel::Objects::IConstAction* action, bool owned)
{
    // A null action adds neither a native item nor an entry, so the indices stay aligned.
    if (action == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id item = AddNativeItem(m_nativeMenu, action->GetInfo().GetName(), CRuntimeSelectors::s_menuItemSelected);
    Send<void, id>(item, Sel("setTarget:"), static_cast<id>(m_itemTarget));
    // The index is the size before push_back, which is the new native item's position. For
    // example, after a separator and a title item the size is 2, so this item gets index 2.
    auto data = std::make_unique<CItemData>(action, owned, nullptr, false, static_cast<int>(m_items.size()), *this);
    // The listener lives in the heap CItemData, so moving the unique_ptr into the vector leaves
    // the attached pointer valid.
    action->GetEnabledChangedEvent().AttachListener(&data->GetEnabledChangedCommand());
    // The reference is taken before the move, which empties data.
    CItemData& entry = *data;
    m_items.push_back(std::move(data));
    // Sets the native item's starting enabled state from the action.
    entry.OnActionEnabledChanged();
}

void CMenuBase::AddItem(const char* title)
{
    CScopedAutoreleasePool pool;
    id item = AddNativeItem(m_nativeMenu, title, CRuntimeSelectors::s_menuItemSelected);
    Send<void, id>(item, Sel("setTarget:"), static_cast<id>(m_itemTarget));
    // A null entry keeps the indices aligned; GetItemCommand answers null for it.
    m_items.push_back(nullptr);
}

void CMenuBase::AddSeparator()
{
    CScopedAutoreleasePool pool;
    id separator = Send<id>(objc_getClass("NSMenuItem"), Sel("separatorItem"));
    Send<void, id>(static_cast<id>(m_nativeMenu), Sel("addItem:"), separator);
    m_items.push_back(nullptr);
}

void CMenuBase::AddSubMenu(IMenu* subMenu, bool owned)
{
    if (subMenu == nullptr)
        return;
    CScopedAutoreleasePool pool;
    // With a nil action the item has no target; it only opens the sub-menu.
    id item = AddNativeItem(m_nativeMenu, subMenu->GetTitle(), nullptr);
    Send<void, id, id>(static_cast<id>(m_nativeMenu), Sel("setSubmenu:forItem:"),
                       static_cast<id>(subMenu->GetNativeMenu()), item);
    m_items.push_back(
        std::make_unique<CItemData>(nullptr, false, subMenu, owned, static_cast<int>(m_items.size()), *this));
}

void CMenuBase::DestroyItems(bool recursive)
{
    // Taken out first, so that the list is empty whatever the deleted objects do.
    std::vector<std::unique_ptr<CItemData>> items;
    items.swap(m_items);
    for (std::unique_ptr<CItemData>& entry : items)
    {
        if (entry == nullptr)
            continue;
        // Empties a sub-menu's items even when that sub-menu is not owned and so survives the
        // reset.
        if (recursive && entry->GetSubMenu() != nullptr)
            entry->GetSubMenu()->DestroyItems(true);
        // Detached before the reset, because the reset may delete an owned action.
        if (entry->GetAction() != nullptr)
            entry->GetAction()->GetEnabledChangedEvent().DetachListener(&entry->GetEnabledChangedCommand());
        // Deletes what the entry owns. Afterwards GetItemCommand answers null for every index.
        entry.reset();
    }
}

void CMenuBase::CheckItem(int index, bool on)
{
    // Callers pass a parameter's value minus its minimum, which links can push outside the
    // menu; the native menu would raise on such an index.
    const NSInteger count = Send<NSInteger>(static_cast<id>(m_nativeMenu), Sel("numberOfItems"));
    if (index < 0 || index >= count)
        return;
    // 1 and 0 are the on and off item states.
    Send<void, NSInteger>(NativeItem(m_nativeMenu, index), Sel("setState:"), on ? 1 : 0);
}

Core::ICommand* CMenuBase::GetItemCommand(int index)
{
    // The bounds are tested before indexing; null entries stand for title-only items and
    // separators.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size() || m_items[index] == nullptr)
        return nullptr;
    return m_items[index]->GetAction();
}

} // namespace Tavro::GUI
