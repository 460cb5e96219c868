#pragma once

#include <pthread.h>

#include "Tavro/System/CCriticalSection.h"

namespace Tavro {
namespace System {

// A POSIX thread that calls one callback with one argument, once. The owner stops the work
// and joins the thread before destroying this object: the destructor neither joins nor
// cancels. Not copyable.
class CThread
{
public:
    typedef void (*TCallback)(void* argument);

    // Any thread. With startNow the thread is created at once (see Start).
    CThread(TCallback callback, void* argument, bool startNow);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    virtual ~CThread();

    // Creates the thread (default attributes); it calls the callback with the argument when
    // both are present, then ends. Returns the creation status, 0 on success; on failure
    // the handle stays null and the callback never runs. Start again only after Join.
    virtual int Start();
    // Requests cancellation of the thread; returns the status (0 on success).
    virtual int Cancel();
    // True when called on this object's running thread.
    virtual bool IsCurrentThread();
    // With -1, waits until the thread has ended and forgets its handle (so a later Start
    // may create a new one); any other value returns at once. Returns the join status,
    // 0 also when there was no thread to join.
    virtual int Join(int timeoutMs);

    // True between a successful Start and the Join that follows it.
    bool HasThread();
    // The handle of the thread (meaningful only while HasThread).
    pthread_t GetHandle();

    // ---- handle helpers

    static pthread_t GetCurrentThreadHandle();
    static bool AreEqual(pthread_t first, pthread_t second);
    // Waits until the thread ends; returns the join status.
    static int JoinHandle(pthread_t handle);

protected:
    // For subclasses whose argument is the thread object itself.
    void SetCallback(TCallback callback, void* argument);

private:
    static void* ThreadBody(void* self);

    pthread_t m_handle;
    bool m_hasThread;
    bool m_joining; // one Join at a time: a second concurrent one returns at once
    void* m_argument;
    TCallback m_callback;
    CCriticalSection m_section;
};

} // namespace System
} // namespace Tavro
