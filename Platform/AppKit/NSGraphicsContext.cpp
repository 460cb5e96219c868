/*
 * Registers NSGraphicsContext, whose instances keep a retained Core Graphics context in the
 * "_port" instance variable: CreateGraphicsContext retains the port into it and dealloc releases
 * it. The current context is a thread-local pointer that is not retained, and the save and restore
 * messages forward to the port.
 */
#include "Platform/AppKit/NSGraphicsContext.h"

#include "Platform/AppKit/AppKitRuntime.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The instance variable that MakeClass is given below, holding each context's retained port.
constexpr const char* kPort = "_port";

// Per thread, as each thread draws into its own contexts.
thread_local id t_currentContext = nullptr;

id CurrentContext(id, SEL)
{
    return t_currentContext;
}

// Stores the pointer without a retain, so the caller keeps the context alive while it is current.
void SetCurrentContext(id, SEL, id context)
{
    t_currentContext = context;
}

void* GraphicsPort(id self, SEL)
{
    return GraphicsContextPort(self);
}

void SaveGraphicsState(id self, SEL)
{
    CGContextSaveGState(GraphicsContextPort(self));
}

void RestoreGraphicsState(id self, SEL)
{
    CGContextRestoreGState(GraphicsContextPort(self));
}

void Dealloc(id self, SEL)
{
    // When the dying context is current on the calling thread, it is cleared so that
    // currentContext there does not answer a freed object.
    if (t_currentContext == self)
        t_currentContext = nullptr;
    CGContextRelease(GraphicsContextPort(self));
    DeallocAs(self, objc_getClass("NSObject"));
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "currentContext", &CurrentContext);
    AddClassMethod(cls, "setCurrentContext:", &SetCurrentContext);
    AddMethod(cls, "graphicsPort", &GraphicsPort);
    AddMethod(cls, "saveGraphicsState", &SaveGraphicsState);
    AddMethod(cls, "restoreGraphicsState", &RestoreGraphicsState);
    AddMethod(cls, "dealloc", &Dealloc);
}

const Class g_registeredAtLoad = NSGraphicsContextClass();

} // namespace

Class NSGraphicsContextClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSGraphicsContext", &AddMembers, kPort);
    return cls;
}

id CreateGraphicsContext(CGContextRef port)
{
    if (port == nullptr)
        return nullptr;
    id context = Send<id>(Send<id>(NSGraphicsContextClass(), Sel("alloc")), Sel("init"));
    object_setInstanceVariable(context, kPort, CGContextRetain(port));
    return context;
}

CGContextRef GraphicsContextPort(id context)
{
    return StateOf<CGContext>(context, kPort);
}

} // namespace Platform::AppKit
