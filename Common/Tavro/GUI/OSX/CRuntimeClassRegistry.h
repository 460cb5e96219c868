#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/System/CCriticalSection.h"

#include <unordered_map>

namespace Tavro::GUI {

// The run-time classes that this image created, by class name, kept so that they can be
// disposed of when the image unloads. One per process (GetRuntimeClassRegistry). Every use
// of the map holds the lock. Destroying the registry disposes of every class it holds (a class
// that still has instances is refused and logged by the run time).
class CRuntimeClassRegistry
{
public:
    using TClassMap = std::unordered_map<Tavro::Core::CCharString, Class, Tavro::Core::CCharStringHash,
                                         Tavro::Core::CCharStringEquals>;

    // Empty, with 100 buckets asked for.
    CRuntimeClassRegistry() : m_classes(100) {}

    CRuntimeClassRegistry(const CRuntimeClassRegistry&) = delete;
    CRuntimeClassRegistry& operator=(const CRuntimeClassRegistry&) = delete;

    // Kept inline: the Foundation creates the registry at start-up without linking the toolkit.
    ~CRuntimeClassRegistry()
    {
        m_lock.Lock();
        DisposeClasses();
        m_lock.Unlock();
    }

    // Registers a class allocated with objc_allocateClassPair and enters it under its name.
    // false, taking no lock, for a null class. The lock is taken after the run time registered
    // the class, not around it. Any thread.
    bool Register(Class cls);
    // Disposes of every class held and empties the map. Any thread.
    void DisposeAll();

    Tavro::System::CCriticalSection& GetLock() { return m_lock; }
    TClassMap& GetClasses() { return m_classes; }

private:
    // Under the lock.
    void DisposeClasses()
    {
        for (auto& entry : m_classes)
            objc_disposeClassPair(entry.second);
        m_classes.clear();
    }

    Tavro::System::CCriticalSection m_lock;
    TClassMap m_classes;
};

// The process-wide registry: created at start-up (at the latest on first use), destroyed at
// exit.
inline CRuntimeClassRegistry& GetRuntimeClassRegistry()
{
    static CRuntimeClassRegistry registry;
    return registry;
}

namespace Private {
inline CRuntimeClassRegistry& g_runtimeClassRegistryAtStartUp = GetRuntimeClassRegistry();
} // namespace Private

} // namespace Tavro::GUI
