#pragma once

#include "Tavro/Core/ICapture.h"
#include "Tavro/DataModel/Objects/ICurveFactory.h"
#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"

namespace Tavro::DataModel::Objects {

// The writable capture curve factory: SetCurve, and BeginCapture / EndCapture, which fire the
// capture events on their edges only.
class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual Core::ICapture,
                             public virtual ICurveFactory
{
public:
    ~ICaptureCurveFactory() override = default;
};

} // namespace Tavro::DataModel::Objects
