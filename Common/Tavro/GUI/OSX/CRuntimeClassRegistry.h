#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/System/CCriticalSection.h"

#include <unordered_map>

namespace Tavro::GUI {

// The run-time classes that this image created, by class name, kept so that they can be
// disposed of when the image unloads. One per process (GetRuntimeClassRegistry). Every use
// of the map holds the lock.
class CRuntimeClassRegistry
{
public:
    using TClassMap = std::unordered_map<Tavro::Core::CCharString, Class, Tavro::Core::CCharStringHash,
                                         Tavro::Core::CCharStringEquals>;

    // Empty, with 100 buckets asked for.
    CRuntimeClassRegistry() : m_classes(100) {}

    CRuntimeClassRegistry(const CRuntimeClassRegistry&) = delete;
    CRuntimeClassRegistry& operator=(const CRuntimeClassRegistry&) = delete;

    Tavro::System::CCriticalSection& GetLock() { return m_lock; }
    TClassMap& GetClasses() { return m_classes; }

private:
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
