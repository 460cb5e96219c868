#pragma once

#include "Tavro/GUI/IWidgetEventsTarget.h"

namespace Tavro::GUI {

// The events target of a native widget that handles nothing itself: size, move, enable,
// show and destroy notices are dropped, creation is accepted, and the moved-into-window
// notice (OnClose) goes back to the native handling (CallDefault of the widget with the
// event's native event), whose answer is ignored (false).
//
// The window procedure is that of the widget that embeds this target; not owned.
// Threads: the widget's thread.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
    explicit CNativeWidgetEventsHandler(IWindowProc* windowProc) : m_windowProc(windowProc) {}
    ~CNativeWidgetEventsHandler() override = default;

    CNativeWidgetEventsHandler(const CNativeWidgetEventsHandler&) = delete;
    CNativeWidgetEventsHandler& operator=(const CNativeWidgetEventsHandler&) = delete;

    // Nothing.
    void OnSize(const ISizeEvent& event) override;
    // Nothing.
    void OnMove(const IPositionEvent& event) override;
    // Nothing.
    void OnEnable(const IEnableEvent& event) override;
    // Nothing.
    void OnShow(const IEvent& event) override;
    // true: the creation goes on.
    bool OnCreate(const IWindowCreateEvent& event) override;
    // Nothing.
    void OnDestroy(const IEvent& event) override;
    // CallDefault; answers false.
    bool OnClose(const IEvent& event) override;

private:
    IWindowProc* m_windowProc;
};

} // namespace Tavro::GUI
