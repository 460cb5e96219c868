/*
 * Exposes AppKit windows, views, cursors, colours, alerts, notifications and action targets,
 * passed as opaque pointers, through plain C++ functions. Most functions that take a window, view,
 * cursor or button first check its class with AsKindOf, then do nothing or return an empty value
 * on a mismatch. The framework's coordinates put the origin at the top-left with y growing down,
 * while AppKit's grow up from the bottom-left. Flip and the Point/Rect To/FromNative helpers
 * convert between them against a reference height: screen 0 for screen coordinates, the window
 * frame for window coordinates, and the view's own frame for unflipped views. Flipped views pass
 * through unchanged. Native strings made here are released right after AppKit receives them.
 */
#include "Tavro/GUI/OSX/OSXGUIUtils.h"

#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CWindowBase.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreGraphics/CGWindowLevel.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>
#include <string>

namespace Tavro::GUI::OSXGUIUtils {

namespace {

using Platform::Foundation::Sel;

void* AsKindOf(void* object, const char* className)
{
    if (object == nullptr)
        return nullptr;
    // A class that is not loaded yields nil, and so does the cast.
    Class cls = objc_getClass(className);
    if (cls == nullptr)
        return nullptr;
    // The selector is looked up once and kept for later calls. isKindOfClass: also accepts
    // subclasses.
    static SEL isKindOfClass = Sel("isKindOfClass:");
    return Send<BOOL, Class>(static_cast<id>(object), isKindOfClass, cls) ? object : nullptr;
}

// The height of screen 0, whose top-left corner is the framework's screen origin.
double FirstScreenHeight()
{
    id screens = Send<id>(objc_getClass("NSScreen"), Sel("screens"));
    // Without screens the reference height is 0, so Flip then treats every height as 0.
    if (screens == nullptr || Send<NSUInteger>(screens, Sel("count")) == 0)
        return 0.0;
    id first = Send<id, NSUInteger>(screens, Sel("objectAtIndex:"), 0);
    return Send<CGRect>(first, Sel("frame")).size.height;
}

double Flip(double height, double y)
{
    // Maps a row to the same row counted from the other edge of a span of the given height. For
    // example, with height 800, y 10 becomes 789. Applying it twice with the same height returns
    // y.
    return std::max(height - 1.0, 0.0) - y;
}

// Framework point -> native against a reference height, and back.
CGPoint PointToNative(const Core::C2DPoint& point, double height)
{
    return CGPoint{static_cast<double>(point.x), Flip(height, point.y)};
}

Core::C2DPoint PointFromNative(CGPoint point, double height)
{
    return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(Flip(height, point.y)));
}

// Framework rectangle -> native (origin at its lower-left corner), and back.
CGRect RectToNative(const Core::C2DRectangle& rect, double height)
{
    // The flipped top row, minus the rectangle's extra rows, is its bottom row. For example, with
    // height 800, y 10 and cy 100: 789 − 99 = 690.
    const double y = static_cast<int32_t>(Flip(height, rect.y)) - std::max(rect.cy - 1, 0);
    return CGRect{{static_cast<double>(rect.x), y}, {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
}

Core::C2DRectangle RectFromNative(CGRect rect, double height)
{
    // The reverse of RectToNative. For example, with height 800, origin 690 and height 100: Flip
    // gives 109, and 109 − 99 = 10.
    return Core::C2DRectangle(static_cast<int32_t>(rect.origin.x),
        static_cast<int32_t>(Flip(height, rect.origin.y) - std::max(rect.size.height - 1.0, 0.0)),
        static_cast<int32_t>(rect.size.width + 0.5), static_cast<int32_t>(rect.size.height + 0.5));
}

id WindowOf(void* object)
{
    return static_cast<id>(AsWindow(object));
}

id ViewOf(void* object)
{
    return static_cast<id>(AsView(object));
}

CGRect Frame(id object)
{
    return Send<CGRect>(object, Sel("frame"));
}

bool IsFlipped(id view)
{
    // A flipped view already puts its origin at the top-left, matching the framework.
    return Send<BOOL>(view, Sel("isFlipped"));
}

// The top view is its window's content view.
bool IsTopView(id view)
{
    id window = Send<id>(view, Sel("window"));
    // A content view does have a superview, but the framework treats it as a root.
    return window != nullptr && Send<id>(window, Sel("contentView")) == view;
}

// Framework view point -> native view point, and back.
CGPoint ViewPointToNative(id view, const Core::C2DPoint& point)
{
    if (IsFlipped(view))
        return CGPoint{static_cast<double>(point.x), static_cast<double>(point.y)};
    // An unflipped view is flipped against its frame height, not its bounds.
    return PointToNative(point, Frame(view).size.height);
}

Core::C2DPoint ViewPointFromNative(id view, CGPoint point)
{
    if (IsFlipped(view))
        return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    return PointFromNative(point, Frame(view).size.height);
}

CGRect ViewRectToNative(id view, const Core::C2DRectangle& rect)
{
    if (IsFlipped(view))
        return CGRect{{static_cast<double>(rect.x), static_cast<double>(rect.y)},
            {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
    return RectToNative(rect, Frame(view).size.height);
}

Core::C2DRectangle ViewRectFromNative(id view, CGRect rect)
{
    if (IsFlipped(view))
        return Core::C2DRectangle(static_cast<int32_t>(rect.origin.x), static_cast<int32_t>(rect.origin.y),
            static_cast<int32_t>(rect.size.width + 0.5), static_cast<int32_t>(rect.size.height + 0.5));
    return RectFromNative(rect, Frame(view).size.height);
}

Core::C2DSize RoundedSize(CGRect rect)
{
    // Adds 0.5 before truncating, which rounds non-negative sizes to the nearest integer.
    return Core::C2DSize(static_cast<int32_t>(rect.size.width + 0.5), static_cast<int32_t>(rect.size.height + 0.5));
}

} // namespace

void* AsWindow(void* object)
{
    return AsKindOf(object, "NSWindow");
}

void* AsView(void* object)
{
    return AsKindOf(object, "NSView");
}

void* AsEvent(void* object)
{
    return AsKindOf(object, "NSEvent");
}

void* AsCursor(void* object)
{
    return AsKindOf(object, "NSCursor");
}

void* AsFont(void* object)
{
    return AsKindOf(object, "NSFont");
}

void* AsButton(void* object)
{
    return AsKindOf(object, "NSButton");
}

void* AsPopUpButton(void* object)
{
    return AsKindOf(object, "NSPopUpButton");
}

void* GetSystemCursor(int kind)
{
    const char* name = "arrowCursor";
    switch (kind)
    {
    case 1: name = "pointingHandCursor"; break;
    case 2: name = "crosshairCursor"; break;
    case 4: name = "resizeUpCursor"; break;
    case 5:
    case 6: name = "resizeLeftRightCursor"; break;
    case 7: name = "resizeUpDownCursor"; break;
    case 10: name = "operationNotAllowedCursor"; break;
    case 12: name = "IBeamCursor"; break;
    case 13: name = "openHandCursor"; break;
    default: break;
    }
    return Send<id>(objc_getClass("NSCursor"), Sel(name));
}

void* CreateSystemCursor(int kind)
{
    void* cursor = GetSystemCursor(kind);
    if (cursor != nullptr)
        CFRetain(cursor);
    return cursor;
}

void* GetCurrentCursor()
{
    return Send<id>(objc_getClass("NSCursor"), Sel("currentCursor"));
}

void SetCurrentCursor(void* cursor)
{
    if (AsCursor(cursor) == nullptr || cursor == GetCurrentCursor())
        return;
    Send<void>(static_cast<id>(cursor), Sel("set"));
}

void* GetNullCursor()
{
    return nullptr;
}

void ShowMessageBox(const char* text, const char* title, int style)
{
    CScopedAutoreleasePool pool;
    // The alert is created with ownership and released at 443, after the modal run ends.
    id alert = Send<id>(Send<id>(objc_getClass("NSAlert"), Sel("alloc")), Sel("init"));
    if (alert == nullptr)
        return;
    id informative = static_cast<id>(CreateString(text));
    // The title becomes the alert's headline and the text its smaller informative line.
    id message = static_cast<id>(CreateString(title));
    Send<void, id>(alert, Sel("setInformativeText:"), informative);
    Send<void, id>(alert, Sel("setMessageText:"), message);
    Send<void, NSUInteger>(alert, Sel("setAlertStyle:"), static_cast<NSUInteger>(style));
    // The alert keeps what it needs, so both strings can be released before the run.
    Send<void>(informative, Sel("release"));
    Send<void>(message, Sel("release"));
    // Blocks until the user dismisses the alert. The button result is discarded.
    Send<NSInteger>(alert, Sel("runModal"));
    Send<void>(alert, Sel("release"));
}

void ShowErrorBox(const char* text, const char* title)
{
    // The three boxes differ only in the AppKit alert style passed through.
    ShowMessageBox(text, title, NSAlertStyleCritical);
}

void ShowWarningBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleWarning);
}

void ShowInfoBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleInformational);
}

