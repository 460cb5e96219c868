/*
 * Implements IWidget over a native view handle that may be null: each operation either forwards to
 * the view through OSXGUIUtils or falls back to the stored flags, position, size and opacity.
 * Setters that carry an event compare with the stored value first and notify only on a change. The
 * Store helpers let the native side update a flag and leave the notifying to the caller. The
 * position and size getters copy what they read from the view into the stored fields, which are
 * mutable for that reason.
 */
#include "Tavro/GUI/OSX/CWidgetRoot.h"

#include "Tavro/GUI/ICursor.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/CWidgetIterator.h"
#include "Tavro/GUI/OSX/OSXViews.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <algorithm>

namespace Tavro::GUI {

CWidgetRoot::~CWidgetRoot()
{
    // The destroyed event fires while the cursor clone and stored state are still in place, before
    // they are cleared.
    m_destroyed.Notify();
    m_nativeHandle = nullptr;
    delete m_cursor;
    m_cursor = nullptr;
}

bool CWidgetRoot::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CWidgetRoot::GetEnabledChangedEvent() const
{
    return m_enabledChanged;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Stored first: the view's own setEnabled: notice then finds nothing to report.
    OSXGUIUtils::SetViewEnabled(m_nativeHandle, enabled);
    m_enabledChanged.Notify();
}

void* CWidgetRoot::GetNativeWindow() const
{
    return OSXGUIUtils::GetViewWindow(m_nativeHandle);
}

void CWidgetRoot::Show(bool show)
{
    if (show == m_visible)
        return;
    m_visible = show;
    OSXGUIUtils::ShowView(m_nativeHandle, show);
    m_visibilityChanged.Notify();
}

bool CWidgetRoot::IsVisible() const
{
    return m_visible;
}

bool CWidgetRoot::IsReallyVisible() const
{
    // Without a view the widget counts as visible. Invalidate still does nothing then, because it
    // also checks for the handle.
    if (m_nativeHandle == nullptr)
        return true;
    return OSXGUIUtils::IsViewReallyVisible(m_nativeHandle);
}

Core::IEventProvider& CWidgetRoot::GetVisibilityChangedEvent() const
{
    return m_visibilityChanged;
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    // The requested position is stored first, so that without a view it is what GetPosition later
    // returns.
    m_position = position;
    if (m_nativeHandle == nullptr)
        return;
    // GetPosition overwrites m_position with the view's current place. The view is moved only when
    // that differs: asking for (10, 20) while the view sits at (10, 20) sends nothing.
    if (GetPosition() != position)
        OSXGUIUtils::SetViewPosition(m_nativeHandle, position);
    // GetPosition stored what the view had; the position asked for is what is kept.
    m_position = position;
}

void CWidgetRoot::Move(const Core::C2DPoint& offset)
{
    // With a view the stored position is left alone; the next GetPosition reads the moved frame
    // back.
    if (m_nativeHandle != nullptr)
        OSXGUIUtils::MoveView(m_nativeHandle, offset);
    else
        m_position += offset;
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    // m_position is mutable so this const getter can keep the last position read from the view for
    // use once the view is gone.
    if (m_nativeHandle != nullptr)
        m_position = OSXGUIUtils::GetViewPositionInParent(m_nativeHandle);
    return m_position;
}

void CWidgetRoot::BringToFront()
{
    OSXGUIUtils::BringViewToFront(m_nativeHandle);
}

bool CWidgetRoot::IsTransparent() const
{
    if (m_nativeHandle == nullptr)
        return true;
    return !OSXGUIUtils::IsViewOpaque(m_nativeHandle);
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (m_nativeHandle == nullptr)
        return;
    if (focus)
    {
        OSXGUIUtils::SetViewFocus(m_nativeHandle);
        return;
    }
    // Unfocusing acts only when this view holds focus, so another view's focus in the same window
    // is never cleared.
    if (!HasFocus())
        return;
    id window = static_cast<id>(OSXGUIUtils::GetViewWindow(m_nativeHandle));
    Send<BOOL, id>(window, sel_registerName("makeFirstResponder:"), nil);
}

bool CWidgetRoot::HasFocus() const
{
    return OSXGUIUtils::ViewHasFocus(m_nativeHandle);
}

Core::IEventProvider& CWidgetRoot::GetFocusChangedEvent() const
{
    return m_focusChanged;
}

void CWidgetRoot::SetOpacity(float opacity)
{
    // Written so that NaN ends as 1: the comparisons with NaN are false.
    opacity = std::max(0.0f, std::min(1.0f, opacity));
    // Example: 1.5 clamps to 1. If the opacity was already 1, nothing is invalidated and no event
    // fires.
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    Invalidate();
    m_opacityChanged.Notify();
}

float CWidgetRoot::GetOpacity() const
{
    return m_opacity;
}

Core::IEventProvider& CWidgetRoot::GetOpacityChangedEvent() const
{
    return m_opacityChanged;
}

Core::TArgEventProvider<const IEvent&>& CWidgetRoot::GetEventProvider()
{
    return m_eventProvider;
}

void CWidgetRoot::SetAutoFocus(bool autoFocus)
{
    m_autoFocus = autoFocus;
}

bool CWidgetRoot::IsAutoFocus() const
{
    return m_autoFocus;
}

bool CWidgetRoot::IsMouseOver() const
{
    return m_mouseOver;
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const
{
    return OSXGUIUtils::ViewHitTest(m_nativeHandle, point) != nullptr;
}

Core::TArgEventProvider<const Core::C2DPoint&>& CWidgetRoot::GetPointEventProvider()
{
    return m_pointEvent;
}

Core::IEventProvider& CWidgetRoot::GetMouseOverChangedEvent() const
{
    return m_mouseOverChanged;
}

void CWidgetRoot::SetMouseSensitive(bool sensitive)
{
    m_mouseSensitive = sensitive;
}

bool CWidgetRoot::IsMouseSensitive() const
{
    return m_mouseSensitive;
}

void CWidgetRoot::InvalidateRect(const Core::C2DRectangle& rectangle)
{
    OSXGUIUtils::InvalidateViewRect(m_nativeHandle, rectangle);
}

void CWidgetRoot::Invalidate()
{
    // The whole frame is marked in widget coordinates, from (0, 0) to GetFrameSize, not at the
    // position in the parent.
    if (m_nativeHandle != nullptr && IsReallyVisible())
        InvalidateRect(GetFrame());
}

void CWidgetRoot::SetCursor(const ICursor* cursor)
{
    // Only the clone is owned here; the caller keeps the cursor it passed. Passing null just drops
    // the current clone.
    delete m_cursor;
    m_cursor = cursor != nullptr ? cursor->Clone() : nullptr;
}

ICursor* CWidgetRoot::GetCursor() const
{
    return m_cursor;
}

Core::C2DPoint CWidgetRoot::GetHostPosition() const
{
    return GetPositionInParent();
}

void* CWidgetRoot::GetNativeHandle() const
{
    return m_nativeHandle;
}

IWidget* CWidgetRoot::GetParent() const
{
    if (m_nativeHandle == nullptr)
        return nullptr;
    return GetWidgetForView(OSXGUIUtils::GetParentView(m_nativeHandle));
}

void CWidgetRoot::SetParent(IWidget& parent)
{
    OSXGUIUtils::SetViewParent(m_nativeHandle, parent.GetNativeHandle());
}

Containers::TIIterator<IWidget>* CWidgetRoot::CreateChildrenIterator()
{
    return new CWidgetIterator(*this);
}

void CWidgetRoot::PlaceAbove(IWidget& sibling)
{
    OSXGUIUtils::PlaceViewAbove(m_nativeHandle, sibling.GetNativeHandle());
}

Core::C2DPoint CWidgetRoot::GetPositionInParent() const
{
    // Without a view this falls back to GetScreenPosition, which then answers the stored position,
    // so both getters agree.
    if (m_nativeHandle == nullptr)
        return GetScreenPosition();
    return OSXGUIUtils::GetViewPositionInParent(m_nativeHandle);
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    if (m_nativeHandle == nullptr)
        return m_position;
    return OSXGUIUtils::GetViewScreenPosition(m_nativeHandle);
}

void CWidgetRoot::DestroyNative()
{
    if (m_nativeHandle == nullptr)
        return;
    OSXGUIUtils::RemoveView(m_nativeHandle);
    // Clearing the handle sends every later call down the stored-state path, and IsCreated becomes
    // false.
    m_nativeHandle = nullptr;
}

Core::IEventProvider& CWidgetRoot::GetNativeDestroyedEvent() const
{
    return m_nativeDestroyed;
}

bool CWidgetRoot::IsCreated() const
{
    return m_nativeHandle != nullptr;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    m_size = size;
    // The size is stored either way for use without a view. The view is resized only when its size
    // differs: asking for 100x50 while it is 100x50 sends nothing.
    if (m_nativeHandle != nullptr && OSXGUIUtils::GetViewSize(m_nativeHandle) != size)
        OSXGUIUtils::SetViewSize(m_nativeHandle, size);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_nativeHandle != nullptr)
        m_size = OSXGUIUtils::GetViewSize(m_nativeHandle);
    return m_size;
}

Core::IEventProvider& CWidgetRoot::GetSizeChangedEvent() const
{
    return m_sizeChanged;
}

Core::C2DSize CWidgetRoot::GetFrameSize() const
{
    // Unlike GetSize, this reads the view without updating m_size.
    if (m_nativeHandle == nullptr)
        return m_size;
    return OSXGUIUtils::GetViewSize(m_nativeHandle);
}

Core::C2DRectangle CWidgetRoot::GetFrame() const
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetFrameSize());
}

Core::IEventProvider& CWidgetRoot::GetDestroyedEvent() const
{
    return m_destroyed;
}

bool CWidgetRoot::StoreVisible(bool visible)
{
    // Used when the native side reports a change. A flag that Show or SetEnabled already stored
    // returns false here, so the caller does not fire the event a second time.
    if (visible == m_visible)
        return false;
    m_visible = visible;
    return true;
}

bool CWidgetRoot::StoreEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return false;
    m_enabled = enabled;
    return true;
}

} // namespace Tavro::GUI
