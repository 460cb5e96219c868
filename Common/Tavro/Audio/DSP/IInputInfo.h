#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::Audio::DSP {

// The description of one audio input channel of a filter (name and comment), so that a user
// interface can label it.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    ~IInputInfo() override = default;
};

} // namespace Tavro::Audio::DSP