unsigned GetSystemColor(int kind)
{
    const char* name = nullptr;
    if (kind == 0)
        name = "textColor";
    else if (kind == 1 || kind == 2)
        name = "textBackgroundColor";
    else
        return 0;
    CScopedAutoreleasePool pool;
    id colour = Send<id>(objc_getClass("NSColor"), Sel(name));
    id calibrated = static_cast<id>(CreateString("NSCalibratedRGBColorSpace"));
    id converted = Send<id, id>(colour, Sel("colorUsingColorSpaceName:"), calibrated);
    Send<void>(calibrated, Sel("release"));
    if (converted == nullptr)
    {
        id device = static_cast<id>(CreateString("NSDeviceRGBColorSpace"));
        converted = Send<id, id>(colour, Sel("colorUsingColorSpaceName:"), device);
        Send<void>(device, Sel("release"));
    }
    if (converted == nullptr)
        return 0;
    auto byte = [&](const char* component) {
        return static_cast<unsigned>(static_cast<unsigned char>(Send<CGFloat>(converted, Sel(component)) * 255.0));
    };
    // Red occupies the low byte, then green, then blue. No alpha is stored.
    return byte("redComponent") | byte("greenComponent") << 8 | byte("blueComponent") << 16;
}

void* CreateColor(unsigned char red, unsigned char green, unsigned char blue)
{
    CScopedAutoreleasePool pool;
    const CGFloat scale = 1.0 / 255.0;
    id colour = Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(objc_getClass("NSColor"),
        Sel("colorWithCalibratedRed:green:blue:alpha:"), red * scale, green * scale, blue * scale, 1.0);
    // Retains the autoreleased colour before the pool drains, so the caller owns one reference.
    return Send<id>(colour, Sel("retain"));
}

