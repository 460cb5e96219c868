#pragma once

// Menu tracking: what the platform does between a click that opens a menu and the choice.
// The menu (and every sub-menu) is updated (automatic enabling, NSMenu.h), shown to the
// answer handler of Platform/Headless/AnswerHandlers.h from inside the tracking loop (the
// calling thread's run loop runs in the event-tracking mode, so default-mode timers wait), and
// the chosen item's action is sent to its target, with the item as sender, before the call
// returns. A choice of a missing, separator or disabled item, or of an item that opens a
// sub-menu, is a dismissal. The menus, their items, the items' targets and the view are
// retained for the whole call, so a handler or an action that releases them is safe.
// Used by NSPopUpButtonCell and the other controls that open menus. Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <functional>

namespace Platform::AppKit {

struct MenuTrackingRequest
{
    id menu = nullptr;
    NSInteger highlightedIndex = -1; // the item under the pointer as the menu opens
    CGRect frame = {};               // where it opens, in the view's coordinates
    id view = nullptr;
};

// Tracks the menu. When an item is chosen, beforeAction (when given) runs with it and then
// its action reaches its target (nothing is sent without an action, without a target, or to a
// target that does not answer the action); the result is YES. NO when the menu was dismissed
// (or is nil).
BOOL TrackMenu(const MenuTrackingRequest& request, const std::function<void(id item)>& beforeAction);

} // namespace Platform::AppKit
