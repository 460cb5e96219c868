#pragma once

namespace Tavro {
namespace Core {

class ICommand;

// An event source: a list of listener commands called in the order they were added. The
// provider never owns its listeners; a listener must stay alive while it is in a list.
class IEventProvider
{
public:
    // Appends the listener; the same listener added twice is called twice.
    virtual void AddListener(ICommand* listener) = 0;
    // The same as AddListener.
    virtual void AttachListener(ICommand* listener) = 0;
    // A null listener does nothing. Otherwise removes every entry of the listener; with
    // destroy the listener is then deleted and the caller's pointer set to null, even when
    // no entry held it.
    virtual void RemoveListener(ICommand*& listener, bool destroy) = 0;
    // Removes every entry of the listener; deletes nothing. Unknown listeners are ignored.
    virtual void DetachListener(const ICommand* listener) = 0;

    virtual ~IEventProvider() = default;
};

} // namespace Core
} // namespace Tavro
