#pragma once

#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"

namespace Tavro::DataModel {

// The writable kind of TIConstCaptureObjectWrapper: a capture object that can be set and
// captured and that is bound to others (the parameter animator, for example). Adds no
// operation of its own.
template <class T, class IInfo>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, IInfo>,
                               public virtual TICaptureObject<T, IInfo>
{
public:
    ~TICaptureObjectWrapper() override = default;
};

} // namespace Tavro::DataModel
