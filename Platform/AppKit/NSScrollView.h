#pragma once

// Scroll views: a clip view (NSClipView.h) showing part of a document view, with optional
// scrollers along the right and bottom edges.
//
// Layout. The clip view fills the scroll view less kScrollerWidth points at the right for a
// shown vertical scroller and at the bottom for a shown horizontal one. A scroller shows when
// it is wanted (setHas...Scroller: YES) and, with automatic hiding, only while the document
// is larger than the clip view in its direction. The layout is made again by every setter
// here, setFrame:/setFrameSize:, setContentView:, setDocumentView: and tile.
//
// Wheel. scrollWheel: moves by whole lines: the event's deltaY (positive: the wheel turned
// up, towards the top of the document) times the vertical line scroll and its deltaX
// (positive: towards the left) times the horizontal one.
//
// Look (ControlLook.h): a scroller is a grey track with a darker knob sized and placed after
// the visible part of the document.
//
// Messages (Send, ObjCRuntime.h) of the class "NSScrollView" (an NSView):
//   -initWithFrame:(NSRect) -> id            with a new NSClipView and no document view
//   -contentView -> id, -setContentView:(id)  the clip view; a new one replaces the old one
//                                            (and the old one's document view goes with it)
//   -documentView -> id, -setDocumentView:(id)   the clip view's
//   -documentVisibleRect -> NSRect           the clip view's
//   -setHasVerticalScroller:(BOOL), -hasVerticalScroller -> BOOL        NO at first
//   -setHasHorizontalScroller:(BOOL), -hasHorizontalScroller -> BOOL    NO at first
//   -setAutohidesScrollers:(BOOL), -autohidesScrollers -> BOOL          NO at first
//   -setVerticalLineScroll:(CGFloat), -verticalLineScroll -> CGFloat    10 at first
//   -setHorizontalLineScroll:(CGFloat), -horizontalLineScroll -> CGFloat   10 at first
//   -setLineScroll:(CGFloat)                 both
//   -tile                                    the layout, now
//   -scrollWheel:(id NSEvent)
// Main thread.

#include "Platform/AppKit/NSView.h"

namespace Platform::AppKit {

constexpr double kScrollerWidth = 15.0;

// The registered class (made on first use; loading the library makes it too).
Class NSScrollViewClass();

} // namespace Platform::AppKit
