// Threads as objects: one NSThread per pthread (made when the thread first asks, released
// when it ends), the main thread (the process's first thread, whose run loop is the main run
// loop), and NSObject's performSelector:onThread:withObject:waitUntilDone:, which reaches a
// thread through its run loop.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Platform::Foundation::Runtime {
namespace {

struct ThreadState
{
    CFRunLoopRef runLoop; // retained, so that a perform aimed at an ended thread is refused
};

Class g_threadClass = nullptr;
// Published once by compare-and-swap in MainThread and never cleared.
std::atomic<id> g_mainThread{nullptr};

id MakeThread(CFRunLoopRef runLoop)
{
    id thread = class_createInstance(g_threadClass, 0);
    object_setInstanceVariable(thread, "_state",
                               new ThreadState{static_cast<CFRunLoopRef>(const_cast<void*>(CFRetain(runLoop)))});
    return thread;
}

// The main thread's object, made by whichever thread asks first; it lives as long as the
// process.
id MainThread()
{
    id thread = g_mainThread.load(std::memory_order_acquire);
    if (thread != nullptr)
        return thread;
    id made = MakeThread(CFRunLoopGetMain());
    // On a lost race, compare_exchange_strong loads the winner into thread; this caller releases
    // its own object and returns the winner, so only one main-thread object survives.
    if (!g_mainThread.compare_exchange_strong(thread, made, std::memory_order_acq_rel))
    {
        Send<void>(made, Selector("release"));
        return thread;
    }
    return made;
}

// Holds the NSThread of a thread other than the main one, made on the first Get and released when
// the thread-local holder is destroyed.
class CurrentThreadHolder
{
public:
    CurrentThreadHolder() = default;
    CurrentThreadHolder(const CurrentThreadHolder&) = delete;
    CurrentThreadHolder& operator=(const CurrentThreadHolder&) = delete;
    ~CurrentThreadHolder() { Send<void>(m_thread, Selector("release")); }

    id Get()
    {
        if (m_thread == nullptr)
            m_thread = MakeThread(CFRunLoopGetCurrent());
        return m_thread;
    }

private:
    id m_thread = nullptr;
};

id CurrentThread(id, SEL)
{
    // On the main thread the shared main-thread object is returned, so no thread-local holder is
    // made there.
    if (CFRunLoopGetCurrent() == CFRunLoopGetMain())
        return MainThread();
    static thread_local CurrentThreadHolder holder;
    return holder.Get();
}

BOOL ClassIsMainThread(id, SEL)
{
    return CFRunLoopGetCurrent() == CFRunLoopGetMain() ? YES : NO;
}

id ClassMainThread(id, SEL)
{
    return MainThread();
}

// Compares by identity with the single main-thread object.
BOOL IsMainThread(id self, SEL)
{
    return self == MainThread() ? YES : NO;
}

void Dealloc(id self, SEL)
{
    // Releases the run loop retained in MakeThread.
    if (ThreadState* state = GetState<ThreadState>(self))
    {
        CFRelease(state->runLoop);
        delete state;
    }
    DeallocAsRoot(self);
}

// One performSelector:onThread:... call on its way to the target thread.
struct PendingPerform
{
    // Ownership: for a waiting call, the caller that waits deletes the record; otherwise Finish
    // deletes it.
    PendingPerform(id receiver, SEL selector, id argument, bool wait)
        : receiver(receiver),
          selector(selector),
          argument(argument),
          wait(wait)
    {
    }

    id receiver; // retained until performed
    SEL selector;
    id argument; // retained until performed
    bool wait;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
};

// The selector's method takes the object when its name has an argument.
void Deliver(id receiver, SEL selector, id argument)
{
    // A selector named "run" is sent with no argument, and one named "runWith:" is sent with the
    // argument.
    if (std::strchr(sel_getName(selector), ':') != nullptr)
        Send<void, id>(receiver, selector, argument);
    else
        Send<void>(receiver, selector);
}

// Finish releases the receiver and argument retained in PerformOnThread. A record for a waiting
// call is only marked done; the waiter deletes it.
void Finish(PendingPerform* perform)
{
    Send<void>(perform->receiver, Selector("release"));
    Send<void>(perform->argument, Selector("release"));
    if (!perform->wait)
    {
        delete perform;
        return;
    }
    // done is set and signalled under the lock, so the waiter's predicate cannot miss it.
    std::lock_guard<std::mutex> guard(perform->lock);
    perform->done = true;
    perform->finished.notify_all();
}

void RunPerform(void* info)
{
    auto* perform = static_cast<PendingPerform*>(info);
    Deliver(perform->receiver, perform->selector, perform->argument);
    Finish(perform);
}

// The drop callback given to CFRunLoopPerformFunction: the selector is not sent, but references
// are released and a waiter is woken all the same.
void DropPerform(void* info)
{
    auto* perform = static_cast<PendingPerform*>(info);
    std::fprintf(stderr, "Object run time: %s not performed: its thread ended\n", sel_getName(perform->selector));
    Finish(perform);
}

void PerformOnThread(id self, SEL, SEL selector, id thread, id argument, BOOL wait)
{
    // A nil selector, a nil thread, or a thread that is not an NSThread makes the call return
    // without doing anything.
    if (selector == nullptr || thread == nullptr ||
        !Send<BOOL, Class>(thread, Selector("isKindOfClass:"), g_threadClass))
        return;
    const ThreadState* state = GetState<ThreadState>(thread);
    // Waiting on one's own run loop would block the thread that has to run the perform, so the
    // perform is delivered at once instead. A call that does not wait is queued even on its own
    // thread.
    if (wait && state->runLoop == CFRunLoopGetCurrent())
    {
        Deliver(self, selector, argument);
        return;
    }
    // Receiver and argument are retained so that they live until delivery or drop.
    auto* perform = new PendingPerform(Send<id>(self, Selector("retain")), selector,
                                       Send<id>(argument, Selector("retain")), wait != NO);
    if (!CFRunLoopPerformFunction(state->runLoop, kCFRunLoopCommonModes, &RunPerform, &DropPerform, perform))
    {
        std::fprintf(stderr, "Object run time: %s refused: its thread has ended\n", sel_getName(selector));
        // Nobody will wait on a refused perform, so wait is cleared and Finish deletes the record.
        perform->wait = false;
        Finish(perform);
        return;
    }
    if (!wait)
        return;
    {
        std::unique_lock<std::mutex> guard(perform->lock);
        perform->finished.wait(guard, [perform] { return perform->done; });
    }
    // The waiter gets the lock back only after Finish lets it go, so Finish has finished with the
    // record by the time it is deleted here.
    delete perform;
}

void AddMembers(Class cls)
{
    class_addIvar(cls, "_state", sizeof(void*), 3, "^v");
    AddClassMethod(cls, "currentThread", &CurrentThread);
    AddClassMethod(cls, "mainThread", &ClassMainThread);
    AddClassMethod(cls, "isMainThread", &ClassIsMainThread);
    AddMethod(cls, "isMainThread", &IsMainThread);
    AddMethod(cls, "dealloc", &Dealloc);
}

} // namespace

void RegisterNSThread()
{
    Class nsObject = objc_getClass("NSObject");
    g_threadClass = MakeBuiltInClass(nsObject, "NSThread", &AddMembers);
    // Added to NSObject itself, so every run-time object answers it.
    AddMethod(nsObject, "performSelector:onThread:withObject:waitUntilDone:", &PerformOnThread);
}

} // namespace Platform::Foundation::Runtime
