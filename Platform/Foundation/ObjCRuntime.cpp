/*
 * Keeps the tables behind every message send. A selector is the address of its name, interned once
 * in a set, so selectors compare as pointers. Classes are kept by name, each paired with its
 * metaclass. Each class has a method cache that is filled on lookup, and a full cache is replaced
 * by a larger copy rather than changed in place, so readers can walk caches without the lock.
 * LookUpForSend finds the method for a send and checks the call's type encoding against the
 * method's, stopping the process on a miss or a mismatch. Objects are zeroed calloc blocks whose
 * first word is their class, and the class's magic word tells them apart from Core Foundation
 * objects. Built-in classes are registered once, through EnsureBuiltInClasses, before the first
 * lookup by name or the first new class.
 */
#include "Platform/Foundation/ObjCRuntime.h"

#include "Platform/Foundation/ObjCRuntimeInternals.h"
#include "Platform/CoreFoundation/CFBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

using namespace Platform::Foundation::Runtime;

namespace {

// Interned selector names; selectors are added but never removed.
struct SelectorTable
{
    std::mutex lock;
    // Node-based: an interned name never moves, so its address is a stable identity.
    std::unordered_set<std::string> names;
};

SelectorTable& Selectors()
{
    // Never destroyed: selectors may be registered or read by static objects at exit.
    static SelectorTable* table = new SelectorTable;
    return *table;
}

struct ClassTable
{
    std::mutex lock;
    // Every class being built or registered, by name (metaclasses are not listed).
    std::unordered_map<std::string, Class> byName;
    // Caches replaced while readers may still walk them; kept until exit.
    std::vector<MethodCache*> retiredCaches;
};

ClassTable& Classes()
{
    // Never destroyed: objects and classes may be released by static objects at exit.
    static ClassTable* table = new ClassTable;
    return *table;
}

// Capacities go 16, 32, 64 and so on, always a power of two, so mask works as capacity - 1 in
// SlotOf.
constexpr size_t kFirstCacheCapacity = 16;

// Hashes the selector's address; the low three bits are dropped. Example: address 0x1008 gives
// 0x201 ^ 0x2 = 0x203, and with mask 15 that is slot 3.
size_t SlotOf(SEL selector, size_t mask)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(selector);
    return ((bits >> 3) ^ (bits >> 11)) & mask;
}

const Method* FindInCache(const MethodCache* cache, SEL selector)
{
    if (cache == nullptr)
        return nullptr;
    // Linear probing that stops at an empty slot. The cache grows before it is three-quarters
    // full, so an empty slot always exists and the loop ends.
    for (size_t slot = SlotOf(selector, cache->mask);; slot = (slot + 1) & cache->mask)
    {
        // Acquire pairs with the release store of the selector in InsertInCache, so the method
        // read next is the one stored with it.
        const SEL found = cache->entries[slot].selector.load(std::memory_order_acquire);
        if (found == selector)
            return cache->entries[slot].method.load(std::memory_order_relaxed);
        if (found == nullptr)
            return nullptr;
    }
}

