/*
 * Keeps each NSWindow's state in an instance variable: its frame, content view, child windows,
 * ordering, key and first-responder status, and a pixel bitmap with a list of rectangles marked
 * for display. Windows are created with a bitmap and a plain NSView as their content view. Views
 * and callers mark areas with InvalidateWindowRect. The run loop's before-waiting hook then runs
 * DisplayAllWindows, which fills each window's marked areas with white and draws the view tree
 * over them through DrawViewTree. WindowsInScreenOrder turns the levels, order stamps and
 * parent/child links into a back-to-front list of visible windows. The key window is a single
 * shared pointer that makeKeyWindow, orderOut: and dealloc keep current.
 */
#include "Platform/AppKit/NSWindow.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/EventDispatch.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSResponder.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/CoreGraphics/CGWindowLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// Name of the instance variable that holds the WindowState pointer; NSWindowClass registers it and
// Dealloc sets it back to null.
constexpr const char* kState = "_windowState";

// Larger marked lists are merged into their bounding box, so that a flood of small marks
// costs one rectangle.
constexpr size_t kMaxDirtyRects = 32;

// The largest side of a backing bitmap, in pixels.
constexpr double kMaxBitmapSide = 16384.0;

// Per-window state, created on first use through State and deleted in Dealloc.
struct WindowState
{
    NSRect frame = CGRectZero;
    NSUInteger styleMask = 0;
    id contentView = nullptr; // retained
    bool visible = false;
    uint64_t orderStamp = 0; // larger: ordered front later
    bool displaying = false;

    NSInteger level = kCGNormalWindowLevel;
    double alpha = 1.0;
    id title = nullptr;       // retained NSString
    id parent = nullptr;      // not retained
    std::vector<id> children; // not retained, in the order they were added
    // Runs in step with children, index for index; each entry is NSWindowBelow or NSWindowAbove,
    // and DetachFromParent erases both at the same index.
    std::vector<NSInteger> childPlaces;
    id firstResponder = nullptr;                // not retained; nil stands for the window itself
    id defaultButtonCell = nullptr;             // retained
    id standardButtons[2] = {nullptr, nullptr}; // retained: miniaturise, zoom
    bool releasedWhenClosed = false;
    // Set once by Close and never cleared; a closed window can no longer become key.
    bool closed = false;
    bool autorecalculatesKeyViewLoop = false;

    // One 32-bit pixel per point, rows of width pixels; empty, with width and height 0, when the
    // content area has no usable size.
    std::vector<uint32_t> pixels;
    size_t width = 0;
    size_t height = 0;
    CGContextRef port = nullptr;  // owned
    id graphicsContext = nullptr; // owned
    std::vector<NSRect> dirty;    // base coordinates, inside the bitmap
};

// Every initialised window that has not been deallocated yet, in creation order. The list does not
// retain its windows; Dealloc removes them.
std::vector<id> g_windows;
id g_keyWindow = nullptr;
uint64_t g_orderCounter = 0;
DisplayObserver g_displayObserver = nullptr;
void* g_displayObserverInfo = nullptr;

// Used wherever the window must have state. Dealloc, ViewLeftWindow and the checks in the exported
// helpers handle a window whose state is missing.
WindowState* State(id window)
{
    return MadeStateOf<WindowState>(window, kState);
}

bool HasTitleBar(NSUInteger styleMask)
{
    return (styleMask & NSWindowStyleMaskTitled) != 0;
}

// Only the height changes and the origin stays put, so the content area sits at the bottom of the
// frame and the title bar takes the top kTitleBarHeight points.
NSRect ContentForFrame(NSRect frame, NSUInteger styleMask)
{
    if (HasTitleBar(styleMask))
        frame.size.height -= kTitleBarHeight;
    return frame;
}

NSRect FrameForContent(NSRect content, NSUInteger styleMask)
{
    if (HasTitleBar(styleMask))
        content.size.height += kTitleBarHeight;
    return content;
}

// Points map to pixels one to one. The negated test also catches NaN, so 0, negative and NaN sizes
// give 0. Larger sizes are capped and then rounded: 100.4 gives 100, and 20000 gives 16384.
size_t PixelExtent(double points)
{
    if (!(points > 0))
        return 0;
    return static_cast<size_t>(std::lround(std::min(points, kMaxBitmapSide)));
}

