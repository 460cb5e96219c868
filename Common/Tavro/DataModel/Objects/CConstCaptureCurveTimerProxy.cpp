#include "Tavro/DataModel/Objects/CConstCaptureCurveTimerProxy.h"

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel::Objects {

namespace {
typedef Core::TCommand<CConstCaptureCurveTimerProxy> TProxyCommand;
constexpr int32_t kDefaultRefreshTime = 50;
} // namespace

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* source,
                                                           System::ITimerProvider* timers)
    : m_source(source), m_timers(timers)
{
    m_beginListener = new TProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_beginListener);
    m_endListener = new TProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_endListener);
    m_valueListener = new TProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceValueChanged);
    m_source->GetValueChangedEvent().AddListener(m_valueListener);

    m_timerCommand = new TProxyCommand(this, &CConstCaptureCurveTimerProxy::Refresh);
    m_timers->AddTimer(kDefaultRefreshTime, m_timerCommand);
    m_refreshTime = kDefaultRefreshTime;

    m_cachedCurve.reset(m_source->CreateCurve());

    const bool captured = m_source->IsCaptured();
    m_sourceCaptured.store(captured, std::memory_order_relaxed);
    m_publishedCaptured = captured;
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy()
{
    m_source->GetCaptureBeginEvent().RemoveListener(m_beginListener, true);
    m_source->GetCaptureEndEvent().RemoveListener(m_endListener, true);
    m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
    m_timers->RemoveTimer(m_timerCommand, true);
    m_cachedCurve.reset();
}

const IConstObjectInfo& CConstCaptureCurveTimerProxy::GetObjectInfo() const
{
    return m_source->GetObjectInfo();
}

const IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() const
{
    return m_source->GetInfo();
}

void CConstCaptureCurveTimerProxy::SetRefreshTime(int32_t periodMs)
{
    m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new TProxyCommand(this, &CConstCaptureCurveTimerProxy::Refresh);
    m_timers->AddTimer(periodMs, m_timerCommand);
    m_refreshTime = periodMs;
}

void CConstCaptureCurveTimerProxy::UpdateValue()
{
    if (!m_valuePending.exchange(false, std::memory_order_relaxed))
        return;
    // The old copy is released before the factory copies, so the proxy never holds two.
    m_cachedCurve.reset();
    m_cachedCurve.reset(m_source->CreateCurve());
    m_valueChanged.Notify();
}

void CConstCaptureCurveTimerProxy::Refresh()
{
    if (!m_refreshing)
        return;
    const bool was = m_publishedCaptured;
    m_publishedCaptured = m_sourceCaptured.load(std::memory_order_relaxed);
    if (was == m_publishedCaptured)
    {
        UpdateValue();
        return;
    }
    if (m_publishedCaptured)
        m_captureBegin.Notify();
    UpdateValue();
    if (!m_publishedCaptured)
        m_captureEnd.Notify();
}

void CConstCaptureCurveTimerProxy::OnSourceValueChanged()
{
    m_valuePending.store(true, std::memory_order_relaxed);
}

void CConstCaptureCurveTimerProxy::OnSourceCaptureBegin()
{
    m_sourceCaptured.store(true, std::memory_order_relaxed);
}

void CConstCaptureCurveTimerProxy::OnSourceCaptureEnd()
{
    m_sourceCaptured.store(false, std::memory_order_relaxed);
}

} // namespace Tavro::DataModel::Objects
