#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IConstEnable.h"

namespace Tavro::DataModel::Objects {

class IConstActionInfo;

// An action as its users see it: a command that can be enabled or disabled, with a
// description for menus and buttons. Execute does nothing while the action is disabled.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";

    ~IConstAction() override = default;

    virtual const IConstActionInfo& GetInfo() const = 0;
};

} // namespace Tavro::DataModel::Objects
