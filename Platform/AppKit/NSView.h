#pragma once

// Views: rectangles of a window, nested in a tree, that draw themselves in the window's
// display pass (NSWindow.h) and are hit-tested back to front.
//
// Geometry. Everything is in doubles. A view's frame is its rectangle in its superview's
// coordinates; its bounds are (0, 0, frame size). Coordinates have their origin at the bottom
// left and y upwards, except inside a view that answers isFlipped with YES, whose content has
// its origin at the top left and y downwards (the frame itself is always in the superview's
// coordinates). A window's base coordinates are those of its content area, origin at the
// bottom left; a view outside any window uses those of the root of its tree instead. There is
// no autoresizing: subviews keep their frames when the superview changes size.
//
// Bad input: a frame with a NaN or a negative extent is stored as given, but such a view (and
// everything in it) draws nothing and is never hit; adding a view to itself or to one of its
// descendants is refused with a message; removing a view that has no superview does nothing.
//
// Messages (Send, ObjCRuntime.h) of the class "NSView" (an NSResponder):
//   -initWithFrame:(NSRect) -> id, -init -> id (a zero frame)
//   -frame -> NSRect, -bounds -> NSRect
//   -setFrame:(NSRect), -setFrameOrigin:(NSPoint), -setFrameSize:(NSSize)
//        a change of origin or size posts "NSViewFrameDidChangeNotification" (object: the view,
//        through the default NSNotificationCenter) while postsFrameChangedNotifications is YES
//        (the default); the old and the new area are marked for display
//   -setPostsFrameChangedNotifications:(BOOL), -postsFrameChangedNotifications -> BOOL
//   -superview -> id, -window -> id (both not retained)
//   -subviews -> id              a new autoreleased NSArray, back to front (needs a pool)
//   -addSubview:(id)              on top of the others; retains the view, takes it from its
//                                 old superview first
//   -addSubview:positioned:relativeTo:(id, NSInteger, id)
//                                 NSWindowAbove (1) or NSWindowBelow (-1) the given sibling;
//                                 with nil (or a view that is not a subview) above or below all
//   -removeFromSuperview          releases the view (it may be deallocated at once)
//   -viewDidMoveToWindow          sent to a view and everything in it after it was added to a
//                                 superview (re-parenting included) and after its window changed
//   -setHidden:(BOOL), -isHidden -> BOOL, -isHiddenOrHasHiddenAncestor -> BOOL
//   -viewDidHide, -viewDidUnhide  sent to the view and its descendants that were not hidden by
//                                 themselves, when they become hidden or visible
//   -isOpaque -> BOOL (NO), -isFlipped -> BOOL (NO)
//   -alphaValue -> CGFloat, -setAlphaValue:(CGFloat)
//                                 stored as given; drawing uses it clamped to 0..1 and
//                                 multiplied by the ancestors' (a NaN counts as 1)
//   -setNeedsDisplay:(BOOL)       YES marks the visible part of the view for display; NO does
//                                 nothing
//   -setNeedsDisplayInRect:(NSRect) marks the visible part of the rectangle (view coordinates)
//   -needsDisplay -> BOOL         part of the view's visible area waits for display
//   -displayIfNeeded              runs the display pass of the view's window now
//   -display                      marks the whole view, then displays as above
//   -getRectsBeingDrawn:count:(const NSRect**, NSInteger*)
//                                 in drawRect: the rectangles being drawn, view coordinates
//                                 (valid until drawRect: returns); elsewhere null and 0
//   -drawRect:(NSRect)            nothing; subclasses draw into the current NSGraphicsContext
//   -lockFocus, -unlockFocus      make the window's graphics context current with the view's
//                                 transform and clip (the display pass sends both around drawRect:)
//   -hitTest:(NSPoint) -> id      the point is in the superview's coordinates (base coordinates
//                                 for a view without a superview): the front-most visible
//                                 descendant under it (asked with hitTest: in turn, so overrides
//                                 run), the view itself, or nil
//   -convertPoint:toView:(NSPoint, id) -> NSPoint, -convertPoint:fromView:(NSPoint, id) -> NSPoint
//   -convertRect:toView:(NSRect, id) -> NSRect, -convertRect:fromView:(NSRect, id) -> NSRect
//                                 nil stands for the window's base coordinates
//   -visibleRect -> NSRect        the part of the bounds that no ancestor clips away; zero when
//                                 the view or an ancestor is hidden or has an unusable frame
//   -acceptsFirstMouse:(id) -> BOOL   NO: a click that makes the window key is not delivered
//   -canBecomeKeyView -> BOOL     YES for a view in a window, not hidden (nor an ancestor),
//                                 that answers acceptsFirstResponder with YES
//   -addTrackingArea:, -removeTrackingArea:, -trackingAreas, -updateTrackingAreas
//                                 NSTrackingArea.h
//   -addToolTipRect:owner:userData:, -removeToolTip:, -removeAllToolTips   ToolTips.h
//   -dealloc                      releases the subviews
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

#include <vector>

typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;

enum : NSInteger
{
    NSWindowBelow = -1,
    NSWindowOut = 0,
    NSWindowAbove = 1
};

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSViewClass();

// --- For the window and its display pass (Platform/AppKit only) ---

// The subviews, back to front; empty for nil.
const std::vector<id>& ViewSubviews(id view);

// A point or rectangle of the view's coordinates in its window's base coordinates, and back.
NSPoint ViewPointToBase(id view, NSPoint point);
NSPoint ViewPointFromBase(id view, NSPoint point);
NSRect ViewRectToBase(id view, NSRect rect);
NSRect ViewRectFromBase(id view, NSRect rect);

// The part of the view that shows, in base coordinates: CGRectNull when the view or an
// ancestor is hidden, has an unusable frame or is clipped away entirely.
NSRect ViewVisibleBaseRect(id view);

// Whether the view itself is hidden or has an unusable frame (its whole subtree is skipped).
bool ViewIsSkipped(id view);

// The view's own alpha clamped to 0..1 (NaN counts as 1).
double ViewDrawingAlpha(id view);

// Gives a view and everything in it a new window (nil: none) and sends viewDidMoveToWindow
// to each view whose window changed, or to each when alwaysNotify.
void MoveViewTreeToWindow(id view, id window, bool alwaysNotify);

// Takes the view out of its superview's subviews without changing its window or sending
// anything; the superview's reference passes to the caller. Nothing without a superview.
void TakeViewFromSuperview(id view);

// Lets go of a view that its superview or window no longer holds: it gets no next responder,
// leaves its window (viewDidMoveToWindow where that changes) and the holder's reference is
// released (the view may be deallocated at once).
void ReleaseDetachedView(id view);

// Set by the display pass around lockFocus / drawRect: / unlockFocus: the rectangles being
// drawn (view coordinates), the clip (base coordinates) and the NSGraphicsContext to draw
// into. Null pointers end it.
void SetViewDrawing(id view, const std::vector<NSRect>* rectsBeingDrawn, const std::vector<NSRect>* baseClip,
                    id graphicsContext);

} // namespace Platform::AppKit
