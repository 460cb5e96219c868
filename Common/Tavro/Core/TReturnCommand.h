#pragma once

#include "Tavro/Core/TIReturnCommand.h"

namespace Tavro {
namespace Core {

// Calls a member function without argument that returns R on a target object and returns
// its result. Owns nothing; the target must outlive every Execute.
template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
    typedef T TTarget;
    typedef R (T::*TMember)();

    TReturnCommand(T* target, TMember member) : m_target(target), m_member(member) {}

    R Execute() override { return (m_target->*m_member)(); }

private:
    T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
