#pragma once

#include "Tavro/GUI/IWidgetEventsTarget.h"

namespace Tavro::GUI {

// An events target that hands every event on to a next target and returns its answer: the
// base of derived widgets, dialogs and panes that override only the events they handle and
// call this class's operation for the rest (the light-widget host passes its widget's native
// events handler as the next target). The moved-into-window notice arrives as OnClose.
//
// The next target is not owned and must outlive this one; null drops every event (OnCreate
// then answers true, OnClose false). Threads: the widget's thread.
class CWidgetEventsTarget : public virtual IWidgetEventsTarget
{
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget* next) : m_next(next) {}
    ~CWidgetEventsTarget() override = default;

    CWidgetEventsTarget(const CWidgetEventsTarget&) = delete;
    CWidgetEventsTarget& operator=(const CWidgetEventsTarget&) = delete;

    void OnSize(const ISizeEvent& event) override;
    void OnMove(const IPositionEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnShow(const IEvent& event) override;
    bool OnCreate(const IWindowCreateEvent& event) override;
    void OnDestroy(const IEvent& event) override;
    bool OnClose(const IEvent& event) override;

private:
    IWidgetEventsTarget* m_next;
};

} // namespace Tavro::GUI
