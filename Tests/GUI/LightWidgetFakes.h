// Fakes for the light-widget tests: a host native widget that records the rectangles it is
// asked to repaint, an input manager that records what leaves its tree and behaves like the
// real one towards focus (the native view always holds the keyboard focus), a flat-colour
// drawer that counts its paints, a light widget drawing with it, and plain input events.
#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/IInputManager.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/System/IThreadInvoker.h"
#include "Tavro/System/ITimerProvider.h"

#include <string>
#include <vector>

namespace Tavro::Test {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

inline std::string Text(const C2DRectangle& r)
{
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.cx) + "x" +
           std::to_string(r.cy) + ")";
}

// Rectangles joined with blanks, for comparisons that show every rectangle on failure.
inline std::string Text(const std::vector<C2DRectangle>& rectangles)
{
    std::string text;
    for (const C2DRectangle& r : rectangles)
        text += (text.empty() ? "" : " ") + Text(r);
    return text;
}

// A native widget that only records the rectangles it is asked to repaint. It answers a
// native window and a native view given by the test (null by default).
class CRecordingHost : public virtual GUI::IWidget
{
public:
    std::vector<C2DRectangle> invalidated;
    bool reallyVisible = true;
    void* nativeWindow = nullptr;
    void* nativeView = nullptr;

    // ---- what light widgets use
    void InvalidateRect(const C2DRectangle& rectangle) override { invalidated.push_back(rectangle); }
    bool IsReallyVisible() const override { return reallyVisible; }
    void* GetNativeWindow() const override { return nativeWindow; }
    void* GetNativeHandle() const override { return nativeView; }

    // ---- the rest answers neutral values
    bool IsEnabled() const override { return true; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_event; }
    void SetEnabled(bool) override {}
    C2DSize GetSize() const override { return C2DSize(0, 0); }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_event; }
    void SetSize(const C2DSize&) override {}
    void Show(bool) override {}
    bool IsVisible() const override { return reallyVisible; }
    Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_event; }
    void SetPosition(const C2DPoint&) override {}
    void Move(const C2DPoint&) override {}
    C2DPoint GetPosition() const override { return C2DPoint(0, 0); }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_event; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_event; }
    Core::TArgEventProvider<const GUI::IEvent&>& GetEventProvider() override { return m_inputEvent; }
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(const C2DPoint&) const override { return false; }
    Core::TArgEventProvider<const C2DPoint&>& GetPointEventProvider() override { return m_pointEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_event; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void Invalidate() override {}
    void SetCursor(const GUI::ICursor*) override {}
    GUI::ICursor* GetCursor() const override { return nullptr; }
    C2DPoint GetHostPosition() const override { return C2DPoint(0, 0); }
    void UpdateRect(const C2DRectangle&) override {}
    GUI::IWidget* GetParent() const override { return nullptr; }
    void SetParent(GUI::IWidget&) override {}
    Containers::TIIterator<GUI::IWidget>* CreateChildrenIterator() override { return nullptr; }
    void PlaceAbove(GUI::IWidget&) override {}
    bool CanBecomeKeyView() const override { return false; }
    void SetCanBecomeKeyView(bool) override {}
    C2DPoint GetPositionInParent() const override { return C2DPoint(0, 0); }
    C2DPoint GetScreenPosition() const override { return C2DPoint(0, 0); }
    void ReservedHook() override {}
    void SetOffscreenType(int) override {}
    void SetImmediateRefresh(bool) override {}
    void DestroyNative() override {}
    Core::IEventProvider& GetNativeDestroyedEvent() const override { return m_event; }
    bool IsCreated() const override { return nativeView != nullptr; }
    C2DSize GetFrameSize() const override { return C2DSize(0, 0); }
    C2DRectangle GetFrame() const override { return C2DRectangle(); }
    System::ITimerProvider& GetTimerProvider() override { return m_timers; }
    System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }

private:
    struct CNoTimers : System::ITimerProvider
    {
        void AddTimer(int, Core::ICommand*) override {}
        void RemoveTimer(Core::ICommand*&, bool) override {}
    };
    struct CNoInvoker : System::IThreadInvoker
    {
        bool InvokeSync(Core::ICommand*, bool) override { return false; }
        bool InvokeAsync(Core::ICommand*, bool) override { return false; }
    };

    mutable Core::CEventProvider m_event;
    Core::TArgEventProvider<const GUI::IEvent&> m_inputEvent;
    Core::TArgEventProvider<const C2DPoint&> m_pointEvent;
    CNoTimers m_timers;
    CNoInvoker m_invoker;
};

