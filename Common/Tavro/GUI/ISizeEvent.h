#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// The new size of a native peer.
class ISizeEvent : public virtual IEvent
{
public:
    virtual Core::C2DSize GetSize() const = 0;
};

} // namespace Tavro::GUI
