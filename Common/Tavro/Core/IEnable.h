#pragma once

#include "Tavro/Core/IConstEnable.h"

namespace Tavro {
namespace Core {

// Sets the enabled flag; notifies only on a real change.
class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Core
} // namespace Tavro
