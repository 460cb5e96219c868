/*
 * Loads the OSMesa library at most once per process and publishes a table of its resolved
 * functions through one atomic pointer. LoadMesa lets a single call, under a mutex, make the one
 * attempt through Open; Open opens the library and fills a static table; LoadedMesa only reads the
 * published pointer. A failed attempt is not repeated, so the pointer stays null for the rest of
 * the process.
 */
#include "Platform/OpenGL/MesaLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace Platform::OpenGL {
namespace {

std::atomic<const SMesaFunctions*> g_loaded{nullptr};

template <class Function>
bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Never unloaded: Mesa and the code generator under it keep process-wide state.
const SMesaFunctions* Open()
{
    void* library = dlopen(TAVRO_OSMESA_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr)
        return nullptr;
    static SMesaFunctions functions;
    bool resolved = true;
// The lookup comes before && so that every name is resolved even after one fails; resolved ends
// true only when all of them were found.
#define PLATFORM_OPENGL_RESOLVE(ret, name, params, args) resolved = Resolve(library, #name, functions.name) && resolved;
    PLATFORM_OPENGL_GL_FUNCTIONS(PLATFORM_OPENGL_RESOLVE)
#undef PLATFORM_OPENGL_RESOLVE
    resolved = Resolve(library, "OSMesaCreateContextExt", functions.OSMesaCreateContextExt) && resolved;
    resolved = Resolve(library, "OSMesaMakeCurrent", functions.OSMesaMakeCurrent) && resolved;
    resolved = Resolve(library, "OSMesaDestroyContext", functions.OSMesaDestroyContext) && resolved;
    return resolved ? &functions : nullptr;
}

} // namespace

bool LoadMesa()
{
    if (g_loaded.load(std::memory_order_acquire) != nullptr)
        return true;
    static std::mutex mutex;
    static bool tried = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (!tried)
    {
        // Set before Open runs, so a failed load is tried only once; later callers that get past
        // the fast path take the lock and answer false.
        tried = true;
        g_loaded.store(Open(), std::memory_order_release);
    }
    return g_loaded.load(std::memory_order_relaxed) != nullptr;
}

const SMesaFunctions* LoadedMesa()
{
    return g_loaded.load(std::memory_order_acquire);
}

} // namespace Platform::OpenGL
