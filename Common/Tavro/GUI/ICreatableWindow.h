#pragma once

#include "Tavro/GUI/IChildCreate.h"
#include "Tavro/GUI/IWindow.h"

namespace Tavro::GUI {

// A window that can create its own native window as a child of a widget, a light widget or
// another window: the type under which such windows are handed around. Adds nothing to its
// two faces.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace Tavro::GUI
