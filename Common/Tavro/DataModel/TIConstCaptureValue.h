#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/Core/TIConstValue.h"

namespace Tavro::DataModel {

// An observable value of type T that a user gesture can capture: the value with its
// value-changed event, and the capture state with its begin and end events.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
public:
    ~TIConstCaptureValue() override = default;
};

} // namespace Tavro::DataModel
