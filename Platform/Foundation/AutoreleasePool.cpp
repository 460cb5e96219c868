#include "Platform/Foundation/AutoreleasePool.h"

#include "Platform/Foundation/ObjCRuntime.h"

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

void* AutoreleasePoolPush()
{
    id pool = Send<id>(objc_getClass("NSAutoreleasePool"), sel_registerName("alloc"));
    return Send<id>(pool, sel_registerName("init"));
}

void AutoreleasePoolPop(void* pool)
{
    Send<void>(static_cast<id>(pool), sel_registerName("release"));
}

} // namespace Platform::Foundation
