// The root class: allocation, reference counting, autorelease and the class queries. Every
// method goes through the run time, so run-time subclasses override them (a subclass's
// dealloc runs when the last release comes) and reach them with SendSuper.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include <array>
#include <cstdio>
#include <atomic>
#include <deque>
#include <mutex>

namespace Platform::Foundation::Runtime {
namespace {

// The count of an object whose dealloc is running: retains and releases made by the dealloc
// itself (or by what it calls) move the count around this value and never deallocate twice.
constexpr intptr_t kDeallocatingCount = kImmortalCount / 2;

// Debug builds keep the most recent deallocated objects as zombies (kZombieClassName) before
// freeing them, so that a message to one (an over-release
// included) stops with a message instead of touching freed memory.
constexpr size_t kZombieCount = 256;

struct Zombies
{
    std::mutex lock;
    std::deque<id> objects;
};

Zombies& GetZombies()
{
    static Zombies* zombies = new Zombies; // never destroyed: objects die at exit too
    return *zombies;
}

Class g_zombieClass = nullptr;

// The dealloc observers: slots filled once, counted by g_deallocObserverCount.
constexpr size_t kMaxDeallocObservers = 8;
std::array<std::atomic<Platform::Foundation::DeallocObserver>, kMaxDeallocObservers> g_deallocObservers{};
std::atomic<size_t> g_deallocObserverCount{0};
std::mutex g_deallocObserverLock;

void TellDeallocObservers(id self)
{
    const size_t count = g_deallocObserverCount.load(std::memory_order_acquire);
    for (size_t i = 0; i < count; ++i)
        if (Platform::Foundation::DeallocObserver observer = g_deallocObservers[i].load(std::memory_order_acquire))
            observer(self);
}

id Alloc(id self, SEL)
{
    return class_createInstance(reinterpret_cast<Class>(self), 0);
}

id Init(id self, SEL)
{
    return self;
}

id New(id self, SEL)
{
    return Send<id>(Send<id>(self, Selector("alloc")), Selector("init"));
}

id Retain(id self, SEL)
{
    if (self->retainCount.load(std::memory_order_relaxed) != kImmortalCount)
        self->retainCount.fetch_add(1, std::memory_order_relaxed);
    return self;
}

void Release(id self, SEL)
{
    if (self->retainCount.load(std::memory_order_relaxed) == kImmortalCount)
        return;
    // acq_rel: every write made through other references happens before the dealloc.
    const intptr_t before = self->retainCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1)
    {
        self->retainCount.store(kDeallocatingCount, std::memory_order_relaxed);
        static const SEL dealloc = Selector("dealloc"); // interned: looked up once
        Send<void>(self, dealloc);
    }
}

id Autorelease(id self, SEL)
{
    AddToAutoreleasePool(self);
    return self;
}

NSUInteger RetainCount(id self, SEL)
{
    return static_cast<NSUInteger>(self->retainCount.load(std::memory_order_relaxed));
}

void Dealloc(id self, SEL)
{
    TellDeallocObservers(self);
    if (!Detail::kCheckSends)
    {
        DisposeObject(self);
        return;
    }
    // The object leaves its class's count now, so the class may be disposed of, and becomes
    // a zombie; the oldest zombie is freed.
    Class cls = self->isa.exchange(g_zombieClass, std::memory_order_acq_rel);
    g_zombieClass->liveInstances.fetch_add(1, std::memory_order_relaxed);
    cls->liveInstances.fetch_sub(1, std::memory_order_release);
    id oldest = nullptr;
    {
        Zombies& zombies = GetZombies();
        std::lock_guard<std::mutex> guard(zombies.lock);
        zombies.objects.push_back(self);
        if (zombies.objects.size() > kZombieCount)
        {
            oldest = zombies.objects.front();
            zombies.objects.pop_front();
        }
    }
    DisposeObject(oldest);
}

id InstanceClass(id self, SEL)
{
    return reinterpret_cast<id>(object_getClass(self));
}

id ClassSelf(id self, SEL)
{
    return self;
}

BOOL IsKindOfClass(id self, SEL, Class cls)
{
    for (Class c = object_getClass(self); c != nullptr; c = class_getSuperclass(c))
        if (c == cls)
            return YES;
    return NO;
}

BOOL RespondsToSelector(id self, SEL, SEL selector)
{
    return class_respondsToSelector(object_getClass(self), selector);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "alloc", &Alloc);
    AddClassMethod(cls, "new", &New);
    AddClassMethod(cls, "class", &ClassSelf);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "retain", &Retain);
    AddMethod(cls, "release", &Release);
    AddMethod(cls, "autorelease", &Autorelease);
    AddMethod(cls, "retainCount", &RetainCount);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "class", &InstanceClass);
    AddMethod(cls, "isKindOfClass:", &IsKindOfClass);
    AddMethod(cls, "respondsToSelector:", &RespondsToSelector);
}

} // namespace

void RegisterNSObject()
{
    MakeBuiltInClass(nullptr, "NSObject", &AddMembers);
    // A root class without methods: any message to a zombie stops the process (see
    // LookUpForSend).
    g_zombieClass = MakeBuiltInClass(nullptr, kZombieClassName, nullptr);
}

} // namespace Platform::Foundation::Runtime

namespace Platform::Foundation {

void AddDeallocObserver(DeallocObserver observer)
{
    using namespace Runtime;
    if (observer == nullptr)
        return;
    std::lock_guard<std::mutex> guard(g_deallocObserverLock);
    const size_t count = g_deallocObserverCount.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i)
        if (g_deallocObservers[i].load(std::memory_order_relaxed) == observer)
            return;
    if (count == kMaxDeallocObservers)
    {
        std::fprintf(stderr, "Object run time: too many dealloc observers; one is ignored\n");
        return;
    }
    g_deallocObservers[count].store(observer, std::memory_order_release);
    g_deallocObserverCount.store(count + 1, std::memory_order_release);
}

} // namespace Platform::Foundation
