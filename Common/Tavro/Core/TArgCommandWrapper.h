#pragma once

#include "Tavro/Core/ICommand.h"

namespace Tavro {
namespace Core {

// Turns a member call with a fixed argument into a plain command, so that another thread
// (a message loop, an invoker) can run it later. C is TArgCommand<T, A> or
// TConstArgCommand<T, A>; the wrapper holds a copy of it and of the argument. When A is a
// reference type only the reference is kept: the referred object must outlive the wrapper.
template <class C>
class TArgCommandWrapper : public virtual ICommand
{
public:
    typedef typename C::TArgument TArgument;
    typedef typename C::TTarget TTarget;
    typedef typename C::TMember TMember;

    TArgCommandWrapper(const C& command, TArgument argument) : m_command(command), m_argument(argument) {}

    TArgCommandWrapper(TTarget* target, TMember member, TArgument argument)
        : m_command(target, member),
          m_argument(argument)
    {
    }

    // Runs the member once with the stored argument, on every call.
    void Execute() override { m_command.Execute(m_argument); }

private:
    C m_command;
    TArgument m_argument;
};

} // namespace Core
} // namespace Tavro
