#pragma once

// Application loading and autorelease pools: the calls that make sure the application object
// is loaded and that open and drain a pool of autoreleased objects (in the same per-thread
// stack as the NSAutoreleasePool objects of the object run time, ObjCRuntime.h, and drained
// the same way). Safe on any thread and during start-up.

namespace Platform::Foundation {

// Makes sure the application is loaded: calls the hook that the application library installs
// when it is loaded (its NSApplicationLoad); true without one. Any thread.
bool ApplicationLoad();

// Installed by the application library (PlatformAppKit) as it loads, since this library
// cannot link it. Null removes the hook.
using ApplicationLoadFunction = bool (*)();
void SetApplicationLoadHook(ApplicationLoadFunction hook);

// Opens a pool on the calling thread and returns its token; pools nest.
void* AutoreleasePoolPush();

// Drains and closes the pool of the given token, and any pool opened after it on this
// thread: every object autoreleased into them is released, last first. Call it on the thread
// that opened the pool; null does nothing; a token whose pool is no longer open is logged and
// drains nothing. An NSAutoreleasePool object is accepted too (it is released).
void AutoreleasePoolPop(void* pool);

} // namespace Platform::Foundation
