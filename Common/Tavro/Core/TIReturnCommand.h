#pragma once

namespace Tavro {
namespace Core {

// A command that returns a result of type R.
template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;

    virtual ~TIReturnCommand() = default;
};

} // namespace Core
} // namespace Tavro