// Under the table's lock. The method is published before its selector, so a reader that sees
// the selector sees the method.
void InsertInCache(ClassTable& table, Class cls, const Method* method)
{
    MethodCache* cache = cls->cache.load(std::memory_order_relaxed);
    // Grows when one more entry would go past three-quarters: with 16 slots the 13th insert gives
    // 13 * 4 = 52 > 48, so the cache grows to 32.
    if (cache == nullptr || (cache->used + 1) * 4 > cache->entries.size() * 3)
    {
        // The larger cache is filled before the release store publishes it. The old cache is
        // retired rather than deleted, because lock-free readers may still be walking it.
        MethodCache* larger = new MethodCache(cache ? cache->entries.size() * 2 : kFirstCacheCapacity);
        // Fill the new cache from the old one before anyone can see it.
        if (cache != nullptr)
        {
            for (const MethodCache::Entry& entry : cache->entries)
            {
                const Method* old = entry.method.load(std::memory_order_relaxed);
                if (old == nullptr)
                    continue;
                size_t slot = SlotOf(old->selector, larger->mask);
                while (larger->entries[slot].selector.load(std::memory_order_relaxed) != nullptr)
                    slot = (slot + 1) & larger->mask;
                // Relaxed stores are enough here, because the release store that publishes the
                // cache comes after them.
                larger->entries[slot].method.store(old, std::memory_order_relaxed);
                larger->entries[slot].selector.store(old->selector, std::memory_order_relaxed);
                ++larger->used;
            }
            table.retiredCaches.push_back(cache);
        }
        cls->cache.store(larger, std::memory_order_release);
        cache = larger;
    }
    size_t slot = SlotOf(method->selector, cache->mask);
    while (cache->entries[slot].selector.load(std::memory_order_relaxed) != nullptr)
        slot = (slot + 1) & cache->mask;
    // The method is stored before the selector, so a reader that finds the selector finds the
    // method.
    cache->entries[slot].method.store(method, std::memory_order_relaxed);
    cache->entries[slot].selector.store(method->selector, std::memory_order_release);
    ++cache->used;
}

// Under the table's lock.
const Method* FindOwnMethod(Class cls, SEL selector)
{
    for (const Method* method : cls->methods)
        if (method->selector == selector)
            return method;
    return nullptr;
}

const Method* FindMethod(Class cls, SEL selector)
{
    // The fast path needs no lock: a hit in the cache of the class the send started from.
    if (const Method* cached = FindInCache(cls->cache.load(std::memory_order_acquire), selector))
        return cached;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // Walks the superclass chain under the lock. The method found is cached in cls, the class the
    // send started from, not in the class that owns the method.
    for (Class c = cls; c != nullptr; c = c->superclass)
    {
        if (const Method* method = FindOwnMethod(c, selector))
        {
            // Checked again because another thread may have cached it between the unlocked lookup
            // and taking the lock; this keeps a selector from appearing twice.
            if (FindInCache(cls->cache.load(std::memory_order_relaxed), selector) == nullptr)
                InsertInCache(table, cls, method);
            return method;
        }
    }
    // Misses are not cached, so every lookup of an unknown selector takes the lock.
    return nullptr;
}

bool DerivesFrom(Class cls, Class ancestor)
{
    for (Class c = cls; c != nullptr; c = c->superclass)
        if (c == ancestor)
            return true;
    return false;
}

// Under the table's lock: forgets what cls and the classes deriving from it have cached, after
// a method was added to cls.
void FlushCaches(ClassTable& table, Class cls)
{
    // A flushed class starts over with no cache, and FindMethod refills it on later lookups.
    auto flush = [&table](Class c) {
        if (MethodCache* cache = c->cache.exchange(nullptr, std::memory_order_acq_rel))
            table.retiredCaches.push_back(cache);
    };
    // Metaclasses are not in byName, so each is reached through its class's isa. A root's
    // metaclass derives from the root, so adding an instance method to a root class also flushes
    // every metaclass cache.
    for (const auto& entry : table.byName)
    {
        Class c = entry.second;
        Class meta = c->isa.load(std::memory_order_relaxed);
        if (DerivesFrom(c, cls))
            flush(c);
        if (DerivesFrom(meta, cls))
            flush(meta);
    }
}

// Instance variables change only before registration, so reading them needs no lock once the
// class has objects; while a class is built, callers hold the lock.
objc_ivar* FindIvar(Class cls, const char* name)
{
    // class_addIvar refuses a name already in the chain, so the first match is the only match.
    for (Class c = cls; c != nullptr; c = c->superclass)
        for (Ivar ivar : c->ivars)
            if (ivar->name == name)
                return ivar;
    return nullptr;
}