void ReleaseBitmap(WindowState* s)
{
    Send<void>(s->graphicsContext, Sel("release"));
    s->graphicsContext = nullptr;
    CGContextRelease(s->port);
    s->port = nullptr;
    s->pixels.clear();
    s->pixels.shrink_to_fit();
    s->width = s->height = 0;
    s->dirty.clear();
}

// Gives the window a white bitmap of its content size, all marked for display.
void MakeBitmap(id window)
{
    WindowState* s = State(window);
    const NSRect content = ContentForFrame(s->frame, s->styleMask);
    const size_t width = PixelExtent(content.size.width);
    const size_t height = PixelExtent(content.size.height);
    // A frame change that keeps the pixel size keeps the existing pixels and marks.
    if (width == s->width && height == s->height && s->port != nullptr)
        return;
    ReleaseBitmap(s);
    // With a zero side the window keeps no bitmap and no port, so DisplayWindow skips it until a
    // later resize gives it a size.
    if (width == 0 || height == 0)
        return;
    s->pixels.assign(width * height, kWindowBackgroundBGRA);
    s->width = width;
    s->height = height;
    // The row stride is 4 bytes per pixel times the width.
    s->port = CGDisplayContextCreate(s->pixels.data(), width, height, 4 * width);
    s->graphicsContext = CreateGraphicsContext(s->port);
    s->dirty.push_back(CGRectMake(0, 0, double(width), double(height)));
}

// Takes the window out of its parent's children (nothing without a parent).
void DetachFromParent(id window)
{
    WindowState* s = State(window);
    if (s->parent == nullptr)
        return;
    WindowState* p = State(s->parent);
    for (size_t i = 0; i < p->children.size(); ++i)
        if (p->children[i] == window)
        {
            p->children.erase(p->children.begin() + long(i));
            p->childPlaces.erase(p->childPlaces.begin() + long(i));
            break;
        }
    s->parent = nullptr;
}

void BeforeWaiting(void*)
{
    DisplayAllWindows();
}

void InstallDisplayHook()
{
    // Installed once per thread, on the run loop current when that thread creates its first
    // window.
    thread_local bool installed = false;
    if (!installed)
    {
        CFRunLoopSetBeforeWaitingHook(CFRunLoopGetCurrent(), &BeforeWaiting, nullptr);
        installed = true;
    }
}

// --- Methods ---

NSRect ClassContentRectForFrameRect(id, SEL, NSRect frame, NSUInteger styleMask)
{
    return ContentForFrame(frame, styleMask);
}

NSRect ClassFrameRectForContentRect(id, SEL, NSRect content, NSUInteger styleMask)
{
    return FrameForContent(content, styleMask);
}

NSRect ContentRectForFrameRect(id self, SEL, NSRect frame)
{
    return ContentForFrame(frame, State(self)->styleMask);
}

NSRect FrameRectForContentRect(id self, SEL, NSRect content)
{
    return FrameForContent(content, State(self)->styleMask);
}

id InitWithContentRect(id self, SEL, NSRect content, NSUInteger styleMask, NSUInteger, BOOL)
{
    // The state is filled only after NSResponder's init succeeds; on failure nothing is
    // registered.
    const objc_super super = {self, NSResponderClass()};
    self = SendSuper<id>(&super, Sel("init"));
    if (self == nullptr)
        return nullptr;
    WindowState* s = State(self);
    s->styleMask = styleMask;
    s->frame = FrameForContent(content, styleMask);
    // A nil title is stored as a new empty string, so title never returns nil.
    Send<void, id>(self, Sel("setTitle:"), nullptr);
    g_windows.push_back(self);
    InstallDisplayHook();
    // The bitmap is made before the content view is set, because setContentView: marks the whole
    // bitmap and InvalidateWindowRect clips to its size.
    MakeBitmap(self);
    id view = Send<id, NSRect>(Send<id>(NSViewClass(), Sel("alloc")), Sel("initWithFrame:"),
                               CGRectMake(0, 0, content.size.width, content.size.height));
    Send<void, id>(self, Sel("setContentView:"), view);
    // setContentView: took its own reference, so the one from alloc is given up here.
    Send<void>(view, Sel("release"));
    return self;
}