// An input manager like the host's, whose native view always holds the keyboard focus: a new
// focus widget gets OnFocusGained, the previous one OnFocusLost. It records every widget
// announced as leaving and then drops the focus and the capture that lie in its subtree, as
// the host must, touching only GetParent of the widgets below the leaving one.
class CRecordingInputManager : public GUI::IInputManager
{
public:
    std::vector<GUI::ILightWidget*> removed;

    GUI::ILightWidget* SetFocus(GUI::ILightWidget* widget) override
    {
        GUI::ILightWidget* previous = m_focus;
        m_focus = widget;
        GUI::Private::CDummyEvent event;
        if (widget != previous && previous != nullptr)
            previous->GetInternalKeyboardTarget()->OnFocusLost(event);
        if (widget != nullptr)
            widget->GetInternalKeyboardTarget()->OnFocusGained(event);
        return previous;
    }
    GUI::ILightWidget* GetFocus() const override { return m_focus; }
    GUI::ILightWidget* SetCapture(GUI::ILightWidget* widget) override
    {
        GUI::ILightWidget* previous = m_capture;
        m_capture = widget;
        return previous;
    }
    GUI::ILightWidget* GetCapture() const override { return m_capture; }
    bool IsCaptured(const GUI::ILightWidget* widget) const override { return widget == m_capture; }

    void OnLightWidgetRemoved(GUI::ILightWidget& widget) override
    {
        removed.push_back(&widget);
        if (LiesBelow(m_focus, widget))
            m_focus = nullptr;
        if (LiesBelow(m_capture, widget))
            m_capture = nullptr;
    }

private:
    static bool LiesBelow(GUI::ILightWidget* kept, GUI::ILightWidget& leaving)
    {
        for (GUI::ILightWidget* w = kept; w != nullptr; w = w->GetParent())
            if (w == &leaving)
                return true;
        return false;
    }

    GUI::ILightWidget* m_focus = nullptr;
    GUI::ILightWidget* m_capture = nullptr;
};

// Fills its rectangle with one colour and counts its paints. Opaque unless told otherwise;
// hit only inside the hit rectangle (the whole drawer unless set).
class CFlatDrawer : public Graphics::C2DGraphicsBase
{
public:
    explicit CFlatDrawer(C2DSize size, Graphics::CRGBColor color = Graphics::CRGBColor(0, 0, 0)) : m_color(color)
    {
        SetSize(size);
    }

    int draws = 0;
    bool transparent = false;
    bool hitAnywhere = true;
    C2DRectangle hitRectangle;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
    {
        ++draws;
        surface.SetBrushColor(m_color);
        surface.FillRectangle(C2DRectangle(C2DPoint(0, 0), GetSize()));
    }
    bool HitTest(const C2DPoint& point) override
    {
        return hitAnywhere ? point.IsInRectangle(C2DRectangle(C2DPoint(0, 0), GetSize()))
                           : point.IsInRectangle(hitRectangle);
    }
    bool IsTransparent() override { return transparent; }
    // Asks its listeners to repaint the rectangle.
    void RequestRedraw(const C2DRectangle& rectangle)
    {
        dynamic_cast<Core::TIArgNotify<const C2DRectangle&>&>(GetRedrawEvent()).Notify(rectangle);
    }

private:
    Graphics::CRGBColor m_color;
};

// A light widget drawing with its own flat drawer; it sets *destroyed when it goes.
class CFlatLightWidget : public GUI::CLightWidget
{
public:
    explicit CFlatLightWidget(C2DSize size = C2DSize(10, 10), Graphics::CRGBColor color = Graphics::CRGBColor(0, 0, 0),
                              C2DPoint position = C2DPoint(0, 0))
        : drawer(size, color)
    {
        SetPosition(position);
        ConnectToGraphics();
    }
    ~CFlatLightWidget() override
    {
        DisconnectFromGraphics();
        if (destroyed != nullptr)
            *destroyed = true;
    }

    Graphics::I2DGraphics* GetGraphics() override { return &drawer; }

    CFlatDrawer drawer;
    bool* destroyed = nullptr;
};

// A mouse event at a position with no button and no modifier.
class CPlainMouseEvent : public GUI::IMouseEvent
{
public:
    explicit CPlainMouseEvent(C2DPoint position = C2DPoint(0, 0)) : m_position(position) {}
    const GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierKeyDown(int) const override { return false; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }

private:
    C2DPoint m_position;
    GUI::Private::CDummyEvent m_native;
};

} // namespace Tavro::Test
