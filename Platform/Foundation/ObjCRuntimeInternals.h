#pragma once

// Private to the object run time and the built-in classes of Platform/Foundation: the layout
// of objects and classes and the helpers the built-in classes are written with. Not for use
// outside this folder.

#include "Platform/Foundation/ObjCRuntime.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Every object starts with this header: its class (first, so that a class is told from a Core
// Foundation object by its first word), its reference count and the size it was allocated
// with. Instance variables follow.
struct objc_object
{
    std::atomic<Class> isa;
    std::atomic<intptr_t> retainCount;
    size_t allocatedSize;
};

struct objc_ivar
{
    std::string name;
    std::string types;
    size_t offset;
    size_t size;
};

namespace Platform::Foundation::Runtime {

// Marks the memory of a class, so that the first word of an object (its class) can be told
// from that of a Core Foundation object (which points into a table of functions).
constexpr uint64_t kClassMagic = 0x6f626a636c617373ull;

// The class of deallocated objects that debug builds keep for a while, so that a message
// sent to one (an over-release, say) is reported instead of touching freed memory.
constexpr const char* kZombieClassName = "_DeallocatedObject";

// Class objects and other immortal objects carry this count: retain and release leave it.
constexpr intptr_t kImmortalCount = INTPTR_MAX / 2;

struct Method
{
    SEL selector;
    IMP implementation;
    std::string types;
};

// The methods found so far for a class, by selector: open addressing, entries written once
// under the class table's lock and read without it. A full cache is replaced by a larger one;
// replaced caches are kept until exit, as readers may still be walking them.
struct MethodCache
{
    struct Entry
    {
        std::atomic<SEL> selector{nullptr};
        std::atomic<const Method*> method{nullptr};
    };
    explicit MethodCache(size_t capacity) : mask(capacity - 1), entries(capacity) {}
    const size_t mask;
    std::vector<Entry> entries;
    size_t used = 0;
};

} // namespace Platform::Foundation::Runtime

struct objc_class : objc_object
{
    uint64_t magic = Platform::Foundation::Runtime::kClassMagic;
    Class superclass = nullptr;
    std::string name;
    bool isMeta = false;
    bool registered = false;
    bool builtIn = false;
    bool bridge = false;
    bool disposalRefusalLogged = false;
    size_t instanceSize = 0;
    std::vector<Ivar> ivars;                                     // own ones only
    std::vector<Platform::Foundation::Runtime::Method*> methods; // own ones only
    std::atomic<Platform::Foundation::Runtime::MethodCache*> cache{nullptr};
    std::atomic<long> liveInstances{0};
};

namespace Platform::Foundation::Runtime {

// Whether object (not null) is a run-time object (or class), not a Core Foundation object.
bool IsRuntimeObject(const void* object);

// The class of a run-time object (not null); nil for a Core Foundation object.
Class ClassOfRuntimeObject(const void* object);

// The object's instance-variable storage at a byte offset.
inline void* IvarAddress(id object, const objc_ivar* ivar)
{
    return reinterpret_cast<char*>(object) + ivar->offset;
}

// Frees an object's memory (the end of the root class's dealloc). Not for Core Foundation
// objects.
void DisposeObject(id object);

// Marks the classes that the run time itself provides, so that they are never disposed of,
// and the bridge classes of Core Foundation types, which have no instances of their own.
void MarkClass(Class cls, bool builtIn, bool bridge);

// Makes a built-in class (with its metaclass) and registers it, or aborts: the names are ours
// and never taken.
Class MakeBuiltInClass(Class superclass, const char* name, void (*addMembers)(Class cls));

// Adds a method whose encoding is derived from the C++ signature of the function, so that
// built-in methods always agree with their encodings.
template <class R, class... A>
void AddMethod(Class cls, const char* selectorName, R (*function)(id, SEL, A...))
{
    class_addMethod(cls, sel_registerName(selectorName), reinterpret_cast<IMP>(function),
                    Detail::SignatureTypes<R, A...>());
}

// The same for a class method (added to the metaclass).
template <class R, class... A>
void AddClassMethod(Class cls, const char* selectorName, R (*function)(id, SEL, A...))
{
    AddMethod(object_getClass(reinterpret_cast<id>(cls)), selectorName, function);
}

// The C++ state of a built-in object, kept in its hidden "_state" instance variable.
template <class T>
T* GetState(id object)
{
    void* state = nullptr;
    object_getInstanceVariable(object, "_state", &state);
    return static_cast<T*>(state);
}

// Shorthand for the built-ins.
inline SEL Selector(const char* name)
{
    return sel_registerName(name);
}

// A built-in class by name, looked up once it exists and kept in cache: built-in classes are
// never disposed of. Null (and looked up again next time) while the built-ins are still being
// registered on this thread.
inline Class CachedClass(std::atomic<Class>& cache, const char* name)
{
    Class cls = cache.load(std::memory_order_acquire);
    if (cls == nullptr)
    {
        cls = objc_getClass(name);
        cache.store(cls, std::memory_order_release);
    }
    return cls;
}

// The end of a built-in class's dealloc: the root class's dealloc, which frees the object.
// The class and the selector (interned for the life of the process) are looked up once.
inline void DeallocAsRoot(id self)
{
    static std::atomic<Class> root{nullptr};
    static const SEL dealloc = Selector("dealloc");
    const objc_super super = {self, CachedClass(root, "NSObject")};
    SendSuper<void>(&super, dealloc);
}

// Makes sure the built-in classes exist (NSObject first). Any thread; the first call
// registers them all.
void EnsureBuiltInClasses();


// Registration of each built-in class, called in this order by EnsureBuiltInClasses.
void RegisterNSObject();
void RegisterNSAutoreleasePool();
void RegisterNSString();
void RegisterNSNumber();
void RegisterNSArray();
void RegisterCFTypeBridge();
void RegisterNSThread();
void RegisterNSRunLoop();
void RegisterNSNotificationCenter();

// The bridge class of a Core Foundation type (see SetBridgeClass).
Class BridgeClassFor(unsigned long typeID);

// Adds object to the innermost pool of the calling thread (autorelease).
void AddToAutoreleasePool(id object);

// Opens a pool on the calling thread without a pool object; returns its token, an odd number
// unique in the process (never an object's address).
void* PushPoolToken();

// Drains and closes the pool of a token from PushPoolToken, or releases a pool object; null
// does nothing. False (logged) for a token whose pool is not open on this thread.
bool PopPool(void* pool);

} // namespace Platform::Foundation::Runtime
