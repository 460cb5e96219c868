/*
 * Implements NSView as a tree of views with frames, hiding, alpha, redraw requests, drawing focus,
 * hit testing and coordinate conversion, plus free functions used by the window and display code.
 * Each view's ViewState holds its frame in its superview's coordinates, its retained subviews back
 * to front, its unretained superview and window, and drawing data for a display pass set by
 * SetViewDrawing. Conversions go through base coordinates: frame origins are summed up the
 * superview chain, and y is mirrored under flipped superviews. Any change to what a view shows
 * marks its visible base rectangle for redisplay in the window, before and after the change.
 * Inserting, removing and deallocating keep superview links, the responder chain and each
 * subtree's window in step through TakeViewFromSuperview, MoveViewTreeToWindow and
 * ReleaseDetachedView.
 */
#include "Platform/AppKit/NSView.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSResponder.h"
#include "Platform/AppKit/NSTrackingArea.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/AppKit/ToolTips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_viewState";

// The superview and window are not retained; the superview holds the view through its subviews
// vector instead.
struct ViewState
{
    NSRect frame = CGRectZero;
    id superview = nullptr;
    std::vector<id> subviews; // retained, back to front
    id window = nullptr;
    bool hidden = false;
    double alpha = 1.0;
    // On at first, so every frame change posts NSViewFrameDidChangeNotification until it is turned
    // off.
    bool postsFrameChanged = true;

    // While the display pass draws the view.
    const std::vector<NSRect>* rectsBeingDrawn = nullptr;
    // Borrowed from the caller of SetViewDrawing and never owned. They are read by
    // getRectsBeingDrawn:count: and lockFocus.
    const std::vector<NSRect>* baseClip = nullptr;
    id passContext = nullptr;

    // lockFocus calls not yet balanced: the context made current and the one it replaced.
    std::vector<std::pair<id, id>> focus;
};

// Other code here uses the result without a null check. Dealloc reads the state through StateOf
// instead and handles a missing one.
ViewState* State(id view)
{
    return MadeStateOf<ViewState>(view, kState);
}

bool IsFlipped(id view)
{
    return Send<BOOL>(view, Sel("isFlipped")) == YES;
}

// Rejects NaN or infinite values and negative sizes. ViewIsSkipped treats a view with such a frame
// like a hidden one.
bool UsableFrame(const NSRect& frame)
{
    return std::isfinite(frame.origin.x) && std::isfinite(frame.origin.y) && std::isfinite(frame.size.width) &&
           std::isfinite(frame.size.height) && frame.size.width >= 0 && frame.size.height >= 0;
}

// The base coordinates of the view's bottom-left corner (as seen, whatever its flipping).
NSPoint OriginInBase(id view)
{
    // Walks up to the root, adding each frame's x. Under a flipped superview a frame's y counts
    // from the top, so it becomes superview height minus y minus height. Example: frame
    // (5,10,20,30) in a flipped superview 100 high adds y 100−10−30 = 60.
    NSPoint origin = CGPointZero;
    for (id v = view; v != nullptr;)
    {
        const ViewState* s = State(v);
        const NSRect& f = s->frame;
        origin.x += f.origin.x;
        if (s->superview != nullptr && IsFlipped(s->superview))
            origin.y += State(s->superview)->frame.size.height - f.origin.y - f.size.height;
        else
            origin.y += f.origin.y;
        v = s->superview;
    }
    return origin;
}

