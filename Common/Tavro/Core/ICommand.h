#pragma once

namespace Tavro {
namespace Core {

// A unit of behaviour handed around instead of a function pointer: event listeners, thread
// bodies, queued jobs and timer clients are commands. Whoever holds a command says whether it
// owns it; an owned command is destroyed through this interface.
class ICommand
{
public:
    virtual void Execute() = 0;

    virtual ~ICommand() = default;
};

} // namespace Core
} // namespace Tavro
