#pragma once

#include "Tavro/SkinEngine/Model/TBaseConnectCommand.h"

namespace Tavro::SkinEngine {

// Binds the Source found by id to a member of Target that takes a pointer to it.
template <class Target, class Source>
class TConnectCommand
    : public TBaseConnectCommand<TConnectCommand<Target, Source>, Target, Source, void (Target::*)(Source*)>
{
    using TBase = TBaseConnectCommand<TConnectCommand<Target, Source>, Target, Source, void (Target::*)(Source*)>;
    friend TBase;

public:
    using TBase::TBase;

private:
    void Deliver(Source*, Source& source) { this->CallMember(&source); }
};

} // namespace Tavro::SkinEngine
