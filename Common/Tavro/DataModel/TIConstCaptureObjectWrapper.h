#pragma once

#include "Tavro/Core/IDisconnect.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel {

// A read-only capture object that is bound to other objects and can be told to let go of
// them. The skin model holds the objects derived from others (values at a point, histories)
// through this face beside the wrappers it makes for widget properties, and calls Disconnect
// on each before it tears the model down.
//
// Instantiated for (float, IConstParamInfo), (const char*, IConstStringInfo),
// (const IFunction&, IConstCurveInfo) and (const IBinaryFunction&, IConstSurfaceInfo); the
// capture-value wrappers (TConstCaptureValueWrapper) implement the first two. Adds no
// operation of its own.
template <class T, class IInfo>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, IInfo>
{
public:
    ~TIConstCaptureObjectWrapper() override = default;
};

} // namespace Tavro::DataModel
