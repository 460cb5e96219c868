#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::DataModel::Objects {

class IParamValueToText;

// What a number means: its kind, name, unit, comment, range, default and how it becomes
// text. Read by the capture objects, the skin model, the host adapter and the widgets.
//
// Type codes (GetType):
//   0  boolean: two states, the minimum and the maximum; formatted without decimals
//   1  integer, also enumerations; without decimals
//   2  continuous (floating point); two decimals by default
//   3  a second two-state kind that every reader treats exactly like 0 (nothing creates it)
// Any other code is read as continuous.
//
// Nothing is enforced: the minimum may exceed the maximum and the default may lie outside
// the range. Clamping is the business of the parameter capture object.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";

    virtual int GetType() const = 0;
    // May be null.
    virtual const char* GetUnit() const = 0;
    // Never a null object.
    virtual const IParamValueToText& GetValueToText() const = 0;
    virtual float GetMinValue() const = 0;
    virtual float GetDefaultValue() const = 0;
    virtual float GetMaxValue() const = 0;

    ~IConstParamInfo() override = default;
};

} // namespace Tavro::DataModel::Objects
