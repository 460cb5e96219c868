#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/DataModel/Objects/IAction.h"

namespace Tavro::DataModel::Objects {

// A command behind a menu entry or a button, with its description and an enabled flag.
// Main thread; the enabled-changed event fires synchronously in SetEnabled.
class CAction : public virtual IAction
{
public:
    // Enabled. The command may be null (Execute then does nothing); with owned it is
    // destroyed with the action. The description has no name, comment or picture yet.
    CAction(Core::ICommand* command, bool owned);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    ~CAction() override;

    // ---- description

    // For the owner, who sets the name, comment and picture.
    CActionInfo& GetActionInfo() { return m_info; }
    const IConstActionInfo& GetInfo() const override { return m_info; }

    // ---- enabled flag

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override;
    // Stores and fires only when the flag changes.
    void SetEnabled(bool enabled) override;

    // ---- command

    // Runs the command when enabled and a command is held; otherwise nothing.
    void Execute() override;

private:
    CActionInfo m_info;
    Core::TOwnership<Core::ICommand> m_command;
    mutable Core::CEventProvider m_enabledChangedEvent;
    bool m_enabled = true;
};

} // namespace Tavro::DataModel::Objects
