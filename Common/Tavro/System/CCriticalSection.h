#pragma once

#include <pthread.h>

#include "Tavro/Core/ILock.h"

namespace Tavro {
namespace System {

// A recursive mutex: the thread that holds it may lock it again, and each Lock needs its
// Unlock. Recursion is what lets a listener or a command call back into the object that
// runs it while that object holds its section. Not copyable.
class CCriticalSection : public Core::ILock
{
public:
    CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    // Must not be held by any thread.
    ~CCriticalSection() override;

    // Any thread.
    void Lock() override;
    // The holding thread only.
    void Unlock() override;

private:
    pthread_mutex_t m_mutex;
};

} // namespace System
} // namespace Tavro
