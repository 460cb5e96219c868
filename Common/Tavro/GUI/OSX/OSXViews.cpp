/*
 * Wraps native view operations behind void* handles: each entry point resolves its argument with
 * ViewOf and answers a neutral value when that yields nil. Positions and sizes pass through the
 * geometry helpers, flipped against the superview's height when the superview is not flipped. A
 * window's content view counts as the top view: it has no parent here, always sits at (0,0) and
 * cannot be placed, and resizing it resizes the window through SetWindowSize. Screen conversions
 * run view to window base to screen through the window helpers, and back again in reverse order.
 */
#include "Tavro/GUI/OSX/OSXViews.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"
#include "Tavro/GUI/OSX/OSXWindows.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

namespace {

// The top view is its window's content view.
bool IsTopView(id view)
{
    id window = Send<id>(view, Sel("window"));
    // A view with no window is never a top view, so a detached view is treated as an ordinary
    // child.
    return window != nullptr && Send<id>(window, Sel("contentView")) == view;
}

// The native view of view and the window showing it; false unless both exist.
bool ViewInWindow(void* view, id& native, id& window)
{
    native = ViewOf(view);
    if (native == nullptr)
        return false;
    window = Send<id>(native, Sel("window"));
    return window != nullptr;
}

} // namespace

void SetViewOwner(void* view, CWidgetBase* owner)
{
    id native = ViewOf(view);
    if (native != nullptr)
        object_setInstanceVariable(native, kWidgetBaseMemberName, owner);
}

void* GetViewWindow(void* view)
{
    id native = ViewOf(view);
    return native != nullptr ? Send<id>(native, Sel("window")) : nullptr;
}

void* GetParentView(void* view)
{
    id native = ViewOf(view);
    // A top view answers nil whatever its superview is, so the parent chain ends at the window's
    // content.
    if (native == nullptr || IsTopView(native))
        return nullptr;
    return Send<id>(native, Sel("superview"));
}

bool IsViewOpaque(void* view)
{
    id native = ViewOf(view);
    return native != nullptr && Send<BOOL>(native, Sel("isOpaque"));
}

bool IsViewReallyVisible(void* view)
{
    id native = ViewOf(view);
    // A view that is not hidden itself still counts as invisible when any ancestor is hidden.
    return native != nullptr && !Send<BOOL>(native, Sel("isHiddenOrHasHiddenAncestor"));
}

void ShowView(void* view, bool show)
{
    id native = ViewOf(view);
    if (native != nullptr)
        Send<void, BOOL>(native, Sel("setHidden:"), show ? NO : YES);
}

void SetViewEnabled(void* view, bool enabled)
{
    id native = ViewOf(view);
    // Only views that answer setEnabled: are changed; any other view ignores the call.
    if (native != nullptr && Send<BOOL, SEL>(native, Sel("respondsToSelector:"), Sel("setEnabled:")))
        Send<void, BOOL>(native, Sel("setEnabled:"), enabled ? YES : NO);
}

bool ViewHasFocus(void* view)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return false;
    id window = Send<id>(native, Sel("window"));
    // Focus needs both conditions: being first responder of a window that is not key still answers
    // false.
    return window != nullptr && Send<id>(window, Sel("firstResponder")) == native &&
           Send<BOOL>(window, Sel("isKeyWindow"));
}

void SetViewFocus(void* view)
{
    id native = nullptr;
    id window = nullptr;
    if (!ViewInWindow(view, native, window))
        return;
    // The answer of makeFirstResponder: is ignored, so the window is made key even when the view
    // declines first responder.
    Send<BOOL, id>(window, Sel("makeFirstResponder:"), native);
    Send<void>(window, Sel("makeKeyWindow"));
}

void InvalidateViewRect(void* view, const Core::C2DRectangle& rect)
{
    id native = ViewOf(view);
    // The rectangle is flipped against the view's own height, so the region to redraw matches the
    // framework's top-left area.
    if (native != nullptr)
        Send<void, CGRect>(native, Sel("setNeedsDisplayInRect:"), ViewRectToNative(native, rect));
}

void* ViewHitTest(void* view, const Core::C2DPoint& point)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return nullptr;
    // hitTest: takes the point in the superview's coordinates (base coordinates without
    // one); a view away from its superview's origin would otherwise be tested elsewhere.
    CGPoint inView = ViewPointToNative(native, point);
    id superview = Send<id>(native, Sel("superview"));
    CGPoint inParent = Send<CGPoint, CGPoint, id>(native, Sel("convertPoint:toView:"), inView, superview);
    return Send<id, CGPoint>(native, Sel("hitTest:"), inParent);
}

