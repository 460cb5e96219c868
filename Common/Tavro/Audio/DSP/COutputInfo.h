#pragma once

#include "Tavro/Audio/DSP/IOutputInfo.h"
#include "Tavro/DataModel/CObjectInfo.h"

namespace Tavro::Audio::DSP {

// An output channel description; "Out" without comment by default. Copying and assignment copy
// name and comment (assignment fires the changed event once), so it can be an element of
// the framework's dynamic collections.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    explicit COutputInfo(const char* name = "Out", const char* comment = nullptr) : CObjectInfo(name, comment) {}

    COutputInfo(const COutputInfo& other) : CObjectInfo(other.GetName(), other.GetComment()) {}

    COutputInfo& operator=(const COutputInfo& other)
    {
        CObjectInfo::operator=(other);
        return *this;
    }

    ~COutputInfo() override = default;
};

} // namespace Tavro::Audio::DSP
