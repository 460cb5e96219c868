// The run loop of a thread as an object: one per thread, over the thread's Core Foundation
// run loop.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

namespace Platform::Foundation::Runtime {
namespace {

Class g_runLoopClass = nullptr;

// Holds the calling thread's NSRunLoop: it is made on the first Get and released by the destructor
// when the thread-local holder is destroyed at the thread's end.
class CurrentRunLoopHolder
{
public:
    CurrentRunLoopHolder() = default;
    CurrentRunLoopHolder(const CurrentRunLoopHolder&) = delete;
    CurrentRunLoopHolder& operator=(const CurrentRunLoopHolder&) = delete;
    ~CurrentRunLoopHolder() { Send<void>(m_runLoop, Selector("release")); }

    id Get()
    {
        if (m_runLoop == nullptr)
        {
            m_runLoop = class_createInstance(g_runLoopClass, 0);
            // The Core Foundation run loop is stored without a retain, which is why getCFRunLoop
            // lends it.
            object_setInstanceVariable(m_runLoop, "_runLoop", CFRunLoopGetCurrent());
        }
        return m_runLoop;
    }

private:
    id m_runLoop = nullptr;
};

// Each thread has its own holder, so repeated calls on one thread return the same object, and each
// thread gets a different one.
id CurrentRunLoop(id, SEL)
{
    static thread_local CurrentRunLoopHolder holder;
    return holder.Get();
}

// Lent: valid while the thread runs.
CFRunLoopRef GetCFRunLoop(id self, SEL)
{
    void* runLoop = nullptr;
    object_getInstanceVariable(self, "_runLoop", &runLoop);
    return static_cast<CFRunLoopRef>(runLoop);
}

void AddMembers(Class cls)
{
    class_addIvar(cls, "_runLoop", sizeof(void*), 3, "^v");
    AddClassMethod(cls, "currentRunLoop", &CurrentRunLoop);
    AddMethod(cls, "getCFRunLoop", &GetCFRunLoop);
}

} // namespace

void RegisterNSRunLoop()
{
    // g_runLoopClass must be set here before any currentRunLoop call, because Get makes instances
    // of it.
    g_runLoopClass = MakeBuiltInClass(objc_getClass("NSObject"), "NSRunLoop", &AddMembers);
}

} // namespace Platform::Foundation::Runtime
