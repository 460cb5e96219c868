// Autorelease pools: a stack per thread. Creating a pool (alloc, init) opens it on the calling
// thread; autorelease adds an object to the innermost open pool; releasing (or draining) a
// pool releases, last added first, every object added since it was opened, inner pools still
// open included, and closes them. A thread's pools still open when it ends are drained then.
// AutoreleasePoolPush opens a pool in the same stack without a pool object (as the platform's
// push does): its token is an odd number, which no object address is, unique in the process.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace Platform::Foundation::Runtime {
namespace {

// Pools opened by PushPoolToken are odd numbers; pool objects are aligned addresses.
bool IsToken(const void* pool)
{
    return (reinterpret_cast<uintptr_t>(pool) & 1u) != 0;
}

class PoolStack
{
public:
    PoolStack() = default;
    PoolStack(const PoolStack&) = delete;
    PoolStack& operator=(const PoolStack&) = delete;

    // The end of the thread: every pool still open is drained and freed, innermost first.
    ~PoolStack()
    {
        while (!m_pools.empty())
        {
            void* pool = m_pools.back().first;
            if (IsToken(pool))
                Close(pool);
            else
                Send<void>(static_cast<id>(pool), Selector("release"));
        }
    }

    void Open(void* pool) { m_pools.emplace_back(pool, m_objects.size()); }

    bool HasPool() const { return !m_pools.empty(); }

    void Add(id object) { m_objects.push_back(object); }

    // Drains and closes pool and the pools opened after it; false when pool is not open on
    // this thread.
    bool Close(void* pool)
    {
        size_t index = m_pools.size();
        while (index > 0 && m_pools[index - 1].first != pool)
            --index;
        if (index == 0)
            return false;
        const size_t mark = m_pools[index - 1].second;
        // Inner pools first leave the stack; pools that the releases below open and close
        // again sit above this one and are gone by the time each release returns.
        m_pools.resize(index);
        static const SEL release = Selector("release");
        while (m_objects.size() > mark)
        {
            id object = m_objects.back();
            m_objects.pop_back();
            Send<void>(object, release);
        }
        m_pools.pop_back();
        return true;
    }

private:
    // Each open pool (a pool object or a token) and where its objects start.
    std::vector<std::pair<void*, size_t>> m_pools;
    std::vector<id> m_objects;
};

PoolStack& ThreadPools()
{
    static thread_local PoolStack pools;
    return pools;
}

// Drains and closes pool (an object or a token) on the calling thread; one that is not open
// here is reported and drains nothing.
bool CloseOrReport(void* pool)
{
    if (ThreadPools().Close(pool))
        return true;
    std::fprintf(stderr, "Object run time: a pool released on a thread where it is not open "
                         "(or released twice) drains nothing\n");
    return false;
}

id Init(id self, SEL)
{
    ThreadPools().Open(self);
    return self;
}

void Release(id self, SEL)
{
    CloseOrReport(self);
    static const SEL dealloc = Selector("dealloc");
    Send<void>(self, dealloc);
}

// A pool is released exactly once by its owner; retaining or autoreleasing it is refused.
id Refuse(id self, SEL selector)
{
    std::fprintf(stderr, "Object run time: %s of an autorelease pool ignored\n", sel_getName(selector));
    return self;
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "release", &Release);
    AddMethod(cls, "drain", &Release);
    AddMethod(cls, "retain", &Refuse);
    AddMethod(cls, "autorelease", &Refuse);
}

} // namespace

void* PushPoolToken()
{
    static std::atomic<uintptr_t> next{0};
    void* token = reinterpret_cast<void*>((next.fetch_add(1, std::memory_order_relaxed) << 1) | 1u);
    ThreadPools().Open(token);
    return token;
}

bool PopPool(void* pool)
{
    if (pool == nullptr)
        return true;
    if (!IsToken(pool))
    {
        static const SEL release = Selector("release");
        Send<void>(static_cast<id>(pool), release);
        return true;
    }
    return CloseOrReport(pool);
}

void AddToAutoreleasePool(id object)
{
    PoolStack& pools = ThreadPools();
    if (pools.HasPool())
    {
        pools.Add(object);
        return;
    }
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        std::fprintf(stderr,
                     "Object run time: object of class %s autoreleased with no pool open: "
                     "it is never released\n",
                     class_getName(object_getClass(object)));
}

void RegisterNSAutoreleasePool()
{
    MakeBuiltInClass(objc_getClass("NSObject"), "NSAutoreleasePool", &AddMembers);
}

} // namespace Platform::Foundation::Runtime
