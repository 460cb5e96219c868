#pragma once

#include "Tavro/SkinEngine/Model/TBaseConnectCommand.h"

namespace Tavro::SkinEngine {

// Binds the Source found by id as one more end of a Target that holds several (a multi-link's
// sources or targets): the first binding goes through the add member, every later one (a
// placeholder after a release, the object again after a rebind) through the replace member,
// which swaps the entry held before for the new one.
template <class Target, class Source>
class TConnectMultipleCommand
    : public TBaseConnectCommand<TConnectMultipleCommand<Target, Source>, Target, Source, void (Target::*)(Source*)>
{
    using TAdd = void (Target::*)(Source*);
    using TReplace = void (Target::*)(Source*, Source*);
    using TBase = TBaseConnectCommand<TConnectMultipleCommand<Target, Source>, Target, Source, TAdd>;
    friend TBase;

public:
    TConnectMultipleCommand(ISkinDynamicObjectsDictionary* objects, Target* target, TAdd add, TReplace replace,
                            const char* id)
        : TBase(objects, target, add, id),
          m_replace(replace)
    {
    }

private:
    void Deliver(Source* previous, Source& source)
    {
        if (previous == nullptr)
        {
            this->CallMember(&source);
            return;
        }
        // Copied to locals first, as CallMember does (member pointers into virtual bases).
        Target& target = *this->m_target;
        TReplace replace = m_replace;
        (target.*replace)(previous, &source);
    }

    TReplace m_replace;
};

} // namespace Tavro::SkinEngine
