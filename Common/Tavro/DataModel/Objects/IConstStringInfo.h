#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::DataModel::Objects {

// The description of a string object: name, comment and the default text the string takes
// as its first value.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    // Never null for the framework's implementation ("" when empty).
    virtual const char* GetDefaultValue() const = 0;

    ~IConstStringInfo() override = default;
};

} // namespace Tavro::DataModel::Objects
