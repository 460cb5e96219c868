#pragma once

#include "Tavro/Core/ICommand.h"

#include <vector>

namespace Tavro::GUI {

class IButton;

// A window's default push button: the one Return activates. A button becomes registered the
// first time it is made the default; from then on, whenever its focus changes (gained or
// lost), it becomes the default again, so that focusing a registered push button makes it
// the one Return activates.
//
// Ownership: the buttons are not owned. A registered button must outlive the manager (the
// window's lifetime), because the manager listens to its focus-changed event until the
// manager is destroyed and then detaches from it. The focus commands belong to the manager.
// Threads: the window's GUI thread; no lock.
class CDefaultButtonManager
{
public:
    // Executed by a registered button's focus-changed event: makes that button the default.
    class CButtonFocusCommand : public Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager* manager, IButton* button) : m_manager(manager), m_button(button) {}
        CButtonFocusCommand(const CButtonFocusCommand&) = delete;
        CButtonFocusCommand& operator=(const CButtonFocusCommand&) = delete;

        void Execute() override;

    private:
        CDefaultButtonManager* m_manager;
        IButton* m_button;
    };

    CDefaultButtonManager() = default;
    // Detaches every focus command from its button's focus-changed event and deletes it.
    virtual ~CDefaultButtonManager();

    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

    // Registers a button not seen before (its focus command listens to its focus-changed
    // event), tells the current default button, if any, that it is no longer the default
    // and the new one that it is, then keeps the new one as current. Null: the current one
    // stops being the default and none is kept.
    void SetDefaultButton(IButton* button);
    // The current default button, null at first.
    IButton* GetDefaultButton() const { return m_defaultButton; }

private:
    struct CItem
    {
        IButton* button;
        CButtonFocusCommand* command;
    };

    bool IsRegistered(const IButton* button) const;

    IButton* m_defaultButton = nullptr;
    std::vector<CItem> m_buttons;
};

} // namespace Tavro::GUI
