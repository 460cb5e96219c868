#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/DataModel/Objects/IConstAction.h"

namespace Tavro::DataModel::Objects {

// What the actions over an object's members share: the description (no name until the owner
// sets one on GetActionInfo), the enabled-changed event, and the relay that re-fires it when
// the object's own enabled event (enabledEvent, may be null) fires. The object is not owned
// and must outlive the action. The thread of the derived action.
template <class C>
class TMemberActionBase : public virtual IConstAction
{
public:
    using TEnabledEventMember = Core::IEventProvider& (C::*)();

    TMemberActionBase(const TMemberActionBase&) = delete;
    TMemberActionBase& operator=(const TMemberActionBase&) = delete;

    CActionInfo& GetActionInfo() { return m_info; }
    const IConstActionInfo& GetInfo() const override { return m_info; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }

protected:
    TMemberActionBase(C* object, TEnabledEventMember enabledEvent)
        : m_info(nullptr, nullptr, nullptr, false),
          m_object(object),
          m_enabledEvent(enabledEvent),
          m_relay(this, &TMemberActionBase::NotifyEnabledChanged)
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().AddListener(&m_relay);
    }
    // Stops listening to the object's event.
    ~TMemberActionBase() override
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().DetachListener(&m_relay);
    }

    C* GetObject() const { return m_object; }
    bool HasEnabledEvent() const { return m_enabledEvent != nullptr; }
    void NotifyEnabledChanged() { m_enabledChangedEvent.Notify(); }

private:
    CActionInfo m_info;
    C* m_object;
    TEnabledEventMember m_enabledEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    Core::TCommand<TMemberActionBase> m_relay;
};

} // namespace Tavro::DataModel::Objects