void* CreateString(const char* utf8)
{
    id string = Send<id>(objc_getClass("NSString"), Sel("alloc"));
    // A null pointer becomes an empty string. The result is owned by the caller.
    return Send<id, const char*>(string, Sel("initWithUTF8String:"), utf8 != nullptr ? utf8 : "");
}

void SetButtonTitle(void* button, const char* utf8)
{
    id native = static_cast<id>(AsButton(button));
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id text = static_cast<id>(CreateString(utf8));
    Send<void, id>(native, Sel("setTitle:"), text);
    // Only the local reference is released. The button's own hold on the title is not affected.
    Send<void>(text, Sel("release"));
}

namespace {

id DefaultCenter()
{
    return Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
}

} // namespace

void AddNotificationObserver(void* observer, SEL selector, const char* name, void* object)
{
    id string = static_cast<id>(CreateString(name));
    // Observer and object are passed as given. The temporary name string is released once it is
    // registered.
    Send<void, id, SEL, id, id>(DefaultCenter(), Sel("addObserver:selector:name:object:"), static_cast<id>(observer),
                                selector, string, static_cast<id>(object));
    Send<void>(string, Sel("release"));
}

void RemoveNotificationObserver(void* observer, const char* name, void* object)
{
    id string = static_cast<id>(CreateString(name));
    // The name must match the one used when adding, or nothing is removed for it.
    Send<void, id, id, id>(DefaultCenter(), Sel("removeObserver:name:object:"), static_cast<id>(observer), string,
                           static_cast<id>(object));
    Send<void>(string, Sel("release"));
}

