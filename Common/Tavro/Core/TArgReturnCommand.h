#pragma once

#include "Tavro/Core/TIArgReturnCommand.h"

namespace Tavro {
namespace Core {

// Calls a member function taking A and returning R on a target object and returns its
// result (the skin builder's element handlers: R = bool, A = const IConstNamedAttributes&).
// Owns nothing; the target must outlive every Execute.
template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
    typedef T TTarget;
    typedef A TArgument;
    typedef R (T::*TMember)(A);

    TArgReturnCommand(T* target, TMember member) : m_target(target), m_member(member) {}

    R Execute(A argument) override { return (m_target->*m_member)(argument); }

private:
    T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
