/*
 * Builds a tick source from a private message loop and routes its ticks to the owner's thread
 * through a CTimerWithThreadSynchronization. The loop is declared before the synchroniser, so it
 * exists when the synchroniser is built from its address.
 */
#include "Tavro/System/CThreadedTimer.h"

namespace Tavro {
namespace System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* owner, bool enabled)
    : m_owner(owner),
      m_loop(),
      m_synchronizer(&m_loop, owner),
      m_enabled(enabled)
{
    if (enabled)
    {
        m_loop.Start();
    }
}

CThreadedTimer::~CThreadedTimer()
{
    // The synchroniser's adapters are deleted next: nothing may tick them any more.
    m_loop.Stop();
}

void CThreadedTimer::AddTimer(int periodMs, Core::ICommand* command)
{
    m_synchronizer.AddTimer(periodMs, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    m_synchronizer.RemoveTimer(command, destroy);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (!enabled)
    {
        m_loop.Stop();
    }
    else if (!m_loop.IsActive())
    {
        m_loop.Start();
    }
    // Reached only on a real change, after the loop has been stopped or started.
    m_enabledChanged.Notify();
}

} // namespace System
} // namespace Tavro
