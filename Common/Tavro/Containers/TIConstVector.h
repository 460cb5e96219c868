#pragma once

#include "Tavro/Containers/IConstCount.h"

#include <cstdint>

namespace Tavro::Containers {

// Read-only indexed list of T (usually an interface). The element is returned by reference
// and stays owned by the implementation.
template <class T>
class TIConstVector : public virtual IConstCount
{
public:
    ~TIConstVector() override {}

    // 0 <= index < GetCount(); the index is not checked.
    virtual const T& GetAt(int32_t index) const = 0;
};

} // namespace Tavro::Containers
