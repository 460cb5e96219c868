#pragma once

#include "Tavro/GUI/IChildCreate.h"
#include "Tavro/GUI/IWidget.h"

namespace Tavro::GUI {

// A widget that can create its own native peer: the type under which such widgets are handed
// around. Adds nothing to its two faces.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace Tavro::GUI
