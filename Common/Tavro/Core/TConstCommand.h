#pragma once

#include "Tavro/Core/ICommand.h"

namespace Tavro {
namespace Core {

// Calls a const member function without argument or result on a target object; over
// INotify it lets one event provider fire another. Owns nothing; the target must outlive
// every Execute.
template <class T>
class TConstCommand : public virtual ICommand
{
public:
    typedef const T TTarget;
    typedef void (T::*TMember)() const;

    TConstCommand(const T* target, TMember member) : m_target(target), m_member(member) {}

    void Execute() override { (m_target->*m_member)(); }

private:
    const T* m_target;
    TMember m_member;
};

} // namespace Core
} // namespace Tavro
