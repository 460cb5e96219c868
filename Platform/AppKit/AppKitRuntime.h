#pragma once

// Private to Platform/AppKit: the few helpers its built-in classes are written with. Each
// class is registered in the object run time once, on first use, with C++ functions as its
// methods; the encodings come from the functions' C++ signatures, so a method and the sends
// that reach it always agree.

#include "Platform/Foundation/ObjCRuntime.h"

#include <cstdio>
#include <cstdlib>

namespace Platform::AppKit::Runtime {

using Platform::Foundation::Sel;

template <class R, class... A>
void AddMethod(Class cls, const char* selectorName, R (*function)(id, SEL, A...))
{
    class_addMethod(cls, Sel(selectorName), reinterpret_cast<IMP>(function),
                    Platform::Foundation::Detail::SignatureTypes<R, A...>());
}

template <class R, class... A>
void AddClassMethod(Class cls, const char* selectorName, R (*function)(id, SEL, A...))
{
    AddMethod(object_getClass(reinterpret_cast<id>(cls)), selectorName, function);
}

// Makes and registers a class of ours under superclass, or stops the process: the names are
// ours and never taken. With stateIvar, the class gets a pointer-sized instance variable of
// that name for its C++ state (see StateOf) before addMembers adds the methods.
inline Class MakeClass(Class superclass, const char* name, void (*addMembers)(Class cls),
                       const char* stateIvar = nullptr)
{
    Class cls = objc_allocateClassPair(superclass, name, 0);
    if (cls == nullptr)
    {
        std::fprintf(stderr, "Application framework: cannot make the class %s\n", name);
        std::abort();
    }
    if (stateIvar != nullptr)
        class_addIvar(cls, stateIvar, sizeof(void*), 3, "^v");
    addMembers(cls);
    objc_registerClassPair(cls);
    return cls;
}

// The C++ state that a built-in object keeps in one of its pointer-sized instance variables.
template <class T>
T* StateOf(id object, const char* ivarName)
{
    void* state = nullptr;
    object_getInstanceVariable(object, ivarName, &state);
    return static_cast<T*>(state);
}

// The same, made on first use, so that an object whose init was skipped still answers
// sensibly; null for nil. The object's dealloc deletes it.
template <class T>
T* MadeStateOf(id object, const char* ivarName)
{
    if (object == nullptr)
        return nullptr;
    T* state = StateOf<T>(object, ivarName);
    if (state == nullptr)
    {
        state = new T;
        object_setInstanceVariable(object, ivarName, state);
    }
    return state;
}

// Stores object (nil allowed) in a slot that holds a reference: the new object is retained
// and the old one released, after the slot changed. Nothing when they are the same.
inline void KeepRetained(id& slot, id object)
{
    if (object == slot)
        return;
    Send<id>(object, Sel("retain"));
    id old = slot;
    slot = object;
    Send<void>(old, Sel("release"));
}

// The end of every built-in dealloc: dealloc sent to the superclass's implementation.
inline void DeallocAs(id self, Class superclass)
{
    const objc_super super = {self, superclass};
    SendSuper<void>(&super, Sel("dealloc"));
}

} // namespace Platform::AppKit::Runtime
