#pragma once

namespace Tavro {
namespace Core {

// A command that receives an argument of type A and returns a result of type R; the skin
// builder's element handlers are of this kind (R = bool: the handler accepted the element).
template <class R, class A>
class TIArgReturnCommand
{
public:
    virtual R Execute(A argument) = 0;

    virtual ~TIArgReturnCommand() = default;
};

} // namespace Core
} // namespace Tavro