// Class objects get the immortal count, so NSObject's retain and release leave them alone.
Class NewClassObject(Class isa, Class superclass, const char* name, bool isMeta)
{
    Class cls = new objc_class;
    cls->isa.store(isa, std::memory_order_relaxed);
    cls->retainCount.store(kImmortalCount, std::memory_order_relaxed);
    cls->allocatedSize = sizeof(objc_class);
    cls->superclass = superclass;
    cls->name = name;
    cls->isMeta = isMeta;
    return cls;
}

// Retired caches stay in the class table; only the current cache is deleted here.
void DeleteClassObject(Class cls)
{
    for (Method* method : cls->methods)
        delete method;
    for (Ivar ivar : cls->ivars)
        delete ivar;
    delete cls->cache.load(std::memory_order_relaxed);
    delete cls;
}

Class AllocateClassPair(Class superclass, const char* name)
{
    if (name == nullptr)
        return nullptr;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // Refused when the name is taken, or when the superclass is unregistered or is a metaclass.
    if (table.byName.count(name) != 0 || (superclass != nullptr && (!superclass->registered || superclass->isMeta)))
        return nullptr;
    // A root class's metaclass is its own class and derives from the root class itself, so
    // class objects answer the root's instance methods.
    Class meta;
    // Example: for a root A, A's metaclass has itself as isa and A as superclass. For B deriving
    // from A, B's metaclass has isa A's metaclass (the root metaclass) and superclass A's
    // metaclass.
    if (superclass == nullptr)
    {
        meta = NewClassObject(nullptr, nullptr, name, true);
        meta->isa.store(meta, std::memory_order_relaxed);
    }
    else
    {
        Class superMeta = superclass->isa.load(std::memory_order_relaxed);
        meta = NewClassObject(superMeta->isa.load(std::memory_order_relaxed), superMeta, name, true);
    }
    Class cls = NewClassObject(meta, superclass, name, false);
    if (superclass == nullptr)
        meta->superclass = cls;
    // Instance variables are laid out after the superclass's, starting at its instance size.
    cls->instanceSize = superclass ? superclass->instanceSize : sizeof(objc_object);
    // Listed at once, so the name is reserved, but objc_getClass hides the class until it is
    // registered.
    table.byName.emplace(name, cls);
    return cls;
}

void Log(const char* format, const char* a, const char* b = "")
{
    std::fprintf(stderr, "Object run time: ");
    std::fprintf(stderr, format, a, b);
    std::fprintf(stderr, "\n");
}

} // namespace

// --- Selectors ---

SEL sel_registerName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    SelectorTable& table = Selectors();
    std::lock_guard<std::mutex> guard(table.lock);
    // insert returns the existing element for a repeated name, and unordered_set never moves its
    // elements, so one name always gives one address.
    const std::string& interned = *table.names.insert(name).first;
    return reinterpret_cast<SEL>(const_cast<char*>(interned.c_str()));
}

const char* sel_getName(SEL selector)
{
    // A selector is the interned text itself.
    return reinterpret_cast<const char*>(selector);
}

// --- Classes ---

Class objc_getClass(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // Registers the built-ins first, so names such as NSObject resolve on the very first call.
    EnsureBuiltInClasses();
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.byName.find(name);
    return found != table.byName.end() && found->second->registered ? found->second : nullptr;
}

Class objc_allocateClassPair(Class superclass, const char* name, size_t /*extraBytes*/)
{
    EnsureBuiltInClasses();
    return AllocateClassPair(superclass, name);
}

void objc_registerClassPair(Class cls)
{
    // A metaclass is ignored; registering a class registers its metaclass with it.
    if (cls == nullptr || cls->isMeta)
        return;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    cls->registered = true;
    cls->isa.load(std::memory_order_relaxed)->registered = true;
}

