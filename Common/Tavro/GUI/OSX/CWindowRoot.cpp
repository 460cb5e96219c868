/*
 * Holds a window's stored state (enabled flag, visibility, position, size, title, opacity, close
 * on Escape and content widget) and mirrors it onto the native window when one is set. Setters
 * store the value first and then push it to the native window. The getters for position, size and
 * title refresh the stored copy from the native window, so the values remain after that window
 * goes away. Setters that own a changed event fire it only when the value actually changes. Size
 * changes of the content widget reach OnContentSizeChanged, which resizes the frame so the content
 * area fits the widget.
 */
#include "Tavro/GUI/OSX/CWindowRoot.h"

#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXWindows.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>

namespace Tavro::GUI {

namespace {

using Platform::Foundation::Sel;

} // namespace

// m_content starts empty, with an owned value of 0. The resize command is bound to this object and
// runs OnContentSizeChanged.
CWindowRoot::CWindowRoot() : m_content(nullptr, 0), m_contentResizeCommand(this, &CWindowRoot::OnContentSizeChanged)
{
}

CWindowRoot::~CWindowRoot()
{
    // Destroyed listeners are notified while the native handle is still set.
    m_destroyed.Notify();
    m_nativeWindow = nullptr;
    // Detaching the listener stops a surviving content widget from calling back into this
    // destroyed object.
    if (IWidget* content = m_content.Get())
        content->GetSizeChangedEvent().DetachListener(&m_contentResizeCommand);
}

// ---- IConstEnable, IEnable

bool CWindowRoot::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CWindowRoot::GetEnabledChangedEvent() const
{
    return m_enabledChanged;
}

void CWindowRoot::SetEnabled(bool enabled)
{
    // When the value is unchanged, nothing is notified.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_enabledChanged.Notify();
}

// ---- IObject

void* CWindowRoot::GetNativeWindow() const
{
    return OSXGUIUtils::GetParentWindow(m_nativeWindow);
}

void CWindowRoot::Show(bool show)
{
    // A repeated call with the same value neither touches the native window nor fires the
    // visibility event.
    if (show == m_visible)
        return;
    m_visible = show;
    OSXGUIUtils::ShowWindow(m_nativeWindow, show);
    m_visibilityChanged.Notify();
}

bool CWindowRoot::IsVisible() const
{
    return m_visible;
}

bool CWindowRoot::IsReallyVisible() const
{
    return OSXGUIUtils::IsWindowVisible(m_nativeWindow);
}

Core::IEventProvider& CWindowRoot::GetVisibilityChangedEvent() const
{
    return m_visibilityChanged;
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    m_position = position;
    // The position is always stored. The native window is moved only when its position differs
    // from the new value.
    if (m_nativeWindow != nullptr && OSXGUIUtils::GetWindowPosition(m_nativeWindow) != position)
        OSXGUIUtils::SetWindowPosition(m_nativeWindow, position);
}

void CWindowRoot::Move(const Core::C2DPoint& offset)
{
    // Without a native window, only the stored position shifts: for example, (10, 20) moved by (5,
    // 5) becomes (15, 25).
    if (m_nativeWindow != nullptr)
        OSXGUIUtils::MoveWindow(m_nativeWindow, offset);
    else
        m_position += offset;
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    // The native window's position, when there is one, replaces the stored value.
    if (m_nativeWindow != nullptr)
        m_position = OSXGUIUtils::GetWindowPosition(m_nativeWindow);
    return m_position;
}

void CWindowRoot::BringToFront()
{
    OSXGUIUtils::MakeKeyAndOrderFront(m_nativeWindow);
}

bool CWindowRoot::IsTransparent() const
{
    return !OSXGUIUtils::IsWindowOpaque(m_nativeWindow);
}

void CWindowRoot::SetFocus(bool focus)
{
    // Giving the focus up would mean making another window key, and there is none to name.
    if (focus)
        OSXGUIUtils::MakeKeyWindow(m_nativeWindow);
}

bool CWindowRoot::HasFocus() const
{
    return OSXGUIUtils::IsKeyWindow(m_nativeWindow);
}

Core::IEventProvider& CWindowRoot::GetFocusChangedEvent() const
{
    return m_focusChanged;
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Written so that NaN ends as 1: the comparisons with NaN are false.
    opacity = std::max(0.0f, std::min(1.0f, opacity));
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    OSXGUIUtils::SetWindowAlpha(m_nativeWindow, opacity);
    m_opacityChanged.Notify();
}

float CWindowRoot::GetOpacity() const
{
    return m_opacity;
}

Core::IEventProvider& CWindowRoot::GetOpacityChangedEvent() const
{
    return m_opacityChanged;
}

Core::TArgEventProvider<const IEvent&>& CWindowRoot::GetEventProvider()
{
    return m_eventProvider;
}

// ---- IWindow

void* CWindowRoot::GetNativeHandle() const
{
    return m_nativeWindow;
}

void CWindowRoot::RaiseAboveAll()
{
    OSXGUIUtils::RaiseWindowAboveAll(m_nativeWindow);
}

void CWindowRoot::SetTitle(const char* utf8)
{
    // A null title is stored as an empty string.
    m_title = utf8 != nullptr ? utf8 : "";
    OSXGUIUtils::SetWindowTitle(m_nativeWindow, m_title.GetString());
}

const char* CWindowRoot::GetTitle() const
{
    // The stored title is refreshed from the native window before it is returned.
    OSXGUIUtils::GetWindowTitle(m_nativeWindow, m_title);
    return m_title.GetString();
}

IWidget* CWindowRoot::GetContentView() const
{
    id window = static_cast<id>(OSXGUIUtils::AsWindow(m_nativeWindow));
    if (window == nullptr)
        return nullptr;
    return GetWidgetForView(Send<id>(window, Sel("contentView")));
}

void CWindowRoot::SetContent(IWidget* content, int owned)
{
    // A null content is ignored, and the current content stays.
    if (content == nullptr)
        return;
    // The old widget is detached, so its later size changes no longer resize this window.
    if (IWidget* old = m_content.Get())
        old->GetSizeChangedEvent().DetachListener(&m_contentResizeCommand);
    m_content.Set(content, owned);
    id window = static_cast<id>(OSXGUIUtils::AsWindow(m_nativeWindow));
    id view = static_cast<id>(OSXGUIUtils::AsView(content->GetNativeHandle()));
    if (window != nullptr && view != nullptr)
    {
        // Read before the view becomes the content view, which fits it to the content area
        // as it is: the content area takes the widget's size, not the other way round.
        const CGSize size = Send<CGRect>(view, Sel("frame")).size;
        Send<void, id>(window, Sel("setContentView:"), view);
        Send<void, CGSize>(window, Sel("setContentSize:"), size);
    }
    // The listener is added even without a native window; OnContentSizeChanged then returns at
    // once.
    content->GetSizeChangedEvent().AddListener(&m_contentResizeCommand);
}

CDefaultButtonManager& CWindowRoot::GetDefaultButtonManager()
{
    return m_defaultButtonManager;
}

void CWindowRoot::SetCloseOnEscape(bool closeOnEscape)
{
    m_closeOnEscape = closeOnEscape;
}

// ---- I2DSize, ISystemObject

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_size = size;
    if (m_nativeWindow != nullptr && OSXGUIUtils::GetWindowFrameSize(m_nativeWindow) != size)
        OSXGUIUtils::SetWindowSize(m_nativeWindow, size);
}

