#include "Platform/Foundation/ModuleInfo.h"

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace Platform::Foundation {

namespace {

char* CopyText(const char* text)
{
    const size_t size = strlen(text) + 1;
    char* copy = new char[size];
    memcpy(copy, text, size);
    return copy;
}

// An absolute copy of a path the loader reported, which is relative when the module was
// loaded through a relative path.
char* CopyAbsolute(const char* path)
{
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr)
        return CopyText(path);
    char* copy = CopyText(resolved);
    free(resolved);
    return copy;
}

} // namespace

char* CopyExecutablePath()
{
    // The link's size is not known in advance (the proc file system reports 0): grow the
    // buffer until the whole target fits.
    for (size_t size = 256; size <= (size_t(1) << 20); size *= 2)
    {
        char* buffer = new char[size + 1];
        const ssize_t length = readlink("/proc/self/exe", buffer, size);
        if (length < 0)
        {
            delete[] buffer;
            return nullptr;
        }
        if (static_cast<size_t>(length) < size)
        {
            buffer[length] = '\0';
            return buffer;
        }
        delete[] buffer;
    }
    return nullptr;
}

bool FindModuleOfAddress(const void* address, void*& baseAddress, char*& path)
{
    baseAddress = nullptr;
    path = nullptr;
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0)
        return false;
    baseAddress = info.dli_fbase;
    // For the main executable the loader reports the name the process was started by
    // (argv[0]), which may be relative to a directory the process has left or a bare name
    // found on PATH: ask the system for the real file instead.
    const bool mainExecutable =
        info.dli_fname == nullptr || info.dli_fname[0] == '\0' ||
        (program_invocation_name != nullptr && strcmp(info.dli_fname, program_invocation_name) == 0);
    if (mainExecutable)
        path = CopyExecutablePath();
    else
        path = CopyAbsolute(info.dli_fname);
    return true;
}

} // namespace Platform::Foundation
