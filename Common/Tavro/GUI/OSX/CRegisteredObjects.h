#pragma once

#include "Tavro/GUI/OSX/CRuntimeClassRegistry.h"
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

    Tavro::System::CCriticalSection& GetLock() { return m_lock; }
    TObjectList& GetObjects() { return m_objects; }

private:
    Tavro::System::CCriticalSection m_lock;
    TObjectList m_objects;
};

// The process-wide list: created at start-up, destroyed at exit. The class registry is made
// first, so that it is destroyed after the list: the adapters still listed at exit give
// their views back before the classes those views were given are disposed of.
inline CRegisteredObjects& GetRegisteredObjects()
{
    GetRuntimeClassRegistry();
    static CRegisteredObjects objects;
    return objects;
}

namespace Private {
inline CRegisteredObjects& g_registeredObjectsAtStartUp = GetRegisteredObjects();
} // namespace Private

} // namespace Tavro::GUI
