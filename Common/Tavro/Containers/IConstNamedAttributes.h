#pragma once

#include "Tavro/Containers/TIConstValueIterator.h"

namespace Tavro::Containers {

// Text values by text name, like the attributes of an XML element. Names are case-sensitive.
class IConstNamedAttributes
{
public:
    // The value's text, or null when the name is absent. Valid until the map changes.
    virtual const char* GetAttribute(const char* name) const = 0;
    // New iterators over the names and over the values, deleted by the caller. Both, made
    // from the same unchanged map, visit the pairs in the same order.
    virtual TIConstValueIterator<const char*>* CreateNamesIterator() const = 0;
    virtual TIConstValueIterator<const char*>* CreateValuesIterator() const = 0;

    virtual ~IConstNamedAttributes() {}
};

} // namespace Tavro::Containers
