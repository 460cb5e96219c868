#include "Tavro/Core/CEventProvider.h"

namespace Tavro {
namespace Core {

CEventProvider::~CEventProvider() = default;

void CEventProvider::AddListener(ICommand* listener)
{
    m_items.Add(listener);
}

void CEventProvider::AttachListener(ICommand* listener)
{
    // Through the slot, so that a derived provider's AddListener (its lock) applies.
    AddListener(listener);
}

void CEventProvider::RemoveListener(ICommand*& listener, bool destroy)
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

void CEventProvider::DetachListener(const ICommand* listener)
{
    m_items.Remove(listener);
}

void CEventProvider::Notify() const
{
    m_items.Walk([](ICommand* listener) { listener->Execute(); });
}

} // namespace Core
} // namespace Tavro