Core::C2DPoint GetMouseScreenPosition()
{
    return PointFromNative(Send<CGPoint>(objc_getClass("NSEvent"), Sel("mouseLocation")), FirstScreenHeight());
}

namespace {

// The same ivar name is used at class creation and in both the read and the write, so the three
// must stay in step.
constexpr const char* kCallbackMemberName = "m_callbackMember";

void OnAction(id self, SEL, id /*sender*/)
{
    void* command = nullptr;
    // The command is stored as a raw pointer that the target does not own. It must outlive the
    // target, or Execute runs on a freed object.
    object_getInstanceVariable(self, kCallbackMemberName, &command);
    if (command != nullptr)
        static_cast<Core::ICommand*>(command)->Execute();
}

BOOL AnswerFlipped(id, SEL)
{
    return YES;
}

} // namespace

void* CreateActionTarget(Core::ICommand* command)
{
    // The builder runs only when the class is being made. It adds a pointer-sized ivar for the
    // command and binds OnAction to the action selector.
    Class cls = FindOrMakeRuntimeClass("COSXActionTarget", [](const char* name) {
        Class made = AllocateRuntimeClass(name, nullptr);
        if (made != nullptr)
        {
            class_addIvar(made, kCallbackMemberName, sizeof(void*), 3, "^{ICommand=^^?}");
            AddMethod(made, CRuntimeSelectors::s_onAction, &OnAction);
        }
        return made;
    });
    // When the class could not be made, no target is created.
    if (cls == nullptr)
        return nullptr;
    id target = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    // The target is returned with ownership from alloc/init. A null command makes its action do
    // nothing.
    object_setInstanceVariable(target, kCallbackMemberName, command);
    return target;
}

Class GetFlippedClass(Class superclass)
{
    if (superclass == nullptr)
        return nullptr;
    // One subclass exists per superclass name. For example, NSView gives
    // "OSXGUIUtils_Flipped_NSView".
    const std::string logical = std::string("OSXGUIUtils_Flipped_") + class_getName(superclass);
    return FindOrMakeRuntimeClass(logical.c_str(), [superclass](const char* name) {
        Class made = AllocateRuntimeClass(name, class_getName(superclass));
        if (made != nullptr)
            AddMethod(made, Sel("isFlipped"), &AnswerFlipped);
        return made;
    });
}

void LoadApplication()
{
    NSApplicationLoad();
}

void* GetCurrentThread()
{
    // Returns the NSThread object for the calling thread without adding a retain.
    return Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
}

void SetWindowOwner(void* window, CWindowBase* owner)
{
    id native = WindowOf(window);
    // Stores the raw owner pointer in the window's ivar. The window never owns it.
    if (native != nullptr)
        object_setInstanceVariable(native, kWindowBaseMemberName, owner);
}

