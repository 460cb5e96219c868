#include "Tavro/GUI/OSX/CWindowBase.h"

#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/COSXOpenEvent.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"
#include "Tavro/GUI/OSX/OSXWindows.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/GUI/IWidgetEventsTarget.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

#include <string>

namespace Tavro::GUI {

namespace {

constexpr const char* kResizeNotification = "NSWindowDidResizeNotification";
constexpr const char* kWillCloseNotification = "NSWindowWillCloseNotification";
constexpr const char* kResizeSelector = "CWindowBase_OnResized:";
constexpr const char* kWillCloseSelector = "CWindowBase_OnWillClose:";
constexpr NSUInteger kBufferedBacking = 2;

using Platform::Foundation::Sel;

// The class above the run-time class of a native window.
Class SuperclassOf(id window)
{
    return class_getSuperclass(object_getClass(window));
}

} // namespace

namespace Private {

// The methods of the window classes, each a C function that finds the window object through
// the owner instance variable and hands the message to it.
class CWindowBaseMethods
{
public:
    static void AddWindowMethods(Class cls);

private:
    static CWindowBase* OwnerOf(id window) { return OSXGUIUtils::GetWindowOwner(window); }

    static void KeyDown(id self, SEL cmd, id event)
    {
        CWindowBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return;
        COSXNativeNSEvent native(self, cmd, event);
        owner->OnNativeKeyMessage(native);
    }

    static BOOL AcceptsFirstResponder(id self, SEL cmd)
    {
        CWindowBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, cmd);
        owner->OnAcceptsFirstResponder(native);
        return native.GetResult();
    }

    static BOOL CanBecomeKeyWindow(id self, SEL cmd)
    {
        CWindowBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, cmd);
        owner->OnCanBecomeKeyWindow(native);
        return native.GetResult();
    }

    // becomeKeyWindow and resignKeyWindow.
    static void KeyWindowChanged(id self, SEL cmd)
    {
        const objc_super super{self, SuperclassOf(self)};
        SendSuper<void>(&super, cmd);
        if (CWindowBase* owner = OwnerOf(self))
            owner->NotifyFocusChanged();
    }

    static void WillClose(id self, SEL, id)
    {
        CWindowBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return;
        owner->OnWillClose();
        if (id parent = Send<id>(self, Sel("parentWindow")))
            Send<void, id>(parent, Sel("removeChildWindow:"), self);
    }

    static void Resized(id self, SEL, id)
    {
        CWindowBase* owner = OwnerOf(self);
        if (owner == nullptr)
            return;
        owner->GetSize();
        owner->OnResized();
        owner->NotifySizeChanged();
        CDummyEvent dummy;
        owner->NotifyEvent(dummy);
    }

    static void Dealloc(id self, SEL cmd)
    {
        CWindowBase* owner = OwnerOf(self);
        // A native window its owner does not hold (one let go while it was being made) would
        // otherwise never reach the superclass's dealloc and never be freed.
        if (owner != nullptr && owner->GetNativeHandle() == self)
        {
            COSXNativeEvent native(self, cmd);
            owner->OnNativeDealloc(native);
            return;
        }
        const objc_super super{self, SuperclassOf(self)};
        SendSuper<void>(&super, cmd);
    }
};

void CWindowBaseMethods::AddWindowMethods(Class cls)
{
    AddMethod(cls, Sel("keyDown:"), &KeyDown);
    AddMethod(cls, Sel("acceptsFirstResponder"), &AcceptsFirstResponder);
    AddMethod(cls, Sel("canBecomeKeyWindow"), &CanBecomeKeyWindow);
    AddMethod(cls, Sel("becomeKeyWindow"), &KeyWindowChanged);
    AddMethod(cls, Sel("resignKeyWindow"), &KeyWindowChanged);
    AddMethod(cls, Sel(kWillCloseSelector), &WillClose);
    AddMethod(cls, Sel(kResizeSelector), &Resized);
    AddMethod(cls, Sel("dealloc"), &Dealloc);
}

} // namespace Private

