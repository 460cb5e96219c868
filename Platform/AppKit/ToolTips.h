#pragma once

// Tooltip rectangles of views. A view keeps a list of rectangles (view coordinates), each
// with an owner (not retained; one that is deallocated is never asked again) and user data.
// When a tooltip is about to show at a point, the front-most (latest added) rectangle
// containing it is found and its owner asked view:stringForToolTip:point:userData: (view,
// tag, point, user data; an NSString or nil back). Tags increase over the process's life,
// from 1, and are never reused.
//
// Messages (Send, ObjCRuntime.h) of NSView (NSView.h):
//   -addToolTipRect:owner:userData:(NSRect, id, void*) -> NSInteger     the tag; 0 (and
//        nothing added) for a nil owner or an unusable rectangle
//   -removeToolTip:(NSInteger)      nothing for a tag the view does not have
//   -removeAllToolTips
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

#include <optional>
#include <string>

namespace Platform::AppKit {

// Adds the tooltip messages to NSView (called when NSView is made).
void AddToolTipMethods(Class viewClass);

// The text the view shows at point (view coordinates), as Headless::TooltipAt answers.
std::optional<std::string> ToolTipAt(id view, CGPoint point);

} // namespace Platform::AppKit
