/*
 * An auto-reset event: a flag guarded by a mutex and a condition. Set raises the flag and wakes
 * one waiter, and Wait returns the flag's state and clears it, so one Set releases one Wait.
 */
#include "Tavro/System/CWaitableEvent.h"

#include <cerrno>

#include "Tavro/System/CEvent.h"

namespace Tavro {
namespace System {

CWaitableEvent::CWaitableEvent(bool initialState) : m_signaled(initialState ? 1 : 0)
{
    CEvent::InitMonotonicCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CWaitableEvent::Set()
{
    pthread_mutex_lock(&m_mutex);
    m_signaled = 1;
    // Signal wakes at most one waiter, matching the single flag that one Wait consumes.
    const int status = pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return status == 0;
}

bool CWaitableEvent::Wait(int32_t timeoutMs)
{
    pthread_mutex_lock(&m_mutex);
    if (timeoutMs < 0)
    {
        // Woken without a Set, or beaten to the flag by another waiter: wait again.
        while (m_signaled == 0)
        {
            pthread_cond_wait(&m_condition, &m_mutex);
        }
    }
    else if (m_signaled == 0)
    {
        // The absolute deadline is computed once, so early wakeups do not stretch the total wait.
        const timespec deadline = CEvent::ComputeDeadline(CEvent::Now(), timeoutMs);
        while (m_signaled == 0)
        {
            if (pthread_cond_timedwait(&m_condition, &m_mutex, &deadline) == ETIMEDOUT)
            {
                break;
            }
        }
    }
    const bool result = m_signaled != 0;
    // Cleared on every return, also after a timeout, where the result is false.
    m_signaled = 0;
    pthread_mutex_unlock(&m_mutex);
    return result;
}

} // namespace System
} // namespace Tavro
