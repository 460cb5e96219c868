#pragma once

#include "Platform/Foundation/ScopedAutoreleasePool.h"

namespace Tavro::GUI {

// Keeps a native autorelease pool open for the lifetime of a scope, after making sure the
// application is loaded (Platform/Foundation/ScopedAutoreleasePool.h, which layers below the
// toolkit reach directly). Any thread; create and destroy it on the same thread.
using CScopedAutoreleasePool = Platform::Foundation::ScopedAutoreleasePool;

} // namespace Tavro::GUI
