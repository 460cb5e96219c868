// The GL entry points of the stand-in: each forwards to Mesa's function once Mesa is loaded and
// otherwise does nothing and answers 0 (see MesaLibrary.h).

#include "Platform/OpenGL/MesaLibrary.h"

namespace {

template <class T>
T Nothing()
{
    return T();
}

} // namespace

#define PLATFORM_OPENGL_ENTRY_POINT(ret, name, params, args)                                                           \
    extern "C" __attribute__((visibility("default"))) ret name params                                                  \
    {                                                                                                                  \
        const Platform::OpenGL::SMesaFunctions* mesa = Platform::OpenGL::LoadedMesa();                                 \
        if (mesa == nullptr)                                                                                           \
            return Nothing<ret>();                                                                                     \
        return mesa->name args;                                                                                        \
    }
PLATFORM_OPENGL_GL_FUNCTIONS(PLATFORM_OPENGL_ENTRY_POINT)
#undef PLATFORM_OPENGL_ENTRY_POINT
