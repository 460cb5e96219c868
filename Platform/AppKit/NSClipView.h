#pragma once

// Clip views: the view inside a scroll view (NSScrollView.h) that shows part of its document
// view. The scroll position is the point of the document view's frame seen at the clip
// view's origin (its top left when the clip view is flipped, its bottom left otherwise); the
// document view is kept at the negated position (its frame origin), so that the clip view's
// bounds stay (0, 0, size). Positions are kept within (0, 0) .. (document size - clip size),
// 0 when the document is smaller.
//
// Messages (Send, ObjCRuntime.h) of the class "NSClipView" (an NSView; subclass it at run
// time to make it flipped):
//   -documentView -> id, -setDocumentView:(id)    the only subview; the old one is removed;
//                                                 the position goes back to (0, 0)
//   -scrollToPoint:(NSPoint)                      a new scroll position (kept within bounds)
//   -scrollPosition -> NSPoint
//   -documentVisibleRect -> NSRect                the part of the document view shown, in
//                                                 the document view's coordinates
// Main thread.

#include "Platform/AppKit/NSView.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSClipViewClass();

} // namespace Platform::AppKit
