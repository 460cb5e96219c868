#pragma once

#include "Tavro/Containers/IConstCount.h"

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
