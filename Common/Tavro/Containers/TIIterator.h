#pragma once

#include "Tavro/Containers/TIConstIterator.h"

namespace Tavro::Containers {

// TIConstIterator with writable access to the current element.
template <class T>
class TIIterator : public TIConstIterator<T>
{
public:
    ~TIIterator() override {}

    using TIConstIterator<T>::GetCurrent;
    // The current element, writable; only while not IsEnd.
    virtual T& GetCurrent() = 0;
};

} // namespace Tavro::Containers
