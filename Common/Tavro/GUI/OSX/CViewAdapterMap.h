#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/System/CCriticalSection.h"

#include <unordered_map>

namespace Tavro::GUI {

class CWidgetBase;

// Which framework object adopted a native view that the toolkit did not create itself, so the
// owner of such a view can be found. One per process (GetViewAdapterMap). Every use of the map
// holds the lock.
class CViewAdapterMap
{
public:
    using TAdapterMap = std::unordered_map<id, CWidgetBase*>;

    // Empty, with 100 buckets asked for.
    CViewAdapterMap() : m_adapters(100) {}

    CViewAdapterMap(const CViewAdapterMap&) = delete;
    CViewAdapterMap& operator=(const CViewAdapterMap&) = delete;

    // The framework object that adopted view, or null. Any thread.
    CWidgetBase* Find(id view);
    // Enters view unless it is present already (the first adopter stays). Any thread.
    void Insert(id view, CWidgetBase* owner);
    // Forgets view. Any thread.
    void Erase(id view);

    Tavro::System::CCriticalSection& GetLock() { return m_lock; }
    TAdapterMap& GetAdapters() { return m_adapters; }

private:
    Tavro::System::CCriticalSection m_lock;
    TAdapterMap m_adapters;
};

// The process-wide map: created at start-up, destroyed at exit.
inline CViewAdapterMap& GetViewAdapterMap()
{
    static CViewAdapterMap map;
    return map;
}

namespace Private {
inline CViewAdapterMap& g_viewAdapterMapAtStartUp = GetViewAdapterMap();
} // namespace Private

} // namespace Tavro::GUI