Core::C2DSize CWindowRoot::GetSize() const
{
    if (m_nativeWindow != nullptr)
        m_size = OSXGUIUtils::GetWindowFrameSize(m_nativeWindow);
    return m_size;
}

Core::IEventProvider& CWindowRoot::GetSizeChangedEvent() const
{
    return m_sizeChanged;
}

void CWindowRoot::DestroyNative()
{
    if (m_nativeWindow == nullptr)
        return;
    void* window = m_nativeWindow;
    // The handle is cleared before closing, so anything that runs during the close already sees no
    // native window.
    m_nativeWindow = nullptr;
    OSXGUIUtils::CloseWindow(window);
}

Core::IEventProvider& CWindowRoot::GetNativeDestroyedEvent() const
{
    return m_nativeDestroyed;
}

bool CWindowRoot::IsCreated() const
{
    return m_nativeWindow != nullptr;
}

Core::C2DSize CWindowRoot::GetFrameSize() const
{
    return OSXGUIUtils::GetWindowContentSize(m_nativeWindow);
}

Core::C2DRectangle CWindowRoot::GetFrame() const
{
    return OSXGUIUtils::GetWindowContentRect(m_nativeWindow);
}

Core::IEventProvider& CWindowRoot::GetDestroyedEvent() const
{
    return m_destroyed;
}

// ---- private

void CWindowRoot::OnContentSizeChanged()
{
    IWidget* content = m_content.Get();
    // Without a native window there is no content area to measure: the stored frame size
    // would otherwise grow by the whole content size at every change.
    if (content == nullptr || m_nativeWindow == nullptr)
        return;
    const Core::C2DSize contentSize = content->GetSize();
    const Core::C2DRectangle area = OSXGUIUtils::GetWindowContentRect(m_nativeWindow);
    const Core::C2DSize frame = OSXGUIUtils::GetWindowFrameSize(m_nativeWindow);
    // The frame keeps its border around the content. For example, a frame of 500×400 with a
    // content area of 480×360 and content of 600×300 gives 500+600−480 = 620 by 400+300−360 = 340.
    SetSize(Core::C2DSize(frame.cx + contentSize.cx - area.cx, frame.cy + contentSize.cy - area.cy));
}

} // namespace Tavro::GUI