CWindowBase* GetWindowOwner(void* window)
{
    id native = WindowOf(window);
    void* owner = nullptr;
    // Nil is returned when the object is not a window or its class lacks the owner ivar.
    if (native == nullptr || object_getInstanceVariable(native, kWindowBaseMemberName, &owner) == nullptr)
        return nullptr;
    return static_cast<CWindowBase*>(owner);
}

IWindow* GetWindowInterface(void* window)
{
    CWindowBase* owner = GetWindowOwner(window);
    // Upcasts the owner to its IWindow base, and keeps null as null.
    return owner != nullptr ? static_cast<IWindow*>(owner) : nullptr;
}

void SetViewOwner(void* view, CWidgetBase* owner)
{
    id native = ViewOf(view);
    if (native != nullptr)
        object_setInstanceVariable(native, kWidgetBaseMemberName, owner);
}

bool IsKeyWindow(void* window)
{
    id native = WindowOf(window);
    return native != nullptr && Send<BOOL>(native, Sel("isKeyWindow"));
}

void* GetParentWindow(void* window)
{
    id native = WindowOf(window);
    return native != nullptr ? Send<id>(native, Sel("parentWindow")) : nullptr;
}

bool IsWindowOpaque(void* window)
{
    id native = WindowOf(window);
    // Only an exact alpha of 1.0 counts as opaque.
    return native != nullptr && Send<CGFloat>(native, Sel("alphaValue")) == 1.0;
}

bool IsWindowVisible(void* window)
{
    id native = WindowOf(window);
    return native != nullptr && Send<BOOL>(native, Sel("isVisible"));
}

void SetWindowTitle(void* window, const char* utf8)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id title = static_cast<id>(CreateString(utf8));
    Send<void, id>(native, Sel("setTitle:"), title);
    Send<void>(title, Sel("release"));
}

void GetWindowTitle(void* window, Core::CCharString& title)
{
    id native = WindowOf(window);
    // For a non-window, title is left as it was.
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id text = Send<id>(native, Sel("title"));
    const char* utf8 = text != nullptr ? Send<const char*>(text, Sel("UTF8String")) : nullptr;
    // Copies the text before the pool drains, because the UTF8String buffer may not outlive the
    // pool. A nil title gives an empty string.
    title = utf8 != nullptr ? utf8 : "";
}

void SetWindowAlpha(void* window, float alpha)
{
    id native = WindowOf(window);
    // The float alpha widens to CGFloat.
    if (native != nullptr)
        Send<void, CGFloat>(native, Sel("setAlphaValue:"), alpha);
}

void MakeKeyWindow(void* window)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void>(native, Sel("makeKeyWindow"));
}

void MakeKeyAndOrderFront(void* window)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void, id>(native, Sel("makeKeyAndOrderFront:"), nullptr);
}

void ShowWindow(void* window, bool show)
{
    id native = WindowOf(window);
    if (native != nullptr)
        Send<void, id>(native, Sel(show ? "orderFront:" : "orderOut:"), nullptr);
}

void CloseWindow(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CScopedAutoreleasePool pool;
    id parent = Send<id>(native, Sel("parentWindow"));
    // A child window is detached from its parent before it closes.
    if (parent != nullptr)
        Send<void, id>(parent, Sel("removeChildWindow:"), native);
    Send<void>(native, Sel("close"));
}

void RaiseWindowAboveAll(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The level is the one CoreGraphics gives for key 13. The window is then made key and brought
    // to the front.
    Send<void, NSInteger>(native, Sel("setLevel:"), CGWindowLevelForKey(static_cast<CGWindowLevelKey>(13)));
    Send<void, id>(native, Sel("makeKeyAndOrderFront:"), nullptr);
}

Core::C2DSize GetWindowFrameSize(void* window)
{
    id native = WindowOf(window);
    return native != nullptr ? RoundedSize(Frame(native)) : Core::C2DSize();
}

