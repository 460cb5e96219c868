#pragma once

namespace Tavro::Runtime {

// Makes objects from text identifiers: a class GUID and the GUID of the interface through
// which the new object is handed out. GUIDs are compared exactly, letter case included.
//
// The result is untyped at this level: it points at the new object already converted to
// the interface that was asked for, so the caller casts the void* straight back to that
// interface (static_cast<I*>). The caller owns the object and deletes it through I.
// Null when the pair is not known.
class IObjectFactory
{
public:
    virtual void* Create(const char* classId, const char* interfaceId) = 0;
    // Create(classId, classId): the object as its own class.
    virtual void* CreateByClass(const char* classId) = 0;

    virtual ~IObjectFactory() {}
};

} // namespace Tavro::Runtime
