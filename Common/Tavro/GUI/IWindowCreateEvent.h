#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// A native peer was just created in this rectangle.
class IWindowCreateEvent : public virtual IEvent
{
public:
    virtual Core::C2DRectangle GetRect() const = 0;
};

} // namespace Tavro::GUI