void PlaceViewAbove(void* view, void* sibling)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    id superview = Send<id>(native, Sel("superview"));
    if (superview == nullptr)
        return;
    // Removing the view drops the superview's reference to it, so this retain keeps the view alive
    // while it is detached; the matching release follows the re-add.
    Send<id>(native, Sel("retain"));
    Send<void>(native, Sel("removeFromSuperview"));
    // A nil sibling, which BringViewToFront passes, orders the view against all of its siblings.
    Send<void, id, NSInteger, id>(superview, Sel("addSubview:positioned:relativeTo:"), native, 1,
                                  static_cast<id>(sibling));
    Send<void>(native, Sel("release"));
}

void BringViewToFront(void* view)
{
    PlaceViewAbove(view, nullptr);
}

void RemoveView(void* view)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    // The local pool drains whatever the removal autoreleases before the call returns.
    CScopedAutoreleasePool pool;
    Send<void>(native, Sel("removeFromSuperview"));
}

void SetViewParent(void* view, void* parent)
{
    id native = ViewOf(view);
    id newParent = ViewOf(parent);
    if (native == nullptr || newParent == nullptr)
        return;
    id oldParent = Send<id>(native, Sel("superview"));
    // With the same parent, nothing moves and no remove-and-add cycle runs.
    if (oldParent == newParent)
        return;
    // The position is read before the view is detached, because afterwards it has no superview and
    // would answer (0,0). The position is then reapplied against the new parent's height.
    const Core::C2DPoint position = GetViewPositionInParent(native);
    Send<id>(native, Sel("retain"));
    Send<void>(native, Sel("removeFromSuperview"));
    Send<void, id>(newParent, Sel("addSubview:"), native);
    Send<void>(native, Sel("release"));
    SetViewPosition(native, position);
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
    Send<void, BOOL>(newParent, Sel("setNeedsDisplay:"), YES);
}

void InvalidateView(void* view)
{
    id native = ViewOf(view);
    if (native != nullptr)
        Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

Core::C2DSize GetViewSize(void* view)
{
    id native = ViewOf(view);
    return native != nullptr ? RoundedSize(Frame(native)) : Core::C2DSize();
}

Core::C2DRectangle GetViewClientRect(void* view)
{
    if (ViewOf(view) == nullptr)
        return Core::C2DRectangle();
    // The client rectangle always starts at (0,0) in the view's own coordinates.
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetViewSize(view));
}

Core::C2DPoint GetViewPositionInParent(void* view)
{
    id native = ViewOf(view);
    // A top view always reports (0,0), whatever its frame inside the window.
    if (native == nullptr || IsTopView(native))
        return Core::C2DPoint(0, 0);
    id superview = Send<id>(native, Sel("superview"));
    if (superview == nullptr)
        return Core::C2DPoint(0, 0);
    // The frame is in the superview's native coordinates, so it is flipped against the superview's
    // height, not the view's.
    Core::C2DRectangle rect = ViewRectFromNative(superview, Frame(native));
    return Core::C2DPoint(rect.x, rect.y);
}

