// The loading probe: a library shaped like a plug-in (it links PlatformOpenGL and is loaded
// with dlopen by a program that links no GL at all) that makes a context and draws nothing
// but queries, so that the test can see which GL the loaded code really talks to.
#pragma once

struct GLLoadProbeResult
{
    bool madeCurrent = false;
    bool hasVendor = false;
    bool hasRenderer = false;
    bool hasVersion = false;
    double projection[16] = {}; // after glLoadIdentity and gluPerspective(45, 2, 1, 11)
};

// The probe's one export, found with dlsym.
#define TAVRO_GL_LOAD_PROBE_FUNCTION "TavroGLLoadProbeRun"
typedef void (*GLLoadProbeFunction)(GLLoadProbeResult* result);
