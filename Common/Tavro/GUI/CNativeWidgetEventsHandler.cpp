/*
 * Answers the lifecycle notices of a native widget. Every notice is empty except creation, which
 * answers true, and OnClose, which forwards the native event.
 */
#include "Tavro/GUI/CNativeWidgetEventsHandler.h"

#include "Tavro/GUI/IEvent.h"
#include "Tavro/GUI/IWindowProc.h"

namespace Tavro::GUI {

void CNativeWidgetEventsHandler::OnSize(const ISizeEvent&)
{
}

void CNativeWidgetEventsHandler::OnMove(const IPositionEvent&)
{
}

void CNativeWidgetEventsHandler::OnEnable(const IEnableEvent&)
{
}

void CNativeWidgetEventsHandler::OnShow(const IEvent&)
{
}

bool CNativeWidgetEventsHandler::OnCreate(const IWindowCreateEvent&)
{
    return true;
}

void CNativeWidgetEventsHandler::OnDestroy(const IEvent&)
{
}

bool CNativeWidgetEventsHandler::OnClose(const IEvent& event)
{
    // Without a window procedure, only the false answer remains.
    if (m_windowProc != nullptr)
        m_windowProc->CallDefault(event.GetNativeEvent());
    // The native result is not read; callers always get false.
    return false;
}

} // namespace Tavro::GUI
