#pragma once

#include "Tavro/Core/TIConstValue.h"

namespace Tavro {
namespace Core {

// The writable face of an observable value.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    virtual void SetValue(T value) = 0;
};

} // namespace Core
} // namespace Tavro
