#pragma once

// Which loaded module holds a piece of code, as the dynamic loader knows it, and the path of
// the process's main executable. Stand-in for the loader queries of the system the framework
// was written for (dladdr, the executable-path query), on Linux's loader and proc file system.

namespace Platform::Foundation {

// Looks up the module that holds address. When the loader knows one: true, baseAddress is its
// load address and path a new[] absolute path of its file (null when the loader gives no
// name), which the caller frees with delete[]. Otherwise false with both null.
// The main executable is reported with its real path (the loader itself only knows the name
// it was started by). Any thread.
bool FindModuleOfAddress(const void* address, void*& baseAddress, char*& path);

// The main executable's absolute path as a new[] string (freed by the caller with delete[]),
// or null when the system cannot tell. Any thread.
char* CopyExecutablePath();

} // namespace Platform::Foundation