void objc_disposeClassPair(Class cls)
{
    if (cls == nullptr || cls->isMeta)
        return;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    const char* reason = nullptr;
    // Reasons are checked in this order; only the first refusal for a class is logged.
    if (cls->builtIn || cls->bridge)
        reason = "it is built in";
    else if (cls->liveInstances.load(std::memory_order_acquire) != 0)
        reason = "objects still have it";
    else
        for (const auto& entry : table.byName)
            if (entry.second->superclass == cls)
                reason = "another class derives from it";
    if (reason != nullptr)
    {
        if (!cls->disposalRefusalLogged)
            Log("class %s not disposed of: %s", cls->name.c_str(), reason);
        cls->disposalRefusalLogged = true;
        return;
    }
    // The name leaves the table before the metaclass and the class are deleted.
    table.byName.erase(cls->name);
    DeleteClassObject(cls->isa.load(std::memory_order_relaxed));
    DeleteClassObject(cls);
}

BOOL class_addMethod(Class cls, SEL name, IMP implementation, const char* types)
{
    if (cls == nullptr || name == nullptr || implementation == nullptr || types == nullptr)
        return NO;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // Only the class's own methods are checked: a subclass may override, but adding the same
    // selector twice to one class gives NO.
    if (FindOwnMethod(cls, name) != nullptr)
        return NO;
    cls->methods.push_back(new Method{name, implementation, types});
    // Classes that derive from cls may have cached the method this one now overrides.
    FlushCaches(table, cls);
    return YES;
}

BOOL class_addIvar(Class cls, const char* name, size_t size, unsigned char alignment, const char* types)
{
    // Instances come from calloc, whose blocks are aligned to 16 bytes.
    if (cls == nullptr || name == nullptr || size == 0 || alignment > 4)
        return NO;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // Variables can be added only before registration, so the instance size of existing objects
    // never changes.
    if (cls->registered || cls->isMeta || FindIvar(cls, name) != nullptr)
        return NO;
    // Example: instanceSize 20 with alignment exponent 3 gives align 8 and offset 24; a size of 8
    // then makes instanceSize 32. Exponents above 4 (16 bytes) are refused.
    const size_t align = size_t{1} << alignment;
    const size_t offset = (cls->instanceSize + align - 1) / align * align;
    cls->ivars.push_back(new objc_ivar{name, types ? types : "", offset, size});
    cls->instanceSize = offset + size;
    return YES;
}

const char* class_getName(Class cls)
{
    return cls ? cls->name.c_str() : nullptr;
}

Class class_getSuperclass(Class cls)
{
    return cls ? cls->superclass : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL selector)
{
    if (cls == nullptr || selector == nullptr)
        return NO;
    return FindMethod(cls, selector) != nullptr ? YES : NO;
}

id class_createInstance(Class cls, size_t extraBytes)
{
    // Refused for unregistered classes, metaclasses and bridge classes.
    if (cls == nullptr || !cls->registered || cls->isMeta || cls->bridge)
        return nullptr;
    const size_t size = cls->instanceSize + extraBytes;
    // calloc zeroes the block, so every instance variable starts as 0 or nil.
    void* memory = std::calloc(1, size);
    if (memory == nullptr)
        return nullptr;
    id object = new (memory) objc_object;
    object->isa.store(cls, std::memory_order_relaxed);
    object->retainCount.store(1, std::memory_order_relaxed);
    object->allocatedSize = size;
    // The live count is what stops objc_disposeClassPair while objects remain.
    cls->liveInstances.fetch_add(1, std::memory_order_relaxed);
    return object;
}

// --- Objects ---

Class object_getClass(id object)
{
    if (object == nullptr)
        return nullptr;
    // Other objects are taken as Core Foundation objects and mapped to a bridge class by type ID.
    if (Class cls = ClassOfRuntimeObject(object))
        return cls;
    return BridgeClassFor(CFGetTypeID(object));
}

