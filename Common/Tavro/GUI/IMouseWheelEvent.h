#pragma once

#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// A turn of the scroll wheel.
class IMouseWheelEvent : public virtual IEvent
{
public:
    // The vertical delta, truncated toward zero.
    virtual int GetWheelDelta() const = 0;
    // Modifiers: 0 Option, 1 Shift, 2 Control (anything else: false).
    virtual bool IsModifierKeyDown(int modifier) const = 0;
};

} // namespace Tavro::GUI
