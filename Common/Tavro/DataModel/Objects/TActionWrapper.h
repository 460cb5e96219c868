#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IAction.h"
#include "Tavro/DataModel/Objects/TMemberActionBase.h"

namespace Tavro::DataModel::Objects {

// An action over a member function of an object of class C, so that a menu entry or a skin
// button can run it without an action class of its own. The optional members give the
// action's enabled state: isEnabled reads it from the object, setEnabled passes a change on
// to it, enabledEvent is the object's event announcing a change (relayed as the action's
// enabled-changed event). Without them the action keeps the state itself (enabled at first).
//
// Execute calls the member at once, on the calling thread; the enabled state is not
// consulted. The description has no name: the owner sets it on GetActionInfo.
//
// The object is not owned and must outlive the wrapper. Main thread.
template <class C>
class TActionWrapper : public TMemberActionBase<C>, public virtual IAction
{
public:
    using TExecuteMember = void (C::*)();
    using TIsEnabledMember = bool (C::*)() const;
    using TEnabledEventMember = typename TMemberActionBase<C>::TEnabledEventMember;
    using TSetEnabledMember = void (C::*)(bool);

    // execute: never null; the other members may be null.
    TActionWrapper(C* object, TExecuteMember execute, TIsEnabledMember isEnabled = nullptr,
                   TEnabledEventMember enabledEvent = nullptr, TSetEnabledMember setEnabled = nullptr)
        : TMemberActionBase<C>(object, enabledEvent),
          m_execute(object, execute),
          m_isEnabled(isEnabled),
          m_setEnabled(setEnabled)
    {
    }

    // ---- enabled state

    // The object's answer when it has isEnabled (remembered), else the state kept here.
    bool IsEnabled() const override
    {
        if (m_isEnabled != nullptr)
            m_enabled = (this->GetObject()->*m_isEnabled)();
        return m_enabled;
    }
    // Nothing when enabled equals the state last known. Otherwise stores it and passes it to
    // the object's setEnabled; the enabled-changed event fires here unless the object has both
    // setEnabled and enabledEvent (its own event, relayed, announces the change then).
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        if (m_setEnabled != nullptr)
            (this->GetObject()->*m_setEnabled)(enabled);
        if (m_setEnabled != nullptr && this->HasEnabledEvent())
            return;
        this->NotifyEnabledChanged();
    }

    // ---- command

    void Execute() override { m_execute.Execute(); }

private:
    Core::TCommand<C> m_execute;
    TIsEnabledMember m_isEnabled;
    TSetEnabledMember m_setEnabled;
    mutable bool m_enabled = true;
};

} // namespace Tavro::DataModel::Objects
