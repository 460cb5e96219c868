#pragma once

#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI {

// A native peer was enabled or disabled.
class IEnableEvent : public virtual IEvent
{
public:
    virtual bool IsEnabled() const = 0;
};

} // namespace Tavro::GUI
