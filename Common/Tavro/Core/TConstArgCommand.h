#pragma once

#include "Tavro/Core/TIArgCommand.h"

namespace Tavro {
namespace Core {

// Calls a const member function taking one argument of type A on a target object (for
// example TIArgNotify::Notify, to re-fire an argument event on another provider). Owns
// nothing; the target must outlive every Execute.
template <class T, class A>
class TConstArgCommand : public virtual TIArgCommand<A>
{
public:
    typedef const T TTarget;
    typedef A TArgument;
    typedef void (T::*TMember)(A) const;

    TConstArgCommand(const T* target, TMember member) : m_target(target), m_member(member) {}

    void Execute(A argument) override { (m_target->*m_member)(argument); }

private:
    const T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
