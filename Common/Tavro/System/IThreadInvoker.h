#pragma once

namespace Tavro {
namespace Core {
class ICommand;
}

namespace System {

// Runs commands on the thread that the invoker serves. Any thread may call it. With owned
// true the invoker deletes the command after running it (or when it drops it unrun).
class IThreadInvoker
{
public:
    // Runs the command on the invoker's thread and returns after it has run.
    virtual bool InvokeSync(Core::ICommand* command, bool owned) = 0;
    // Queues the command to run later on the invoker's thread and returns at once.
    virtual bool InvokeAsync(Core::ICommand* command, bool owned) = 0;

    virtual ~IThreadInvoker() = default;
};

} // namespace System
} // namespace Tavro
