#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/DataModel/Objects/IAction.h"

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
class TActionWrapper : public virtual IAction
{
public:
    using TExecuteMember = void (C::*)();
    using TIsEnabledMember = bool (C::*)() const;
    using TEnabledEventMember = Core::IEventProvider& (C::*)();
    using TSetEnabledMember = void (C::*)(bool);

    // execute: never null; the other members may be null.
    TActionWrapper(C* object, TExecuteMember execute, TIsEnabledMember isEnabled = nullptr,
                   TEnabledEventMember enabledEvent = nullptr, TSetEnabledMember setEnabled = nullptr)
        : m_info(nullptr, nullptr, nullptr, false),
          m_object(object),
          m_execute(object, execute),
          m_isEnabled(isEnabled),
          m_setEnabled(setEnabled),
          m_enabledEvent(enabledEvent),
          m_relay(this, &TActionWrapper::OnObjectEnabledChanged)
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().AddListener(&m_relay);
    }
    // Stops listening to the object's event.
    ~TActionWrapper() override
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().DetachListener(&m_relay);
    }
    TActionWrapper(const TActionWrapper&) = delete;
    TActionWrapper& operator=(const TActionWrapper&) = delete;

    // ---- description

    CActionInfo& GetActionInfo() { return m_info; }
    const IConstActionInfo& GetInfo() const override { return m_info; }

    // ---- enabled state

    // The object's answer when it has isEnabled (remembered), else the state kept here.
    bool IsEnabled() const override
    {
        if (m_isEnabled != nullptr)
            m_enabled = (m_object->*m_isEnabled)();
        return m_enabled;
    }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }
    // Nothing when enabled equals the state last known. Otherwise stores it and passes it to
    // the object's setEnabled; the enabled-changed event fires here unless the object has both
    // setEnabled and enabledEvent (its own event, relayed, announces the change then).
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        if (m_setEnabled != nullptr)
            (m_object->*m_setEnabled)(enabled);
        if (m_setEnabled != nullptr && m_enabledEvent != nullptr)
            return;
        m_enabledChangedEvent.Notify();
    }

    // ---- command

    void Execute() override { m_execute.Execute(); }

private:
    void OnObjectEnabledChanged() { m_enabledChangedEvent.Notify(); }

    CActionInfo m_info;
    C* m_object;
    Core::TCommand<C> m_execute;
    TIsEnabledMember m_isEnabled;
    TSetEnabledMember m_setEnabled;
    TEnabledEventMember m_enabledEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    Core::TCommand<TActionWrapper> m_relay;
    mutable bool m_enabled = true;
};

} // namespace Tavro::DataModel::Objects
