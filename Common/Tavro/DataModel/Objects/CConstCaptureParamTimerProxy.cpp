#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel::Objects {

namespace {
typedef Core::TCommand<CConstCaptureParamTimerProxy> TProxyCommand;
constexpr int32_t kDefaultRefreshTime = 50;
} // namespace

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(const TSource* source,
                                                           System::ITimerProvider* timers)
    : m_source(source), m_timers(timers)
{
    m_beginListener = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_beginListener);
    m_endListener = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_endListener);
    m_valueListener = new TProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceValueChanged);
    m_source->GetValueChangedEvent().AddListener(m_valueListener);

    m_timerCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::Refresh);
    m_timers->AddTimer(kDefaultRefreshTime, m_timerCommand);
    m_refreshTime = kDefaultRefreshTime;

    const bool captured = m_source->IsCaptured();
    m_sourceCaptured.store(captured, std::memory_order_relaxed);
    m_publishedCaptured = captured;
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_source->GetCaptureBeginEvent().RemoveListener(m_beginListener, true);
    m_source->GetCaptureEndEvent().RemoveListener(m_endListener, true);
    m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
    m_timers->RemoveTimer(m_timerCommand, true);
}

float CConstCaptureParamTimerProxy::GetValue() const
{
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

void CConstCaptureParamTimerProxy::SetRefreshTime(int32_t periodMs)
{
    m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new TProxyCommand(this, &CConstCaptureParamTimerProxy::Refresh);
    m_timers->AddTimer(periodMs, m_timerCommand);
    m_refreshTime = periodMs;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
    // Test and clear in one step: a change that lands after it is published by the next
    // tick, and the listeners of this one read the newest value anyway.
    if (m_valuePending.exchange(false, std::memory_order_relaxed))
        m_valueChanged.Notify();
}

void CConstCaptureParamTimerProxy::Refresh()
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
    // A gesture's value changes belong inside it: begin before them, end after them.
    if (m_publishedCaptured)
        m_captureBegin.Notify();
    UpdateValue();
    if (!m_publishedCaptured)
        m_captureEnd.Notify();
}

void CConstCaptureParamTimerProxy::OnSourceValueChanged()
{
    m_valuePending.store(true, std::memory_order_relaxed);
}

void CConstCaptureParamTimerProxy::OnSourceCaptureBegin()
{
    m_sourceCaptured.store(true, std::memory_order_relaxed);
}

void CConstCaptureParamTimerProxy::OnSourceCaptureEnd()
{
    m_sourceCaptured.store(false, std::memory_order_relaxed);
}

} // namespace Tavro::DataModel::Objects
