#pragma once

namespace Tavro {
namespace Core {
class ICommand;
}

namespace System {

// Runs registered commands periodically, on the provider's own thread. The provider never
// owns a timer's command unless RemoveTimer is asked to destroy it.
class ITimerProvider
{
public:
    // Registers the command to run every periodMs milliseconds. What a second registration
    // of the same command does depends on the provider (a message loop restarts the timer
    // with the new period; a CTimerSerializer runs the command for both).
    virtual void AddTimer(int periodMs, Core::ICommand* command) = 0;
    // Unregisters the command. With destroy, the command is also deleted (registered or
    // not) and the caller's pointer is set to null.
    virtual void RemoveTimer(Core::ICommand*& command, bool destroy) = 0;

    virtual ~ITimerProvider() = default;
};

} // namespace System
} // namespace Tavro