NSRect Normalised(NSPoint a, NSPoint b)
{
    // Builds a rectangle from two opposite corners given in any order, so a flip that swaps which
    // corner is lower still yields a positive size.
    return CGRectMake(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool HasHiddenAncestorOrSelf(id view)
{
    for (id v = view; v != nullptr; v = State(v)->superview)
        if (State(v)->hidden)
            return true;
    return false;
}

bool IsAncestorOrSelf(id candidate, id view)
{
    for (id v = view; v != nullptr; v = State(v)->superview)
        if (v == candidate)
            return true;
    return false;
}

// Marks what the view shows now for display in its window.
void InvalidateShownArea(id view)
{
    // There is nothing to mark for a view outside a window, or for one with no visible area.
    const ViewState* s = State(view);
    if (s->window == nullptr)
        return;
    const NSRect visible = ViewVisibleBaseRect(view);
    if (!CGRectIsEmpty(visible))
        InvalidateWindowRect(s->window, visible);
}

id FrameDidChangeName()
{
    // Made once and kept for the life of the process.
    static const id name = Send<id, const char*>(Send<id>(objc_getClass("NSString"), Sel("alloc")),
                                                 Sel("initWithUTF8String:"), "NSViewFrameDidChangeNotification");
    return name;
}

bool SameRect(const NSRect& a, const NSRect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

void ChangeFrame(id self, NSRect frame)
{
    ViewState* s = State(self);
    // An identical frame does nothing: no redraw and no notification. The shown area is marked
    // both before and after the change, so the old place and the new one are both redrawn.
    if (SameRect(s->frame, frame))
        return;
    InvalidateShownArea(self);
    s->frame = frame;
    InvalidateShownArea(self);
    if (s->postsFrameChanged)
    {
        id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
        Send<void, id, id>(center, Sel("postNotificationName:object:"), FrameDidChangeName(), self);
    }
}

// Sends selector to the view and to every descendant that is not hidden by itself.
void SendToShownTree(id view, SEL selector)
{
    // Gathers the whole subtree first, retained, and only then sends, so a receiver that changes
    // the tree or hides views cannot disturb the walk. Subviews are pushed in reverse, giving
    // pre-order back to front. A subview hidden by itself is not entered, and neither are its
    // descendants, but the starting view always gets the message.
    std::vector<id> views;
    std::vector<id> todo = {view};
    while (!todo.empty())
    {
        id v = todo.back();
        todo.pop_back();
        views.push_back(Send<id>(v, Sel("retain")));
        const std::vector<id>& subviews = State(v)->subviews;
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
            if (!State(*it)->hidden)
                todo.push_back(*it);
    }
    for (id v : views)
    {
        Send<void>(v, selector);
        Send<void>(v, Sel("release"));
    }
}

// --- Methods ---

id InitWithFrame(id self, SEL, NSRect frame)
{
    const objc_super super = {self, NSResponderClass()};
    self = SendSuper<id>(&super, Sel("init"));
    // The frame is stored as given, without UsableFrame checks.
    if (self != nullptr)
        State(self)->frame = frame;
    return self;
}

id Init(id self, SEL)
{
    // Goes through the message rather than calling InitWithFrame directly, so a subclass's
    // initWithFrame: override also runs.
    return Send<id, NSRect>(self, Sel("initWithFrame:"), CGRectZero);
}

void Dealloc(id self, SEL)
{
    // Each subview loses its superview link and is then released through ReleaseDetachedView,
    // which also clears its next responder and takes its tree out of any window. Nothing is
    // invalidated here.
    if (ViewState* s = StateOf<ViewState>(self, kState))
    {
        for (id subview : s->subviews)
        {
            State(subview)->superview = nullptr;
            ReleaseDetachedView(subview);
        }
        delete s;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSResponderClass());
}

NSRect Frame(id self, SEL)
{
    return State(self)->frame;
}

NSRect Bounds(id self, SEL)
{
    const NSRect& f = State(self)->frame;
    // The bounds origin is always zero, so a view's own coordinates start at its bottom-left
    // (top-left when flipped).
    return CGRectMake(0, 0, f.size.width, f.size.height);
}

void SetFrame(id self, SEL, NSRect frame)
{
    ChangeFrame(self, frame);
}

void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    NSRect frame = State(self)->frame;
    frame.origin = origin;
    ChangeFrame(self, frame);
}

void SetFrameSize(id self, SEL, NSSize size)
{
    NSRect frame = State(self)->frame;
    frame.size = size;
    ChangeFrame(self, frame);
}

void SetPostsFrameChangedNotifications(id self, SEL, BOOL posts)
{
    // Any value other than NO counts as YES.
    State(self)->postsFrameChanged = posts != NO;
}

BOOL PostsFrameChangedNotifications(id self, SEL)
{
    return State(self)->postsFrameChanged ? YES : NO;
}

id Superview(id self, SEL)
{
    return State(self)->superview;
}

id Window(id self, SEL)
{
    return State(self)->window;
}

id Subviews(id self, SEL)
{
    const std::vector<id>& subviews = State(self)->subviews;
    // A snapshot: later changes to the tree do not affect the returned array.
    id array = Send<id, NSUInteger>(objc_getClass("NSMutableArray"), Sel("arrayWithCapacity:"), subviews.size());
    for (id subview : subviews)
        Send<void, id>(array, Sel("addObject:"), subview);
    return array;
}

void Insert(id self, id view, NSInteger place, id relativeTo)
{
    if (view == nullptr)
        return;
    // IsAncestorOrSelf walks up from self. If view is found on that path, the insertion would make
    // a cycle, so it is refused with a message on stderr.
    if (IsAncestorOrSelf(view, self))
    {
        std::fprintf(stderr, "Application framework: a view cannot be added to itself or to one of its descendants\n");
        return;
    }
    ViewState* s = State(self);
    ViewState* v = State(view);
    if (v->superview != nullptr)
    {
        // Re-parenting: the old superview's reference becomes the new one's.
        TakeViewFromSuperview(view);
    }
    else
    {
        // A view with no superview gets a new reference, which the subviews vector then holds.
        Send<id>(view, Sel("retain"));
    }
    // A relativeTo that is not among the subviews (nil included) means the very back for
    // NSWindowBelow and the very front otherwise. Example: with [A,B,C], placing above B gives
    // [A,B,new,C]. Re-parenting has already removed the view, so moving within the same superview
    // works.
    auto sibling = std::find(s->subviews.begin(), s->subviews.end(), relativeTo);
    std::vector<id>::iterator at;
    if (place == NSWindowBelow)
        at = sibling != s->subviews.end() ? sibling : s->subviews.begin();
    else
        at = sibling != s->subviews.end() ? sibling + 1 : s->subviews.end();
    s->subviews.insert(at, view);
    v->superview = self;
    // The superview becomes the next responder, so unhandled events travel up the view tree.
    Send<void, id>(view, Sel("setNextResponder:"), self);
    // The subtree takes this view's window. When there is a window, every view in the subtree gets
    // viewDidMoveToWindow, even if its window did not change.
    MoveViewTreeToWindow(view, s->window, s->window != nullptr);
    InvalidateShownArea(view);
}

void AddSubview(id self, SEL, id view)
{
    Insert(self, view, NSWindowAbove, nullptr);
}

void AddSubviewPositioned(id self, SEL, id view, NSInteger place, id relativeTo)
{
    Insert(self, view, place, relativeTo);
}

void RemoveFromSuperview(id self, SEL)
{
    // A view without a superview is left as it is; no reference is released.
    if (State(self)->superview == nullptr)
        return;
    // Marks the old area and unlinks the view, then clears its responder and window links and
    // releases the superview's reference. The view may be deallocated by this.
    TakeViewFromSuperview(self);
    ReleaseDetachedView(self);
}

void Nothing(id, SEL)
{
}

void SetHidden(id self, SEL, BOOL hidden)
{
    ViewState* s = State(self);
    const bool hide = hidden != NO;
    // Setting the same value again does nothing: no redraw and no notification.
    if (s->hidden == hide)
        return;
    const bool ancestorHidden = s->superview != nullptr && HasHiddenAncestorOrSelf(s->superview);
    // Invalidation always happens while the view still shows: before the flag is set when hiding,
    // and after it is cleared when showing.
    if (hide)
        InvalidateShownArea(self);
    s->hidden = hide;
    if (!hide)
        InvalidateShownArea(self);
    // With a hidden ancestor nothing visible changes, so no viewDidHide or viewDidUnhide is sent.
    if (!ancestorHidden)
        SendToShownTree(self, Sel(hide ? "viewDidHide" : "viewDidUnhide"));
}

BOOL IsHidden(id self, SEL)
{
    return State(self)->hidden ? YES : NO;
}

BOOL IsHiddenOrHasHiddenAncestor(id self, SEL)
{
    return HasHiddenAncestorOrSelf(self) ? YES : NO;
}

BOOL No(id, SEL)
{
    return NO;
}

double AlphaValue(id self, SEL)
{
    return State(self)->alpha;
}

void SetAlphaValue(id self, SEL, double alpha)
{
    ViewState* s = State(self);
    if (s->alpha == alpha)
        return;
    // The value is stored as given. ViewDrawingAlpha clamps it when drawing.
    s->alpha = alpha;
    InvalidateShownArea(self);
}

void SetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    const ViewState* s = State(self);
    if (s->window == nullptr)
        return;
    // The rectangle is standardised, taken to base coordinates and cut to the visible area.
    // Example: (10,10,−5,20) becomes (5,10,5,20) before conversion.
    const NSRect area = CGRectIntersection(ViewRectToBase(self, CGRectStandardize(rect)), ViewVisibleBaseRect(self));
    if (!CGRectIsEmpty(area))
        InvalidateWindowRect(s->window, area);
}

void SetNeedsDisplay(id self, SEL, BOOL needsDisplay)
{
    if (needsDisplay != NO)
        InvalidateShownArea(self);
}

BOOL NeedsDisplay(id self, SEL)
{
    const ViewState* s = State(self);
    // Asks the window whether any area marked for display overlaps the view's visible rectangle.
    // The answer is NO outside a window.
    return s->window != nullptr && WindowNeedsDisplayIn(s->window, ViewVisibleBaseRect(self)) ? YES : NO;
}

void DisplayIfNeeded(id self, SEL)
{
    // Displays the whole window's marked areas, not only this view's.
    if (id window = State(self)->window)
        DisplayWindow(window);
}

void Display(id self, SEL)
{
    InvalidateShownArea(self);
    DisplayIfNeeded(self, nullptr);
}

void GetRectsBeingDrawn(id self, SEL, const NSRect** rects, NSInteger* count)
{
    const std::vector<NSRect>* drawn = State(self)->rectsBeingDrawn;
    // Outside a display pass this gives a null pointer and a count of zero. Within a pass it
    // points into the caller's vector, valid only for that pass.
    if (rects != nullptr)
        *rects = drawn != nullptr ? drawn->data() : nullptr;
    if (count != nullptr)
        *count = drawn != nullptr ? static_cast<NSInteger>(drawn->size()) : 0;
}

void DrawRect(id, SEL, NSRect)
{
}

void LockFocus(id self, SEL)
{
    ViewState* s = State(self);
    // Uses the pass's context during a display pass and the window's context otherwise. The
    // previously current context is remembered so that unlockFocus can restore it.
    id context = s->passContext != nullptr ? s->passContext : WindowGraphicsContext(s->window);
    id previous = Send<id>(NSGraphicsContextClass(), Sel("currentContext"));
    // The pair is pushed before the port check, so even a lockFocus that finds no port is matched
    // by the unlockFocus that restores the current context.
    s->focus.emplace_back(context, previous);
    Send<void, id>(NSGraphicsContextClass(), Sel("setCurrentContext:"), context);
    CGContextRef port = GraphicsContextPort(context);
    if (port == nullptr)
        return;
    CGContextSaveGState(port);
    // The clip is set in base coordinates, before the view's transform.
    CGContextBeginPath(port);
    // During a pass the clip is the pass's rectangles; otherwise it is the view's visible
    // rectangle.
    if (s->baseClip != nullptr)
    {
        for (const NSRect& r : *s->baseClip)
            CGContextAddRect(port, r);
    }
    else
    {
        const NSRect visible = ViewVisibleBaseRect(self);
        if (!CGRectIsEmpty(visible))
            CGContextAddRect(port, visible);
    }
    CGContextClip(port);
    // The CTM then moves to the view's bottom-left in base coordinates. For a flipped view it also
    // moves up by the height and mirrors y. Example: origin (10,20) and height 50, flipped: local
    // y 0 maps to base y 70.
    const NSPoint origin = OriginInBase(self);
    CGContextTranslateCTM(port, origin.x, origin.y);
    if (IsFlipped(self))
    {
        CGContextTranslateCTM(port, 0, s->frame.size.height);
        CGContextScaleCTM(port, 1, -1);
    }
}

void UnlockFocus(id self, SEL)
{
    ViewState* s = State(self);
    if (s->focus.empty())
        return;
    // Pairs are taken last in, first out. An unlockFocus with nothing pushed does nothing.
    const auto [context, previous] = s->focus.back();
    s->focus.pop_back();
    CGContextRestoreGState(GraphicsContextPort(context));
    Send<void, id>(NSGraphicsContextClass(), Sel("setCurrentContext:"), previous);
}

id HitTest(id self, SEL, NSPoint point)
{
    // A skipped view (hidden, or with an unusable frame) is never hit, and neither is anything
    // inside it.
    if (ViewIsSkipped(self))
        return nullptr;
    const ViewState* s = State(self);
    // point is in the superview's coordinates. It is taken through base coordinates into the
    // view's own, which handles flipping at both levels.
    const NSPoint base = s->superview != nullptr ? ViewPointToBase(s->superview, point) : point;
    const NSPoint local = ViewPointFromBase(self, base);
    const NSRect bounds = CGRectMake(0, 0, s->frame.size.width, s->frame.size.height);
    if (!CGRectContainsPoint(bounds, local))
        return nullptr;
    // Retained, so that an override that changes the tree cannot free what is being walked.
    std::vector<id> subviews = s->subviews;
    for (id subview : subviews)
        Send<id>(subview, Sel("retain"));
    id hit = nullptr;
    // Subviews are tried front to back and the first hit wins. A point outside this view's bounds
    // has already returned nil, so parts of subviews that stick out cannot be hit.
    for (auto it = subviews.rbegin(); it != subviews.rend() && hit == nullptr; ++it)
        hit = Send<id, NSPoint>(*it, Sel("hitTest:"), local);
    for (id subview : subviews)
        Send<void>(subview, Sel("release"));
    return hit != nullptr ? hit : self;
}

NSPoint ConvertPointToView(id self, SEL, NSPoint point, id view)
{
    const NSPoint base = ViewPointToBase(self, point);
    // A nil view means base coordinates, both here and in the three conversions below.
    return view != nullptr ? ViewPointFromBase(view, base) : base;
}

NSPoint ConvertPointFromView(id self, SEL, NSPoint point, id view)
{
    const NSPoint base = view != nullptr ? ViewPointToBase(view, point) : point;
    return ViewPointFromBase(self, base);
}

NSRect ConvertRectToView(id self, SEL, NSRect rect, id view)
{
    const NSRect base = ViewRectToBase(self, rect);
    return view != nullptr ? ViewRectFromBase(view, base) : base;
}

NSRect ConvertRectFromView(id self, SEL, NSRect rect, id view)
{
    const NSRect base = view != nullptr ? ViewRectToBase(view, rect) : rect;
    return ViewRectFromBase(self, base);
}

NSRect VisibleRect(id self, SEL)
{
    const NSRect visible = ViewVisibleBaseRect(self);
    // Gives a zero rectangle when nothing shows; otherwise the visible area in the view's own
    // coordinates.
    return CGRectIsEmpty(visible) ? CGRectZero : ViewRectFromBase(self, visible);
}

BOOL AcceptsFirstMouse(id, SEL, id)
{
    return NO;
}

// Whether Tab may bring the keyboard to the view: it accepts to be first responder and
// shows in a window.
BOOL CanBecomeKeyView(id self, SEL)
{
    // Hidden views, views under a hidden ancestor and views outside a window answer NO before
    // acceptsFirstResponder is asked.
    if (State(self)->window == nullptr || HasHiddenAncestorOrSelf(self))
        return NO;
    return Send<BOOL>(self, Sel("acceptsFirstResponder"));
}

void AddMembers(Class cls)
{
    AddMethod(cls, "initWithFrame:", &InitWithFrame);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "frame", &Frame);
    AddMethod(cls, "bounds", &Bounds);
    AddMethod(cls, "setFrame:", &SetFrame);
    AddMethod(cls, "setFrameOrigin:", &SetFrameOrigin);
    AddMethod(cls, "setFrameSize:", &SetFrameSize);
    AddMethod(cls, "setPostsFrameChangedNotifications:", &SetPostsFrameChangedNotifications);
    AddMethod(cls, "postsFrameChangedNotifications", &PostsFrameChangedNotifications);
    AddMethod(cls, "superview", &Superview);
    AddMethod(cls, "window", &Window);
    AddMethod(cls, "subviews", &Subviews);
    AddMethod(cls, "addSubview:", &AddSubview);
    AddMethod(cls, "addSubview:positioned:relativeTo:", &AddSubviewPositioned);
    AddMethod(cls, "removeFromSuperview", &RemoveFromSuperview);
    AddMethod(cls, "viewDidMoveToWindow", &Nothing);
    AddMethod(cls, "setHidden:", &SetHidden);
    AddMethod(cls, "isHidden", &IsHidden);
    AddMethod(cls, "isHiddenOrHasHiddenAncestor", &IsHiddenOrHasHiddenAncestor);
    AddMethod(cls, "viewDidHide", &Nothing);
    AddMethod(cls, "viewDidUnhide", &Nothing);
    AddMethod(cls, "isOpaque", &No);
    // These defaults are overridden by subclasses. IsFlipped sends isFlipped as a message so that
    // overrides are honoured.
    AddMethod(cls, "isFlipped", &No);
    AddMethod(cls, "alphaValue", &AlphaValue);
    AddMethod(cls, "setAlphaValue:", &SetAlphaValue);
    AddMethod(cls, "setNeedsDisplay:", &SetNeedsDisplay);
    AddMethod(cls, "setNeedsDisplayInRect:", &SetNeedsDisplayInRect);
    AddMethod(cls, "needsDisplay", &NeedsDisplay);
    AddMethod(cls, "displayIfNeeded", &DisplayIfNeeded);
    AddMethod(cls, "display", &Display);
    AddMethod(cls, "getRectsBeingDrawn:count:", &GetRectsBeingDrawn);
    AddMethod(cls, "drawRect:", &DrawRect);
    AddMethod(cls, "lockFocus", &LockFocus);
    AddMethod(cls, "unlockFocus", &UnlockFocus);
    AddMethod(cls, "hitTest:", &HitTest);
    AddMethod(cls, "convertPoint:toView:", &ConvertPointToView);
    AddMethod(cls, "convertPoint:fromView:", &ConvertPointFromView);
    AddMethod(cls, "convertRect:toView:", &ConvertRectToView);
    AddMethod(cls, "convertRect:fromView:", &ConvertRectFromView);
    AddMethod(cls, "visibleRect", &VisibleRect);
    AddMethod(cls, "acceptsFirstMouse:", &AcceptsFirstMouse);
    AddMethod(cls, "canBecomeKeyView", &CanBecomeKeyView);
    // NSView also gets the tracking-area and tool-tip messages here.
    AddTrackingAreaMethods(cls);
    AddToolTipMethods(cls);
}