id Init(id self, SEL)
{
    // A zero, borderless content rect gives a zero frame, so the window starts with no bitmap.
    return Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(self, Sel("initWithContentRect:styleMask:backing:defer:"),
                                                          CGRectZero, NSWindowStyleMaskBorderless,
                                                          NSBackingStoreBuffered, YES);
}

void Dealloc(id self, SEL)
{
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), self), g_windows.end());
    if (g_keyWindow == self)
        g_keyWindow = nullptr;
    // StateOf may find no state here, and then only the superclass dealloc runs.
    if (WindowState* s = StateOf<WindowState>(self, kState))
    {
        DetachFromParent(self);
        // Children are not retained, so they are only cut loose and keep living without a parent.
        for (id child : s->children)
            State(child)->parent = nullptr;
        s->children.clear();
        if (id view = s->contentView)
        {
            s->contentView = nullptr;
            ReleaseDetachedView(view);
        }
        Send<void>(s->title, Sel("release"));
        Send<void>(s->defaultButtonCell, Sel("release"));
        for (id button : s->standardButtons)
            Send<void>(button, Sel("release"));
        ReleaseBitmap(s);
        delete s;
        // Cleared so that ViewLeftWindow, called while the content view leaves during this dealloc
        // or later, finds no state and does nothing.
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSResponderClass());
}

NSUInteger StyleMask(id self, SEL)
{
    return State(self)->styleMask;
}

id ContentView(id self, SEL)
{
    return State(self)->contentView;
}

void SetContentView(id self, SEL, id view)
{
    WindowState* s = State(self);
    if (view == s->contentView)
        return;
    // The superview's reference, if any, passes to the window.
    if (Send<id>(view, Sel("superview")) != nullptr)
        TakeViewFromSuperview(view);
    else
        Send<id>(view, Sel("retain"));
    // The field is cleared before the old view is released, so anything that runs during
    // ReleaseDetachedView no longer sees it as the content view.
    if (id old = s->contentView)
    {
        s->contentView = nullptr;
        ReleaseDetachedView(old);
    }
    if (view != nullptr)
    {
        // A content view that belongs to another window leaves it.
        if (id other = Send<id>(view, Sel("window")); other != nullptr && other != self)
            Send<void, id>(other, Sel("setContentView:"), nullptr);
        s->contentView = view;
        const NSRect content = ContentForFrame(s->frame, s->styleMask);
        // The content view always fills the content area, at origin (0, 0) of the base
        // coordinates.
        Send<void, NSRect>(view, Sel("setFrame:"), CGRectMake(0, 0, content.size.width, content.size.height));
        Send<void, id>(view, Sel("setNextResponder:"), self);
        // alwaysNotify is true, so viewDidMoveToWindow reaches every view even when the tree was
        // already in this window.
        MoveViewTreeToWindow(view, self, true);
    }
    // This runs for nil too, so the area the old view covered is drawn again (white) without it.
    InvalidateWindowRect(self, CGRectMake(0, 0, double(s->width), double(s->height)));
}

NSRect Frame(id self, SEL)
{
    return State(self)->frame;
}

void PostNotification(id self, const char* name)
{
    id text =
        Send<id, const char*>(Send<id>(objc_getClass("NSString"), Sel("alloc")), Sel("initWithUTF8String:"), name);
    id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    Send<void, id, id>(center, Sel("postNotificationName:object:"), text, self);
    Send<void>(text, Sel("release"));
}

// Shared by setFrame:display:, setFrameOrigin:, setContentSize: and center.
void ChangeFrame(id self, NSRect frame, bool display)
{
    WindowState* s = State(self);
    // The size change is measured before the frame is overwritten. A move that keeps the size
    // posts nothing.
    const bool resized = s->frame.size.width != frame.size.width || s->frame.size.height != frame.size.height;
    s->frame = frame;
    MakeBitmap(self);
    const NSRect content = ContentForFrame(frame, s->styleMask);
    // Only the size is passed on; the content view's origin stays (0, 0).
    Send<void, NSSize>(s->contentView, Sel("setFrameSize:"), content.size);
    if (display)
        DisplayWindow(self);
    if (resized)
        PostNotification(self, "NSWindowDidResizeNotification");
}

void SetFrameDisplay(id self, SEL, NSRect frame, BOOL display)
{
    ChangeFrame(self, frame, display != NO);
}

