#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/Objects/CSurfaceInfo.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/Math/CSweptCurvesFunction.h"
#include "Tavro/System/CPreciseCPUWatch.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::DataModel::Objects {

class IConstCurveInfo;

// The recent history of a curve as a surface: x is time in seconds, from minus the duration
// up to 0 (now); y is the curve's x axis; the value axis is the curve's y axis. A surface
// viewer bound to it draws how the curve evolved (a spectrum over time, for instance).
//
// A periodic timer stores a clone of the curve's function into a CSweptCurvesFunction ring
// (the object's value), sized duration / period (at most OverTimeHistory::kMaxCapacity
// entries, each a function object). Time, pause and emptying as CCurveFromParamOverTime;
// unlike it, connecting, disconnecting and a new duration fire value changed.
//
// Defaults: 100 ms period, 10 s duration (a ring of 128 for 100 requested entries).
//
// Threads, ownership: as CCurveFromParamOverTime.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> TCurve;

    // Connects curve (not null), registers a 100 ms timer, sets a 10 s duration and starts
    // the stopwatch.
    CCaptureSurfaceFromCurveOverTime(const TCurve* curve, System::ITimerProvider* timers);
    CCaptureSurfaceFromCurveOverTime(const CCaptureSurfaceFromCurveOverTime&) = delete;
    CCaptureSurfaceFromCurveOverTime& operator=(const CCaptureSurfaceFromCurveOverTime&) = delete;
    // Disconnects (firing value changed), then removes and deletes the timer command.
    ~CCaptureSurfaceFromCurveOverTime() override;

    // ---- connection

    // Forgets the curve; the history's default becomes a constant 0 curve. Fires value
    // changed.
    void Disconnect() override;
    // Disconnects (firing), then connects curve: the default becomes a constant curve at the
    // default of the curve's y axis, the surface's y axis a copy of the curve's x axis and
    // its value axis a copy of the curve's y axis. The samples already taken stay. Null
    // only disconnects.
    void SetCurve(const TCurve* curve);

    // ---- settings

    // As CCurveFromParamOverTime::SetRefreshTime.
    void SetRefreshTime(int32_t periodMs) override;
    int32_t GetRefreshTime() const override { return static_cast<int32_t>(m_refreshTime); }
    // As CCurveFromParamOverTime::SetDuration, then fires value changed.
    void SetDuration(int32_t durationMs);
    void SetPaused(bool paused) { m_running = !paused; }
    bool IsPaused() const { return !m_running; }

    // ---- description and value

    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstSurfaceInfo& GetInfo() const override { return m_info; }
    // The description, for the owner to name.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }
    // The history function of (time offset, curve position).
    const Math::IBinaryFunction& GetValue() const override { return m_history; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    bool IsCaptured() const override { return false; }

    // ---- timer

    // One tick: unless paused or disconnected, stores a clone of the curve's function at
    // the elapsed time and fires value changed. Allocates the clone.
    void Refresh();

private:
    const TCurve* m_curve = nullptr;
    System::ITimerProvider* m_timers;
    Core::ICommand* m_timerCommand = nullptr;
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    Math::CSweptCurvesFunction m_history;
    CSurfaceInfo m_info;
    float m_refreshTime = 100.0f;
    bool m_running = true;
    System::CPreciseCPUWatch m_watch;
    // The history's duration in seconds, as last given to it (it keeps no getter).
    float m_durationSeconds = 0.0f;
};

} // namespace Tavro::DataModel::Objects
