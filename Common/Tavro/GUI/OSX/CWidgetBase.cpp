/*
 * Connects toolkit widgets to AppKit views whose run-time class routes native callbacks into C++
 * hooks: input, hit testing, first responder, dealloc, frame, hide and enable. By default each
 * hook forwards the call to the view's own class through CallDefault and m_superclass. Each widget
 * also owns a tracker object whose instance variable points back to it; the tracker receives the
 * tracking area's mouse messages. InstallObservers needs a handle to be set, and RemoveObservers
 * must run while the handle is still set. Teardown comes through the view's dealloc, DestroyNative
 * or the destructor, and each of them stops callbacks from reaching a widget that is going away.
 */
#include "Tavro/GUI/OSX/CWidgetBase.h"

#include "Tavro/GUI/ICursor.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeEvent.h"
#include "Tavro/GUI/OSX/COSXNativeHitTestEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXCursors.h"
#include "Tavro/GUI/OSX/OSXViews.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/CoreFoundation/CFRunLoop.h"

#include <algorithm>
#include <string>

namespace Tavro::GUI {

namespace {

constexpr const char* kTrackerClassName = "CWidgetBase_ObjCAreaTrackerClass";
constexpr const char* kTrackerMemberName = "m_GUIWidgetBaseDataMember";
constexpr const char* kFrameChangedNotification = "NSViewFrameDidChangeNotification";
constexpr const char* kFrameChangedSelector = "CWidgetBase_OnFrameChanged:";
// Entered and exited, moved, active in the active application, in the visible rectangle,
// enabled during drags.
constexpr NSUInteger kTrackingOptions = 0x643;

using Platform::Foundation::Sel;

// The top of the view tree that holds the view.
id TopAncestor(id view)
{
    id top = view;
    // Each pass asks the current top for its superview: for A inside B inside C the result is C,
    // and a view without a superview returns itself.
    for (id parent = Send<id>(top, Sel("superview")); parent != nullptr; parent = Send<id>(top, Sel("superview")))
        top = parent;
    return top;
}

} // namespace

namespace Private {

// The methods of the widget view classes and of the tracker class, each a C function that
// finds the framework object and hands the message to it.
class CWidgetBaseMethods
{
public:
    static Class TrackerClass();
    static void AddViewMethods(Class cls);

private:
    // The owner of a view whose handle it still is; a view being built or already let go
    // by its owner has none.
    static CWidgetBase* OwnerOf(id view) { return FindViewOwner(view); }

    static void Input(id self, SEL cmd, id event)
    {
        CWidgetBase* owner = OwnerOf(self);
        // A view with no owner (not yet adopted, or given back) drops the event: it reaches
        // neither the toolkit nor the view's own class.
        if (owner == nullptr)
            return;
        COSXNativeNSEvent native(self, cmd, event);
        if (native.GetNSEvent() == nullptr)
            return;
        owner->OnNativeInputEvent(native);
        // The hook may have released the view or changed its owner, so ownership is checked again
        // before NotifyEvent uses the owner.
        if (CWidgetBase::StillOwnsView(owner, self))
            owner->NotifyEvent(native);
    }

    static id HitTest(id self, SEL cmd, CGPoint point)
    {
        CWidgetBase* owner = OwnerOf(self);
        // An unowned view answers nil, so hit testing finds nothing inside it.
        if (owner == nullptr)
            return nil;
        COSXNativeHitTestEvent native(self, cmd, point);
        owner->OnHitTest(native);
        return native.GetResult();
    }

    static BOOL AcceptsFirstResponder(id self, SEL cmd)
    {
        CWidgetBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, cmd);
        owner->OnAcceptsFirstResponder(native);
        return native.GetResult();
    }

