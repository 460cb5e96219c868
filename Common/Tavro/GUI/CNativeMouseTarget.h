#pragma once

#include "Tavro/GUI/IMouseTarget.h"

namespace Tavro::GUI {

// The mouse target of a native widget that handles nothing itself: button, drag, wheel and
// hover events go back to the native handling (CallDefault of the widget with the event's
// native event); the right click, enter, move and leave are dropped, because the native side
// has already seen the button-down and button-up they follow. (A left click therefore reaches
// the native superclass's mouseUp: twice: once as the button-up, once as the click.)
//
// The window procedure is that of the widget that embeds this target; not owned.
// Threads: the widget's thread.
class CNativeMouseTarget : public IMouseTarget
{
public:
    explicit CNativeMouseTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}
    ~CNativeMouseTarget() override = default;

    CNativeMouseTarget(const CNativeMouseTarget&) = delete;
    CNativeMouseTarget& operator=(const CNativeMouseTarget&) = delete;

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    // Nothing.
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    // Nothing.
    void OnMouseEnter(const IMouseEvent& event) override;
    // Nothing.
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    // Nothing.
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    void CallDefault(const IEvent& event);

    IWindowProc* m_windowProc;
};

} // namespace Tavro::GUI
