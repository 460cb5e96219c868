/*
 * Wraps one POSIX thread around a section that guards the handle, the has-thread and joining flags
 * and the callback pair. Start stores the handle while holding the section, and the new thread's
 * ThreadBody copies the callback and argument under the same section before calling them. Join
 * frees the section while it blocks, so the ending thread can still query the object.
 */
#include "Tavro/System/CThread.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro {
namespace System {

using Core::CAutoLock;

CThread::CThread(TCallback callback, void* argument, bool startNow)
    : m_handle(),
      m_hasThread(false),
      m_joining(false),
      m_argument(argument),
      m_callback(callback)
{
    if (startNow)
    {
        Start();
    }
}

CThread::~CThread()
{
    CAutoLock lock(m_section);
    m_callback = nullptr;
    m_argument = nullptr;
}

int CThread::Start()
{
    // The section is held until the handle is stored, so that the new thread's own
    // IsCurrentThread sees it.
    CAutoLock lock(m_section);
    pthread_t handle;
    // The new thread's ThreadBody takes m_section first, so it waits until this call has stored
    // the handle and released the lock.
    const int status = pthread_create(&handle, nullptr, &CThread::ThreadBody, this);
    if (status == 0)
    {
        m_handle = handle;
        m_hasThread = true;
    }
    return status;
}

int CThread::Cancel()
{
    CAutoLock lock(m_section);
    // With no thread, pthread_cancel is not called and 0 is returned.
    return m_hasThread ? pthread_cancel(m_handle) : 0;
}

bool CThread::IsCurrentThread()
{
    CAutoLock lock(m_section);
    return m_hasThread && pthread_equal(m_handle, pthread_self()) != 0;
}

int CThread::Join(int timeoutMs)
{
    if (timeoutMs != -1)
    {
        return 0;
    }
    pthread_t handle;
    {
        // Not held while joining: the ending thread may still ask IsCurrentThread, and must
        // still get true.
        CAutoLock lock(m_section);
        // Returns 0 when nothing is started or it is already joined, when another Join is under
        // way, or when called on the thread itself, which cannot join itself.
        if (!m_hasThread || m_joining || pthread_equal(m_handle, pthread_self()) != 0)
        {
            return 0;
        }
        handle = m_handle;
        // Set before the section is released, so a concurrent Join returns at once instead of
        // joining the same handle twice.
        m_joining = true;
    }
    const int status = JoinHandle(handle);
    CAutoLock lock(m_section);
    m_hasThread = false;
    m_joining = false;
    return status;
}

bool CThread::HasThread()
{
    CAutoLock lock(m_section);
    return m_hasThread;
}

pthread_t CThread::GetHandle()
{
    CAutoLock lock(m_section);
    return m_handle;
}

pthread_t CThread::GetCurrentThreadHandle()
{
    return pthread_self();
}

bool CThread::AreEqual(pthread_t first, pthread_t second)
{
    return pthread_equal(first, second) != 0;
}

int CThread::JoinHandle(pthread_t handle)
{
    return pthread_join(handle, nullptr);
}

void CThread::SetCallback(TCallback callback, void* argument)
{
    CAutoLock lock(m_section);
    m_callback = callback;
    m_argument = argument;
}

void* CThread::ThreadBody(void* self)
{
    CThread* thread = static_cast<CThread*>(self);
    TCallback callback;
    void* argument;
    {
        // Copied under the section so that a concurrent SetCallback or the destructor cannot
        // change the pair mid-read.
        CAutoLock lock(thread->m_section);
        callback = thread->m_callback;
        argument = thread->m_argument;
    }
    // A null argument skips the callback as well as a null callback.
    if (callback != nullptr && argument != nullptr)
    {
        callback(argument);
    }
    return nullptr;
}

} // namespace System
} // namespace Tavro
