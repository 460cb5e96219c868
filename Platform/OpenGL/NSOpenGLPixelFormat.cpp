// The pixel format: the attribute list parsed into the one choice the renderer offers, the
// depth of the depth buffer, which the context reads from the "_depthSize" instance variable.

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/OpenGL/NSOpenGL.h"

#include "Platform/OpenGL/MesaLibrary.h"

#include <atomic>
#include <cstdint>

namespace {

using Platform::Foundation::Sel;

// Deeper depth buffers than this exist nowhere; a list asking for one gets no format.
constexpr NSOpenGLPixelFormatAttribute kLargestDepthSize = 32;

std::atomic<int> g_refusals{0};

// The depth size the list asks for (0 without NSOpenGLPFADepthSize), or -1 when the list is
// refused.
long ParseAttributes(const NSOpenGLPixelFormatAttribute* attributes)
{
    long depthSize = 0;
    for (const NSOpenGLPixelFormatAttribute* a = attributes; *a != 0; ++a)
    {
        switch (*a)
        {
        case NSOpenGLPFAAccelerated:
        case NSOpenGLPFADoubleBuffer:
        case NSOpenGLPFANoRecovery:
            break;
        case NSOpenGLPFADepthSize:
        case NSOpenGLPFASampleBuffers:
        case NSOpenGLPFASamples: {
            const NSOpenGLPixelFormatAttribute name = *a;
            if (*++a == 0)
                return -1; // the value would be the list's end
            if (name == NSOpenGLPFADepthSize)
            {
                if (*a > kLargestDepthSize)
                    return -1;
                depthSize = static_cast<long>(*a);
            }
            break;
        }
        default:
            return -1;
        }
    }
    return depthSize;
}

bool TakeRefusal()
{
    int count = g_refusals.load();
    while (count > 0)
        if (g_refusals.compare_exchange_weak(count, count - 1))
            return true;
    return false;
}

id InitWithAttributes(id self, SEL, const NSOpenGLPixelFormatAttribute* attributes)
{
    const long depthSize = attributes == nullptr || TakeRefusal() ? -1 : ParseAttributes(attributes);
    // The first pixel format loads the renderer; without it there is no format to offer.
    if (depthSize < 0 || !Platform::OpenGL::LoadMesa())
    {
        Send<void>(self, Sel("release"));
        return nullptr;
    }
    object_setInstanceVariable(self, "_depthSize", reinterpret_cast<void*>(static_cast<intptr_t>(depthSize)));
    return self;
}

const bool g_registered = [] {
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSOpenGLPixelFormat", 0);
    class_addIvar(cls, "_depthSize", sizeof(void*), 3, "q");
    class_addMethod(cls, Sel("initWithAttributes:"), reinterpret_cast<IMP>(&InitWithAttributes), "@@:^v");
    objc_registerClassPair(cls);
    return true;
}();

} // namespace

namespace Platform::OpenGL {

void RefuseNextPixelFormatsForTesting(int count)
{
    g_refusals.store(count > 0 ? count : 0);
}

} // namespace Platform::OpenGL
