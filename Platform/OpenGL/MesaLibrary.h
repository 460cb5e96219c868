#pragma once

// Mesa's off-screen renderer (OSMesa, with the code generator under it), loaded when the first
// pixel format or context is made and never before: loading it costs more than the rest of a
// plug-in's load, and a plug-in that draws no 3-D view, or only renders audio, never needs it.
// The GL entry points the stand-in exports (GLFunctionList.h) forward to Mesa's once it is
// loaded; before that they do nothing and answer 0, as GL calls without a current context do
// (and there can be no current context before the first one is made).

#include "Platform/OpenGL/GLFunctionList.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

namespace Platform::OpenGL {

// Mesa's functions, resolved from the loaded library.
struct SMesaFunctions
{
#define PLATFORM_OPENGL_MESA_POINTER(ret, name, params, args) ret(*name) params;
    PLATFORM_OPENGL_GL_FUNCTIONS(PLATFORM_OPENGL_MESA_POINTER)
#undef PLATFORM_OPENGL_MESA_POINTER
    OSMesaContext (*OSMesaCreateContextExt)(GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits,
                                            OSMesaContext sharelist);
    GLboolean (*OSMesaMakeCurrent)(OSMesaContext context, void* buffer, GLenum type, GLsizei width, GLsizei height);
    void (*OSMesaDestroyContext)(OSMesaContext context);
};

// Loads Mesa once per process (later calls answer at once) and resolves every function; false
// when the library or one of the functions is missing (then no pixel format or context can be
// made). Any thread; a call that finds another one loading waits for it.
bool LoadMesa();

// The functions once LoadMesa succeeded, null before. Any thread.
const SMesaFunctions* LoadedMesa();

} // namespace Platform::OpenGL
