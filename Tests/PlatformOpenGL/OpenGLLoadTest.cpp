// The deployment shape: a program without any GL loads a library that links PlatformOpenGL
// (as the host loads the plug-in). GL calls must reach Mesa's renderer, which they silently
// would not if the dispatching libOpenGL (or libGL, through libGLX) came along and stood
// ahead of it.

#include "PlatformOpenGL/LoadProbe/GLLoadProbe.h"
#include "Support/LoadedLibraries.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavro::Test {
namespace {

TEST(OpenGLLoading, GLCallsReachMesaFromALoadedLibraryWithoutTheDispatchingLibraries)
{
    ASSERT_FALSE(IsLibraryLoaded(LoadedLibraryPaths(), "libOSMesa.so")) << "the test program itself links no GL";
    void* probe = dlopen(TAVRO_GL_LOAD_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(probe, nullptr) << dlerror();
    auto run = reinterpret_cast<GLLoadProbeFunction>(dlsym(probe, TAVRO_GL_LOAD_PROBE_FUNCTION));
    ASSERT_NE(run, nullptr) << dlerror();
    GLLoadProbeResult result;
    run(&result);

    EXPECT_TRUE(result.madeCurrent);
    EXPECT_TRUE(result.hasVendor);
    EXPECT_TRUE(result.hasRenderer);
    EXPECT_TRUE(result.hasVersion);
    // gluPerspective(45, 2, 1, 11): f = 1 / tan(22.5 degrees); the matrix is column-major.
    const double f = 1.0 / std::tan(M_PI / 8.0);
    const double expected[16] = {f / 2, 0, 0, 0, 0, f, 0, 0, 0, 0, -12.0 / 10.0, -1, 0, 0, -22.0 / 10.0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(result.projection[i], expected[i], 1e-6) << "element " << i;

    const std::vector<std::string> libraries = LoadedLibraryPaths();
    EXPECT_TRUE(IsLibraryLoaded(libraries, "libOSMesa.so"));
    for (const char* forbidden : {"libOpenGL.so", "libGL.so", "libGLX.so", "libGLX_", "libGLdispatch.so"})
        EXPECT_FALSE(IsLibraryLoaded(libraries, forbidden)) << forbidden << " was loaded with the probe";
    // The probe and PlatformOpenGL stay loaded (Mesa is never unloaded).
    dlclose(probe);
}

} // namespace
} // namespace Tavro::Test
