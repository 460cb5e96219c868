/*
 * Keeps one default button per window. SetDefaultButton registers each new button once, through a
 * focus command that calls back into SetDefaultButton. It then moves the default flag from the old
 * button to the new one. The destructor removes every command from its button.
 */
#include "Tavro/GUI/CDefaultButtonManager.h"

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/GUI/IButton.h"

namespace Tavro::GUI {

void CDefaultButtonManager::CButtonFocusCommand::Execute()
{
    m_manager->SetDefaultButton(m_button);
}

CDefaultButtonManager::~CDefaultButtonManager()
{
    for (CItem& item : m_buttons)
    {
        Core::ICommand* command = item.command;
        item.button->GetFocusChangedEvent().RemoveListener(command, true);
    }
    m_buttons.clear();
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button != nullptr && !IsRegistered(button))
    {
        // The command holds this manager, so it must be removed from the button's event before the
        // manager goes; the destructor does that.
        auto* command = new CButtonFocusCommand(this, button);
        m_buttons.push_back(CItem{button, command});
        button->GetFocusChangedEvent().AddListener(command);
    }
    // This also runs when the current button is set again: that button is told false and then
    // true.
    if (m_defaultButton != nullptr)
        m_defaultButton->SetDefault(false);
    if (button != nullptr)
        button->SetDefault(true);
    m_defaultButton = button;
}

bool CDefaultButtonManager::IsRegistered(const IButton* button) const
{
    for (const CItem& item : m_buttons)
        if (item.button == button)
            return true;
    return false;
}

} // namespace Tavro::GUI
