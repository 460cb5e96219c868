#pragma once

#include "Tavro/DataModel/TICaptureValue.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel {

// The writable face of a capture object: a described value that can be set and captured.
// Its GUID differs from that of the read-only face.
template <class T, class IInfo>
class TICaptureObject : public virtual TIConstCaptureObject<T, IInfo>, public virtual TICaptureValue<T>
{
public:
    // The interface id under which dynamic objects offer this face; defined for the four
    // instantiations of TIConstCaptureObject only.
    static const char* const GUID;

    ~TICaptureObject() override = default;
};

template <>
const char* const TICaptureObject<float, Objects::IConstParamInfo>::GUID;
template <>
const char* const TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>::GUID;
template <>
const char* const TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>::GUID;
template <>
const char* const TICaptureObject<const char*, Objects::IConstStringInfo>::GUID;

} // namespace Tavro::DataModel