// Registered at load through static initialisation.
const Class g_registeredAtLoad = NSViewClass();

} // namespace

Class NSViewClass()
{
    // Made once, as an NSResponder subclass with the ViewState variable.
    static const Class cls = MakeClass(NSResponderClass(), "NSView", &AddMembers, kState);
    return cls;
}

const std::vector<id>& ViewSubviews(id view)
{
    static const std::vector<id> none;
    // A nil view gets an empty list shared by all callers.
    return view != nullptr ? State(view)->subviews : none;
}

NSPoint ViewPointToBase(id view, NSPoint point)
{
    if (view == nullptr)
        return point;
    // Flips within the view first, then adds its base origin. Example: a flipped view 40 high at
    // base origin (100,200) maps local (5,10) to y 30, giving (105,230).
    if (IsFlipped(view))
        point.y = State(view)->frame.size.height - point.y;
    const NSPoint origin = OriginInBase(view);
    return CGPointMake(point.x + origin.x, point.y + origin.y);
}

NSPoint ViewPointFromBase(id view, NSPoint point)
{
    if (view == nullptr)
        return point;
    // The exact inverse of ViewPointToBase: subtract the origin first, then flip.
    const NSPoint origin = OriginInBase(view);
    point = CGPointMake(point.x - origin.x, point.y - origin.y);
    if (IsFlipped(view))
        point.y = State(view)->frame.size.height - point.y;
    return point;
}

