#pragma once

// Menu items. Stand-in for the platform's menu item class, as a model: a title, an action and
// its target, an enabled flag, a state (check mark), an optional sub-menu, or a separator.
// An item belongs to at most one menu (NSMenu.h), which retains it; the item retains its
// sub-menu but not its target (the owner of the target keeps it alive, as on the platform).
// Choosing an item (menu tracking, NSPopUpButtonCell.h) sends its action to its target with
// the item as the sender; actions take one object and return nothing ("v@:@").
//
// Messages (Send, ObjCRuntime.h) of the class "NSMenuItem" (alloc, release: NSObject's):
//   +separatorItem -> id                a new autoreleased separator (disabled, no title)
//   -initWithTitle:(id NSString) action:(SEL) keyEquivalent:(id NSString) -> id
//   -init -> id                         no title, no action
//   -isSeparatorItem -> BOOL
//   -setTitle:(id), -title -> id        nil shows as empty
//   -keyEquivalent -> id
//   -setTarget:(id), -target -> id      not retained
//   -setAction:(SEL), -action -> SEL
//   -setEnabled:(BOOL), -isEnabled -> BOOL          YES by default (separators: NO)
//   -setState:(NSInteger), -state -> NSInteger      NSControlStateValue below
//   -setSubmenu:(id NSMenu), -submenu -> id, -hasSubmenu -> BOOL
//       the sub-menu is retained and gets the item's menu as its supermenu; refused (logged,
//       nothing changes) for a menu that already has a supermenu and for the item's own menu
//       or one of its ancestors, which would make the menu contain itself
//   -menu -> id                         the menu holding the item (not retained), or nil
//   -setMenu:(id)                       kept up to date by NSMenu; not for other callers
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

enum : NSInteger
{
    NSControlStateValueMixed = -1,
    NSControlStateValueOff = 0,
    NSControlStateValueOn = 1
};