Class object_setClass(id object, Class cls)
{
    // Refused when the new class needs more room than the block has: for example, a 32-byte object
    // cannot become a class with an instance size of 40.
    if (object == nullptr || cls == nullptr || !cls->registered || !IsRuntimeObject(object) || cls->bridge ||
        cls->instanceSize > object->allocatedSize)
        return nullptr;
    // The new class is counted before the swap and the old one after it, so the object is counted
    // by at least one of the two at every moment.
    cls->liveInstances.fetch_add(1, std::memory_order_relaxed);
    Class old = object->isa.exchange(cls, std::memory_order_acq_rel);
    old->liveInstances.fetch_sub(1, std::memory_order_release);
    return old;
}

Ivar object_setInstanceVariable(id object, const char* name, void* value)
{
    if (object == nullptr || name == nullptr || !IsRuntimeObject(object))
        return nullptr;
    objc_ivar* ivar = FindIvar(object->isa.load(std::memory_order_acquire), name);
    // Copies the first min(ivar size, pointer size) bytes of the value's representation.
    if (ivar != nullptr)
        std::memcpy(IvarAddress(object, ivar), &value, std::min(ivar->size, sizeof value));
    return ivar;
}

Ivar object_getInstanceVariable(id object, const char* name, void** outValue)
{
    objc_ivar* ivar = nullptr;
    if (object != nullptr && name != nullptr && IsRuntimeObject(object))
        ivar = FindIvar(object->isa.load(std::memory_order_acquire), name);
    if (outValue != nullptr)
    {
        *outValue = nullptr;
        if (ivar != nullptr)
            std::memcpy(outValue, IvarAddress(object, ivar), std::min(ivar->size, sizeof *outValue));
    }
    return ivar;
}

// --- Sends ---

namespace {

// One element of a type encoding, reduced to what matters for the calling convention: type
// qualifiers, frame offsets and class names are dropped, every pointer is "^", a class is an
// object, and C bool and BOOL pass alike.
std::string NextElement(const char*& p)
{
    // Skips type qualifiers and frame offsets. For example, "v24@0:8@16" reads as "v", "@", ":",
    // "@" and then "".
    while (*p != '\0' && (std::strchr("rnNoORV", *p) != nullptr || (*p >= '0' && *p <= '9')))
        ++p;
    if (*p == '\0')
        return std::string();
    const char c = *p++;
    switch (c)
    {
    case '{':
    case '[':
    // An aggregate is kept whole and must match exactly; depth counts only the same bracket kind.
    case '(': {
        const char close = c == '{' ? '}' : c == '[' ? ']' : ')';
        const char* start = p - 1;
        int depth = 1;
        while (*p != '\0' && depth > 0)
        {
            if (*p == c)
                ++depth;
            else if (*p == close)
                --depth;
            ++p;
        }
        return std::string(start, p);
    }
    case '^':
        // The pointee is read and dropped, so "^i" and "^{S=i}" both become "^".
        NextElement(p);
        return "^";
    case '*':
        return "^";
    case '@':
        // Skips a quoted class name after "@", or the "?" of "@?".
        if (*p == '"')
        {
            const char* end = std::strchr(p + 1, '"');
            p = end ? end + 1 : p + std::strlen(p);
        }
        else if (*p == '?')
            ++p;
        return "@";
    case '#':
        return "@";
    case 'B':
        return "c";
    default:
        return std::string(1, c);
    }
}

// The encodings match only if they reduce element by element and end together. For example, "c@:"
// matches "B@:", since B becomes "c".
bool TypesMatch(const char* methodTypes, const char* callTypes)
{
    const char* a = methodTypes;
    const char* b = callTypes;
    for (;;)
    {
        const std::string x = NextElement(a);
        const std::string y = NextElement(b);
        if (x != y)
            return false;
        if (x.empty())
            return true;
    }
}

// Zombie-class receivers get their own message. Otherwise "+" marks a metaclass receiver and "-"
// an instance.
[[noreturn]] void Fail(Class cls, SEL selector, const char* what, const char* detail = "")
{
    if (cls->name == kZombieClassName)
    {
        std::fprintf(stderr, "Object run time: %s sent to a deallocated object\n", sel_getName(selector));
        std::abort();
    }
    std::fprintf(stderr, "Object run time: %c[%s %s]: %s%s\n", cls->isMeta ? '+' : '-', cls->name.c_str(),
                 sel_getName(selector), what, detail);
    std::abort();
}

} // namespace

