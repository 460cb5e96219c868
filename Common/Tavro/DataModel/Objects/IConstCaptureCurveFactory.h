#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/DataModel/Objects/IConstCurveFactory.h"

namespace Tavro::DataModel::Objects {

// A curve factory that also reports the gestures of the curve's producer (capture begin and
// end events, captured state), so the user interface treats it like any other curve object.
class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture
{
public:
    ~IConstCaptureCurveFactory() override = default;
};

} // namespace Tavro::DataModel::Objects
