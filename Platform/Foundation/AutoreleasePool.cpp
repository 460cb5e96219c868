#include "Platform/Foundation/AutoreleasePool.h"

namespace Platform::Foundation {

bool ApplicationLoad()
{
    return true;
}

void* AutoreleasePoolPush()
{
    // Nothing is ever autoreleased here: one shared token stands for every pool.
    static char token;
    return &token;
}

void AutoreleasePoolPop(void* /*pool*/)
{
}

} // namespace Platform::Foundation
