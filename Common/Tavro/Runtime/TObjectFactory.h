#pragma once

#include <cstring>

#include "Tavro/Runtime/IObjectFactory.h"

namespace Tavro::Runtime {

// Makes a default-constructed C handed out as I, for exactly one (class GUID, interface
// GUID) pair: C::GUID and I::GUID (static C strings; for the pair (C, C) both are C's).
// Stateless: one static instance per registered pair, registered with RegisterFactory.
//
//   static Tavro::Runtime::TObjectFactory<CConstant, IConstant> s_factory;
//   static const bool s_registered =
//       Tavro::Runtime::RegisterFactory(CConstant::GUID, IConstant::GUID, &s_factory);
template <class C, class I>
class TObjectFactory : public IObjectFactory
{
public:
    void* Create(const char* classId, const char* interfaceId) override
    {
        if (classId == nullptr || interfaceId == nullptr)
            return nullptr;
        if (std::strcmp(classId, C::GUID) != 0 || std::strcmp(interfaceId, I::GUID) != 0)
            return nullptr;
        I* object = new C();
        return static_cast<void*>(object);
    }

    void* CreateByClass(const char* classId) override { return Create(classId, classId); }

    ~TObjectFactory() override {}

    // Referencing a factory from code keeps its translation unit in a link.
    virtual void Touch() {}
};

} // namespace Tavro::Runtime
