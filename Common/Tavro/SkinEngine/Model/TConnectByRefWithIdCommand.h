#pragma once

#include "Tavro/SkinEngine/Model/TBaseConnectCommand.h"

namespace Tavro::SkinEngine {

// Binds the Source found by id to a member of Target that takes the id and a reference to it
// (targets that keep the ids of what they are given). For a kind without a placeholder, the
// optional withdraw member (same signature) takes a released object away again.
template <class Target, class Source>
class TConnectByRefWithIdCommand : public TBaseConnectCommand<TConnectByRefWithIdCommand<Target, Source>, Target,
                                                              Source, void (Target::*)(const char*, Source&)>
{
    using TMember = void (Target::*)(const char*, Source&);
    using TBase = TBaseConnectCommand<TConnectByRefWithIdCommand<Target, Source>, Target, Source, TMember>;
    friend TBase;

public:
    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* objects, Target* target, TMember member, const char* id,
                               TMember withdraw = nullptr)
        : TBase(objects, target, member, id),
          m_withdraw(withdraw)
    {
    }

private:
    void Deliver(Source*, Source& source) { this->template CallMember<const char*, Source&>(this->GetId(), source); }
    void Withdraw(Source& source)
    {
        // Copied to locals first, as CallMember does (member pointers into virtual bases).
        Target& target = *this->m_target;
        TMember withdraw = m_withdraw;
        if (withdraw != nullptr)
            (target.*withdraw)(this->GetId(), source);
    }

    TMember m_withdraw;
};

} // namespace Tavro::SkinEngine