Core::C2DRectangle GetWindowContentRect(void* window)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return Core::C2DRectangle();
    // The content rect's origin stays in AppKit screen coordinates and is only truncated, not
    // flipped. Only its size is rounded.
    CGRect content = Send<CGRect, CGRect>(native, Sel("contentRectForFrameRect:"), Frame(native));
    return Core::C2DRectangle(Core::C2DPoint(static_cast<int32_t>(content.origin.x), static_cast<int32_t>(content.origin.y)),
        RoundedSize(content));
}

Core::C2DSize GetWindowContentSize(void* window)
{
    Core::C2DRectangle content = GetWindowContentRect(window);
    // Uses only the size, so the unflipped origin does not matter here.
    return Core::C2DSize(content.cx, content.cy);
}

void SetWindowSize(void* window, const Core::C2DSize& size)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGRect frame = Frame(native);
    // Keeps the top edge fixed by moving the bottom-left origin. For example, at origin 100 with
    // height 400, the top row is 499; for height 300, origin becomes 100 + 399 − 299 = 200, and
    // the top row is still 499.
    frame.origin.y += std::max(frame.size.height - 1.0, 0.0) - std::max(size.cy - 1, 0);
    frame.size = CGSize{static_cast<double>(size.cx), static_cast<double>(size.cy)};
    Send<void, CGRect, BOOL>(native, Sel("setFrame:display:"), frame, YES);
}

void SetWindowPosition(void* window, const Core::C2DPoint& position)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // The position is the frame's top-left corner in framework screen coordinates. The rounded
    // current size is kept.
    CGRect frame = RectToNative(Core::C2DRectangle(position, RoundedSize(Frame(native))), FirstScreenHeight());
    Send<void, CGRect, BOOL>(native, Sel("setFrame:display:"), frame, YES);
}

void MoveWindow(void* window, const Core::C2DPoint& offset)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGRect frame = Frame(native);
    // AppKit y grows upward, so a framework offset of (10, 5) adds 10 to x and subtracts 5 from y.
    // The window moves right and down.
    Send<void, CGPoint>(native, Sel("setFrameOrigin:"), CGPoint{frame.origin.x + offset.x, frame.origin.y - offset.y});
}

void WindowToScreen(void* window, Core::C2DPoint& point)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    // Window coordinates start at the frame's top-left and are flipped against the frame height to
    // reach base coordinates.
    CGPoint base = PointToNative(point, Frame(native).size.height);
    CGPoint screen = Send<CGPoint, CGPoint>(native, Sel("convertBaseToScreen:"), base);
    // For example, with screen height 900 and a frame at y 500 with height 300: point (0, 0)
    // becomes base 299, screen 799, then 899 − 799 = 100.
    point = PointFromNative(screen, FirstScreenHeight());
}

void ScreenToWindow(void* window, Core::C2DPoint& point)
{
    id native = WindowOf(window);
    if (native == nullptr)
        return;
    CGPoint screen = PointToNative(point, FirstScreenHeight());
    CGPoint base = Send<CGPoint, CGPoint>(native, Sel("convertScreenToBase:"), screen);
    // The same two flips as WindowToScreen, in reverse order.
    point = PointFromNative(base, Frame(native).size.height);
}

Core::C2DPoint GetWindowPosition(void* window)
{
    Core::C2DPoint point(0, 0);
    // A non-window reports (0, 0).
    if (WindowOf(window) == nullptr)
        return point;
    WindowToScreen(window, point);
    return point;
}

// Does nothing for any window.
void SetWindowEnabled(void* /*window*/, bool /*enabled*/) {}

CGRect ScreenRectToNativeRect(const Core::C2DRectangle& rect)
{
    return RectToNative(rect, FirstScreenHeight());
}

void* GetViewWindow(void* view)
{
    id native = ViewOf(view);
    return native != nullptr ? Send<id>(native, Sel("window")) : nullptr;
}