// ---- construction

CWindowBase::CWindowBase() : m_timerProvider(CFRunLoopGetCurrent()), m_threadInvoker(nil)
{
    OSXGUIUtils::LoadApplication();
    m_threadInvoker.SetThread(static_cast<id>(OSXGUIUtils::GetCurrentThread()));
}

CWindowBase::~CWindowBase()
{
    if (id window = static_cast<id>(GetNativeHandle()))
    {
        // No call back into a window object being destroyed: the native window loses its
        // owner and its observers before it is closed (and released, as it is when closed).
        OSXGUIUtils::SetWindowOwner(window, nullptr);
        RemoveObservers();
        ForgetNativeWindow();
        OSXGUIUtils::CloseWindow(window);
    }
}

void CWindowBase::DestroyNative()
{
    id window = static_cast<id>(GetNativeHandle());
    if (window == nullptr)
        return;
    OSXGUIUtils::CloseWindow(window);
    // Closing may have deallocated the window: OnNativeDealloc then did the rest.
    if (GetNativeHandle() == nullptr)
        return;
    NotifyNativeDestroyed();
    Private::COSXNativeEvent noReceiver(nil, nullptr);
    OnNativeDestroyed(noReceiver);
    OSXGUIUtils::SetWindowOwner(window, nullptr);
    RemoveObservers();
    ForgetNativeWindow();
}

// ---- the window's thread

System::ITimerProvider& CWindowBase::GetTimerProvider()
{
    return m_timerProvider;
}

System::IThreadInvoker& CWindowBase::GetThreadInvoker()
{
    return m_threadInvoker;
}

// ---- hooks

Class CWindowBase::CreateRuntimeClass(Class superclass, const char* name)
{
    Class cls = AllocateRuntimeClass(name, class_getName(superclass));
    if (cls != nullptr)
        Private::CWindowBaseMethods::AddWindowMethods(cls);
    return cls;
}

void CWindowBase::AddObservers()
{
    id window = static_cast<id>(OSXGUIUtils::AsWindow(GetNativeHandle()));
    if (window == nullptr)
        return;
    CScopedAutoreleasePool pool;
    for (const auto& [notification, selector] :
         {std::pair{kResizeNotification, kResizeSelector}, std::pair{kWillCloseNotification, kWillCloseSelector}})
        OSXGUIUtils::AddNotificationObserver(window, Sel(selector), notification, window);
}

void CWindowBase::RemoveObservers()
{
    id window = static_cast<id>(OSXGUIUtils::AsWindow(GetNativeHandle()));
    if (window == nullptr)
        return;
    CScopedAutoreleasePool pool;
    for (const char* notification : {kResizeNotification, kWillCloseNotification})
        OSXGUIUtils::RemoveNotificationObserver(window, notification, window);
}

void CWindowBase::OnNativeDealloc(const Private::COSXNativeEvent& event)
{
    NotifyNativeDestroyed();
    OnNativeDestroyed(event);
    RemoveObservers();
    NotifyEvent(event);
    CallDefault(event);
    ForgetNativeWindow();
}

void CWindowBase::OnNativeKeyMessage(const Private::COSXNativeNSEvent& event)
{
    if (event.GetNSEvent() != nullptr)
        OnKeyDown(event);
}

void CWindowBase::CallDefault(const INativeEvent& event)
{
    if (GetNativeHandle() != nullptr && m_superclass != nullptr)
        event.CallDefault(m_superclass);
}

void CWindowBase::OnNativeDestroyed(const IEvent&)
{
    m_threadInvoker.SetThread(nil);
    m_threadInvoker.CancelAll();
}

void CWindowBase::OnKeyDown(const Private::COSXNativeNSEvent& event)
{
    CallDefault(event);
}

void CWindowBase::OnResized()
{
}

void CWindowBase::OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event)
{
    CallDefault(event);
}

void CWindowBase::OnCanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event)
{
    CallDefault(event);
}

