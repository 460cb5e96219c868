#pragma once

#include "Tavro/Core/IEnable.h"
#include "Tavro/DataModel/Objects/IConstAction.h"

namespace Tavro::DataModel::Objects {

// The action with its enabled flag writable.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
public:
    ~IAction() override = default;
};

} // namespace Tavro::DataModel::Objects
