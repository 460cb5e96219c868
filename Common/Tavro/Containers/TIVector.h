#pragma once

#include "Tavro/Containers/TIConstVector.h"

#include <cstdint>

namespace Tavro::Containers {

// Writable indexed list of T: the elements can be changed in place, the count cannot.
template <class T>
class TIVector : public virtual TIConstVector<T>
{
public:
    ~TIVector() override {}

    using TIConstVector<T>::GetAt;

    // 0 <= index < GetCount(); the index is not checked.
    virtual T& GetAt(int32_t index) = 0;
};

} // namespace Tavro::Containers
