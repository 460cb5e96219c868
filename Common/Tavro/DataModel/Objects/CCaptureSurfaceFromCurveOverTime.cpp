/*
 * Samples a curve on a timer into a time-swept history that is exposed as a surface. The
 * constructor connects the curve, registers the timer and sets the duration. SetRefreshTime and
 * SetDuration both recompute the history capacity from the duration and the period. On each tick,
 * Refresh adds a clone of the curve's function at the stopwatch's elapsed time.
 */
#include "Tavro/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include <cmath>

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/OverTimeHistory.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::DataModel::Objects {

namespace {
typedef Core::TCommand<CCaptureSurfaceFromCurveOverTime> TTimerCommand;
constexpr int32_t kDefaultRefreshTime = 100;
constexpr int32_t kDefaultDuration = 10000;
} // namespace

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(const TCurve* curve, System::ITimerProvider* timers)
    : m_timers(timers),
      m_info("", "")
{
    SetCurve(curve);
    // SetRefreshTime runs while the duration is still 0, so SetDuration then replaces its capacity
    // with 10000 ms / 100 ms = 100 requested entries.
    SetRefreshTime(kDefaultRefreshTime);
    SetDuration(kDefaultDuration);
    m_watch.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
    m_timers->RemoveTimer(m_timerCommand, true);
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_curve = nullptr;
    m_history.SetDefaultCurve(Math::CConstantFunction(0.0f));
    m_valueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetCurve(const TCurve* curve)
{
    Disconnect();
    if (curve == nullptr)
        return;
    m_curve = curve;
    const IConstCurveInfo& info = curve->GetInfo();
    m_history.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    m_info.SetYInfo(info.GetXInfo());
    m_info.SetZInfo(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int32_t periodMs)
{
    // Periods below 1 ms are raised to 1, which also keeps the capacity division from dividing by
    // zero.
    const int32_t period = periodMs < 1 ? 1 : periodMs;
    m_refreshTime = static_cast<float>(period);
    // Any previous timer is removed before a new one is created, so only one timer command is
    // registered at a time.
    if (m_timerCommand != nullptr)
        m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new TTimerCommand(this, &CCaptureSurfaceFromCurveOverTime::Refresh);
    m_timers->AddTimer(period, m_timerCommand);
    // The duration in whole milliseconds, so that the count agrees with SetDuration's.
    const float durationMs = std::trunc(1000.0f * m_durationSeconds);
    m_history.SetCapacity(OverTimeHistory::ClampedCapacity(durationMs / static_cast<float>(period)));
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int32_t durationMs)
{
    // Example: 10000 ms gives 10 s and, with a 100 ms period, 10 x 1000 / 100 = 100 requested
    // entries.
    const float seconds = static_cast<float>(durationMs * 0.001);
    m_durationSeconds = seconds;
    m_history.SetDuration(seconds);
    m_history.SetCapacity(OverTimeHistory::ClampedCapacity(seconds * 1000.0f / m_refreshTime));
    m_info.SetXInfo(OverTimeHistory::TimeAxis(durationMs));
    m_valueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::Refresh()
{
    if (!m_running || m_curve == nullptr)
        return;
    const float t = OverTimeHistory::ElapsedSeconds(m_watch);
    m_history.AddCurve(m_curve->GetValue(), t);
    m_valueChanged.Notify();
}

} // namespace Tavro::DataModel::Objects
