#pragma once

#include "Tavro/Core/TIArgEventProvider.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Core/TListenerList.h"

namespace Tavro {
namespace Core {

// CEventProvider with an argument passed unchanged to every listener; the same walk rules
// (insertion order, no re-entry of a running listener, changes during a walk are safe).
// Single-threaded, no lock, never owns its listeners.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
    typedef typename TListenerList<TIArgCommand<A>>::CItem CItem;

    TArgEventProvider() = default;
    TArgEventProvider(const TArgEventProvider&) = delete;
    TArgEventProvider& operator=(const TArgEventProvider&) = delete;

    ~TArgEventProvider() override = default;

    // ---- listeners

    void AddListener(TIArgCommand<A>* listener) override { m_items.Add(listener); }

    void AttachListener(TIArgCommand<A>* listener) override { AddListener(listener); }

    void RemoveListener(TIArgCommand<A>*& listener, bool destroy) override
    {
        if (listener == nullptr)
        {
            return;
        }
        DetachListener(listener);
        if (destroy)
        {
            delete listener;
            listener = nullptr;
        }
    }

    void DetachListener(const TIArgCommand<A>* listener) override { m_items.Remove(listener); }

    // ---- notification

    void Notify(A argument) const override
    {
        m_items.Walk([&argument](TIArgCommand<A>* listener) { listener->Execute(argument); });
    }

private:
    mutable TListenerList<TIArgCommand<A>> m_items;
};

} // namespace Core
} // namespace Tavro
