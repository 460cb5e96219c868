/*
 * Keeps the faces of a dynamic object in a map from key text to IVoid holder. AddObject takes
 * ownership of each holder, GetObject finds one and unwraps it, and the destructor deletes every
 * holder still in the map.
 */
#include "Tavro/Runtime/CDynamicObject.h"

#include "Tavro/Core/IVoid.h"
#include "Tavro/Runtime/TTypeInfo.h"

namespace Tavro::Runtime {

CDynamicObject::CDynamicObject() : m_objects(100)
{
}

CDynamicObject::~CDynamicObject()
{
    for (auto& entry : m_objects)
        delete entry.second;
    m_objects.clear();
}

const IRTTypeInfo& CDynamicObject::GetTypeInfo() const
{
    static const TTypeInfo<CDynamicObject> s_info("CDynamicObject", GUID);
    return s_info;
}

void* CDynamicObject::GetObject(const char* key)
{
    // The non-const lookup calls the const one and removes const from its answer, so the two never
    // differ.
    return const_cast<void*>(static_cast<const CDynamicObject*>(this)->GetObject(key));
}

const void* CDynamicObject::GetObject(const char* key) const
{
    if (key == nullptr)
        return nullptr;
    const auto found = m_objects.find(Tavro::Core::CCharString(key));
    if (found == m_objects.end())
        return nullptr;
    const Tavro::Core::IVoid* holder = found->second;
    return holder->GetVoid();
}

bool CDynamicObject::AddObject(Tavro::Core::IVoid* holder, const char* key)
{
    if (holder == nullptr)
        return false;
    // A refused holder is deleted here, so the caller never keeps one after the call.
    if (key == nullptr || !m_objects.emplace(Tavro::Core::CCharString(key), holder).second)
    {
        delete holder;
        return false;
    }
    return true;
}

} // namespace Tavro::Runtime
