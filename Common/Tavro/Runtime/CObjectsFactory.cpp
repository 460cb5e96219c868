#include "Tavro/Runtime/CObjectsFactory.h"

namespace Tavro::Runtime {

CObjectsFactory& CObjectsFactory::Instance()
{
    // The first caller is a static initialiser of some source file; a function-local static
    // makes the registry exist before the first registration whatever the order of files.
    static CObjectsFactory s_instance;
    return s_instance;
}

CObjectsFactory::CObjectsFactory() : m_factories(100)
{
}

CObjectsFactory::~CObjectsFactory()
{
}

void CObjectsFactory::MakeKey(const char* classId, const char* interfaceId, Tavro::Core::CCharString& key)
{
    key.Assign(classId, false);
    key.Append("-", false);
    key.Append(interfaceId, false);
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    if (factory == nullptr)
        return false;
    Tavro::Core::CCharString key;
    MakeKey(classId, interfaceId, key);
    // emplace keeps the existing entry when the key is taken; factories are static objects,
    // so the refused one needs no clean-up.
    return m_factories.emplace(key, factory).second;
}

void* CObjectsFactory::Create(const char* classId, const char* interfaceId)
{
    Tavro::Core::CCharString key;
    MakeKey(classId, interfaceId, key);
    const auto found = m_factories.find(key);
    if (found == m_factories.end())
        return nullptr;
    return found->second->Create(classId, interfaceId);
}

void* CObjectsFactory::CreateByClass(const char* classId)
{
    return Create(classId, classId);
}

bool RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::Instance().Register(classId, interfaceId, factory);
}

void* CreateObject(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::Instance().Create(classId, interfaceId);
}

} // namespace Tavro::Runtime
