#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::DataModel {

// The writable face of a description. Both setters store a copy of the text and fire the
// changed event on every call, also when the text does not change.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    ~IObjectInfo() override = default;

    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
};

} // namespace Tavro::DataModel
