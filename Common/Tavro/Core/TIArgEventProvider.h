#pragma once

#include "Tavro/Core/TIArgCommand.h"

namespace Tavro {
namespace Core {

// IEventProvider for listeners that receive an argument of type A; the same contract.
template <class A>
class TIArgEventProvider
{
public:
    virtual void AddListener(TIArgCommand<A>* listener) = 0;
    virtual void AttachListener(TIArgCommand<A>* listener) = 0;
    virtual void RemoveListener(TIArgCommand<A>*& listener, bool destroy) = 0;
    virtual void DetachListener(const TIArgCommand<A>* listener) = 0;

    virtual ~TIArgEventProvider() = default;
};

} // namespace Core
} // namespace Tavro
