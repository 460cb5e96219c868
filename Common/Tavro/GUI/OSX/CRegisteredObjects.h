#pragma once

#include "Tavro/GUI/OSX/CRuntimeClassRegistry.h"
#include "Tavro/GUI/OSX/CViewAdapterMap.h"
#include "Tavro/GUI/OSX/IObjectAdapter.h"
#include "Tavro/System/CCriticalSection.h"

#include <list>

namespace Tavro::GUI {

// The framework objects that currently hold an adopted native object, which must give it
// back before the image unloads. The adapters are not owned while listed. One per process
// (GetRegisteredObjects). Every use of the list holds the lock.
class CRegisteredObjects
{
public:
    using TObjectList = std::list<IObjectAdapter*>;

    CRegisteredObjects() = default;
    CRegisteredObjects(const CRegisteredObjects&) = delete;
    CRegisteredObjects& operator=(const CRegisteredObjects&) = delete;

    // Kept inline: the Foundation creates the list at start-up without linking the toolkit.
    ~CRegisteredObjects()
    {
        m_lock.Lock();
        DisposeObjects();
        m_lock.Unlock();
    }

    // Appends an object (not owned while listed). Any thread.
    void Add(IObjectAdapter* object);
    // Erases every entry equal to object. Any thread.
    void Remove(IObjectAdapter* object);
    // For each entry in order: lets the object give its native object back (Detach), then,
    // when the object is still listed, takes every entry of it out and deletes it once. The
    // list ends empty. Detach may remove the object itself (it is then not deleted here). Any
    // thread.
    void DisposeAll();

    Tavro::System::CCriticalSection& GetLock() { return m_lock; }
    TObjectList& GetObjects() { return m_objects; }

private:
    // Under the lock. Entries leave the list before their object is deleted, so an adapter
    // whose destructor removes itself finds nothing left to erase, and one listed twice is
    // deleted once.
    void DisposeObjects()
    {
        while (!m_objects.empty())
        {
            IObjectAdapter* object = m_objects.front();
            object->Detach();
            if (!m_objects.empty() && m_objects.front() == object)
            {
                m_objects.remove(object);
                delete object;
            }
        }
    }

    Tavro::System::CCriticalSection m_lock;
    TObjectList m_objects;
};

// The process-wide list: created at start-up, destroyed at exit. The class registry and the
// view-adapter map are made first, so that they are destroyed after the list: the adapters
// still listed at exit give their views back (leaving the map) before the classes those
// views were given are disposed of.
inline CRegisteredObjects& GetRegisteredObjects()
{
    GetRuntimeClassRegistry();
    GetViewAdapterMap();
    static CRegisteredObjects objects;
    return objects;
}

namespace Private {
inline CRegisteredObjects& g_registeredObjectsAtStartUp = GetRegisteredObjects();
} // namespace Private

} // namespace Tavro::GUI
