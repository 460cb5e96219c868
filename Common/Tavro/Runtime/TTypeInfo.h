#pragma once

#include "Tavro/Runtime/IRTTypeInfo.h"

namespace Tavro::Runtime {

// The type information of class T: one function-local static per class, built from two
// static texts that it does not copy.
//
//   static const TTypeInfo<CDynamicObject> s_info("CDynamicObject", CDynamicObject::GUID);
template <class T>
class TTypeInfo : public IRTTypeInfo
{
public:
    TTypeInfo(const char* name, const char* id) : m_name(name), m_id(id) {}
    ~TTypeInfo() override {}

    const char* GetName() const override { return m_name; }
    const char* GetId() const override { return m_id; }

private:
    const char* m_name;
    const char* m_id;
};

} // namespace Tavro::Runtime
