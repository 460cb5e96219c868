#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro::System {

// A command that runs a member function of an object of class C later, on the thread of a
// thread invoker: Execute posts the call (IThreadInvoker::InvokeAsync, not owned) and returns
// at once. Neither the object nor the invoker is owned; both, and this command, must live
// until every posted call has run. Execute: any thread; the member runs on the invoker's.
template <class C>
class TAsyncCommand : public virtual Core::ICommand
{
public:
    TAsyncCommand(C* object, void (C::*member)(), IThreadInvoker* invoker)
        : m_command(object, member),
          m_invoker(invoker)
    {
    }
    TAsyncCommand(const TAsyncCommand&) = delete;
    TAsyncCommand& operator=(const TAsyncCommand&) = delete;

    void Execute() override { m_invoker->InvokeAsync(&m_command, false); }

private:
    Core::TCommand<C> m_command;
    IThreadInvoker* m_invoker;
};

} // namespace Tavro::System
