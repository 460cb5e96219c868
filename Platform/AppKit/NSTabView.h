#pragma once

// Tab views: a row of tabs along the top edge and, below it, the content rectangle where the
// view of the selected item (NSTabViewItem.h) is shown.
//
// Selecting an item takes the previously shown view out of the tab view and adds the new
// item's view as a subview with the content rectangle as its frame. Adding an item selects
// nothing (select it explicitly; a tab view with items and no selection shows an empty
// content area). Removing the selected item selects the item that takes its index (or the
// one before it, or none). An item belongs to one tab view at a time: adding an item that
// already has one, selecting or removing an item of another tab view, or anything that is
// not an NSTabViewItem, does nothing. A left press on a tab selects its item.
//
// Look (ControlLook.h): tabs of kTabHeight points at the top left, each its label plus 10
// points each side, the selected one white, the others grey bezels; the content area framed
// with a one-point grey border.
//
// Messages (Send, ObjCRuntime.h) of the class "NSTabView" (an NSView):
//   -addTabViewItem:(id)                 retains the item
//   -removeTabViewItem:(id)              releases it (the item's view leaves the tab view)
//   -selectTabViewItem:(id), -selectTabViewItemAtIndex:(NSInteger)
//   -selectedTabViewItem -> id           nil for none
//   -tabViewItemAtIndex:(NSInteger) -> id   nil outside the items
//   -indexOfTabViewItem:(id) -> NSInteger   -1 when not an item of this tab view
//   -numberOfTabViewItems -> NSInteger
//   -contentRect -> NSRect               where the selected view is shown (view coordinates)
//   -mouseDown:(id NSEvent)
//   -dealloc                             releases the items
// Main thread.

#include "Platform/AppKit/NSView.h"

namespace Platform::AppKit {

constexpr double kTabHeight = 22.0;

// The registered class (made on first use; loading the library makes it too).
Class NSTabViewClass();

// --- For NSTabViewItem ---

// Shows the selected item's view again (its view was replaced).
void ShowSelectedTabViewItem(id tabView);

} // namespace Platform::AppKit
