#pragma once

// Windows: a frame on the screen, a content view filling the content area and a backing
// bitmap of the content area's size that the views are drawn into.
//
// Geometry. A window's frame is in screen coordinates (origin at the bottom left of screen 0,
// y upwards) and holds the content area and, for titled windows, a title bar of ours above
// it: kTitleBarHeight points whenever the style mask has NSWindowStyleMaskTitled (bit 0).
// Masks 3 (titled, closable) and 17 (titled, utility) have it; 0 (borderless) does not. The
// content view's frame is (0, 0, content size): base coordinates are those of the content
// area, origin at its bottom left.
//
// Display. The backing bitmap (32-bit premultiplied B, G, R, A, top row first, Headless/
// WindowServer.h) has the content size rounded to whole pixels and starts white. Views mark
// areas for display; the window's display pass then paints those areas white and draws every
// view that meets them, back to front: lockFocus (the current NSGraphicsContext is the
// window's, its CTM at the view's bottom left and flipped for a flipped view, its clip the
// visible part of the marked area), drawRect: with the union of the view's rectangles being
// drawn (getRectsBeingDrawn:count:), unlockFocus. A view whose alpha (times its ancestors')
// is below 1 draws into a layer that is then blended; an alpha of 0 draws nothing. Views are
// retained while the pass runs, so a drawRect: that removes another view is safe; a view
// that has left the window is then skipped. The pass runs each time the run loop of the
// thread that made the window is about to wait (its before-waiting hook), and at once for
// displayIfNeeded and display (of the window or of one of its views). Every window that
// needs display is drawn, shown or not.
//
// Messages (Send, ObjCRuntime.h) of the class "NSWindow" (an NSResponder):
//   +contentRectForFrameRect:styleMask:(NSRect, NSUInteger) -> NSRect
//   +frameRectForContentRect:styleMask:(NSRect, NSUInteger) -> NSRect
//   -contentRectForFrameRect:(NSRect) -> NSRect, -frameRectForContentRect:(NSRect) -> NSRect
//        with the window's own style mask
//   -initWithContentRect:styleMask:backing:defer:(NSRect, NSUInteger, NSUInteger, BOOL) -> id
//        the content rectangle in screen coordinates; backing and defer are accepted and
//        unused (every window has its bitmap at once); the window starts ordered out
//   -styleMask -> NSUInteger
//   -contentView -> id (not retained), -setContentView:(id)
//        retains the new view (taking it from its superview), gives it the content frame and
//        this window (viewDidMoveToWindow), makes the window its next responder and releases
//        the old one; nil leaves the window without content
//   -frame -> NSRect, -setFrame:display:(NSRect, BOOL)
//        a new content size resizes the bitmap (white again, all marked for display) and the
//        content view; YES displays at once
//   -setFrameOrigin:(NSPoint), -setContentSize:(NSSize)
//        "NSWindowDidResizeNotification" (object: the window) follows every change of the
//        frame's size (setFrame:display:, setContentSize:), never a move (setFrameOrigin:,
//        center)
//   -center                        our centred place: the middle of screen 0's visible frame
//                                  (NSScreen.h), rounded down to whole points
//   -title -> id (an NSString, "" at first), -setTitle:(id) (nil: "")
//   -alphaValue -> CGFloat (1 at first), -setAlphaValue:(CGFloat, kept within 0..1)   used by screen snapshots
//   -level -> NSInteger (kCGNormalWindowLevel at first), -setLevel:(NSInteger)
//   -orderFront:(id), -orderOut:(id), -isVisible -> BOOL
//        the screen shows visible windows by level, then in the order they were ordered
//        front (WindowsInScreenOrder); a window starts ordered out; ordering out the key
//        window leaves no key window (resignKeyWindow is sent)
//   -parentWindow -> id, -setParentWindow:(id), -addChildWindow:ordered:(id, NSInteger),
//   -removeChildWindow:(id)
//        a child is shown right above its parent (NSWindowAbove) or right below it
//        (NSWindowBelow), whatever its level; setParentWindow: nil detaches the window and
//        keeps its level; a window made its own parent, or a cycle of parents, is refused
//        with a message; parents and children are not retained
//   -canBecomeKeyWindow -> BOOL    YES for titled or resizable windows
//   -makeKeyWindow                 nothing for a window that is ordered out, closed, already
//                                  key or answers canBecomeKeyWindow with NO; otherwise
//                                  resignKeyWindow to the old key window, then
//                                  becomeKeyWindow to this one (both do nothing here)
//   -makeKeyAndOrderFront:(id)     orderFront: then makeKeyWindow
//   -isKeyWindow -> BOOL
//   -firstResponder -> id          the window itself at first
//   -makeFirstResponder:(id) -> BOOL
//        the current responder is asked resignFirstResponder (NO: refused, nothing changes);
//        nil (or the window) makes the window its own responder; otherwise the new one is
//        asked acceptsFirstResponder and then becomeFirstResponder, and when either answers
//        NO the window is left as its own responder and the answer is NO. A view that leaves
//        the window stops being its first responder.
//   -setAutorecalculatesKeyViewLoop:(BOOL), -autorecalculatesKeyViewLoop -> BOOL,
//   -recalculateKeyViewLoop (nothing)
//   -defaultButtonCell -> id, -setDefaultButtonCell:(id)   kept retained
//   -keyDown:(id NSEvent)          Return (or Enter) that reached the window (the first
//                                  responder did not take it) clicks the default button cell
//                                  (its performClick:) while its button is enabled and in this
//                                  window; other keys go on along the chain
//   -standardWindowButton:(NSUInteger) -> id
//        1 (miniaturise) and 2 (zoom): a view of the window's title bar, made on first use,
//        owned by the window (it answers setHidden:); nil for other kinds
//   -setReleasedWhenClosed:(BOOL), -isReleasedWhenClosed -> BOOL   NO at first
//   -close                         posts "NSWindowWillCloseNotification" while the window
//                                  still shows, orders it out and, when released when
//                                  closed, releases it (dealloc may run inside close); a
//                                  second close does nothing
//   -convertBaseToScreen:(NSPoint) -> NSPoint, -convertScreenToBase:(NSPoint) -> NSPoint
//        between base coordinates and screen coordinates (bottom left of screen 0, y upwards)
//   -displayIfNeeded, -display     the display pass now (display marks everything first)
//   -sendEvent:(id)                hands an NSEvent (NSEvent.h) to the views; nothing for a
//        window that is hidden or closed. The window and the receiving view are retained for
//        the call (a window may close and release itself from its keyDown:).
//        A press (mouseDown:, rightMouseDown:, otherMouseDown:) goes to the view the content
//        view's hitTest: finds (the window when none), which first becomes first responder
//        when it accepts to; in a window that is not key the press makes it key and reaches
//        the view only when acceptsFirstMouse: answers YES. That view then gets the drags and
//        the release of the button, wherever the pointer is; a drag or release without its
//        press goes to the view under the pointer. Keys (keyDown:, keyUp:, flagsChanged:) go
//        to the first responder, wheel turns (scrollWheel:) to the view under the pointer
//        (dropped when none). Pointer events move the tracking areas first (NSTrackingArea.h).
//        NSResponder's defaults pass what a view leaves unhandled up the chain.
//   -dealloc                       releases the content view; detaches parent and children
// Main thread only.