void* GetParentView(void* view)
{
    id native = ViewOf(view);
    // Returns nil for the content view, so the parent chain ends inside the window.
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
    // Hidden ancestors count, but whether the window is visible does not.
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
    // Only views that answer setEnabled:, such as controls, change. Others are silently left
    // alone.
    if (native != nullptr && Send<BOOL, SEL>(native, Sel("respondsToSelector:"), Sel("setEnabled:")))
        Send<void, BOOL>(native, Sel("setEnabled:"), enabled ? YES : NO);
}

bool ViewHasFocus(void* view)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return false;
    id window = Send<id>(native, Sel("window"));
    // A view has focus only when it is the first responder and its window is key.
    return window != nullptr && Send<id>(window, Sel("firstResponder")) == native && Send<BOOL>(window, Sel("isKeyWindow"));
}

void SetViewFocus(void* view)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    id window = Send<id>(native, Sel("window"));
    if (window == nullptr)
        return;
    // Whether the view accepted first-responder status is ignored. The window is made key either
    // way.
    Send<BOOL, id>(window, Sel("makeFirstResponder:"), native);
    Send<void>(window, Sel("makeKeyWindow"));
}

void InvalidateViewRect(void* view, const Core::C2DRectangle& rect)
{
    id native = ViewOf(view);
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
    // Returns the deepest view under the point, possibly the view itself, or nil when the point
    // lies outside it.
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
    // Removal from the superview drops its reference, so the retain keeps the view alive until it
    // is added back.
    Send<id>(native, Sel("retain"));
    Send<void>(native, Sel("removeFromSuperview"));
    // A nil sibling is what BringViewToFront relies on.
    Send<void, id, NSInteger, id>(superview, Sel("addSubview:positioned:relativeTo:"), native, 1, static_cast<id>(sibling));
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
    // The pool catches anything autoreleased during removal. The view may be freed here if its
    // superview held its last reference.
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
    // Moving a view to its current parent does nothing.
    if (oldParent == newParent)
        return;
    // The position is read in the old parent's terms before the move and reapplied in the new
    // parent's. The numbers are kept, not the screen location.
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
    // A client rect always starts at (0, 0) and spans the rounded frame size.
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetViewSize(view));
}

