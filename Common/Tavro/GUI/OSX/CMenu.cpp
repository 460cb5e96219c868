/*
 * Runs the action behind the chosen item; items without an action do nothing.
 */
#include "Tavro/GUI/OSX/CMenu.h"

#include "Tavro/Core/ICommand.h"

namespace Tavro::GUI {

CMenu::CMenu(const char* title) : CMenuBase(title)
{
}

void CMenu::OnItemChosen(int index)
{
    if (Core::ICommand* command = GetItemCommand(index))
        command->Execute();
}

} // namespace Tavro::GUI
