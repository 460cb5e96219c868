#pragma once

#include <unordered_map>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Runtime/IObjectFactory.h"

namespace Tavro::Runtime {

// The process-wide registry of creatable classes: (class GUID, interface GUID) -> factory.
// Filled by static initialisers before anything else runs and read-only afterwards, so
// lookups may come from any thread once start-up is over. The factories are static objects
// and are never owned or deleted by the registry.
class CObjectsFactory : public IObjectFactory
{
public:
    // The registry, created on first use (thread-safe) and destroyed at process exit.
    static CObjectsFactory& Instance();

    // An empty registry. Only Instance() is used by the system; separate ones serve tests.
    CObjectsFactory();
    ~CObjectsFactory() override;

    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;

    // Start-up only. False, with the first factory kept, when the pair is already present.
    bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);

    // The registered factory's object for the pair, or null when the pair is unknown.
    void* Create(const char* classId, const char* interfaceId) override;
    void* CreateByClass(const char* classId) override;

    // Number of registered pairs.
    int GetCount() const { return static_cast<int>(m_factories.size()); }

private:
    // Key: class GUID, "-", interface GUID.
    static void MakeKey(const char* classId, const char* interfaceId, Tavro::Core::CCharString& key);

    std::unordered_map<Tavro::Core::CCharString, IObjectFactory*, Tavro::Core::CCharStringHash,
                       Tavro::Core::CCharStringEquals>
        m_factories;
};

// CObjectsFactory::Instance().Register(...). Every registration of the program goes
// through it, from a static initialiser.
bool RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory);

// CObjectsFactory::Instance().Create(...): a new object, owned by the caller, seen as the
// interface that was asked for (cast the result to it), or null. Any thread.
void* CreateObject(const char* classId, const char* interfaceId);

} // namespace Tavro::Runtime
