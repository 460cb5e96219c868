#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::Audio::DSP {

// The description of one audio output channel of a filter (name and comment).
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    ~IOutputInfo() override = default;
};

} // namespace Tavro::Audio::DSP