void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    NSRect frame = State(self)->frame;
    frame.origin = origin;
    ChangeFrame(self, frame, false);
}

void SetContentSize(id self, SEL, NSSize size)
{
    WindowState* s = State(self);
    NSRect content = ContentForFrame(s->frame, s->styleMask);
    content.size = size;
    ChangeFrame(self, FrameForContent(content, s->styleMask), false);
}

// Our place for a centred window: the middle of screen 0's visible frame, on whole points.
void Center(id self, SEL)
{
    WindowState* s = State(self);
    id screen = Send<id>(NSScreenClass(), Sel("mainScreen"));
    const NSRect visible = Send<NSRect>(screen, Sel("visibleFrame"));
    NSRect frame = s->frame;
    // For a visible frame at x 0, 1000 points wide, and a window 301 points wide: 0 + (1000 - 301)
    // / 2 = 349.5, floored to 349.
    frame.origin.x = std::floor(visible.origin.x + (visible.size.width - frame.size.width) / 2);
    frame.origin.y = std::floor(visible.origin.y + (visible.size.height - frame.size.height) / 2);
    ChangeFrame(self, frame, false);
}

id Title(id self, SEL)
{
    return State(self)->title;
}

void SetTitle(id self, SEL, id title)
{
    WindowState* s = State(self);
    if (title == nullptr)
        title =
            Send<id, const char*>(Send<id>(objc_getClass("NSString"), Sel("alloc")), Sel("initWithUTF8String:"), "");
    else
        Send<id>(title, Sel("retain"));
    Send<void>(s->title, Sel("release"));
    s->title = title;
}

double AlphaValue(id self, SEL)
{
    return State(self)->alpha;
}

// The window keeps its alpha within 0..1: a value above 1 makes it fully opaque.
void SetAlphaValue(id self, SEL, double alpha)
{
    // A NaN fails both comparisons and is stored unchanged.
    State(self)->alpha = alpha > 1.0 ? 1.0 : (alpha < 0.0 ? 0.0 : alpha);
}

NSInteger Level(id self, SEL)
{
    return State(self)->level;
}

void SetLevel(id self, SEL, NSInteger level)
{
    State(self)->level = level;
}

id ParentWindow(id self, SEL)
{
    return State(self)->parent;
}

void AddChildWindow(id self, SEL, id child, NSInteger place)
{
    if (child == nullptr)
        return;
    // Walks up from this window through its parents. Meeting the child on the way means adding it
    // would make a cycle, so the call stops there.
    for (id w = self; w != nullptr; w = State(w)->parent)
        if (w == child)
        {
            std::fprintf(stderr,
                         "Application framework: a window cannot become a child of itself or of its own child\n");
            return;
        }
    // A window that already has a parent, this one included, is taken out first, so it is never
    // listed twice.
    DetachFromParent(child);
    WindowState* s = State(self);
    s->children.push_back(child);
    // Any place other than NSWindowBelow, NSWindowOut included, is stored as NSWindowAbove.
    s->childPlaces.push_back(place == NSWindowBelow ? NSWindowBelow : NSWindowAbove);
    State(child)->parent = self;
}

void RemoveChildWindow(id self, SEL, id child)
{
    // Removes nothing unless this window is the child's parent.
    if (child != nullptr && State(child)->parent == self)
        DetachFromParent(child);
}

void SetParentWindow(id self, SEL, id parent)
{
    if (parent == nullptr)
        DetachFromParent(self);
    else
        AddChildWindow(parent, nullptr, self, NSWindowAbove);
}

void OrderFront(id self, SEL, id)
{
    WindowState* s = State(self);
    s->visible = true;
    // Each call takes a new, larger stamp, which orders windows of the same level and children of
    // the same parent in WindowsInScreenOrder.
    s->orderStamp = ++g_orderCounter;
}

void OrderOut(id self, SEL, id)
{
    State(self)->visible = false;
    // The key pointer is cleared before resignKeyWindow is sent, so isKeyWindow already answers NO
    // during that call.
    if (g_keyWindow == self)
    {
        g_keyWindow = nullptr;
        Send<void>(self, Sel("resignKeyWindow"));
    }
}

BOOL IsVisible(id self, SEL)
{
    return State(self)->visible ? YES : NO;
}

