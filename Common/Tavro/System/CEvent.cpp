/*
 * Implements the manual-reset event as a flag guarded by a mutex, with a condition variable timed
 * on the monotonic clock; Set raises the flag and broadcasts, and Wait loops on the flag.
 */
#include "Tavro/System/CEvent.h"

#include <cerrno>

namespace Tavro {
namespace System {

CEvent::CEvent(bool initialState) : m_signaled(initialState ? 1 : 0)
{
    InitMonotonicCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CEvent::Set()
{
    pthread_mutex_lock(&m_mutex);
    m_signaled = 1;
    const int status = pthread_cond_broadcast(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return status == 0;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&m_mutex);
    m_signaled = 0;
    pthread_mutex_unlock(&m_mutex);
    return true;
}

bool CEvent::Wait(int32_t timeoutMs)
{
    pthread_mutex_lock(&m_mutex);
    if (timeoutMs < 0)
    {
        // The condition may wake without a Set: only the flag says the event is set.
        while (m_signaled == 0)
        {
            pthread_cond_wait(&m_condition, &m_mutex);
        }
    }
    else if (m_signaled == 0)
    {
        // The deadline is computed once before the loop, so spurious wake-ups do not stretch the
        // total wait.
        const timespec deadline = ComputeDeadline(Now(), timeoutMs);
        while (m_signaled == 0)
        {
            // On timeout the loop leaves, but the flag is read once more below, so a Set racing
            // the timeout still yields true.
            if (pthread_cond_timedwait(&m_condition, &m_mutex, &deadline) == ETIMEDOUT)
            {
                break;
            }
        }
    }
    const bool result = m_signaled != 0;
    pthread_mutex_unlock(&m_mutex);
    return result;
}

timespec CEvent::ComputeDeadline(const timespec& now, int32_t timeoutMs)
{
    timespec deadline;
    deadline.tv_sec = now.tv_sec + timeoutMs / 1000;
    // Example: now.tv_nsec 900000000 and timeoutMs 1250 give tv_sec +1 and tv_nsec 1150000000,
    // carried below to tv_sec +2 and tv_nsec 150000000.
    deadline.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L + now.tv_nsec;
    if (deadline.tv_nsec > 999999999L)
    {
        deadline.tv_nsec -= 1000000000L;
        deadline.tv_sec += 1;
    }
    return deadline;
}

void CEvent::InitMonotonicCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // Must be the clock Now() reads, or the deadlines from ComputeDeadline would be measured on
    // another clock.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

timespec CEvent::Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

} // namespace System
} // namespace Tavro