void CWindowBase::OnWillClose()
{
}

void CWindowBase::SetThread(id thread)
{
    m_threadInvoker.SetThread(thread);
}

// ---- creation

// The steps:
//  1. A native window that exists already is destroyed first.
//  2. The run-time class "<prefix><className>_<superclass>", made and registered the first
//     time (so a window and a panel get different classes); the superclass is kept.
//  3. The frame from the stored position and size, in native screen coordinates, and the
//     content rectangle that the style mask gives it.
//  4. An instance of the class, initialised with buffered backing, deferred.
//  5. The owner in its instance variable; the key-view loop recalculated automatically.
//  6. A child of the native parent when that is a window, raised to the parent's level
//     when it is lower.
//  7. The native window kept; the thread invoker bound to this thread.
//  8. The events target is asked OnCreate with the stored rectangle; false destroys the
//     native window again and the creation fails.
//  9. Observers, released when closed, the key-view loop, and the stored default button,
//     visibility, title and opacity applied.
bool CWindowBase::CreateNativeWindow(void* nativeParent, Class superclass, const char* className, NSUInteger styleMask,
                                     IWidgetEventsTarget& eventsTarget)
{
    if (GetNativeHandle() != nullptr)
        DestroyNative();
    if (superclass == nullptr || className == nullptr)
        return false;

    const std::string logical = std::string(className) + "_" + class_getName(superclass);
    Class cls = FindOrMakeRuntimeClass(logical.c_str(),
                                       [&](const char* fullName) { return CreateRuntimeClass(superclass, fullName); });
    if (cls == nullptr)
        return false;
    m_superclass = superclass;

    const Core::C2DRectangle stored(GetStoredPosition(), GetStoredSize());
    const CGRect frame = OSXGUIUtils::ScreenRectToNativeRect(stored);
    const CGRect content = Send<CGRect, CGRect, NSUInteger>(
        objc_getClass("NSWindow"), Sel("contentRectForFrameRect:styleMask:"), frame, styleMask);
    id window = class_createInstance(cls, 0);
    window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(window, Sel("initWithContentRect:styleMask:backing:defer:"),
                                                            content, styleMask, kBufferedBacking, YES);
    if (window == nullptr)
    {
        m_superclass = nullptr;
        return false;
    }
    OSXGUIUtils::SetWindowOwner(window, this);
    Send<void, BOOL>(window, Sel("setAutorecalculatesKeyViewLoop:"), YES);

    if (id parent = static_cast<id>(OSXGUIUtils::AsWindow(nativeParent)))
    {
        Send<void, id>(window, Sel("setParentWindow:"), parent);
        const NSInteger parentLevel = Send<NSInteger>(parent, Sel("level"));
        if (Send<NSInteger>(window, Sel("level")) < parentLevel)
            Send<void, NSInteger>(window, Sel("setLevel:"), parentLevel);
    }

    SetNativeHandle(window);
    SetThread(static_cast<id>(OSXGUIUtils::GetCurrentThread()));

    Private::COSXOpenEvent open(stored);
    if (!eventsTarget.OnCreate(open))
    {
        // Released when closed, as every native window of ours is, so that the refused one
        // does not outlive its closing.
        Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), YES);
        DestroyNative();
        ForgetNativeWindow();
        return false;
    }

    AddObservers();
    Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), YES);
    Send<void>(window, Sel("recalculateKeyViewLoop"));
    CDefaultButtonManager& buttons = GetDefaultButtonManager();
    buttons.SetDefaultButton(buttons.GetDefaultButton());
    OSXGUIUtils::ShowWindow(window, IsVisible());
    OSXGUIUtils::SetWindowTitle(window, GetStoredTitle());
    OSXGUIUtils::SetWindowAlpha(window, GetOpacity());
    return GetNativeHandle() != nullptr;
}

// ---- private

void CWindowBase::ForgetNativeWindow()
{
    SetNativeHandle(nullptr);
    m_superclass = nullptr;
}

} // namespace Tavro::GUI