BOOL CanBecomeKeyWindow(id self, SEL)
{
    // A borderless window that is not resizable refuses to be key.
    return (State(self)->styleMask & (NSWindowStyleMaskTitled | NSWindowStyleMaskResizable)) != 0 ? YES : NO;
}

void MakeKeyWindow(id self, SEL)
{
    WindowState* s = State(self);
    if (!s->visible || s->closed || g_keyWindow == self || Send<BOOL>(self, Sel("canBecomeKeyWindow")) == NO)
        return;
    id old = g_keyWindow;
    // The key pointer changes before either message goes out, so both resignKeyWindow and
    // becomeKeyWindow see the new key window.
    g_keyWindow = self;
    Send<void>(old, Sel("resignKeyWindow"));
    Send<void>(self, Sel("becomeKeyWindow"));
}

void MakeKeyAndOrderFront(id self, SEL, id sender)
{
    Send<void, id>(self, Sel("orderFront:"), sender);
    Send<void>(self, Sel("makeKeyWindow"));
}

BOOL IsKeyWindow(id self, SEL)
{
    return g_keyWindow == self ? YES : NO;
}

void Nothing(id, SEL)
{
}

id FirstResponder(id self, SEL)
{
    id responder = State(self)->firstResponder;
    return responder != nullptr ? responder : self;
}

BOOL MakeFirstResponder(id self, SEL, id responder)
{
    WindowState* s = State(self);
    // A null field stands for the window itself, which is then the responder that has to resign.
    id current = s->firstResponder != nullptr ? s->firstResponder : self;
    if (responder == current)
        return YES;
    if (Send<BOOL>(current, Sel("resignFirstResponder")) == NO)
        return NO;
    // The old responder has resigned, so from here a refusal leaves the window itself as first
    // responder rather than the old one.
    s->firstResponder = nullptr;
    // nil and the window itself both make the window first responder, and no further messages are
    // sent.
    if (responder == nullptr || responder == self)
        return YES;
    if (Send<BOOL>(responder, Sel("acceptsFirstResponder")) == NO ||
        Send<BOOL>(responder, Sel("becomeFirstResponder")) == NO)
        return NO;
    s->firstResponder = responder;
    return YES;
}

void SetAutorecalculatesKeyViewLoop(id self, SEL, BOOL recalculates)
{
    State(self)->autorecalculatesKeyViewLoop = recalculates != NO;
}

BOOL AutorecalculatesKeyViewLoop(id self, SEL)
{
    return State(self)->autorecalculatesKeyViewLoop ? YES : NO;
}

id DefaultButtonCell(id self, SEL)
{
    return State(self)->defaultButtonCell;
}

void SetDefaultButtonCell(id self, SEL, id cell)
{
    // KeepRetained takes over the retained-field update for defaultButtonCell.
    KeepRetained(State(self)->defaultButtonCell, cell);
}

// Return (or Enter) that the first responder left to the window clicks the default button
// (performClick: of its cell) while that button is enabled and shown in this window; every
// other key goes on along the chain.
void KeyDown(id self, SEL selector, id event)
{
    id cell = State(self)->defaultButtonCell;
    id characters = event != nullptr ? Send<id>(event, Sel("characters")) : nullptr;
    const char* text = characters != nullptr ? Send<const char*>(characters, Sel("UTF8String")) : nullptr;
    // The characters must be exactly "\r" or "\x03". An event with no characters, or with more
    // than one, goes on to the superclass.
    const bool isReturn = text != nullptr && (std::string(text) == "\r" || std::string(text) == "\x03");
    if (isReturn && cell != nullptr && Send<BOOL, SEL>(cell, Sel("respondsToSelector:"), Sel("controlView")))
    {
        id control = Send<id>(cell, Sel("controlView"));
        // The button's view must be in this window and answer isEnabled with YES.
        if (control != nullptr && Send<id>(control, Sel("window")) == self &&
            Send<BOOL>(control, Sel("isEnabled")) == YES)
        {
            Send<void, id>(cell, Sel("performClick:"), self);
            return;
        }
    }
    const objc_super super = {self, NSResponderClass()};
    // Passes the same selector on to NSResponder, so the key continues along the responder chain.
    SendSuper<void, id>(&super, selector, event);
}

