/*
 * Implements the writes of the writable parameter timer proxy. They go straight to the source on
 * the caller's thread, and the proxy's own events fire from its published flags rather than from
 * the source's events.
 */
#include "Tavro/DataModel/Objects/CCaptureParamTimerProxy.h"

namespace Tavro::DataModel::Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(TWritableSource* source, System::ITimerProvider* timers)
    : CConstCaptureParamTimerProxy(source, timers),
      m_writableSource(source)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy()
{
}

void CCaptureParamTimerProxy::BeginCapture()
{
    // The edge is judged by the proxy's published state. A second BeginCapture still reaches the
    // source but fires no second begin event.
    const bool was = m_publishedCaptured;
    m_publishedCaptured = true;
    m_writableSource->BeginCapture();
    if (!was)
        m_captureBegin.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
    const bool was = m_publishedCaptured;
    m_publishedCaptured = false;
    m_writableSource->EndCapture();
    if (was)
        m_captureEnd.Notify();
}

void CCaptureParamTimerProxy::SetValue(float value)
{
    const float old = m_writableSource->GetValue();
    const bool wasPending = m_valuePending.load(std::memory_order_relaxed);
    m_writableSource->SetValue(value);
    // The source's own notification of this write has just set the flag; the event below
    // covers it.
    m_valuePending.store(false, std::memory_order_relaxed);
    if (old != value || wasPending)
        m_valueChanged.Notify();
}

} // namespace Tavro::DataModel::Objects
