#pragma once

// The target of native menu items: an instance of the run-time class
// "CPopupMenu_CMenuItemTarget" (prefixed per image, a subclass of NSObject, made once on first
// use) that turns the choice of an item into a call of a framework command with the item's
// index. The toolkit's menus and its drop-down list share it.
//
// How an item is served: the item's action is the selector "menuItemSelected:"
// (CRuntimeSelectors::s_menuItemSelected) and its target the instance. When the item is
// chosen, the instance asks its menu ("m_hMenuMember") for the item's index (indexOfItem:,
// counting every item, separators included; -1 for an item of another menu) and runs its
// command ("m_callbackMember") with that index, on the thread that chose the item. While the
// instance has no menu, or no command, a choice runs nothing.
//
// Ownership: the instance keeps neither the command nor the menu alive (no retain); whoever
// creates it releases it (ReleaseMenuItemTarget) after the items it serves stop naming it
// (native items do not retain their targets) and before the command goes away.
//
// GUI thread only, except that the class may be made from any thread.

#include "Tavro/Core/TIArgCommand.h"

namespace Tavro::GUI {

// A new instance (retained once, for the caller) whose command is the given one (may be null)
// and whose menu is the given NSMenu (may be nil, to be set later with SetMenuItemTargetMenu).
// Null only when the class cannot be made.
void* CreateMenuItemTarget(Core::TIArgCommand<int>* command, void* menu);

// Sets the menu whose items the instance serves (nil: choices run nothing). Nothing for nil.
void SetMenuItemTargetMenu(void* target, void* menu);

// The items of the menu (an NSMenu) that name the instance as their target stop naming it,
// and the instance forgets its menu: a native menu that outlives the instance's owner then
// chooses nothing.
void DetachMenuItemTarget(void* target, void* menu);

// Releases the caller's reference; nothing for nil.
void ReleaseMenuItemTarget(void* target);

} // namespace Tavro::GUI