id StandardWindowButton(id self, SEL, NSUInteger kind)
{
    // Kinds 1 and 2 fill slots 0 and 1. Any other kind returns nil and creates nothing.
    if (kind != 1 && kind != 2)
        return nullptr;
    WindowState* s = State(self);
    id& button = s->standardButtons[kind - 1];
    if (button == nullptr)
        button = Send<id, NSRect>(Send<id>(NSViewClass(), Sel("alloc")), Sel("initWithFrame:"), CGRectZero);
    return button;
}

void SetReleasedWhenClosed(id self, SEL, BOOL released)
{
    State(self)->releasedWhenClosed = released != NO;
}

BOOL IsReleasedWhenClosed(id self, SEL)
{
    return State(self)->releasedWhenClosed ? YES : NO;
}

void Close(id self, SEL)
{
    WindowState* s = State(self);
    if (s->closed)
        return;
    s->closed = true;
    // The extra retain keeps the window alive while notification observers and orderOut: run, even
    // if they release it.
    Send<id>(self, Sel("retain"));
    PostNotification(self, "NSWindowWillCloseNotification");
    Send<void, id>(self, Sel("orderOut:"), nullptr);
    // The flag is read while the window is certainly alive, because the release that follows may
    // deallocate it.
    const bool release = s->releasedWhenClosed;
    Send<void>(self, Sel("release"));
    // The window may be deallocated here; nothing of it is touched afterwards.
    if (release)
        Send<void>(self, Sel("release"));
}

NSPoint ConvertBaseToScreen(id self, SEL, NSPoint point)
{
    const NSRect frame = State(self)->frame;
    // The base origin is the frame origin, because the content area sits at the bottom of the
    // frame. Base (10, 10) in a frame at (100, 200) is screen (110, 210).
    return CGPointMake(point.x + frame.origin.x, point.y + frame.origin.y);
}

NSPoint ConvertScreenToBase(id self, SEL, NSPoint point)
{
    const NSRect frame = State(self)->frame;
    return CGPointMake(point.x - frame.origin.x, point.y - frame.origin.y);
}

void WindowDisplayIfNeeded(id self, SEL)
{
    DisplayWindow(self);
}

void WindowDisplay(id self, SEL)
{
    const WindowState* s = State(self);
    // Marks the whole bitmap; with no bitmap there is nothing to mark and nothing is drawn.
    InvalidateWindowRect(self, CGRectMake(0, 0, double(s->width), double(s->height)));
    DisplayWindow(self);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "contentRectForFrameRect:styleMask:", &ClassContentRectForFrameRect);
    AddClassMethod(cls, "frameRectForContentRect:styleMask:", &ClassFrameRectForContentRect);
    AddMethod(cls, "contentRectForFrameRect:", &ContentRectForFrameRect);
    AddMethod(cls, "frameRectForContentRect:", &FrameRectForContentRect);
    AddMethod(cls, "initWithContentRect:styleMask:backing:defer:", &InitWithContentRect);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "styleMask", &StyleMask);
    AddMethod(cls, "contentView", &ContentView);
    AddMethod(cls, "setContentView:", &SetContentView);
    AddMethod(cls, "frame", &Frame);
    AddMethod(cls, "setFrame:display:", &SetFrameDisplay);
    AddMethod(cls, "setFrameOrigin:", &SetFrameOrigin);
    AddMethod(cls, "setContentSize:", &SetContentSize);
    AddMethod(cls, "center", &Center);
    AddMethod(cls, "title", &Title);
    AddMethod(cls, "setTitle:", &SetTitle);
    AddMethod(cls, "alphaValue", &AlphaValue);
    AddMethod(cls, "setAlphaValue:", &SetAlphaValue);
    AddMethod(cls, "level", &Level);
    AddMethod(cls, "setLevel:", &SetLevel);
    AddMethod(cls, "parentWindow", &ParentWindow);
    AddMethod(cls, "setParentWindow:", &SetParentWindow);
    AddMethod(cls, "addChildWindow:ordered:", &AddChildWindow);
    AddMethod(cls, "removeChildWindow:", &RemoveChildWindow);
    AddMethod(cls, "orderFront:", &OrderFront);
    AddMethod(cls, "orderOut:", &OrderOut);
    AddMethod(cls, "isVisible", &IsVisible);
    AddMethod(cls, "canBecomeKeyWindow", &CanBecomeKeyWindow);
    AddMethod(cls, "makeKeyWindow", &MakeKeyWindow);
    AddMethod(cls, "makeKeyAndOrderFront:", &MakeKeyAndOrderFront);
    AddMethod(cls, "isKeyWindow", &IsKeyWindow);
    // These two messages, and recalculateKeyViewLoop below, do nothing here; subclasses can
    // override them.
    AddMethod(cls, "becomeKeyWindow", &Nothing);
    AddMethod(cls, "resignKeyWindow", &Nothing);
    AddMethod(cls, "firstResponder", &FirstResponder);
    AddMethod(cls, "makeFirstResponder:", &MakeFirstResponder);
    AddMethod(cls, "setAutorecalculatesKeyViewLoop:", &SetAutorecalculatesKeyViewLoop);
    AddMethod(cls, "autorecalculatesKeyViewLoop", &AutorecalculatesKeyViewLoop);
    AddMethod(cls, "recalculateKeyViewLoop", &Nothing);
    AddMethod(cls, "defaultButtonCell", &DefaultButtonCell);
    AddMethod(cls, "setDefaultButtonCell:", &SetDefaultButtonCell);
    AddMethod(cls, "keyDown:", &KeyDown);
    AddMethod(cls, "standardWindowButton:", &StandardWindowButton);
    AddMethod(cls, "setReleasedWhenClosed:", &SetReleasedWhenClosed);
    AddMethod(cls, "isReleasedWhenClosed", &IsReleasedWhenClosed);
    AddMethod(cls, "close", &Close);
    AddMethod(cls, "convertBaseToScreen:", &ConvertBaseToScreen);
    AddMethod(cls, "convertScreenToBase:", &ConvertScreenToBase);
    AddMethod(cls, "displayIfNeeded", &WindowDisplayIfNeeded);
    AddMethod(cls, "display", &WindowDisplay);
    AddEventDispatchMethods(cls);
}

