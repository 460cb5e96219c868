#pragma once

#include "Tavro/SkinEngine/Model/TBaseConnectCommand.h"

namespace Tavro::SkinEngine {

// Binds the Source found by id to a member of Target that takes a reference to it.
template <class Target, class Source>
class TConnectByRefCommand
    : public TBaseConnectCommand<TConnectByRefCommand<Target, Source>, Target, Source, void (Target::*)(Source&)>
{
    using TBase = TBaseConnectCommand<TConnectByRefCommand<Target, Source>, Target, Source, void (Target::*)(Source&)>;
    friend TBase;

public:
    using TBase::TBase;

private:
    void Deliver(Source*, Source& source) { this->template CallMember<Source&>(source); }
};

} // namespace Tavro::SkinEngine