NSRect ViewRectToBase(id view, NSRect rect)
{
    const NSPoint a = ViewPointToBase(view, rect.origin);
    const NSPoint b =
        ViewPointToBase(view, CGPointMake(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    return Normalised(a, b);
}

NSRect ViewRectFromBase(id view, NSRect rect)
{
    const NSPoint a = ViewPointFromBase(view, rect.origin);
    const NSPoint b =
        ViewPointFromBase(view, CGPointMake(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    return Normalised(a, b);
}

NSRect ViewVisibleBaseRect(id view)
{
    if (view == nullptr)
        return CGRectNull;
    NSRect visible = CGRectNull;
    bool first = true;
    // Intersects the view's base rectangle with every ancestor's. A skipped view anywhere on the
    // chain, or a disjoint intersection, gives null. Example: a view at base (90,0,30,30) inside a
    // superview at (0,0,100,100) gives (90,0,10,30).
    for (id v = view; v != nullptr; v = State(v)->superview)
    {
        if (ViewIsSkipped(v))
            return CGRectNull;
        const NSRect& f = State(v)->frame;
        const NSPoint origin = OriginInBase(v);
        const NSRect area = CGRectMake(origin.x, origin.y, f.size.width, f.size.height);
        visible = first ? area : CGRectIntersection(visible, area);
        first = false;
        if (CGRectIsNull(visible))
            return CGRectNull;
    }
    // Rectangles that only touch leave a zero-sized result, which is also reported as null.
    return CGRectIsEmpty(visible) ? CGRectNull : visible;
}

bool ViewIsSkipped(id view)
{
    const ViewState* s = State(view);
    // A missing state counts as skipped, just like a hidden view or an unusable frame.
    return s == nullptr || s->hidden || !UsableFrame(s->frame);
}

double ViewDrawingAlpha(id view)
{
    const double alpha = State(view)->alpha;
    // NaN draws fully opaque, and other values are clamped: 1.5 becomes 1 and −0.2 becomes 0.
    if (std::isnan(alpha))
        return 1.0;
    return std::clamp(alpha, 0.0, 1.0);
}

void MoveViewTreeToWindow(id view, id window, bool alwaysNotify)
{
    // Walks the subtree in pre-order, setting the new window on every view and calling
    // ViewLeftWindow for each view that leaves its old one. The views to notify are held retained
    // and told only after the whole tree is updated, so each viewDidMoveToWindow sees a consistent
    // tree.
    std::vector<id> notify;
    std::vector<id> todo = {view};
    while (!todo.empty())
    {
        id v = todo.back();
        todo.pop_back();
        ViewState* s = State(v);
        if (s->window != window || alwaysNotify)
            notify.push_back(Send<id>(v, Sel("retain")));
        if (s->window != nullptr && s->window != window)
            ViewLeftWindow(s->window, v);
        s->window = window;
        for (auto it = s->subviews.rbegin(); it != s->subviews.rend(); ++it)
            todo.push_back(*it);
    }
    for (id v : notify)
    {
        Send<void>(v, Sel("viewDidMoveToWindow"));
        Send<void>(v, Sel("release"));
    }
}

void TakeViewFromSuperview(id view)
{
    ViewState* v = State(view);
    if (v == nullptr || v->superview == nullptr)
        return;
    // Marked while the view still shows in its old place. Only the link to the superview is cut
    // here; the reference, next responder and window stay for the caller to handle.
    InvalidateShownArea(view);
    std::vector<id>& siblings = State(v->superview)->subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    v->superview = nullptr;
}

void ReleaseDetachedView(id view)
{
    // The responder link and window are cleared first, and the release comes last, while the view
    // is still alive.
    Send<void, id>(view, Sel("setNextResponder:"), nullptr);
    MoveViewTreeToWindow(view, nullptr, false);
    Send<void>(view, Sel("release"));
}

void SetViewDrawing(id view, const std::vector<NSRect>* rectsBeingDrawn, const std::vector<NSRect>* baseClip,
                    id graphicsContext)
{
    // The pointers are stored, not copied, so they must outlive their use. Passing nulls returns
    // the view to drawing in its window's context, clipped to its visible rectangle.
    ViewState* s = State(view);
    s->rectsBeingDrawn = rectsBeingDrawn;
    s->baseClip = baseClip;
    s->passContext = graphicsContext;
}

} // namespace Platform::AppKit