// Initialising this namespace-scope constant registers the class when the library is loaded.
const Class g_registeredAtLoad = NSWindowClass();

} // namespace

Class NSWindowClass()
{
    // Built once, as a subclass of NSResponder, with the state instance variable.
    static const Class cls = MakeClass(NSResponderClass(), "NSWindow", &AddMembers, kState);
    return cls;
}

const std::vector<id>& AllWindows()
{
    return g_windows;
}

void InvalidateWindowRect(id window, NSRect baseRect)
{
    WindowState* s = State(window);
    if (s == nullptr)
        return;
    // The rectangle is standardised and clipped to the bitmap, so marks outside it, and every mark
    // on a window without a bitmap, are dropped.
    const NSRect r =
        CGRectIntersection(CGRectStandardize(baseRect), CGRectMake(0, 0, double(s->width), double(s->height)));
    if (CGRectIsEmpty(r))
        return;
    // A mark already covered by an existing one adds nothing. A mark that only overlaps others is
    // still added.
    for (const NSRect& d : s->dirty)
        if (CGRectContainsRect(d, r))
            return;
    s->dirty.push_back(r);
    // At the 33rd rectangle the list collapses to one rectangle that bounds all of them.
    if (s->dirty.size() > kMaxDirtyRects)
    {
        NSRect all = CGRectNull;
        for (const NSRect& d : s->dirty)
            all = CGRectUnion(all, d);
        s->dirty.assign(1, all);
    }
}

bool WindowNeedsDisplayIn(id window, NSRect baseRect)
{
    const WindowState* s = State(window);
    if (s == nullptr)
        return false;
    for (const NSRect& d : s->dirty)
        if (CGRectIntersectsRect(d, baseRect))
            return true;
    return false;
}

