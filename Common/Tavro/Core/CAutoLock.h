#pragma once

#include "Tavro/Core/ILock.h"

namespace Tavro {
namespace Core {

// Scope guard: holds the given lock from construction to destruction. The lock must
// outlive the guard.
class CAutoLock
{
public:
    explicit CAutoLock(ILock* lock) : m_lock(lock) { m_lock->Lock(); }
    explicit CAutoLock(ILock& lock) : CAutoLock(&lock) {}

    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

    virtual ~CAutoLock() { m_lock->Unlock(); }

private:
    ILock* m_lock;
};

} // namespace Core
} // namespace Tavro
