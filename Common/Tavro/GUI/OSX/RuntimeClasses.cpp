/*
 * Builds Objective-C classes while the program runs, one set per loaded image. Class names get
 * this image's load address as a prefix. Classes are allocated from a named superclass, given C
 * functions as methods with fixed type encodings, and handed to the class registry.
 * FindOrMakeRuntimeClass ties the steps together: it builds the full name and looks it up, and
 * only when the lookup fails does it call the caller's factory and register the result, all under
 * one process-wide recursive lock. FindViewOwner maps a native object back to its framework
 * widget, first through an instance variable and then through the view-adapter map.
 */
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/GUI/OSX/CViewAdapterMap.h"
#include "Tavro/System/CModulePath.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace Tavro::GUI {

namespace {

// The load address of this image as the class-name prefix. Kept for the process (freed at
// exit); thread-safe first use.
const Core::CCharString& GetImagePrefix()
{
    // A function-local static is initialised once, and C++ makes that first initialisation
    // thread-safe, so concurrent first callers all get the same prefix.
    static const Core::CCharString prefix = [] {
        // The module is looked up from the address of a function in this file, so the base address
        // is that of the image holding this code and not of the caller's image.
        System::CModulePath module(reinterpret_cast<const void*>(&MakeRuntimeClassName));
        char text[64];
        // The address text plus the underscore fits easily in 64 bytes; snprintf would truncate
        // rather than overrun if it did not.
        std::snprintf(text, sizeof text, "%p_", module.GetBaseAddress());
        return Core::CCharString(text);
    }();
    return prefix;
}

// Templated on the function-pointer type so each AddMethod overload can pass its own signature
// through one cast to IMP.
template <class F>
void AddMethodWithTypes(Class cls, SEL selector, F implementation, const char* types)
{
    // The BOOL result of class_addMethod is dropped: a selector that cls itself already implements
    // keeps its old implementation, while one only inherited from a superclass is overridden.
    class_addMethod(cls, selector, reinterpret_cast<IMP>(implementation), types);
}

} // namespace

char* MakeRuntimeClassName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const Core::CCharString& prefix = GetImagePrefix();
    const size_t prefixLength = std::strlen(prefix.GetString());
    const size_t nameLength = std::strlen(name);
    // Room for prefix, name and terminator: a 5-character prefix and the name "View" give a
    // 10-byte array. The second memcpy copies name's own terminating NUL.
    char* result = new char[prefixLength + nameLength + 1];
    std::memcpy(result, prefix.GetString(), prefixLength);
    std::memcpy(result + prefixLength, name, nameLength + 1);
    return result;
}

Class AllocateRuntimeClass(const char* name, const char* superclassName)
{
    if (name == nullptr)
        return nullptr;
    // A null superclassName falls back to NSObject.
    Class superclass = objc_getClass(superclassName != nullptr ? superclassName : "NSObject");
    // An unknown superclass would make a root class that answers none of NSObject's messages.
    if (superclass == nullptr)
        return nullptr;
    // No extra bytes are reserved; objc_allocateClassPair answers Nil when a class of that name
    // already exists.
    return objc_allocateClassPair(superclass, name, 0);
}

bool RegisterRuntimeClass(Class cls)
{
    if (cls == nullptr)
        return false;
    // The registry's answer is returned as is.
    return GetRuntimeClassRegistry().Register(cls);
}

Class FindOrMakeRuntimeClass(const char* name, const std::function<Class(const char* fullName)>& make)
{
    // unique_ptr<char[]> releases with delete[], matching the new[] of MakeRuntimeClassName, on
    // every return path.
    std::unique_ptr<char[]> fullName(MakeRuntimeClassName(name));
    if (fullName == nullptr)
        return nullptr;
    // Two objects made at once on two threads must not both try to allocate the same class.
    static std::recursive_mutex lock;
    std::lock_guard<std::recursive_mutex> guard(lock);
    // objc_getClass finds only registered classes, so an allocated but unregistered pair is never
    // returned here.
    if (Class cls = objc_getClass(fullName.get()))
        return cls;
    Class cls = make(fullName.get());
    // A null answer from make makes RegisterRuntimeClass return false, so the caller gets null.
    return RegisterRuntimeClass(cls) ? cls : nullptr;
}

void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL))
{
    AddMethodWithTypes(cls, selector, implementation, "v@:");
}

void AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL))
{
    AddMethodWithTypes(cls, selector, implementation, "c@:");
}

void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, id))
{
    AddMethodWithTypes(cls, selector, implementation, "v@:@");
}

void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, BOOL))
{
    AddMethodWithTypes(cls, selector, implementation, "v@:c");
}

void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, bool))
{
    AddMethodWithTypes(cls, selector, implementation, "v@:B");
}

void AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL, id))
{
    AddMethodWithTypes(cls, selector, implementation, "c@:@");
}

void AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL, CGPoint))
{
    // The encodings spell CGPoint and CGSize fields as doubles ("dd").
    AddMethodWithTypes(cls, selector, implementation, "@@:{CGPoint=dd}");
}

void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, CGRect))
{
    AddMethodWithTypes(cls, selector, implementation, "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
}

CWidgetBase* FindViewOwner(id object)
{
    if (object == nullptr)
        return nullptr;
    void* owner = nullptr;
    // object_getInstanceVariable returns null when the object's class has no such variable. In
    // that case, or when the variable holds null, the lookup falls through to the map.
    if (object_getInstanceVariable(object, kWidgetBaseMemberName, &owner) != nullptr && owner != nullptr)
        return static_cast<CWidgetBase*>(owner);
    // Covers native views whose class lacks the toolkit's instance variable but which a framework
    // object adopted.
    return GetViewAdapterMap().Find(object);
}

} // namespace Tavro::GUI
