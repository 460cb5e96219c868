#pragma once

#include "Platform/Foundation/AutoreleasePool.h"

namespace Platform::Foundation {

// Keeps an autorelease pool open for the lifetime of a scope, after making sure the
// application is loaded, so that temporary objects autoreleased inside the scope are released
// when it ends. Cannot fail. Any thread; create and destroy it on the same thread, nested
// pools in reverse order (as scopes are). The toolkit calls it CScopedAutoreleasePool.
class ScopedAutoreleasePool
{
public:
    ScopedAutoreleasePool()
    {
        ApplicationLoad();
        m_pool = AutoreleasePoolPush();
    }

    ~ScopedAutoreleasePool() { AutoreleasePoolPop(m_pool); }

    ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
    ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;

private:
    void* m_pool;
};

} // namespace Platform::Foundation
