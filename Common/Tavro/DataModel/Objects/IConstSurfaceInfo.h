#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// The description of a surface (a function of two variables): name, comment and three axis
// descriptions; z is the axis of the surface's value. Each pair of getters returns the same
// object.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    ~IConstSurfaceInfo() override = default;

    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXParamInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYParamInfo() const = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual const IConstParamInfo& GetZParamInfo() const = 0;
};

} // namespace Tavro::DataModel::Objects
