/*
 * Turns the CWindowBase native layer into a window that can be created under a widget, a light
 * widget or another window. The three IChildCreate entry points each find a native parent window
 * and pass it to CreateNative, which a concrete window implements by calling CreateWindow or
 * CreatePanel. Both of these go through CreateNativeWindow with the shared events target, which
 * later receives OnDestroy through OnNativeDestroyed before the base unbinds its thread invoker.
 * RunModal and OnWillClose share m_modal: the application's modal loop is stopped on close only
 * while this window runs it.
 */
#include "Tavro/GUI/OSX/CWindow.h"

#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXWindows.h"

#include "Platform/AppKit/NSEvent.h"

namespace Tavro::GUI {

namespace {

constexpr NSUInteger kWindowStyle = 3; // titled, closable
constexpr NSUInteger kPanelStyle = 17; // titled, utility window
constexpr NSUInteger kMiniaturizeButton = 1;
constexpr NSUInteger kZoomButton = 2;
constexpr int kEscapeKey = 4;

using Platform::Foundation::Sel;

id Application()
{
    return Send<id>(objc_getClass("NSApplication"), Sel("sharedApplication"));
}

} // namespace

CWindow::CWindow() : m_eventsTarget(this), m_keyboardTarget(this)
{
}

CWindow::~CWindow() = default;

// ---- IChildCreate

bool CWindow::CreateInLightWidget(ILightWidget& parent)
{
    return CreateInLightWidgetHost(parent);
}

bool CWindow::CreateInWindow(IWindow& parent)
{
    return CreateInParentWindow(parent);
}

bool CWindow::CreateInWidget(IWidget& parent)
{
    return CreateInParentWidget(parent);
}

// ---- creation

bool CWindow::CreateInNativeWindow(void* nativeParent)
{
    return CreateNative(nativeParent);
}

bool CWindow::CreateInLightWidgetHost(ILightWidget& parent)
{
    // A light widget has no native window of its own, so creation goes through the widget that
    // hosts it.
    IWidget* host = parent.GetHostWidget();
    // Returning before Move leaves the stored position untouched when there is no host.
    if (host == nullptr)
        return false;
    // Done before creation, so that CreateNativeWindow builds the frame from the shifted position.
    Move(parent.GetHostPosition());
    return CreateInParentWidget(*host);
}

bool CWindow::CreateInParentWindow(IWindow& parent)
{
    return CreateInNativeWindow(parent.GetNativeHandle());
}

bool CWindow::CreateInParentWidget(IWidget& parent)
{
    return CreateInNativeWindow(parent.GetNativeWindow());
}

// ---- modal loop

void CWindow::RunModal()
{
    CScopedAutoreleasePool pool;
    id window = static_cast<id>(GetNativeHandle());
    if (window == nullptr)
        return;
    // Set before the loop starts, so a close during the loop makes OnWillClose send stopModal.
    m_modal = true;
    // Closing releases the window; the loop still needs it until it returns.
    Send<id>(window, Sel("retain"));
    // Blocks here until stopModal is sent, normally from OnWillClose.
    Send<NSInteger, id>(Application(), Sel("runModalForWindow:"), window);
    m_modal = false;
    Send<void>(window, Sel("release"));
}

void CWindow::Center(IWindow& window)
{
    if (id native = static_cast<id>(OSXGUIUtils::AsWindow(window.GetNativeHandle())))
        Send<void>(native, Sel("center"));
}

// ---- overrides of CWindowBase

Class CWindow::CreateRuntimeClass(Class superclass, const char* name)
{
    Class cls = CWindowBase::CreateRuntimeClass(superclass, name);
    // Must be added before the class is registered. The alignment argument is a power of two, so 3
    // aligns the pointer-sized slot to 8 bytes.
    if (cls != nullptr)
        class_addIvar(cls, OSXGUIUtils::kWindowBaseMemberName, sizeof(void*), 3, "^{CWindowBase=}");
    return cls;
}

void CWindow::OnNativeDestroyed(const IEvent& event)
{
    // The events target hears of the destruction first; the base's version goes last because it
    // cancels pending invoker calls.
    GetEventsTarget().OnDestroy(event);
    CWindowBase::OnNativeDestroyed(event);
}

void CWindow::OnKeyDown(const Private::COSXNativeNSEvent& event)
{
    id nsEvent = event.GetNSEvent();
    // Only key-down events are compared with the Escape code; any other event type falls through
    // to the default handling.
    if (IsCloseOnEscape() && Private::NSEventAccess::GetType(nsEvent) == NSEventTypeKeyDown &&
        Private::TranslateKeyCode(nsEvent) == kEscapeKey)
    {
        DestroyNative();
        // The key is consumed, so the superclass's keyDown: never sees it.
        return;
    }
    CallDefault(event);
}

void CWindow::OnCanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event)
{
    event.SetResult(YES);
}

void CWindow::OnWillClose()
{
    if (m_modal)
        Send<void>(Application(), Sel("stopModal"));
}

// ---- for concrete windows

IWidgetEventsTarget& CWindow::GetEventsTarget()
{
    return m_eventsTarget;
}

IKeyboardTarget& CWindow::GetKeyboardTarget()
{
    return m_keyboardTarget;
}

bool CWindow::CreateWindow(void* nativeParent)
{
    // Windows and panels share the class name "CWindow". The superclass in the generated run-time
    // name keeps their classes apart.
    return CreateNativeWindow(nativeParent, objc_getClass("NSWindow"), "CWindow", kWindowStyle, GetEventsTarget());
}

bool CWindow::CreatePanel(void* nativeParent)
{
    if (!CreateNativeWindow(nativeParent, objc_getClass("NSPanel"), "CWindow", kPanelStyle, GetEventsTarget()))
        return false;
    id panel = static_cast<id>(GetNativeHandle());
    // The loop hides the panel's zoom button and then its miniaturise button.
    for (NSUInteger button : {kZoomButton, kMiniaturizeButton})
        Send<void, BOOL>(Send<id, NSUInteger>(panel, Sel("standardWindowButton:"), button), Sel("setHidden:"), YES);
    // Detached, the panel keeps the level it took from its parent.
    Send<void, id>(panel, Sel("setParentWindow:"), nil);
    return true;
}

} // namespace Tavro::GUI
