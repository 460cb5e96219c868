#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/CDefaultButtonManager.h"
#include "Tavro/GUI/IWindow.h"
#include "Tavro/GUI/IWindowProc.h"

namespace Tavro::GUI {

// The state every window keeps whether or not its native window exists (title, enabled and
// visible flags, position, size, opacity, content widget, default button, event providers),
// and IWindow on it, reading and writing the native window through OSXWindows.h while
// it exists.
//
// Coordinates: top-left screen coordinates (origin at the top-left corner of the first
// screen, y downwards); the position is the frame's top-left corner and the size the whole
// frame, title bar included.
//
// Stored-state contract: before the native window exists (and again after it went away)
// every operation acts on the stored state and answers it; nothing fails. While it exists it
// is the truth for position, size, visibility, focus and title (GetPosition, GetSize and
// GetTitle also store what they read). Setters fire their event only on a real change. The
// enabled flag is never applied to the native window (windows have no native enabled state).
//
// Content: the content widget's size-changed event resizes the window so that its content
// area gets the widget's size, keeping the top edge; without a native window nothing is
// resized.
//
// Left to derived classes: CallDefault, the timer provider and the thread invoker, the
// native side of closing (CWindowBase).
//
// Ownership: an owned content widget is deleted when replaced and with the window. Event
// providers belong to the window and never own their listeners.
// Threads: the thread that created the window object; no lock.
class CWindowRoot : public virtual IWindow, public virtual IWindowProc
{
public:
    CWindowRoot();
    // Fires the destroyed event first, forgets the native window, stops following the
    // content, then the default-button manager goes and an owned content widget is deleted.
    // Does not touch the native window: derived classes let it go before (CWindowBase).
    ~CWindowRoot() override;

    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;

    // ---- IConstEnable, IEnable

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;
    // On a change: stores and fires; the native window is not touched.
    void SetEnabled(bool enabled) override;

    // ---- IObject

    // The native window's parent window; null without one.
    void* GetNativeWindow() const override;
    // On a change: stores, orders the native window front or out, fires.
    void Show(bool show) override;
    bool IsVisible() const override;
    // The native window is on the screen; false without a native window.
    bool IsReallyVisible() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() const override;
    // Stores the position; moves the native frame's top-left corner there when it is
    // elsewhere, keeping the frame's size.
    void SetPosition(const Core::C2DPoint& position) override;
    // Moves the native frame by the offset; without a native window adds the offset to the
    // stored position.
    void Move(const Core::C2DPoint& offset) override;
    // The native frame's top-left corner, stored; the stored position without one.
    Core::C2DPoint GetPosition() const override;
    // Front and key.
    void BringToFront() override;
    // The native alpha value differs from 1 (true without a native window).
    bool IsTransparent() const override;
    // true: makes the native window key. false: changes nothing.
    void SetFocus(bool focus) override;
    // The native window is the key window.
    bool HasFocus() const override;
    // Fired when the native window becomes or stops being the key window.
    Core::IEventProvider& GetFocusChangedEvent() const override;
    // Clamped to 0..1 (NaN counts as 1); on a change: stores, sets the native alpha, fires.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() const override;
    // Sees a dummy event after each resize and the dealloc message when the native window
    // goes away.
    Core::TArgEventProvider<const IEvent&>& GetEventProvider() override;

    // ---- IWindow

    void* GetNativeHandle() const override;
    void RaiseAboveAll() override;
    void SetTitle(const char* utf8) override;
    const char* GetTitle() const override;
    IWidget* GetContentView() const override;
    void SetContent(IWidget* content, int owned) override;
    CDefaultButtonManager& GetDefaultButtonManager() override;
    void SetCloseOnEscape(bool closeOnEscape) override;

    // ---- I2DSize, ISystemObject, and the destroyed event (in this order)

    // Stores the size; resizes the native frame when its rounded size differs, keeping its
    // top edge.
    void SetSize(const Core::C2DSize& size) override;
    // The native frame's size rounded, stored; the stored size without one.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;
    // Closes the native window and forgets it; nothing without one (CWindowBase completes it).
    void DestroyNative() override;
    Core::IEventProvider& GetNativeDestroyedEvent() const override;
    bool IsCreated() const override;
    // The content area's size, rounded; (0, 0) without a native window.
    Core::C2DSize GetFrameSize() const override;
    // The content area: its size rounded, its origin as the native side gives it (native
    // screen coordinates, origin at the bottom left, unconverted).
    Core::C2DRectangle GetFrame() const override;
    // Fired first thing when the window object is destroyed.
    virtual Core::IEventProvider& GetDestroyedEvent() const;

protected:
    // ---- for the native layer (CWindowBase, CWindow)

    // Takes a new native window (null: none) without touching either.
    void SetNativeHandle(void* window) { m_nativeWindow = window; }

    bool IsCloseOnEscape() const { return m_closeOnEscape; }
    const Core::C2DPoint& GetStoredPosition() const { return m_position; }
    const Core::C2DSize& GetStoredSize() const { return m_size; }
    const char* GetStoredTitle() const { return m_title.GetString(); }

    void NotifyNativeDestroyed() const { m_nativeDestroyed.Notify(); }
    void NotifySizeChanged() const { m_sizeChanged.Notify(); }
    void NotifyFocusChanged() const { m_focusChanged.Notify(); }
    // Hands an event to the listeners of GetEventProvider, in list order.
    void NotifyEvent(const IEvent& event) { m_eventProvider.Notify(event); }

private:
    // The content widget's size changed: the content area takes its size.
    void OnContentSizeChanged();

    void* m_nativeWindow = nullptr;
    mutable Core::CEventProvider m_destroyed;
    mutable Core::CEventProvider m_nativeDestroyed;
    mutable Core::CEventProvider m_sizeChanged;
    mutable Core::CEventProvider m_focusChanged;
    mutable Core::CEventProvider m_opacityChanged;
    mutable Core::CEventProvider m_enabledChanged;
    mutable Core::CEventProvider m_visibilityChanged;
    Core::TArgEventProvider<const IEvent&> m_eventProvider;
    // Refreshed from the native window by GetTitle.
    mutable Core::CCharString m_title;
    bool m_enabled = true;
    // Refreshed from the native window by GetSize and GetPosition.
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    mutable Core::C2DPoint m_position;
    // Always within 0..1.
    float m_opacity = 1.0f;
    Core::TOwnership<IWidget> m_content;
    Core::TCommand<CWindowRoot> m_contentResizeCommand;
    CDefaultButtonManager m_defaultButtonManager;
    bool m_closeOnEscape = false;
};

} // namespace Tavro::GUI
