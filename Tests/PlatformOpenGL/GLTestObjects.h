// The objects the OpenGL tests make: pixel formats, contexts, and a stand-in for a view
// outside any window (an object that answers bounds with a size the test sets, which is all a
// context asks of a view before it flushes). Shared by the tests and the loading probe.
#pragma once

#include "Platform/OpenGL/NSOpenGL.h"

#include <vector>

namespace Tavro::Test {

inline Class SizedViewClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "TestSizedGLView", 0);
        class_addIvar(c, "_width", sizeof(void*), 3, "q");
        class_addIvar(c, "_height", sizeof(void*), 3, "q");
        auto bounds = [](id self, SEL) -> CGRect {
            void* width = nullptr;
            void* height = nullptr;
            object_getInstanceVariable(self, "_width", &width);
            object_getInstanceVariable(self, "_height", &height);
            return CGRectMake(0, 0, static_cast<double>(reinterpret_cast<intptr_t>(width)),
                              static_cast<double>(reinterpret_cast<intptr_t>(height)));
        };
        class_addMethod(c, sel_registerName("bounds"), reinterpret_cast<IMP>(+bounds),
                        "{CGRect={CGPoint=dd}{CGSize=dd}}@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

inline void SetSizedViewSize(id view, long width, long height)
{
    object_setInstanceVariable(view, "_width", reinterpret_cast<void*>(static_cast<intptr_t>(width)));
    object_setInstanceVariable(view, "_height", reinterpret_cast<void*>(static_cast<intptr_t>(height)));
}

// A new view (reference count 1, the caller's) of width x height pixels.
inline id NewSizedView(long width, long height)
{
    id view = class_createInstance(SizedViewClass(), 0);
    SetSizedViewSize(view, width, height);
    return view;
}

// A pixel format of the attributes (the ending 0 is added), or nil when refused.
inline id NewPixelFormat(const std::vector<NSOpenGLPixelFormatAttribute>& attributes)
{
    std::vector<NSOpenGLPixelFormatAttribute> list(attributes);
    list.push_back(0);
    id format = Send<id>(objc_getClass("NSOpenGLPixelFormat"), sel_registerName("alloc"));
    return Send<id, const NSOpenGLPixelFormatAttribute*>(format, sel_registerName("initWithAttributes:"), list.data());
}

// A context of format (the caller keeps its own reference to it), or nil when format is nil,
// not a pixel format or refused.
inline id NewContextWithFormat(id format, id share = nullptr)
{
    id context = Send<id>(objc_getClass("NSOpenGLContext"), sel_registerName("alloc"));
    return Send<id, id, id>(context, sel_registerName("initWithFormat:shareContext:"), format, share);
}

// A context of a format with a depth buffer of depthSize bits (0: none), or nil.
inline id NewContext(NSOpenGLPixelFormatAttribute depthSize = 24, id share = nullptr)
{
    id format = NewPixelFormat({NSOpenGLPFADepthSize, depthSize});
    id context = NewContextWithFormat(format, share);
    Send<void>(format, sel_registerName("release"));
    return context;
}

inline void Release(id object)
{
    Send<void>(object, sel_registerName("release"));
}

inline void SetView(id context, id view)
{
    Send<void, id>(context, sel_registerName("setView:"), view);
}

inline void MakeCurrent(id context)
{
    Send<void>(context, sel_registerName("makeCurrentContext"));
}

inline void ClearCurrent()
{
    Send<void>(objc_getClass("NSOpenGLContext"), sel_registerName("clearCurrentContext"));
}

} // namespace Tavro::Test
