#pragma once

#include "Tavro/Core/IDestroy.h"

namespace Tavro {
namespace Core {

// A destroyable holder seen without its held type: the object comes back as an untyped
// pointer, which the caller converts back to the exact type the holder was made for.
class IVoid : public virtual IDestroy
{
public:
    virtual const void* GetVoid() const = 0;
    virtual void* GetVoid() = 0;
};

} // namespace Core
} // namespace Tavro
