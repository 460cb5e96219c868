#pragma once

// A page of a tab view (NSTabView.h): a label for its tab and the view it shows.
//
// Messages (Send, ObjCRuntime.h) of the class "NSTabViewItem" (an NSObject):
//   -initWithIdentifier:(id) -> id, -init -> id   the identifier (any object, nil allowed) is
//                                                 retained
//   -identifier -> id
//   -label -> id (autoreleased NSString), -setLabel:(id)   "" at first; nil sets ""
//   -view -> id, -setView:(id)                    retained; setting the view of the selected
//                                                 item of a tab view shows the new view
//   -tabView -> id                                the tab view holding the item, or nil
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSTabViewItemClass();

// --- For NSTabView ---

std::string TabViewItemLabel(id item);
id TabViewItemView(id item);
id TabViewItemTabView(id item);
void SetTabViewItemTabView(id item, id tabView);

} // namespace Platform::AppKit
