#pragma once

#include "Tavro/Containers/TIConstIterator.h"
#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/Containers/TIIterator.h"

#include <cstdint>

namespace Tavro::Runtime {

class IDynamicObject;

// A registry of dynamic objects by identifier (case-sensitive, byte for byte), each held owned
// or borrowed. At most one entry per identifier; identifiers are never null.
//
// Ownership: an object added with owned 1 belongs to the dictionary from that call on, even
// when the call fails (it is then deleted at once); it is deleted when its entry is removed
// or cleared, unless it is detached first. Any other owned value lends the object.
// One thread at a time; no lock.
class IDynamicObjectsDictionary
{
public:
    // Deletes every entry (and every owned object) without announcing the removals.
    virtual void Clear() = 0;
    // Enters object under a copy of id. False for a null id or object and for an id already
    // present (the entry there stays); an object handed over owned is then deleted.
    virtual bool Add(const char* id, IDynamicObject* object, int32_t owned) = 0;
    // Takes the entry out without deleting its object, which the caller owns when *ownedOut
    // is set to 1 (ownedOut may be null). Null for a null or absent id.
    virtual IDynamicObject* Detach(const char* id, int32_t* ownedOut) = 0;
    // Removes the entry and deletes its object when owned. Nothing for a null or absent id.
    virtual void Remove(const char* id) = 0;
    // The object, or null for a null or absent id.
    virtual IDynamicObject* Find(const char* id) const = 0;

    // New iterators positioned at their end (call First), deleted by the caller. They read the
    // live entries: the dictionary must outlive them and must not change while one is used.
    virtual Tavro::Containers::TIIterator<IDynamicObject>* NewObjectIterator() = 0;
    virtual Tavro::Containers::TIConstIterator<IDynamicObject>* NewConstObjectIterator() const = 0;
    virtual Tavro::Containers::TIConstValueIterator<const char*>* NewIdIterator() const = 0;

    virtual ~IDynamicObjectsDictionary() {}
};

} // namespace Tavro::Runtime
