#pragma once

#include "Tavro/SkinEngine/Model/TBaseConnectCommand.h"

namespace Tavro::SkinEngine {

// Binds the Source found by id to a member of Target that takes the id and a reference to it
// (targets that keep the ids of what they are given).
template <class Target, class Source>
class TConnectByRefWithIdCommand
    : public TBaseConnectCommand<TConnectByRefWithIdCommand<Target, Source>, Target, Source, void (Target::*)(const char*, Source&)>
{
    using TBase = TBaseConnectCommand<TConnectByRefWithIdCommand<Target, Source>, Target, Source, void (Target::*)(const char*, Source&)>;
    friend TBase;

public:
    using TBase::TBase;

private:
    void Deliver(Source& source) { this->template CallMember<const char*, Source&>(this->GetId(), source); }
};

} // namespace Tavro::SkinEngine
