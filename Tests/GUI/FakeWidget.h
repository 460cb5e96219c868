/*
 * Implements every widget operation inline with fixed answers, so a test can pass the object
 * wherever a widget is needed. Only the view pointer given to the constructor changes its
 * behaviour: GetNativeHandle returns it, and IsCreated reports whether it is non-null. All the
 * no-argument change events (enabled, size, visibility, focus, opacity, native destroyed, mouse
 * over) hand out one shared provider that nothing here notifies. A subclass that needs a distinct
 * event, as the fake button does for focus, overrides that getter. Setters discard their argument,
 * so getters keep returning their constants after a set.
 */
#pragma once

// A stand-in for a native widget in tests of code that only borrows a widget's view (pop-up
// menus, dialogs): it answers GetNativeHandle with a given native view, and its other
// operations with stored defaults. Timers and the thread invoker are not offered: asking for
// them stops the test program.

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/GUI/IWidget.h"

#include <cstdlib>

namespace TavroTests {

class CFakeWidget : public virtual Tavro::GUI::IWidget
{
public:
    // The view may be null; then IsCreated answers false and GetNativeHandle returns null.
    explicit CFakeWidget(void* view) : m_view(view) {}

    // IConstEnable, IEnable
    bool IsEnabled() const override { return true; }
    // This is the one provider shared by all the no-argument events below, so a handler attached
    // through any getter lands on the same object.
    Tavro::Core::IEventProvider& GetEnabledChangedEvent() const override { return m_event; }
    void SetEnabled(bool) override {}
    // I2DSize
    Tavro::Core::C2DSize GetSize() const override { return {}; }
    Tavro::Core::IEventProvider& GetSizeChangedEvent() const override { return m_event; }
    void SetSize(const Tavro::Core::C2DSize&) override {}
    // IObject
    void* GetNativeWindow() const override { return nullptr; }
    void Show(bool) override {}
    bool IsVisible() const override { return true; }
    bool IsReallyVisible() const override { return true; }
    Tavro::Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_event; }
    void SetPosition(const Tavro::Core::C2DPoint&) override {}
    void Move(const Tavro::Core::C2DPoint&) override {}
    Tavro::Core::C2DPoint GetPosition() const override { return {}; }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    // Focus requests are dropped and HasFocus stays false, so code asking for focus state always
    // sees an unfocused widget.
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    Tavro::Core::IEventProvider& GetFocusChangedEvent() const override { return m_event; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Tavro::Core::IEventProvider& GetOpacityChangedEvent() const override { return m_event; }
    Tavro::Core::TArgEventProvider<const Tavro::GUI::IEvent&>& GetEventProvider() override { return m_events; }
    // IWidgetBase
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    // Every point counts as a hit, so hit-testing code treats any point as inside this widget.
    bool HitTest(const Tavro::Core::C2DPoint&) const override { return true; }
    Tavro::Core::TArgEventProvider<const Tavro::Core::C2DPoint&>& GetPointEventProvider() override { return m_points; }
    Tavro::Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_event; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void InvalidateRect(const Tavro::Core::C2DRectangle&) override {}
    void Invalidate() override {}
    void SetCursor(const Tavro::GUI::ICursor*) override {}
    Tavro::GUI::ICursor* GetCursor() const override { return nullptr; }
    Tavro::Core::C2DPoint GetHostPosition() const override { return {}; }
    // ISystemObject
    void DestroyNative() override {}
    Tavro::Core::IEventProvider& GetNativeDestroyedEvent() const override { return m_event; }
    // Creation is judged only by the view pointer; DestroyNative leaves it as it is, so a widget
    // built with a view stays created.
    bool IsCreated() const override { return m_view != nullptr; }
    Tavro::Core::C2DSize GetFrameSize() const override { return {}; }
    Tavro::Core::C2DRectangle GetFrame() const override { return {}; }
    // Both return references and there is no object they could refer to, so the call aborts rather
    // than returning.
    Tavro::System::ITimerProvider& GetTimerProvider() override { std::abort(); }
    Tavro::System::IThreadInvoker& GetThreadInvoker() override { std::abort(); }
    // IWidget
    void* GetNativeHandle() const override { return m_view; }
    void UpdateRect(const Tavro::Core::C2DRectangle&) override {}
    Tavro::GUI::IWidget* GetParent() const override { return nullptr; }
    void SetParent(Tavro::GUI::IWidget&) override {}
    // Answers null rather than an empty iterator, so there is no iterator of children at all.
    Tavro::Containers::TIIterator<Tavro::GUI::IWidget>* CreateChildrenIterator() override { return nullptr; }
    void PlaceAbove(Tavro::GUI::IWidget&) override {}
    bool CanBecomeKeyView() const override { return false; }
    void SetCanBecomeKeyView(bool) override {}
    Tavro::Core::C2DPoint GetPositionInParent() const override { return {}; }
    Tavro::Core::C2DPoint GetScreenPosition() const override { return {}; }
    void ReservedHook() override {}
    void SetOffscreenType(int) override {}
    void SetImmediateRefresh(bool) override {}

private:
    void* m_view;
    // Mutable so that the const getters can return a non-const reference to it.
    mutable Tavro::Core::CEventProvider m_event;
    Tavro::Core::TArgEventProvider<const Tavro::GUI::IEvent&> m_events;
    Tavro::Core::TArgEventProvider<const Tavro::Core::C2DPoint&> m_points;
};

} // namespace TavroTests
