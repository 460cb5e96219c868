#pragma once

#include <cstdint>

#include "Tavro/Containers/IConstCount.h"

namespace Tavro {
namespace Containers {

// A read-only indexed list of values of type V (a float, or a const reference to a function
// object). The count comes from the virtual base, shared with other vector faces.
template <class V>
class TIConstValueVector : public virtual IConstCount
{
public:
    // 0 <= index < GetCount(); the index is not checked.
    virtual V GetValue(int32_t index) const = 0;
};

} // namespace Containers
} // namespace Tavro