namespace Platform::Foundation::Detail {

// Returns null only for a null class or selector. An unknown selector or a type mismatch stops the
// process instead.
IMP LookUpForSend(Class cls, SEL selector, const char* callTypes, bool /*isSuper*/)
{
    if (cls == nullptr || selector == nullptr)
        return nullptr;
    const Method* method = FindMethod(cls, selector);
    if (method == nullptr)
        Fail(cls, selector, "unrecognised selector sent");
    if (callTypes != nullptr && !TypesMatch(method->types.c_str(), callTypes))
    {
        // Example output: -[C m]: method added as "v@:", sent as "i@:".
        const std::string detail = method->types + "\", sent as \"" + callTypes + "\"";
        Fail(cls, selector, "method added as \"", detail.c_str());
    }
    return method->implementation;
}

Class ClassForSend(id object)
{
    return object_getClass(object);
}

} // namespace Platform::Foundation::Detail

namespace Platform::Foundation::Runtime {

Class ClassOfRuntimeObject(const void* object)
{
    // A run-time object's first word is its class, which carries the magic word; a Core
    // Foundation object's first word points into its table of virtual functions, whose
    // entries are code addresses and never equal the magic word. The word is read as the
    // atomic it is in run-time objects, as object_setClass may change it on another thread.
    Class first = static_cast<const objc_object*>(object)->isa.load(std::memory_order_acquire);
    // A null first word or a different magic word means the object is not a run-time object.
    return first != nullptr && first->magic == kClassMagic ? first : nullptr;
}

bool IsRuntimeObject(const void* object)
{
    return ClassOfRuntimeObject(object) != nullptr;
}

void DisposeObject(id object)
{
    // Null and Core Foundation objects are ignored; NSObject's dealloc passes null when no zombie
    // is evicted.
    if (object == nullptr || !IsRuntimeObject(object))
        return;
    Class cls = object->isa.load(std::memory_order_acquire);
    // The header was made with placement new, so it is destroyed before the block is freed. The
    // class count drops last, so the class cannot be disposed of while the memory is in use.
    object->~objc_object();
    std::free(object);
    cls->liveInstances.fetch_sub(1, std::memory_order_release);
}

void MarkClass(Class cls, bool builtIn, bool bridge)
{
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    // Flags are only ever set, never cleared.
    cls->builtIn = cls->builtIn || builtIn;
    cls->bridge = cls->bridge || bridge;
}

// Built-ins are required, so failing to make one stops the process.
Class MakeBuiltInClass(Class superclass, const char* name, void (*addMembers)(Class cls))
{
    Class cls = AllocateClassPair(superclass, name);
    if (cls == nullptr)
    {
        Log("built-in class %s could not be made", name);
        std::abort();
    }
    if (addMembers != nullptr)
        addMembers(cls);
    objc_registerClassPair(cls);
    MarkClass(cls, true, false);
    return cls;
}

void EnsureBuiltInClasses()
{
    // The thread that registers the built-ins calls back in here through the run time's own
    // functions; other threads wait until the registration is complete.
    static thread_local bool registering = false;
    // The Register functions call objc_getClass, which calls back in here. On the registering
    // thread, call_once would block on itself, so the thread-local flag returns at once. NSObject
    // comes first because the other classes look it up as their superclass.
    if (registering)
        return;
    static std::once_flag once;
    std::call_once(once, [] {
        registering = true;
        RegisterNSObject();
        RegisterNSAutoreleasePool();
        RegisterNSString();
        RegisterNSNumber();
        RegisterNSArray();
        RegisterCFTypeBridge();
        RegisterNSThread();
        RegisterNSRunLoop();
        RegisterNSNotificationCenter();
        registering = false;
    });
}

} // namespace Platform::Foundation::Runtime
