#pragma once

#include <cstdint>

#include "Tavro/Containers/TIConstValueVector.h"

namespace Tavro {
namespace Containers {

// A writable indexed list of values of type V; the count cannot be changed through it.
template <class V>
class TIValueVector : public virtual TIConstValueVector<V>
{
public:
    // 0 <= index < GetCount(); the index is not checked.
    virtual void SetValue(int32_t index, V value) = 0;
};

} // namespace Containers
} // namespace Tavro
