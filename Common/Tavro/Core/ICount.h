#pragma once

// Declared in the containers' namespace, where the count belongs, but kept in Core's folder so
// that Core's own tables (TLookupTable) can implement it without including a higher folder.
// Containers/ICount.h brings it to the containers' folder.

#include "Tavro/Core/IConstCount.h"

#include <cstdint>

namespace Tavro::Containers {

// A count that can be changed.
class ICount : public virtual IConstCount
{
public:
    ~ICount() override {}

    // count >= 0. May allocate, depending on the implementation.
    virtual void SetCount(int32_t count) = 0;
};

} // namespace Tavro::Containers
