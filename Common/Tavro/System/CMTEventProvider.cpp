/*
 * Each override takes the provider's recursive section for its whole call and then runs the base
 * CEventProvider version, so listener-list changes and notification walks never overlap across
 * threads.
 */
#include "Tavro/System/CMTEventProvider.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro {
namespace System {

using Core::CAutoLock;

void CMTEventProvider::AddListener(Core::ICommand* listener)
{
    CAutoLock lock(m_section);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::AttachListener(Core::ICommand* listener)
{
    CAutoLock lock(m_section);
    CEventProvider::AttachListener(listener);
}

void CMTEventProvider::RemoveListener(Core::ICommand*& listener, bool destroy)
{
    CAutoLock lock(m_section);
    CEventProvider::RemoveListener(listener, destroy);
}

void CMTEventProvider::DetachListener(const Core::ICommand* listener)
{
    CAutoLock lock(m_section);
    CEventProvider::DetachListener(listener);
}

void CMTEventProvider::Notify() const
{
    // Held across every listener call; recursion lets a listener re-enter this provider on the
    // same thread.
    CAutoLock lock(m_section);
    CEventProvider::Notify();
}

} // namespace System
} // namespace Tavro
