#pragma once

namespace Tavro::Runtime {

class IRTTypeInfo;

// A bundle of faces of one object, each held under the GUID of the interface through which
// it is seen. Asking for an interface GUID gives that face (cast the void* to the
// interface) or null when the object does not offer it.
class IDynamicObject
{
public:
    virtual const IRTTypeInfo& GetTypeInfo() const = 0;
    virtual void* GetObject(const char* key) = 0;
    virtual const void* GetObject(const char* key) const = 0;

    virtual ~IDynamicObject() {}
};

} // namespace Tavro::Runtime
