#include "Platform/Foundation/AutoreleasePool.h"

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include <atomic>

namespace Platform::Foundation {
namespace {

std::atomic<ApplicationLoadFunction> g_applicationLoad{nullptr};

} // namespace

bool ApplicationLoad()
{
    const ApplicationLoadFunction hook = g_applicationLoad.load(std::memory_order_acquire);
    return hook ? hook() : true;
}

void SetApplicationLoadHook(ApplicationLoadFunction hook)
{
    g_applicationLoad.store(hook, std::memory_order_release);
}

// Every entry call of a plug-in opens and drains a pool, render calls included, so a pool is
// a mark in the thread's stack of pools rather than a pool object: no allocation, no send.
// It drains exactly as a pool object does (NSAutoreleasePool.cpp).
void* AutoreleasePoolPush()
{
    return Runtime::PushPoolToken();
}

void AutoreleasePoolPop(void* pool)
{
    Runtime::PopPool(pool);
}

} // namespace Platform::Foundation
