/*
 * Passes the setter and the two capture calls on to base-class helpers, which store and notify, or
 * fire only at capture edges.
 */
#include "Tavro/DataModel/Objects/CCaptureCurve.h"

namespace Tavro::DataModel::Objects {

CCaptureCurve::CCaptureCurve() = default;

CCaptureCurve::~CCaptureCurve() = default;

void CCaptureCurve::SetValue(const Math::IFunction& function)
{
    StoreAndNotify(function);
}

void CCaptureCurve::BeginCapture()
{
    BeginCaptureEdge();
}

void CCaptureCurve::EndCapture()
{
    EndCaptureEdge();
}

} // namespace Tavro::DataModel::Objects
