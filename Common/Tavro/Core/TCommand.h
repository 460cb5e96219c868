#pragma once

#include "Tavro/Core/ICommand.h"

namespace Tavro {
namespace Core {

// Calls a member function without argument or result on a target object. Owns neither the
// target nor anything else; the target must outlive every Execute. Runs on the caller's thread.
template <class T>
class TCommand : public virtual ICommand
{
public:
    typedef T TTarget;
    typedef void (T::*TMember)();

    TCommand(T* target, TMember member) : m_target(target), m_member(member) {}

    void Execute() override { (m_target->*m_member)(); }

private:
    T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