void SetViewPosition(void* view, const Core::C2DPoint& position)
{
    id native = ViewOf(view);
    if (native == nullptr || IsTopView(native))
        return;
    id superview = Send<id>(native, Sel("superview"));
    if (superview == nullptr)
        return;
    // The current size is kept and only the origin is rebuilt, so that the top-left corner lands
    // at position.
    CGRect frame = ViewRectToNative(superview, Core::C2DRectangle(position, RoundedSize(Frame(native))));
    Send<void, CGRect>(native, Sel("setFrame:"), frame);
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

void MoveView(void* view, const Core::C2DPoint& offset)
{
    id native = ViewOf(view);
    // A zero offset returns early and skips the redraw.
    if (native == nullptr || (offset.x == 0 && offset.y == 0))
        return;
    CGRect frame = Frame(native);
    // Framework y grows downward and native y grows upward, so the y offset is subtracted: an
    // offset of (10, 20) moves the native origin by +10 and -20.
    Send<void, CGPoint>(native, Sel("setFrameOrigin:"), CGPoint{frame.origin.x + offset.x, frame.origin.y - offset.y});
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

void SetViewSize(void* view, const Core::C2DSize& size)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    // The old frame is taken first, because the window branch needs its size to measure the border
    // and the subview shift needs its height.
    const CGRect oldFrame = Frame(native);
    if (IsTopView(native))
    {
        id window = Send<id>(native, Sel("window"));
        const Core::C2DSize frameSize = RoundedSize(Frame(window));
        // The window frame minus the content frame is the border, and adding it makes the content
        // get exactly size. Content 400x300 in a 400x322 window, resized to 500x400, asks for a
        // 500x422 window.
        SetWindowSize(window, Core::C2DSize(size.cx + frameSize.cx - static_cast<int32_t>(oldFrame.size.width),
                                            size.cy + frameSize.cy - static_cast<int32_t>(oldFrame.size.height)));
    }
    else
    {
        id superview = Send<id>(native, Sel("superview"));
        // The selector is built once and cached. A view that answers YES to it keeps its native
        // origin while it resizes.
        static SEL shouldNotMove = Sel("frwExtShouldNotMoveWhileResize");
        const bool keepOrigin =
            Send<BOOL, SEL>(native, Sel("respondsToSelector:"), shouldNotMove) && Send<BOOL>(native, shouldNotMove);
        // Changing only the size keeps the native origin, which is the bottom-left corner in a
        // superview that is not flipped.
        if (keepOrigin || superview == nullptr)
        {
            Send<void, CGSize>(native, Sel("setFrameSize:"),
                               CGSize{static_cast<double>(size.cx), static_cast<double>(size.cy)});
        }
        else
        {
            // Rebuilding the frame from the current framework position keeps the top-left corner
            // fixed.
            CGRect frame = ViewRectToNative(superview, Core::C2DRectangle(GetViewPositionInParent(native), size));
            Send<void, CGRect>(native, Sel("setFrame:"), frame);
        }
    }
    // Only non-flipped views with no framework owner move their subviews; views that have an owner
    // are skipped.
    if (!IsFlipped(native) && FindViewOwner(native) == nullptr)
    {
        CScopedAutoreleasePool pool;
        // The shift is the change of the top edge's native y: an old height of 100 and a new cy of
        // 150 give 149 - 99 = 50, so subviews rise by 50 and keep their distance from the top.
        const int32_t shift =
            static_cast<int32_t>(std::max(size.cy - 1, 0) - std::max(oldFrame.size.height - 1.0, 0.0));
        id subviews = Send<id>(native, Sel("subviews"));
        const NSUInteger count = subviews != nullptr ? Send<NSUInteger>(subviews, Sel("count")) : 0;
        // A zero shift ends the loop at once, so an unchanged height touches no subview.
        for (NSUInteger index = 0; index < count && shift != 0; ++index)
        {
            id subview = Send<id, NSUInteger>(subviews, Sel("objectAtIndex:"), index);
            CGRect frame = Frame(subview);
            Send<void, CGPoint>(subview, Sel("setFrameOrigin:"), CGPoint{frame.origin.x, frame.origin.y + shift});
            Send<void, BOOL>(subview, Sel("setNeedsDisplay:"), YES);
        }
    }
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

void ViewToScreen(void* view, Core::C2DPoint& point)
{
    id native = nullptr;
    id window = nullptr;
    if (!ViewInWindow(view, native, window))
        return;
    // Converting to a nil view gives window base coordinates, which are then flipped against the
    // window frame's height and passed to WindowToScreen.
    CGPoint inWindow =
        Send<CGPoint, CGPoint, id>(native, Sel("convertPoint:toView:"), ViewPointToNative(native, point), nullptr);
    point = PointFromNative(inWindow, Frame(window).size.height);
    WindowToScreen(window, point);
}

Core::C2DPoint GetViewScreenPosition(void* view)
{
    // Converts the view's top-left corner to screen coordinates; a view outside a window answers
    // (0,0).
    Core::C2DPoint point(0, 0);
    ViewToScreen(view, point);
    return point;
}

void ScreenToView(void* view, Core::C2DPoint& point)
{
    id native = nullptr;
    id window = nullptr;
    if (!ViewInWindow(view, native, window))
        return;
    // Runs in the reverse order of ViewToScreen: screen to window, then a flip into native base
    // coordinates, then into the view.
    ScreenToWindow(window, point);
    CGPoint inWindow = PointToNative(point, Frame(window).size.height);
    CGPoint inView = Send<CGPoint, CGPoint, id>(native, Sel("convertPoint:fromView:"), inWindow, nullptr);
    point = ViewPointFromNative(native, inView);
}

} // namespace Tavro::GUI::OSXGUIUtils
