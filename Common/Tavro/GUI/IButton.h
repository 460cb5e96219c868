#pragma once

#include "Tavro/GUI/IWidget.h"

namespace Tavro::GUI {

// A push button: a native widget that a window can make its default button (the one Return
// activates) and that can be clicked from code. The default-button manager of a window
// (CDefaultButtonManager) calls SetDefault when the focus moves between its buttons and
// listens to the button's focus-changed event (IObject) while the button is registered.
// Threads: the GUI thread.
class IButton : public virtual IWidget
{
public:
    // true: becomes its window's default button. false: stops being it; a button that is not
    // the window's default button leaves the window's default button unchanged. Nothing
    // without a native button.
    virtual void SetDefault(bool isDefault) = 0;
    // Clicks the native button as the user would: its action follows. Nothing without a
    // native button.
    virtual void Click() = 0;
};

} // namespace Tavro::GUI
