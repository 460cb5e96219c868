#pragma once

namespace Tavro {
namespace Core {

// A notification target: firing it runs its listeners. Const, so that a TConstCommand over
// it can be a listener of another provider and chain the two.
class INotify
{
public:
    virtual void Notify() const = 0;

    virtual ~INotify() = default;
};

} // namespace Core
} // namespace Tavro
