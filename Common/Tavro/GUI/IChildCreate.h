#pragma once

#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI {

// Creation of the native peer inside a parent. Each operation answers whether the peer exists
// afterwards; the object's stored state is applied to the new peer. Threads: the GUI thread.
class IChildCreate
{
public:
    // Creates in the parent's host native widget, at this object's position offset by the
    // parent's host position; false, with nothing changed, when the parent has no host.
    virtual bool CreateInLightWidget(ILightWidget& parent) = 0;
    // Creates inside the parent's native view.
    virtual bool CreateInWidget(IWidget& parent) = 0;
    // Creates in the window and makes it the window's content.
    virtual bool CreateInWindow(IWindow& window) = 0;

    virtual ~IChildCreate() = default;
};

} // namespace Tavro::GUI
