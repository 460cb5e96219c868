#pragma once

#include "Tavro/DataModel/Objects/TMemberActionBase.h"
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
class TConstAsyncActionWrapper : public TMemberActionBase<C>
{
public:
    using TExecuteMember = void (C::*)();
    using TIsEnabledMember = bool (C::*)() const;
    using TEnabledEventMember = typename TMemberActionBase<C>::TEnabledEventMember;

    // execute: never null; the other members may be null.
    TConstAsyncActionWrapper(System::IThreadInvoker* invoker, C* object, TExecuteMember execute,
                             TIsEnabledMember isEnabled = nullptr, TEnabledEventMember enabledEvent = nullptr)
        : TMemberActionBase<C>(object, enabledEvent),
          m_command(object, execute, invoker),
          m_isEnabled(isEnabled)
    {
    }

    bool IsEnabled() const override { return m_isEnabled == nullptr || (this->GetObject()->*m_isEnabled)(); }

    void Execute() override { m_command.Execute(); }

private:
    System::TAsyncCommand<C> m_command;
    TIsEnabledMember m_isEnabled;
};

} // namespace Tavro::DataModel::Objects
