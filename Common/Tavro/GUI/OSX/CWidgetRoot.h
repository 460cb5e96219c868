#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/IWindowProc.h"

namespace Tavro::GUI {

// The state every native widget keeps whether or not its view exists, and IWidget on it.
//
// Stored-state contract: before the view exists (and again after DestroyNative or the view's
// deallocation) every operation acts on the stored flags, position, size, opacity and cursor
// and answers them; nothing fails. While the view exists it is the truth for position, size,
// visibility and focus: the getters read it back (GetPosition and GetSize also store what
// they read). Setters compare with the stored value and fire their event only on a real
// change. The view is held only by its superview: the widget takes no reference of its own.
//
// Left to derived classes: CallDefault (the native superclass), the timer provider and the
// thread invoker, and UpdateRect, CanBecomeKeyView, SetCanBecomeKeyView, ReservedHook,
// SetOffscreenType, SetImmediateRefresh (CWidgetBase and its descendants).
//
// Ownership: the cursor is a clone owned by the widget. Event providers belong to the widget
// and live as long as it; they never own their listeners.
// Threads: the thread that created the view (the GUI thread); no lock.
class CWidgetRoot : public virtual IWidget, private virtual IWindowProc
{
public:
    CWidgetRoot() = default;
    // Fires the destroyed event first, then deletes the cursor clone. Does not touch the
    // view: derived classes let it go before (CWidgetBase).
    ~CWidgetRoot() override;

    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;

    // ---- IConstEnable, IEnable

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;
    // On a change: stores, sends setEnabled: when the view answers it, fires.
    void SetEnabled(bool enabled) override;

    // ---- IObject

    // The view's window; null without a view.
    void* GetNativeWindow() const override;
    // On a change: stores, hides or shows the view, fires (once: the view's own hide notice
    // then finds the flag already stored).
    void Show(bool show) override;
    bool IsVisible() const override;
    // Not hidden through the view or any ancestor; true without a view.
    bool IsReallyVisible() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() const override;
    // Stores the position; with a view moves it there when it is elsewhere (a window's
    // content view never moves).
    void SetPosition(const Core::C2DPoint& position) override;
    // With a view moves its frame by the offset and marks it for display; without one adds
    // the offset to the stored position.
    void Move(const Core::C2DPoint& offset) override;
    // The view's top-left corner in its superview ((0, 0) for a window's content view),
    // stored; the stored position without a view.
    Core::C2DPoint GetPosition() const override;
    // Top of its siblings; nothing without a view.
    void BringToFront() override;
    // Not opaque; true without a view.
    bool IsTransparent() const override;
    // true: makes the view its window's first responder and the window key. false: only when
    // HasFocus, leaves the window with no first responder. Nothing without a view.
    void SetFocus(bool focus) override;
    // The view is its window's first responder and the window is key.
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override;
    // Clamped to 0..1 (NaN counts as 1); on a change: stores, Invalidate, fires.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() const override;
    Core::TArgEventProvider<const IEvent&>& GetEventProvider() override;

    // ---- IWidgetBase

    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override;
    bool IsMouseOver() const override;
    // Whether the view (or one of its subviews) takes a point of the widget's coordinates;
    // false without a view.
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override;
    Core::IEventProvider& GetMouseOverChangedEvent() const override;
    // Stored only.
    void SetMouseSensitive(bool sensitive) override;
    bool IsMouseSensitive() const override;
    // Marks the rectangle (widget coordinates) of the view for display.
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    // When IsReallyVisible: InvalidateRect of GetFrame.
    void Invalidate() override;
    // Deletes the kept clone; keeps a clone of a non-null cursor.
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() const override;
    // GetPositionInParent.
    Core::C2DPoint GetHostPosition() const override;

    // ---- IWidget

