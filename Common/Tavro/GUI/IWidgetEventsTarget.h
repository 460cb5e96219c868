#pragma once

#include "Tavro/GUI/IWidgetBaseEventsTarget.h"

namespace Tavro::GUI {

// The receiver of a native widget's life-cycle events. Threads: the GUI thread.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
    // The native peer was just created; false makes the creation fail and the peer is
    // destroyed.
    virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
    // The native peer is going away.
    virtual void OnDestroy(const IEvent& event) = 0;
    // Native widgets deliver here the notice that their view moved into a window, and ignore
    // the answer (close requests are never delivered).
    virtual bool OnClose(const IEvent& event) = 0;
};

} // namespace Tavro::GUI
