#pragma once

namespace Tavro {
namespace Core {

// A notification target that passes an argument to its listeners. Const for the same reason
// as INotify: a TConstArgCommand over it chains two argument providers.
template <class A>
class TIArgNotify
{
public:
    virtual void Notify(A argument) const = 0;

    virtual ~TIArgNotify() = default;
};

} // namespace Core
} // namespace Tavro
