#pragma once

#include "Tavro/Core/IValueChangedEventProvider.h"

namespace Tavro {
namespace Core {

// The read-only face of an observable value.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual T GetValue() const = 0;
};

} // namespace Core
} // namespace Tavro
