/*
 * Keeps the curve proxy's own copy of the factory's curve, refreshed by TakeValue when the shared
 * proxy base publishes, while descriptions are read from the factory at every call.
 */
#include "Tavro/DataModel/Objects/CConstCaptureCurveTimerProxy.h"

#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Objects {

// The first copy is taken here, so GetValue has an object to dereference before any publication;
// source must therefore be non-null.
CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* source,
                                                           System::ITimerProvider* timers)
    : TConstCaptureTimerProxy(source, timers),
      m_cachedCurve(source->CreateCurve())
{
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy() = default;

const IConstObjectInfo& CConstCaptureCurveTimerProxy::GetObjectInfo() const
{
    return m_source->GetObjectInfo();
}

const IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() const
{
    return m_source->GetInfo();
}

void CConstCaptureCurveTimerProxy::TakeValue()
{
    // The old copy is released before the factory copies, so the proxy never holds two.
    m_cachedCurve.reset();
    m_cachedCurve.reset(m_source->CreateCurve());
}

} // namespace Tavro::DataModel::Objects
