#pragma once

#include "Tavro/Containers/IConstNamedAttributes.h"

namespace Tavro::Containers {

// A writable attribute map. Inserting or removing a name invalidates its iterators; changing
// the value of an existing name does not.
class INamedAttributes : public IConstNamedAttributes
{
public:
    ~INamedAttributes() override {}

    // Replaces the value of an existing name (null reads as ""), or inserts the pair.
    virtual void SetAttribute(const char* name, const char* value) = 0;
    // An absent name changes nothing.
    virtual void RemoveAttribute(const char* name) = 0;
    virtual void Clear() = 0;
};

} // namespace Tavro::Containers
