#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/System/TAsyncCommand.h"

namespace Tavro::DataModel::Objects {

// An action over a member function of an object of class C that runs later on the thread of
// a thread invoker (the plug-in GUI's Undo and Redo over the history, for instance). Its
// enabled state is read-only: the object's isEnabled when given, else always enabled;
// enabledEvent is the object's event announcing a change, relayed as the action's
// enabled-changed event.
//
// Execute posts the member call and returns before it runs; the enabled state is not
// consulted. The description has no name: the owner sets it on GetActionInfo.
//
// Neither the object nor the invoker is owned; both, and the action, must live until every
// posted call has run. Execute: any thread (the member runs on the invoker's); IsEnabled and
// the events: the caller's thread.
template <class C>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    using TExecuteMember = void (C::*)();
    using TIsEnabledMember = bool (C::*)() const;
    using TEnabledEventMember = Core::IEventProvider& (C::*)();

    // execute: never null; the other members may be null.
    TConstAsyncActionWrapper(System::IThreadInvoker* invoker, C* object, TExecuteMember execute,
                             TIsEnabledMember isEnabled = nullptr, TEnabledEventMember enabledEvent = nullptr)
        : m_info(nullptr, nullptr, nullptr, false),
          m_object(object),
          m_command(object, execute, invoker),
          m_isEnabled(isEnabled),
          m_enabledEvent(enabledEvent),
          m_relay(this, &TConstAsyncActionWrapper::OnObjectEnabledChanged)
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().AddListener(&m_relay);
    }
    // Stops listening to the object's event.
    ~TConstAsyncActionWrapper() override
    {
        if (m_enabledEvent != nullptr)
            (m_object->*m_enabledEvent)().DetachListener(&m_relay);
    }
    TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
    TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;

    // ---- description

    CActionInfo& GetActionInfo() { return m_info; }
    const IConstActionInfo& GetInfo() const override { return m_info; }

    // ---- enabled state

    bool IsEnabled() const override { return m_isEnabled == nullptr || (m_object->*m_isEnabled)(); }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }

    // ---- command

    void Execute() override { m_command.Execute(); }

private:
    void OnObjectEnabledChanged() { m_enabledChangedEvent.Notify(); }

    CActionInfo m_info;
    C* m_object;
    System::TAsyncCommand<C> m_command;
    TIsEnabledMember m_isEnabled;
    TEnabledEventMember m_enabledEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    Core::TCommand<TConstAsyncActionWrapper> m_relay;
};

} // namespace Tavro::DataModel::Objects
