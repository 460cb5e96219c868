#pragma once

// Private to Platform/AppKit: objects that this library keeps without retaining them
// (tracking-area and tooltip owners, the views that hold areas and tooltips) are watched, so
// that their deallocation reaches the lists that name them (through the run time's dealloc
// observer, ObjCRuntime.h). The watch itself is thread-safe; the handlers run on the thread
// that deallocates, and the objects watched here are main-thread objects.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// Counted: an object watched twice needs two Unwatch calls.
void WatchObject(id object);
void UnwatchObject(id object);

// Called with a watched object that is being deallocated (its count is dropped first). At
// most 4 handlers.
using GoneHandler = void (*)(id object);
void AddGoneHandler(GoneHandler handler);

} // namespace Platform::AppKit