    static BOOL BecomeFirstResponder(id self, SEL cmd)
    {
        CWidgetBase* owner = OwnerOf(self);
        // Without an owner, becoming and resigning answer YES so that the responder chain keeps
        // moving.
        if (owner == nullptr)
            return YES;
        COSXNativeBoolReturnEvent native(self, cmd);
        owner->OnBecomeFirstResponder(native);
        const BOOL result = native.GetResult();
        // The flag changes only on a real transition, so NotifyFocusChanged fires once even if
        // AppKit asks twice.
        if (result && CWidgetBase::StillOwnsView(owner, self) && !owner->m_hasFocus)
        {
            owner->m_hasFocus = true;
            owner->NotifyFocusChanged();
        }
        return result;
    }

    static BOOL ResignFirstResponder(id self, SEL cmd)
    {
        CWidgetBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return YES;
        COSXNativeBoolReturnEvent native(self, cmd);
        owner->OnResignFirstResponder(native);
        const BOOL result = native.GetResult();
        if (result && CWidgetBase::StillOwnsView(owner, self) && owner->m_hasFocus)
        {
            owner->m_hasFocus = false;
            owner->NotifyFocusChanged();
        }
        return result;
    }

    static BOOL CanBecomeKeyView(id self, SEL)
    {
        CWidgetBase* owner = OwnerOf(self);
        return owner != nullptr ? (owner->m_canBecomeKeyView ? YES : NO) : YES;
    }

    static void Dealloc(id self, SEL cmd)
    {
        CWidgetBase* owner = OwnerOf(self);
        // A view that its owner does not hold (one released while it was being made) would
        // otherwise never reach the superclass's dealloc and never be freed.
        if (owner != nullptr && owner->GetNativeHandle() == self)
        {
            COSXNativeEvent native(self, cmd);
            owner->OnNativeDealloc(native);
            return;
        }
        objc_super super{self, CWidgetBase::GetViewSuperclass(self)};
        SendSuper<void>(&super, cmd);
    }

    static void FrameChanged(id self, SEL, id)
    {
        if (CWidgetBase* owner = OwnerOf(self))
            owner->OnFrameChangedNotification();
    }

    static void HiddenChanged(id self, SEL)
    {
        CWidgetBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return;
        // Both viewDidHide and viewDidUnhide arrive here, so the state is read from isHidden
        // rather than from the selector; listeners are told only when StoreVisible reports a
        // change.
        if (owner->StoreVisible(Send<BOOL>(self, Sel("isHidden")) == NO))
            owner->NotifyVisibilityChanged();
    }

    static void SetEnabled(id self, SEL cmd, bool enabled)
    {
        CWidgetBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return;
        COSXNativeBoolEvent native(self, cmd, enabled ? YES : NO);
        // The view's own class applies the new state before the hook and the listeners see it.
        owner->CallDefault(native);
        owner->OnEnabledChanged(native);
        if (owner->StoreEnabled(enabled))
            owner->NotifyEnabledChanged();
    }

    // The argument is not read: any call asks the toolkit to keep the view's origin.
    static void SetShouldNotMove(id self, SEL, BOOL)
    {
        if (CWidgetBase* owner = OwnerOf(self))
            owner->m_shouldNotMoveWhileResize = true;
    }

    static BOOL ShouldNotMove(id self, SEL)
    {
        CWidgetBase* owner = OwnerOf(self);
        return owner != nullptr ? (owner->m_shouldNotMoveWhileResize ? YES : NO) : YES;
    }

