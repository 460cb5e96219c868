#pragma once

namespace Tavro {
namespace Core {

// A lock that the owning thread may take again (every implementation in the framework is
// recursive): each Lock needs its Unlock. Take it through CAutoLock so that every path
// out of a scope releases it.
class ILock
{
public:
    // Any thread: blocks until the calling thread holds the lock.
    virtual void Lock() = 0;
    // Any thread that holds the lock: releases one level of it.
    virtual void Unlock() = 0;

    virtual ~ILock() = default;
};

} // namespace Core
} // namespace Tavro
