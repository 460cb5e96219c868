#pragma once

// Application loading and autorelease pools: the calls that make sure the application object
// is loaded and that open and drain a pool of autoreleased objects (an NSAutoreleasePool of
// the object run time, ObjCRuntime.h). Safe on any thread and during start-up.

namespace Platform::Foundation {

// Makes sure the application is loaded. Always true here (there is no application object
// yet). Any thread.
bool ApplicationLoad();

// Opens a pool on the calling thread and returns its token; pools nest.
void* AutoreleasePoolPush();

// Drains and closes the pool of the given token, and any pool opened after it on this
// thread: every object autoreleased into them is released, last first. Call it on the thread
// that opened the pool; null does nothing.
void AutoreleasePoolPop(void* pool);

} // namespace Platform::Foundation
