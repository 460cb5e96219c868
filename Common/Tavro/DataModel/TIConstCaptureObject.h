#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"
#include "Tavro/DataModel/TIConstCaptureValue.h"

namespace Tavro::Math {
class IFunction;
class IBinaryFunction;
} // namespace Tavro::Math

namespace Tavro::DataModel {

namespace Objects {
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
} // namespace Objects

// A capture value with a description attached: the currency between the audio filter, the
// plug-in core, the skin model and the widgets. GetObjectInfo and GetInfo return the same
// description object, once as a plain object description and once typed.
//
// Instantiated for (float, IConstParamInfo), (const char*, IConstStringInfo),
// (const IFunction&, IConstCurveInfo) and (const IBinaryFunction&, IConstSurfaceInfo).
template <class T, class IInfo>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    // The interface id under which dynamic objects offer this face; defined for the four
    // instantiations above only.
    static const char* const GUID;

    ~TIConstCaptureObject() override = default;

    virtual const IConstObjectInfo& GetObjectInfo() const = 0;
    virtual const IInfo& GetInfo() const = 0;
};

template <>
const char* const TIConstCaptureObject<float, Objects::IConstParamInfo>::GUID;
template <>
const char* const TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>::GUID;
template <>
const char* const TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>::GUID;
template <>
const char* const TIConstCaptureObject<const char*, Objects::IConstStringInfo>::GUID;

} // namespace Tavro::DataModel
