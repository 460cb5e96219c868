#include "Platform/Foundation/AutoreleasePool.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::Foundation {

bool ApplicationLoad()
{
    return true;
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
