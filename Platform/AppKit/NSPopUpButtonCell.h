#pragma once

// The pop-up button cell: what the platform's pop-up buttons use to show their menu. The GUI
// toolkit also uses one on its own to pop up a menu at a point of a view.
//
// performClickWithFrame:inView: is menu tracking (MenuTracking.h): the cell's menu is shown to
// the answer handler with the selected item highlighted, from inside the tracking loop; when
// an item is chosen, the cell selects it (when it lies in the cell's own menu, not in a
// sub-menu) and then its action reaches its target with the item as sender, before the call
// returns. Dismissing changes nothing.
//
// While the cell alters the state of its selected item (the default), selecting an item,
// by selectItemAtIndex: or by choosing it, sets that item's state on and the previously
// selected item's off; otherwise check marks are left as they are.
//
// Messages (Send, ObjCRuntime.h) of the class "NSPopUpButtonCell" (alloc, release: NSObject's):
//   -initTextCell:(id NSString) pullsDown:(BOOL) -> id    with an empty menu of its own
//   -init -> id                                           the same with no text, pop-up
//   -pullsDown -> BOOL
//   -setAltersStateOfSelectedItem:(BOOL), -altersStateOfSelectedItem -> BOOL
//   -setAutoenablesItems:(BOOL), -autoenablesItems -> BOOL  also set on the cell's menu (now and
//                                                           on each setMenu:)
//   -setMenu:(id NSMenu), -menu -> id                     retained; nil keeps an empty menu;
//                                                         no item is selected afterwards
//   -selectItemAtIndex:(NSInteger)                        nothing outside the menu's items
//   -indexOfSelectedItem -> NSInteger, -selectedItem -> id  -1 and nil for none
//   -performClickWithFrame:(CGRect) inView:(id)           the view (an NSView; any object, or
//                                                         nil) is only passed to the handler
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"
