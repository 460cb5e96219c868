#pragma once

#include "Tavro/GUI/IMouseTarget.h"

namespace Tavro::GUI {

// A mouse target that passes every event unchanged to a next target, or drops it without
// one: the default mouse target of light widgets and the base of the input controls, which
// override what they handle. The next target is not owned and must outlive this one.
// Threads: the GUI thread.
class CMouseTarget : public IMouseTarget
{
public:
    explicit CMouseTarget(IMouseTarget* next = nullptr) : m_next(next) {}
    CMouseTarget(const CMouseTarget&) = delete;
    CMouseTarget& operator=(const CMouseTarget&) = delete;

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    IMouseTarget* m_next;
};

} // namespace Tavro::GUI
