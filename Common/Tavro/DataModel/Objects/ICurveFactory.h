#pragma once

#include "Tavro/DataModel/Objects/IConstCurveFactory.h"

namespace Tavro::DataModel::Objects {

// The writable face of a curve factory: the producer replaces the curve.
class ICurveFactory : public virtual IConstCurveFactory
{
public:
    ~ICurveFactory() override = default;

    // Replaces the curve by a copy of `curve` and fires the value-changed event.
    virtual void SetCurve(const Math::IFunction& curve) = 0;
};

} // namespace Tavro::DataModel::Objects
