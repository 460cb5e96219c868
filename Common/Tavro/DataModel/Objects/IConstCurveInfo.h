#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

class IConstParamInfo;

// The description of a curve (a function of one variable): name, comment, a parameter
// description for each axis and the function the curve starts from.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    ~IConstCurveInfo() override = default;

    // The x-axis description; GetXParamInfo returns the same object.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXParamInfo() const = 0;
    // The y-axis description; GetYParamInfo returns the same object.
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYParamInfo() const = 0;
    // The default function of the curve, owned by the description.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;
};

} // namespace Tavro::DataModel::Objects
