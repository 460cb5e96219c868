#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/GUI/OSX/CMenuBase.h"

namespace Tavro::GUI {

class IWidget;

// A menu that pops up at a point of a widget, runs the chosen item's action and reports the
// chosen item's index. Typically a local object: construct, fill, CheckItem, Show, destroy.
// GUI thread only.
class CPopupMenu : public CMenuBase
{
public:
    // An untitled menu; no item chosen yet (-1).
    CPopupMenu();

    // Pops the menu up with its first item selected, at the screen point (top-left origin of
    // the first screen) in the widget's view, and tracks it modally (a nested loop in the
    // event-tracking mode: default-mode timers wait). Returns the index of the chosen item
    // (counting separators, title-only and sub-menu items) after its action ran; -1 when the
    // menu was dismissed, when the choice was made inside a sub-menu (the sub-menu ran the
    // action itself) and for a null widget (nothing is shown). Choosing never changes check
    // marks. The widget only lends its view for the duration of the call.
    virtual int Show(IWidget* widget, const Core::C2DPoint& screenPoint);

    // Runs the item's action, when it has one, then keeps the index as the chosen one.
    void OnItemChosen(int index) override;

private:
    int m_chosenIndex = -1;
};

} // namespace Tavro::GUI
