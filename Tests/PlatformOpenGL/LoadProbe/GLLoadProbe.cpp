/*
 * Runs the probe once. It makes a context over an 8 x 4 view and makes it current, then records
 * which GL strings answer and the matrix gluPerspective leaves in the projection. Finally it
 * clears the current context and releases both objects.
 */
#include "PlatformOpenGL/LoadProbe/GLLoadProbe.h"

#include "PlatformOpenGL/GLTestObjects.h"

#include "Platform/AppKit/NSView.h"
#include "Platform/OpenGL/OpenGL.h"

// Unmangled and exported, so the loader finds it by the name in TAVRO_GL_LOAD_PROBE_FUNCTION.
extern "C" __attribute__((visibility("default"))) void TavroGLLoadProbeRun(GLLoadProbeResult* result)
{
    using namespace Tavro::Test;
    id context = NewContext();
    id view = Send<id>(Platform::AppKit::NSViewClass(), sel_registerName("alloc"));
    view = Send<id, NSRect>(view, sel_registerName("initWithFrame:"), CGRectMake(0, 0, 8, 4));
    SetView(context, view);
    MakeCurrent(context);
    result->madeCurrent = context != nullptr;
    result->hasVendor = glGetString(GL_VENDOR) != nullptr;
    result->hasRenderer = glGetString(GL_RENDERER) != nullptr;
    result->hasVersion = glGetString(GL_VERSION) != nullptr;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 2.0, 1.0, 11.0);
    glGetDoublev(GL_PROJECTION_MATRIX, result->projection);
    ClearCurrent();
    Release(context);
    Release(view);
}
