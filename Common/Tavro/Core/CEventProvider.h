#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/INotify.h"
#include "Tavro/Core/TListenerList.h"

namespace Tavro {
namespace Core {

// The framework's event source. Single-threaded: every call on one provider comes from one
// thread and no lock is taken (CMTEventProvider is the locked variant). Notification is
// synchronous on the caller's thread.
//
// Notify walks the listeners in insertion order; a listener already running further up the
// stack is skipped (no re-entry), a listener added during the walk runs in the same walk, a
// listener removed before the walk reaches it does not run. Listeners may add and remove
// listeners, themselves included, while they run, and may destroy the provider itself (the
// walk then ends at once).
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    typedef TListenerList<ICommand>::CItem CItem;

    CEventProvider() = default;
    CEventProvider(const CEventProvider&) = delete;
    CEventProvider& operator=(const CEventProvider&) = delete;

    // Frees the entries; never runs or deletes a listener.
    ~CEventProvider() override;

    // ---- listeners

    void AddListener(ICommand* listener) override;
    void AttachListener(ICommand* listener) override;
    void RemoveListener(ICommand*& listener, bool destroy) override;
    void DetachListener(const ICommand* listener) override;

    // ---- notification

    void Notify() const override;

private:
    mutable TListenerList<ICommand> m_items;
};

} // namespace Core
} // namespace Tavro
