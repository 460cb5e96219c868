/*
 * Wraps one pthread mutex, built with the recursive type, so Lock and Unlock map straight onto the
 * pthread lock calls.
 */
#include "Tavro/System/CCriticalSection.h"

namespace Tavro {
namespace System {

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // With the recursive type, a second Lock by the holding thread counts up instead of
    // deadlocking.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_mutex);
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_mutex);
}

} // namespace System
} // namespace Tavro