    static void Tracking(id self, SEL cmd, id event)
    {
        void* value = nullptr;
        // Reads the back-pointer set in the constructor. The destructor sets it to null, so a late
        // tracking message for a destroyed widget stops here.
        object_getInstanceVariable(self, kTrackerMemberName, &value);
        auto* widget = static_cast<CWidgetBase*>(value);
        if (widget == nullptr || widget->GetNativeHandle() == nullptr)
            return;
        // The event is rebuilt with the widget's view as its receiver instead of the tracker, so
        // hooks see the view.
        COSXNativeNSEvent native(static_cast<id>(widget->GetNativeHandle()), cmd, event);
        widget->OnTrackingNotification(native);
    }
};

Class CWidgetBaseMethods::TrackerClass()
{
    // The class is built only on the first request; later calls reuse it by name.
    return FindOrMakeRuntimeClass(kTrackerClassName, [](const char* name) {
        Class cls = AllocateRuntimeClass(name, "NSObject");
        if (cls == nullptr)
            return cls;
        AddMethod(cls, Sel("mouseMoved:"), &Tracking);
        AddMethod(cls, Sel("mouseEntered:"), &Tracking);
        AddMethod(cls, Sel("mouseExited:"), &Tracking);
        AddMethod(cls, Sel("cursorUpdate:"), &Tracking);
        // The runtime accepts instance variables only before a class is registered, hence their
        // place in the creation callback; the alignment argument is log2, so 3 gives 8 bytes.
        class_addIvar(cls, kTrackerMemberName, sizeof(void*), 3, "^{CWidgetBase=}");
        return cls;
    });
}

void CWidgetBaseMethods::AddViewMethods(Class cls)
{
    for (const char* name : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                             "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:"})
        AddMethod(cls, Sel(name), &Input);
    AddMethod(cls, Sel("hitTest:"), &HitTest);
    AddMethod(cls, Sel("acceptsFirstResponder"), &AcceptsFirstResponder);
    AddMethod(cls, Sel("becomeFirstResponder"), &BecomeFirstResponder);
    AddMethod(cls, Sel("resignFirstResponder"), &ResignFirstResponder);
    AddMethod(cls, Sel("canBecomeKeyView"), &CanBecomeKeyView);
    for (const char* name : {"keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddMethod(cls, Sel(name), &Input);
    // This override is what lets OnNativeDealloc run before the view's memory is freed.
    AddMethod(cls, Sel("dealloc"), &Dealloc);
    AddMethod(cls, Sel(kFrameChangedSelector), &FrameChanged);
    AddMethod(cls, Sel("viewDidHide"), &HiddenChanged);
    AddMethod(cls, Sel("viewDidUnhide"), &HiddenChanged);
    AddMethod(cls, Sel("setEnabled:"), &SetEnabled);
    AddMethod(cls, Sel("frwExtSetShouldNotMoveWhileResize:"), &SetShouldNotMove);
    AddMethod(cls, Sel("frwExtShouldNotMoveWhileResize"), &ShouldNotMove);
}

} // namespace Private

// ---- construction

CWidgetBase::CWidgetBase()
    : m_timerProvider(CFRunLoopGetCurrent()),
      m_threadInvoker(nil),
      m_displayCommand(this, &CWidgetBase::DisplayNow)
{
    // Loads Cocoa for use before any AppKit object is made, in case the host has not done so.
    NSApplicationLoad();
    Class trackerClass = Private::CWidgetBaseMethods::TrackerClass();
    // The widget holds the reference returned by init and releases it in the destructor.
    m_tracker = Send<id>(class_createInstance(trackerClass, 0), Sel("init"));
    // A raw pointer that the tracker does not retain; the destructor clears it.
    object_setInstanceVariable(m_tracker, kTrackerMemberName, static_cast<CWidgetBase*>(this));
}

CWidgetBase::~CWidgetBase()
{
    if (id view = static_cast<id>(GetNativeHandle()))
    {
        // No call back into a widget being destroyed: the view loses its owner first.
        OSXGUIUtils::SetViewOwner(view, nullptr);
        RemoveObservers();
        SetNativeHandle(nullptr);
        m_superclass = nullptr;
        // The handle and owner are cleared first, so a dealloc caused by this removal finds no
        // owner and goes straight to the superclass's dealloc.
        OSXGUIUtils::RemoveView(view);
    }
    // Cleared before the release, so any message the tracker still receives finds null in
    // Tracking.
    object_setInstanceVariable(m_tracker, kTrackerMemberName, nullptr);
    Send<void>(m_tracker, Sel("release"));
    m_tracker = nullptr;
}

// ---- overrides of CWidgetRoot

bool CWidgetBase::HasFocus() const
{
    return m_hasFocus;
}

void CWidgetBase::SetOpacity(float opacity)
{
    // Clamped to 0–1: 1.5 becomes 1 and -0.2 becomes 0; the base gets the clamped value too.
    opacity = std::max(0.0f, std::min(1.0f, opacity));
    if (id view = static_cast<id>(OSXGUIUtils::AsView(GetNativeHandle())))
        Send<void, CGFloat>(view, Sel("setAlphaValue:"), opacity);
    CWidgetRoot::SetOpacity(opacity);
}

void CWidgetBase::InvalidateRect(const Core::C2DRectangle& rectangle)
{
    OSXGUIUtils::InvalidateViewRect(GetNativeHandle(), rectangle);
    if (m_immediateRefresh && !m_refreshPending)
        m_refreshPending = m_threadInvoker.InvokeAsync(&m_displayCommand, false);
}

void CWidgetBase::Invalidate()
{
    OSXGUIUtils::InvalidateView(GetNativeHandle());
    if (m_immediateRefresh && !m_refreshPending)
        m_refreshPending = m_threadInvoker.InvokeAsync(&m_displayCommand, false);
}

void CWidgetBase::UpdateRect(const Core::C2DRectangle&)
{
}

bool CWidgetBase::CanBecomeKeyView() const
{
    id view = static_cast<id>(OSXGUIUtils::AsView(GetNativeHandle()));
    // For an owned view this message reaches the CanBecomeKeyView method above, which answers from
    // m_canBecomeKeyView.
    return view != nullptr && Send<BOOL>(view, Sel("canBecomeKeyView")) != NO;
}

void CWidgetBase::SetCanBecomeKeyView(bool canBecome)
{
    m_canBecomeKeyView = canBecome;
}

void CWidgetBase::SetImmediateRefresh(bool immediate)
{
    m_immediateRefresh = immediate;
}

void CWidgetBase::DestroyNative()
{
    if (GetNativeHandle() == nullptr)
        return;
    // The removal may drop the view's last reference.
    OSXGUIUtils::RemoveView(GetNativeHandle());
    // The removal may have deallocated the view: OnNativeDealloc then did the rest.
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr)
        return;
    NotifyNativeDestroyed();
    Private::CDummyEvent empty;
    OnNativeDestroy(empty);
    // Ownership is cleared before RemoveObservers, which still needs the handle, so ForgetView
    // comes last.
    OSXGUIUtils::SetViewOwner(view, nullptr);
    RemoveObservers();
    ForgetView();
}

