#pragma once

#include "Tavro/Core/ICapture.h"
#include "Tavro/Core/TIValue.h"
#include "Tavro/DataModel/TIConstCaptureValue.h"

namespace Tavro::DataModel {

// The writable face of a capture value: set the value, begin and end a capture.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
public:
    ~TICaptureValue() override = default;
};

} // namespace Tavro::DataModel
