#pragma once

#include <cstdint>

#include "Tavro/Core/CAutoLock.h"

namespace Tavro::Core {

// A counted reference to one process-wide object of type T, created by the first holder
// that asks for it and deleted when the last acquired holder is destroyed. L is the lock
// type (a recursive ILock such as System::CCriticalSection) that guards the process-wide
// use count and pointer; there is one count, one pointer and one lock per (T, L).
//
// A holder counts at most once: Acquire sets its flag and counts it the first time, later
// calls only return the object. The reference is given back only by the destructor, so a
// holder that was acquired keeps the object alive for its whole life.
//
// Any thread: acquiring and releasing are each indivisible under the shared lock. Create
// runs under that lock, so it must not wait for a thread that takes it. The last release
// deletes the object under the lock too; for a message-loop thread that joins the thread,
// so the last holder must not be destroyed on that thread.
template <class T, class L>
class TSingletonInstance
{
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    // Release: when acquired, the use count goes down; the holder that brings it to 0
    // deletes the object.
    virtual ~TSingletonInstance()
    {
        if (!m_acquired)
            return;
        CAutoLock lock(GetLock());
        int32_t& count = GetUseCountRef();
        if (--count == 0)
        {
            delete GetPointerRef();
            GetPointerRef() = nullptr;
        }
    }

    // Counts this holder once (creating the object when the count was 0) and returns the
    // object. Allocates and starts it on first use.
    T* Acquire()
    {
        CAutoLock lock(GetLock());
        if (!m_acquired)
        {
            m_acquired = true;
            if (GetUseCountRef()++ == 0)
                GetPointerRef() = Create();
        }
        return GetPointerRef();
    }

    bool IsAcquired() const { return m_acquired; }

    // ---- observers of the process-wide state (any thread)

    // The object while at least one holder is acquired, else null.
    static T* GetInstance()
    {
        CAutoLock lock(GetLock());
        return GetPointerRef();
    }
    // The number of acquired holders alive.
    static int32_t GetUseCount()
    {
        CAutoLock lock(GetLock());
        return GetUseCountRef();
    }

protected:
    // A new T. An object with a Start operation (a message-loop thread) is started before
    // it is handed out; Start returns once its thread runs.
    virtual T* Create()
    {
        T* object = new T();
        StartIfStartable(object, 0);
        return object;
    }

private:
    template <class U>
    static auto StartIfStartable(U* object, int) -> decltype(object->Start(), void())
    {
        object->Start();
    }
    template <class U>
    static void StartIfStartable(U*, long)
    {
    }

    // Function-local statics: built on first use, so a holder in a static object of
    // another translation unit finds them ready.
    static L& GetLock()
    {
        static L s_lock;
        return s_lock;
    }
    static int32_t& GetUseCountRef()
    {
        static int32_t s_count = 0;
        return s_count;
    }
    static T*& GetPointerRef()
    {
        static T* s_pointer = nullptr;
        return s_pointer;
    }

    bool m_acquired = false;
};

} // namespace Tavro::Core
