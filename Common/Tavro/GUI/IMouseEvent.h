#pragma once

#include "Tavro/GUI/IPositionEvent.h"

namespace Tavro::GUI {

// A mouse event. Modifiers: 0 Option, 1 Shift, 2 Control (anything else: false). Buttons:
// 0 left, 1 right, 2 other (anything else: false).
class IMouseEvent : public virtual IPositionEvent
{
public:
    virtual bool IsModifierKeyDown(int modifier) const = 0;
    virtual bool IsButtonDown(int button) const = 0;
    // Whether button 0, 1 or 2 is down.
    virtual bool IsAnyButtonDown() const = 0;
};

} // namespace Tavro::GUI
