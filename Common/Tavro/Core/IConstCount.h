#pragma once

// Declared in the containers' namespace, where the count belongs, but kept in Core's folder so
// that Core's own tables (TLookupTable) can implement it without including a higher folder.
// Containers/IConstCount.h brings it to the containers' folder.

#include <cstdint>

namespace Tavro::Containers {

// The read-only count of a list. Implementations of several vector faces share one count,
// so it is always inherited virtually.
class IConstCount
{
public:
    // Number of elements, >= 0. Thread: that of the implementation.
    virtual int32_t GetCount() const = 0;

    virtual ~IConstCount() {}
};

} // namespace Tavro::Containers