// ---- the widget's thread

System::ITimerProvider& CWidgetBase::GetTimerProvider()
{
    return m_timerProvider;
}

System::IThreadInvoker& CWidgetBase::GetThreadInvoker()
{
    return m_threadInvoker;
}

// ---- hooks

Class CWidgetBase::CreateRuntimeClass(Class superclass, const char* name)
{
    // The new class is a subclass of the given class, named by the caller, and gets every widget
    // view method.
    Class cls = AllocateRuntimeClass(name, class_getName(superclass));
    if (cls != nullptr)
        Private::CWidgetBaseMethods::AddViewMethods(cls);
    return cls;
}

void CWidgetBase::InstallObservers()
{
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr)
        return;
    if (m_observersInstalled)
        RemoveObservers();
    CScopedAutoreleasePool pool;
    OSXGUIUtils::AddNotificationObserver(view, Sel(kFrameChangedSelector), kFrameChangedNotification, view);
    Send<void, BOOL>(view, Sel("setPostsFrameChangedNotifications:"), YES);

    if (m_trackingArea != nullptr)
        Send<void>(m_trackingArea, Sel("release"));
    id area = Send<id>(objc_getClass("NSTrackingArea"), Sel("alloc"));
    // The tracker, not the view, owns the area, so its messages go to Tracking. The reference from
    // alloc/init is kept in m_trackingArea until RemoveObservers or a reinstall.
    m_trackingArea =
        Send<id, CGRect, NSUInteger, id, id>(area, Sel("initWithRect:options:owner:userInfo:"),
                                             Send<CGRect>(view, Sel("bounds")), kTrackingOptions, m_tracker, nil);
    Send<void, id>(view, Sel("addTrackingArea:"), m_trackingArea);
    m_observersInstalled = true;
}

