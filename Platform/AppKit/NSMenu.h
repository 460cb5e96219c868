#pragma once

// Menus. Stand-in for the platform's menu class, as a model: a title and a list of items
// (NSMenuItem.h), each of which may open a sub-menu. Shown by menu tracking
// (NSPopUpButtonCell.h), which asks the answer handler of Platform/Headless/AnswerHandlers.h.
//
// Automatic enabling (on by default, as on the platform): before the menu is shown (update),
// an item with a sub-menu is enabled, and any other item exactly when it has an action and a
// target that answers it; setEnabled: counts only while automatic enabling is off. (There is
// no responder chain here, so an item with an action and no target is disabled.)
//
// Messages (Send, ObjCRuntime.h) of the class "NSMenu" (alloc, release: NSObject's):
//   -init -> id, -initWithTitle:(id NSString) -> id
//   -setTitle:(id), -title -> id                   nil shows as empty
//   -setAutoenablesItems:(BOOL), -autoenablesItems -> BOOL
//   -addItem:(id NSMenuItem)                       appends and retains it; refused (logged) for
//                                                  nil and for an item already in a menu
//   -addItemWithTitle:(id NSString) action:(SEL) keyEquivalent:(id NSString) -> id
//                                                  appends a new item and returns it (held by
//                                                  the menu)
//   -numberOfItems -> NSInteger
//   -itemAtIndex:(NSInteger) -> id                 nil outside 0 .. numberOfItems - 1
//   -indexOfItem:(id) -> NSInteger                 -1 when the item is not in the menu
//   -setSubmenu:(id NSMenu) forItem:(id NSMenuItem) the item's setSubmenu:
//   -supermenu -> id, -setSupermenu:(id)           the menu holding the item that opens this
//                                                  one (not retained); kept by NSMenuItem
//   -update                                        applies automatic enabling (see above)
// Every index counts all items: separators and items with sub-menus included. Main thread.

#include "Platform/Foundation/ObjCRuntime.h"
