#pragma once

#include "Tavro/GUI/OSX/CMenuBase.h"

namespace Tavro::GUI {

// An ordinary menu, used as a sub-menu: a chosen action item runs its action (which does
// nothing while the action is disabled); other items run nothing. GUI thread only.
class CMenu : public CMenuBase
{
public:
    // The title (null: empty) is what the item opening this menu shows.
    explicit CMenu(const char* title);

    void OnItemChosen(int index) override;
};

} // namespace Tavro::GUI