void CWidgetBase::RemoveObservers()
{
    id view = static_cast<id>(GetNativeHandle());
    // Unregistering needs the view, while the release below runs regardless, so an area is still
    // released after the view is gone.
    if (m_observersInstalled && view != nullptr)
    {
        CScopedAutoreleasePool pool;
        OSXGUIUtils::RemoveNotificationObserver(view, kFrameChangedNotification, view);
        if (m_trackingArea != nullptr)
            Send<void, id>(view, Sel("removeTrackingArea:"), m_trackingArea);
    }
    if (m_trackingArea != nullptr)
        Send<void>(m_trackingArea, Sel("release"));
    m_trackingArea = nullptr;
    m_observersInstalled = false;
}

void CWidgetBase::OnNativeDealloc(const Private::COSXNativeEvent& event)
{
    // Order matters: CallDefault runs the view's own dealloc, so everything that messages the view
    // comes before it, and ForgetView after it only clears fields.
    NotifyNativeDestroyed();
    OnNativeDestroy(event);
    RemoveObservers();
    NotifyEvent(event);
    CallDefault(event);
    ForgetView();
}

void CWidgetBase::CallDefault(const INativeEvent& event)
{
    // With no handle or no recorded superclass, the event does not reach the view's own class.
    if (GetNativeHandle() != nullptr && m_superclass != nullptr)
        event.CallDefault(m_superclass);
}

void CWidgetBase::OnNativeInputEvent(const Private::COSXNativeNSEvent& event)
{
    CallDefault(event);
}

void CWidgetBase::OnTrackingEvent(const Private::COSXNativeNSEvent&)
{
}

void CWidgetBase::OnNativeDestroy(const INativeEvent&)
{
    // Unbinding the thread and cancelling queued calls keeps DisplayNow from running for a view
    // that is gone; resetting the flag lets a later view schedule again.
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
    m_refreshPending = false;
}

void CWidgetBase::OnFrameChanged()
{
}

void CWidgetBase::OnHitTest(const Private::COSXNativeHitTestEvent& event)
{
    CallDefault(event);
}

void CWidgetBase::OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    CallDefault(event);
}

void CWidgetBase::OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    CallDefault(event);
}

void CWidgetBase::OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    CallDefault(event);
}

void CWidgetBase::OnEnabledChanged(const Private::COSXNativeBoolEvent&)
{
}

// ---- for derived classes

Class CWidgetBase::GetRuntimeClass(Class superclass, const char* name)
{
    // Stored before the null checks, so a failed lookup still replaces the previous superclass.
    m_superclass = superclass;
    if (superclass == nullptr || name == nullptr)
        return nullptr;
    // For example, "GUIWidgetAdapter" over NSView gives "GUIWidgetAdapter_NSView"; the callback
    // receives the final name and builds the class from the given superclass.
    const std::string logical = std::string(name) + "_" + class_getName(superclass);
    return FindOrMakeRuntimeClass(logical.c_str(),
                                  [&](const char* fullName) { return CreateRuntimeClass(superclass, fullName); });
}

void CWidgetBase::BindToThread(id thread)
{
    m_threadInvoker.SetThread(thread);
}

void CWidgetBase::OnFrameChangedNotification()
{
    id view = static_cast<id>(GetNativeHandle());
    const Core::C2DSize size = GetSize();
    const bool sizeChanged = size != m_lastSize;
    // With the height going from 100 to 120, the shift is max(119,0) - max(99,0) = 20, and each
    // subview's origin rises by 20 in bottom-up coordinates. Heights 0 and 1 both count as 0, so a
    // change between them gives no shift.
    const int32_t shift = std::max(size.cy - 1, 0) - std::max(m_lastSize.cy - 1, 0);
    if (view != nullptr && shift != 0 && Send<BOOL>(view, Sel("isFlipped")) == NO)
    {
        // Subviews are placed from the bottom edge: keep their distance from the top one.
        CScopedAutoreleasePool pool;
        id subviews = Send<id>(view, Sel("subviews"));
        const NSUInteger count = Send<NSUInteger>(subviews, Sel("count"));
        for (NSUInteger index = 0; index < count; ++index)
        {
            id subview = Send<id, NSUInteger>(subviews, Sel("objectAtIndex:"), index);
            const CGRect frame = Send<CGRect>(subview, Sel("frame"));
            Send<void, CGPoint>(subview, Sel("setFrameOrigin:"), CGPoint{frame.origin.x, frame.origin.y + shift});
        }
    }
    // Updated before the hook and the notifications, so they and any frame change they cause
    // compare against the new size.
    m_lastSize = size;
    OnFrameChanged();
    if (sizeChanged)
        NotifySizeChanged();
    Private::CDummyEvent dummy;
    // Every frame change sends this event, even when only the origin moved.
    NotifyEvent(dummy);
}

