#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// An event that carries a position.
class IPositionEvent : public virtual IEvent
{
public:
    // Mouse events: the pointer in the receiving widget's coordinates (top-left origin).
    virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace Tavro::GUI
