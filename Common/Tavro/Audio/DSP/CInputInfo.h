#pragma once

#include "Tavro/Audio/DSP/IInputInfo.h"
#include "Tavro/DataModel/CObjectInfo.h"

namespace Tavro::Audio::DSP {

// An input channel description; "In" without comment by default. Copying and assignment copy
// name and comment (assignment fires the changed event once), so it can be an element of
// the framework's dynamic collections.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    explicit CInputInfo(const char* name = "In", const char* comment = nullptr) : CObjectInfo(name, comment) {}

    CInputInfo(const CInputInfo& other) : CObjectInfo(other.GetName(), other.GetComment()) {}

    CInputInfo& operator=(const CInputInfo& other)
    {
        CObjectInfo::operator=(other);
        return *this;
    }

    ~CInputInfo() override = default;
};

} // namespace Tavro::Audio::DSP