void CWidgetBase::OnTrackingNotification(const Private::COSXNativeNSEvent& event)
{
    id view = static_cast<id>(GetNativeHandle());
    id nsEvent = event.GetNSEvent();
    const NSUInteger type = Private::NSEventAccess::GetType(nsEvent);
    if (view != nullptr && (type == NSEventTypeMouseMoved || type == NSEventTypeMouseEntered))
    {
        id top = TopAncestor(view);
        const CGPoint inWindow = Private::NSEventAccess::GetLocationInWindow(nsEvent);
        // Hit testing starts at the top of the tree; a nil view in convertPoint:fromView: means
        // window coordinates.
        const CGPoint point = Send<CGPoint, CGPoint, id>(top, Sel("convertPoint:fromView:"), inWindow, nil);
        if (Send<id, CGPoint>(top, Sel("hitTest:"), point) != view)
        {
            // Another view is under the pointer: only a move that takes the pointer off
            // the widget still matters.
            if (type == NSEventTypeMouseEntered || !IsMouseOver())
                return;
            OnTrackingEvent(event);
            if (IsMouseOver())
            {
                StoreMouseOver(false);
                NotifyMouseOverChanged();
            }
            return;
        }
    }
    if (nsEvent == nullptr)
        return;
    if (type == NSEventTypeMouseMoved || type == NSEventTypeMouseEntered)
    {
        ICursor* cursor = GetCursor();
        void* native = cursor != nullptr ? cursor->GetNativeHandle() : nullptr;
        // Falls back to GetSystemCursor(0) when the widget has no cursor or the cursor has no
        // native handle.
        OSXGUIUtils::SetCurrentCursor(native != nullptr ? native : OSXGUIUtils::GetSystemCursor(0));
    }
    OnTrackingEvent(event);
    NotifyEvent(event);
}

void CWidgetBase::DisplayNow()
{
    // Cleared first, so an invalidation during the display schedules another one.
    m_refreshPending = false;
    if (id view = static_cast<id>(OSXGUIUtils::AsView(GetNativeHandle())))
        Send<void>(view, Sel("displayIfNeeded"));
}

Class CWidgetBase::GetViewSuperclass(id view)
{
    // For an adopted view the current class is the run-time subclass, and its superclass is the
    // view's own class.
    return view != nullptr ? class_getSuperclass(object_getClass(view)) : nullptr;
}

bool CWidgetBase::StillOwnsView(const CWidgetBase* widget, id view)
{
    // Used after hooks that may have released the view or handed it to another owner.
    return widget != nullptr && view != nullptr && FindViewOwner(view) == widget;
}

// ---- private

void CWidgetBase::ForgetView()
{
    // Observers are left alone here; callers remove them first, while the handle still exists.
    SetNativeHandle(nullptr);
    m_superclass = nullptr;
    m_shouldNotMoveWhileResize = false;
    // Without a view there is no first responder to be: a focus the view never resigned is
    // given up with it.
    if (m_hasFocus)
    {
        m_hasFocus = false;
        NotifyFocusChanged();
    }
}

IWidget* FindViewWidget(id object)
{
    CWidgetBase* owner = FindViewOwner(object);
    return owner != nullptr ? static_cast<IWidget*>(owner) : nullptr;
}

} // namespace Tavro::GUI
