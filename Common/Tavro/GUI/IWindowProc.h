#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// Default native processing. Threads: the object's GUI thread.
class IWindowProc
{
public:
    // Lets the native superclass handle the event, as if the toolkit had not intercepted it.
    virtual void CallDefault(const INativeEvent& event) = 0;

    virtual ~IWindowProc() = default;
};

} // namespace Tavro::GUI