void DisplayWindow(id window)
{
    WindowState* s = State(window);
    // Skips a window that is being displayed (no re-entry from drawing code), that has nothing
    // marked, or that has no bitmap.
    if (s == nullptr || s->displaying || s->dirty.empty() || s->port == nullptr)
        return;
    // Held for the whole pass, so drawing code that releases the window cannot deallocate it
    // mid-draw.
    Send<id>(window, Sel("retain"));
    s->displaying = true;
    std::vector<NSRect> dirty;
    // The marks are taken out before drawing, so anything marked during drawRect: goes into a
    // fresh list for the next pass.
    dirty.swap(s->dirty);

    CGContextSaveGState(s->port);
    CGContextSetRGBFillColor(s->port, 1, 1, 1, 1);
    for (const NSRect& r : dirty)
        CGContextFillRect(s->port, r);
    CGContextRestoreGState(s->port);

    // The same rectangles are filled with white first and then drawn over, so marked areas that no
    // view covers end up white.
    DrawViewTree(window, s->contentView, dirty, s->graphicsContext, s->port, s->width, s->height);
    s->displaying = false;
    if (g_displayObserver != nullptr)
        g_displayObserver(window, dirty, g_displayObserverInfo);
    Send<void>(window, Sel("release"));
}

void DisplayAllWindows()
{
    // A retained copy is walked, so windows closed or deallocated during drawing neither disturb
    // the loop nor vanish mid-pass.
    const std::vector<id> windows = g_windows;
    for (id window : windows)
        Send<id>(window, Sel("retain"));
    for (id window : windows)
    {
        DisplayWindow(window);
        Send<void>(window, Sel("release"));
    }
    if (g_displayObserver != nullptr)
        g_displayObserver(nullptr, {}, g_displayObserverInfo);
}

void SetDisplayObserver(DisplayObserver observer, void* info)
{
    g_displayObserver = observer;
    // Without an observer no info pointer is kept.
    g_displayObserverInfo = observer != nullptr ? info : nullptr;
}

id WindowGraphicsContext(id window)
{
    const WindowState* s = State(window);
    return s != nullptr ? s->graphicsContext : nullptr;
}

WindowBitmap WindowBitmapOf(id window)
{
    WindowState* s = State(window);
    if (s == nullptr || s->pixels.empty())
        return {};
    // The row stride is 4 bytes times the width. A window with no bitmap gives an empty value.
    return {reinterpret_cast<uint8_t*>(s->pixels.data()), s->width, s->height, 4 * s->width};
}

namespace {

// Appends the window and its visible child windows, back to front. Children placed below come
// before the window and those placed above come after it, each group in order of its stamps, and
// each child brings its own subtree. For a child A above with stamp 5, B below with stamp 3 and C
// above with stamp 2, the order is B, the window, C, A.
void EmitInOrder(id window, std::vector<id>& order)
{
    const WindowState* s = State(window);
    std::vector<size_t> indices;
    for (size_t i = 0; i < s->children.size(); ++i)
        if (State(s->children[i])->visible)
            indices.push_back(i);
    std::sort(indices.begin(), indices.end(), [s](size_t a, size_t b) {
        return State(s->children[a])->orderStamp < State(s->children[b])->orderStamp;
    });
    for (size_t i : indices)
        if (s->childPlaces[i] == NSWindowBelow)
            EmitInOrder(s->children[i], order);
    order.push_back(window);
    for (size_t i : indices)
        if (s->childPlaces[i] != NSWindowBelow)
            EmitInOrder(s->children[i], order);
}

} // namespace

std::vector<id> WindowsInScreenOrder()
{
    std::vector<id> tops;
    for (id window : g_windows)
    {
        const WindowState* s = State(window);
        // A visible window whose parent is hidden counts as a top window of its own, so it still
        // shows.
        if (s->visible && (s->parent == nullptr || !State(s->parent)->visible))
            tops.push_back(window);
    }
    std::sort(tops.begin(), tops.end(), [](id a, id b) {
        const WindowState* x = State(a);
        const WindowState* y = State(b);
        // Lower levels come first, and within a level the window ordered front earlier comes
        // first, so the list runs back to front.
        return x->level != y->level ? x->level < y->level : x->orderStamp < y->orderStamp;
    });
    std::vector<id> order;
    for (id window : tops)
        EmitInOrder(window, order);
    return order;
}

id KeyWindow()
{
    return g_keyWindow;
}

void ViewLeftWindow(id window, id view)
{
    // StateOf finds no state on a window that is being deallocated, and such a window is then
    // ignored.
    WindowState* s = StateOf<WindowState>(window, kState);
    if (s != nullptr && s->firstResponder == view)
        s->firstResponder = nullptr;
}

} // namespace Platform::AppKit
