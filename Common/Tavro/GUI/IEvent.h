#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// An event handed to a target or a listener. Events are values built by the producer on its
// own stack: a receiver reads them and may pass them on, but never keeps them after the call
// that delivered them returns. Threads: the GUI thread.
class IEvent
{
public:
    // The native message behind the event (a neutral one for events made without a message).
    virtual const INativeEvent& GetNativeEvent() const = 0;

    virtual ~IEvent() = default;
};

} // namespace Tavro::GUI
