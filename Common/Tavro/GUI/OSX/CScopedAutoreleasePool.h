#pragma once

#include "Platform/Foundation/AutoreleasePool.h"

namespace Tavro::GUI {

// Keeps a native autorelease pool open for the lifetime of a scope, after making sure the
// application is loaded, so that temporary native objects made inside the scope are released
// when it ends. Cannot fail. Any thread; create and destroy it on the same thread, nested
// pools in reverse order (as scopes are).
class CScopedAutoreleasePool
{
public:
    CScopedAutoreleasePool()
    {
        Platform::Foundation::ApplicationLoad();
        m_pool = Platform::Foundation::AutoreleasePoolPush();
    }

    ~CScopedAutoreleasePool() { Platform::Foundation::AutoreleasePoolPop(m_pool); }

    CScopedAutoreleasePool(const CScopedAutoreleasePool&) = delete;
    CScopedAutoreleasePool& operator=(const CScopedAutoreleasePool&) = delete;

private:
    void* m_pool;
};

} // namespace Tavro::GUI
