#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// The receiver of the life-cycle events that every widget has. Threads: the GUI thread.
class IWidgetBaseEventsTarget
{
public:
    // The native peer's frame changed; the event carries the new size.
    virtual void OnSize(const ISizeEvent& event) = 0;
    // The native peer's frame changed; delivered right after OnSize.
    virtual void OnMove(const IPositionEvent& event) = 0;
    // The native peer was enabled or disabled.
    virtual void OnEnable(const IEnableEvent& event) = 0;
    // Declared for shown and hidden peers; native widgets do not deliver it.
    virtual void OnShow(const IEvent& event) = 0;

    virtual ~IWidgetBaseEventsTarget() = default;
};

} // namespace Tavro::GUI