    // The view, null before creation and after its destruction.
    void* GetNativeHandle() const override;
    // The widget of the superview (adopting a foreign superview, GetWidgetForView); null for
    // a window's content view and without a view.
    IWidget* GetParent() const override;
    // Moves the view into the parent's view, keeping its position and marking both views for
    // display; nothing when it is already there, without a view or when the parent has none.
    void SetParent(IWidget& parent) override;
    // A new CWidgetIterator over this widget; the caller deletes it.
    Containers::TIIterator<IWidget>* CreateChildrenIterator() override;
    // Just above the sibling's view; nothing without a view.
    void PlaceAbove(IWidget& sibling) override;
    // The view's top-left corner in its superview; without a view GetScreenPosition (the
    // stored position).
    Core::C2DPoint GetPositionInParent() const override;
    // The view's top-left corner on the screen; the stored position without a view.
    Core::C2DPoint GetScreenPosition() const override;

    // ---- ISystemObject, I2DSize, and the destroyed event (in this order)

    // Removes the view from its superview inside an autorelease pool and forgets it; nothing
    // without a view.
    void DestroyNative() override;
    Core::IEventProvider& GetNativeDestroyedEvent() const override;
    bool IsCreated() const override;
    // Stores the size; with a view resizes it when its rounded size differs (keeping its
    // top-left corner unless it answers the should-not-move query with yes).
    void SetSize(const Core::C2DSize& size) override;
    // The view's frame size rounded, stored; the stored size without a view.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;
    // The view's frame size; the stored size without a view.
    Core::C2DSize GetFrameSize() const override;
    // (0, 0) and GetFrameSize.
    Core::C2DRectangle GetFrame() const override;
    // Fired first thing when the widget object is destroyed.
    virtual Core::IEventProvider& GetDestroyedEvent() const;

protected:
    // ---- for the native layer (CWidgetBase, CWidget, CWidgetAdapter)

    // The widget's IWindowProc face (a private base) for the default targets it embeds.
    IWindowProc& GetWindowProc() { return *this; }

    // Takes a new view (null: none) without touching either; the view classes keep the
    // owner link themselves.
    void SetNativeHandle(void* view) { m_nativeHandle = view; }

    // Store a flag that the native side changed; true when it changed (the caller fires).
    bool StoreVisible(bool visible);
    bool StoreEnabled(bool enabled);
    // Stores the mouse-over flag; the caller fires NotifyMouseOverChanged when it changed.
    void StoreMouseOver(bool mouseOver) { m_mouseOver = mouseOver; }

    void NotifyMouseOverChanged() const { m_mouseOverChanged.Notify(); }
    void NotifyNativeDestroyed() const { m_nativeDestroyed.Notify(); }
    void NotifySizeChanged() const { m_sizeChanged.Notify(); }
    void NotifyFocusChanged() const { m_focusChanged.Notify(); }
    void NotifyVisibilityChanged() const { m_visibilityChanged.Notify(); }
    void NotifyEnabledChanged() const { m_enabledChanged.Notify(); }
    // Hands an event to the listeners of GetEventProvider, in list order.
    void NotifyEvent(const IEvent& event) { m_eventProvider.Notify(event); }

private:
    void* m_nativeHandle = nullptr;
    ICursor* m_cursor = nullptr;
    mutable Core::CEventProvider m_mouseOverChanged;
    bool m_mouseOver = false;
    mutable Core::CEventProvider m_destroyed;
    mutable Core::CEventProvider m_nativeDestroyed;
    mutable Core::CEventProvider m_sizeChanged;
    mutable Core::CEventProvider m_focusChanged;
    Core::TArgEventProvider<const Core::C2DPoint&> m_pointEvent;
    Core::TArgEventProvider<const IEvent&> m_eventProvider;
    mutable Core::CEventProvider m_opacityChanged;
    mutable Core::CEventProvider m_enabledChanged;
    mutable Core::CEventProvider m_visibilityChanged;
    bool m_enabled = true;
    // Refreshed from the view by GetSize and GetPosition.
    mutable Core::C2DSize m_size;
    bool m_visible = true;
    mutable Core::C2DPoint m_position;
    // Always within 0..1.
    float m_opacity = 1.0f;
    bool m_mouseSensitive = true;
    bool m_autoFocus = false;
};

} // namespace Tavro::GUI
