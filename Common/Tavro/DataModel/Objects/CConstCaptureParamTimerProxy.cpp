/*
 * Forwards the parameter proxy's value and description reads straight to the source; the shared
 * proxy base handles events and timing.
 */
#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(const TSource* source, System::ITimerProvider* timers)
    : TConstCaptureTimerProxy(source, timers)
{
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy() = default;

float CConstCaptureParamTimerProxy::GetValue() const
{
    // No cached value: a read between a change and its publication already returns the new value.
    return m_source->GetValue();
}

const IConstObjectInfo& CConstCaptureParamTimerProxy::GetObjectInfo() const
{
    return m_source->GetObjectInfo();
}

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() const
{
    return m_source->GetInfo();
}

} // namespace Tavro::DataModel::Objects