Core::C2DPoint GetViewPositionInParent(void* view)
{
    id native = ViewOf(view);
    if (native == nullptr || IsTopView(native))
        return Core::C2DPoint(0, 0);
    id superview = Send<id>(native, Sel("superview"));
    if (superview == nullptr)
        return Core::C2DPoint(0, 0);
    // The frame is converted with the superview's flip state. For example, in an unflipped
    // superview 200 high, origin 150 with height 40 gives 49 − 39 = 10.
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
    // Keeps the rounded current size and places the top-left corner in the superview's framework
    // coordinates.
    CGRect frame = ViewRectToNative(superview, Core::C2DRectangle(position, RoundedSize(Frame(native))));
    Send<void, CGRect>(native, Sel("setFrame:"), frame);
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

void MoveView(void* view, const Core::C2DPoint& offset)
{
    id native = ViewOf(view);
    // A zero offset returns without marking anything for redraw.
    if (native == nullptr || (offset.x == 0 && offset.y == 0))
        return;
    CGRect frame = Frame(native);
    // The offset's x is added to the native frame origin and its y is subtracted, then a redraw is
    // requested.
    Send<void, CGPoint>(native, Sel("setFrameOrigin:"), CGPoint{frame.origin.x + offset.x, frame.origin.y - offset.y});
    Send<void, BOOL>(native, Sel("setNeedsDisplay:"), YES);
}

void SetViewSize(void* view, const Core::C2DSize& size)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    const CGRect oldFrame = Frame(native);
    if (IsTopView(native))
    {
        id window = Send<id>(native, Sel("window"));
        const Core::C2DSize frameSize = RoundedSize(Frame(window));
        // Resizing a content view resizes its window by the same amount. For example, a 500×422
        // window around 500×400 content given 600×300 becomes 600×322.
        SetWindowSize(window, Core::C2DSize(size.cx + frameSize.cx - static_cast<int32_t>(oldFrame.size.width),
                                  size.cy + frameSize.cy - static_cast<int32_t>(oldFrame.size.height)));
    }
    else
    {
        id superview = Send<id>(native, Sel("superview"));
        // The selector is looked up once. Views that answer YES to it keep their native origin
        // while being resized.
        static SEL shouldNotMove = Sel("frwExtShouldNotMoveWhileResize");
        const bool keepOrigin = Send<BOOL, SEL>(native, Sel("respondsToSelector:"), shouldNotMove) &&
                                Send<BOOL>(native, shouldNotMove);
        if (keepOrigin || superview == nullptr)
        {
            Send<void, CGSize>(native, Sel("setFrameSize:"),
                CGSize{static_cast<double>(size.cx), static_cast<double>(size.cy)});
        }
        else
        {
            // The frame is rebuilt from the framework position, so the top-left corner stays put.
            CGRect frame = ViewRectToNative(superview, Core::C2DRectangle(GetViewPositionInParent(native), size));
            Send<void, CGRect>(native, Sel("setFrame:"), frame);
        }
    }
    // An unflipped view without a framework owner (FindViewOwner finds none) moves its subviews by
    // the change in height, so they keep their distance from its top edge.
    if (!IsFlipped(native) && FindViewOwner(native) == nullptr)
    {
        CScopedAutoreleasePool pool;
        // For example, going from height 100 to 150 gives a shift of 149 − 99 = 50. A shift of 0
        // skips the loop.
        const int32_t shift = static_cast<int32_t>(std::max(size.cy - 1, 0) - std::max(oldFrame.size.height - 1.0, 0.0));
        id subviews = Send<id>(native, Sel("subviews"));
        const NSUInteger count = subviews != nullptr ? Send<NSUInteger>(subviews, Sel("count")) : 0;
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

CGRect ViewRectToNativeRect(void* view, const Core::C2DRectangle& rect)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return CGRect{{static_cast<double>(rect.x), static_cast<double>(rect.y)},
            {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
    return ViewRectToNative(native, rect);
}

Core::C2DPoint NativePointToViewPoint(void* view, CGPoint point)
{
    id native = ViewOf(view);
    // Without a view, the coordinates are only truncated.
    if (native == nullptr)
        return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    return ViewPointFromNative(native, point);
}

void ViewToScreen(void* view, Core::C2DPoint& point)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    id window = Send<id>(native, Sel("window"));
    // A view with no window leaves the point unchanged.
    if (window == nullptr)
        return;
    // Converting to nil gives window base coordinates. These are then flipped into framework
    // window coordinates and sent on to the screen.
    CGPoint inWindow = Send<CGPoint, CGPoint, id>(native, Sel("convertPoint:toView:"), ViewPointToNative(native, point), nullptr);
    point = PointFromNative(inWindow, Frame(window).size.height);
    WindowToScreen(window, point);
}

Core::C2DPoint GetViewScreenPosition(void* view)
{
    Core::C2DPoint point(0, 0);
    // A non-view or windowless view reports (0, 0).
    ViewToScreen(view, point);
    return point;
}

void ScreenToView(void* view, Core::C2DPoint& point)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return;
    id window = Send<id>(native, Sel("window"));
    if (window == nullptr)
        return;
    ScreenToWindow(window, point);
    CGPoint inWindow = PointToNative(point, Frame(window).size.height);
    // The reverse of ViewToScreen: screen to window, then to base coordinates, then into the view,
    // then into the view's framework coordinates.
    CGPoint inView = Send<CGPoint, CGPoint, id>(native, Sel("convertPoint:fromView:"), inWindow, nullptr);
    point = ViewPointFromNative(native, inView);
}

} // namespace Tavro::GUI::OSXGUIUtils
