#pragma once

namespace Tavro {
namespace Core {

// A command that receives one argument of type A (a rectangle, a point, an index ...).
template <class A>
class TIArgCommand
{
public:
    virtual void Execute(A argument) = 0;

    virtual ~TIArgCommand() = default;
};

} // namespace Core
} // namespace Tavro
