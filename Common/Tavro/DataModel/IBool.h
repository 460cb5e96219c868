#pragma once

#include "Tavro/DataModel/IConstBool.h"

namespace Tavro::DataModel {

// The writable flag: SetValue notifies only on a real change.
class IBool : public virtual IConstBool
{
public:
    ~IBool() override = default;

    virtual void SetValue(bool value) = 0;
};

} // namespace Tavro::DataModel