#include "Platform/AppKit/NSView.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGWindowLevel.h"

#include <cstdint>
#include <vector>

enum : NSUInteger
{
    NSWindowStyleMaskBorderless = 0,
    NSWindowStyleMaskTitled = 1 << 0,
    NSWindowStyleMaskClosable = 1 << 1,
    NSWindowStyleMaskMiniaturizable = 1 << 2,
    NSWindowStyleMaskResizable = 1 << 3,
    NSWindowStyleMaskUtilityWindow = 1 << 4
};

enum : NSUInteger
{
    NSBackingStoreBuffered = 2
};

enum : NSUInteger
{
    NSWindowMiniaturizeButton = 1,
    NSWindowZoomButton = 2
};

enum : NSInteger
{
    NSNormalWindowLevel = kCGNormalWindowLevel,
    NSFloatingWindowLevel = kCGFloatingWindowLevel,
    NSModalPanelWindowLevel = kCGModalPanelWindowLevel,
    NSScreenSaverWindowLevel = kCGScreenSaverWindowLevel
};

namespace Platform::AppKit {

// The height of the title bar of our titled windows, in points.
constexpr double kTitleBarHeight = 22.0;

// The colour that the backing bitmap starts with and that the display pass paints before
// the views draw: opaque white.
constexpr uint32_t kWindowBackgroundBGRA = 0xFFFFFFFFu;

// The registered class (made on first use; loading the library makes it too).
Class NSWindowClass();

// --- For the views, the display pass and the window server (Platform/AppKit, Headless) ---

// Every window alive, in the order they were made.
const std::vector<id>& AllWindows();

// Marks a rectangle of the base coordinates for display (clipped to the content area).
void InvalidateWindowRect(id window, NSRect baseRect);

// Whether part of the rectangle (base coordinates) is marked for display.
bool WindowNeedsDisplayIn(id window, NSRect baseRect);

// The display pass of the window, now; nothing while it already runs or when nothing is marked.
void DisplayWindow(id window);

// The display pass of every window that needs it; the display observer is told at the end,
// whether anything was drawn or not.
void DisplayAllWindows();

// Told after each window's display pass with the window and the rectangles the pass painted
// (base coordinates, inside the bitmap), and with nil and no rectangles at the end of each
// DisplayAllWindows. One observer per process; null removes it. Main thread.
using DisplayObserver = void (*)(id window, const std::vector<NSRect>& painted, void* info);
void SetDisplayObserver(DisplayObserver observer, void* info);

// The visible windows as the screen shows them, back to front: by level, then by the order
// in which they were ordered front; a window's children right above it (or, added with
// NSWindowBelow, right below it) whatever their levels.
std::vector<id> WindowsInScreenOrder();

// The key window, or nil.
id KeyWindow();

// A view leaves the window: it stops being the window's first responder.
void ViewLeftWindow(id window, id view);

// The window's graphics context over its backing bitmap; nil for nil or an empty bitmap.
id WindowGraphicsContext(id window);

struct WindowBitmap
{
    uint8_t* pixels = nullptr;
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
};

// The backing bitmap; all zero for nil or a window without one. Valid until the window's
// content size changes or the window is deallocated.
WindowBitmap WindowBitmapOf(id window);

} // namespace Platform::AppKit
