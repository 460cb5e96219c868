#pragma once

// Application loading and autorelease pools. Stand-in for the Cocoa calls that make sure the
// application object is loaded and that open and drain a pool of autoreleased objects. This
// build keeps no autoreleased native objects and has no application object to load, so both
// are empty; they keep the pairing of the calls visible in the code that needs them.

namespace Platform::Foundation {

// Makes sure the application is loaded. Always true here. Any thread.
bool ApplicationLoad();

// Opens a pool on the calling thread and returns its token; pools nest.
void* AutoreleasePoolPush();

// Drains and closes the pool of the given token (the innermost one of this thread).
void AutoreleasePoolPop(void* pool);

} // namespace Platform::Foundation
