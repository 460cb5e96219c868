#pragma once

#include "Tavro/Core/TIArgCommand.h"

namespace Tavro {
namespace Core {

// Calls a member function taking one argument of type A on a target object. Owns nothing;
// the target must outlive every Execute.
template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
    typedef T TTarget;
    typedef A TArgument;
    typedef void (T::*TMember)(A);

    TArgCommand(T* target, TMember member) : m_target(target), m_member(member) {}

    void Execute(A argument) override { (m_target->*m_member)(argument); }

private:
    T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
