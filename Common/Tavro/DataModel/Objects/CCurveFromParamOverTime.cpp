/*
 * Samples a parameter on a timer into a swept-value history exposed as a curve. The constructor
 * connects the parameter, then starts the timer, then sets the duration; SetRefreshTime and
 * SetDuration both re-size the history from the period and the duration, so each depends on the
 * value the other stored.
 */
#include "Tavro/DataModel/Objects/CCurveFromParamOverTime.h"

#include <cmath>

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/OverTimeHistory.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel::Objects {

namespace {
typedef Core::TCommand<CCurveFromParamOverTime> TTimerCommand;
constexpr int32_t kDefaultRefreshTime = 50;
constexpr int32_t kDefaultDuration = 10000;
} // namespace

CCurveFromParamOverTime::CCurveFromParamOverTime(const TParam* param, System::ITimerProvider* timers)
    : m_timers(timers),
      m_info("", "")
{
    // At SetRefreshTime the duration is still 0, so the capacity it sets is only provisional;
    // SetDuration then sizes it with the 50 ms period: 10 s / 50 ms = 200 entries requested.
    SetParam(param);
    SetRefreshTime(kDefaultRefreshTime);
    SetDuration(kDefaultDuration);
    m_watch.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
    m_timers->RemoveTimer(m_timerCommand, true);
}

void CCurveFromParamOverTime::Disconnect()
{
    m_param = nullptr;
    m_history.SetDefaultValue(0.0f);
}

void CCurveFromParamOverTime::SetParam(const TParam* param)
{
    m_param = nullptr;
    m_history.SetDefaultValue(0.0f);
    if (param == nullptr)
        return;
    m_param = param;
    m_history.SetDefaultValue(param->GetInfo().GetDefaultValue());
    m_info.SetYInfo(param->GetInfo());
}

void CCurveFromParamOverTime::SetRefreshTime(int32_t periodMs)
{
    // A period of 0 or less becomes 1 ms, so the division below never divides by zero.
    const int32_t period = periodMs < 1 ? 1 : periodMs;
    m_refreshTime = static_cast<float>(period);
    // The old timer is removed before a new one is added, so only one ticks.
    if (m_timerCommand != nullptr)
        m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new TTimerCommand(this, &CCurveFromParamOverTime::Refresh);
    m_timers->AddTimer(period, m_timerCommand);
    // The duration in whole milliseconds, so that the count agrees with SetDuration's.
    const float durationMs = std::trunc(1000.0f * m_durationSeconds);
    m_history.SetCapacity(OverTimeHistory::ClampedCapacity(durationMs / static_cast<float>(period)));
}

void CCurveFromParamOverTime::SetDuration(int32_t durationMs)
{
    const float seconds = static_cast<float>(durationMs * 0.001);
    m_durationSeconds = seconds;
    m_history.SetDuration(seconds);
    m_history.SetCapacity(OverTimeHistory::ClampedCapacity(seconds * 1000.0f / m_refreshTime));
    m_info.SetXInfo(OverTimeHistory::TimeAxis(durationMs));
}

void CCurveFromParamOverTime::Refresh()
{
    // Paused or disconnected ticks add nothing and fire nothing.
    if (!m_running || m_param == nullptr)
        return;
    const float t = OverTimeHistory::ElapsedSeconds(m_watch);
    // A refused sample (a time not after the newest one) still counts as a tick for the
    // viewers.
    m_history.AddValue(t, m_param->GetValue());
    m_valueChanged.Notify();
}

} // namespace Tavro::DataModel::Objects
