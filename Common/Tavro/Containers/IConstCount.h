#pragma once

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
